// Finishing an AVI file that the multiplexer left open: whatever point the writing stopped
// at, the file ends with whole frames, an index of them and a header that counts them.

#include "camera/support/RecordedVideo.h"

#include "platform/media/GstPtr.h"
#include "platform/media/graph/OpenAviFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

#include <csignal>

using recordtest::aviCounts;
using recordtest::decodedFrames;

namespace {

constexpr int kFrames = 12;

// A finished AVI of kFrames small JPEG frames, as the multiplexer writes it.
QByteArray finishedAvi(const QString& folder)
{
    const QString file = folder + "/finished.avi";
    GError* error = nullptr;
    const media::GstPtr<GstElement> pipeline{gst_parse_launch(
        QString("videotestsrc num-buffers=%1 pattern=ball ! video/x-raw,width=64,height=48,framerate=30/1 ! "
                "jpegenc ! avimux ! filesink location=\"%2\"")
            .arg(kFrames)
            .arg(file)
            .toUtf8()
            .constData(),
        &error)};
    g_clear_error(&error);
    if (!pipeline)
        return {};
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const media::GstPtr<GstBus> bus{gst_element_get_bus(pipeline.get())};
    const media::GstPtr<GstMessage> end{gst_bus_timed_pop_filtered(
        bus.get(), 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))};
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    QFile avi(file);
    return avi.open(QIODevice::ReadOnly) ? avi.readAll() : QByteArray();
}

qsizetype at(const QByteArray& avi, const char* fourcc) { return avi.indexOf(fourcc); }

void putU32(QByteArray& avi, qsizetype offset, quint32 value) { qToLittleEndian(value, avi.data() + offset); }

// The file as the multiplexer left it before its ending: counts zero, the movie list's size
// that of an empty one, no index.
QByteArray openedAvi(const QByteArray& finished, qsizetype* movieData, qsizetype* index)
{
    QByteArray avi = finished;
    const qsizetype movie = at(avi, "movi") - 8;
    *movieData = movie + 12;
    *index = movie + 8 + qFromLittleEndian<quint32>(avi.constData() + movie + 4);
    putU32(avi, 48, 0);
    putU32(avi, at(avi, "strh") + 8 + 32, 0);
    putU32(avi, at(avi, "dmlh") + 8, 0);
    putU32(avi, movie + 4, 4);
    return avi;
}

// The first frame's chunk starts the movie list; each chunk's size is in its header.
qsizetype startOfFrame(const QByteArray& avi, qsizetype movieData, int frame)
{
    qsizetype chunk = movieData;
    for (int i = 0; i < frame; ++i) {
        const quint32 size = qFromLittleEndian<quint32>(avi.constData() + chunk + 4);
        chunk += 8 + size + (size & 1);
    }
    return chunk;
}

bool write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

class OpenAvi : public testing::Test {
protected:
    void SetUp() override
    {
        finished = finishedAvi(folder.path());
        ASSERT_FALSE(finished.isEmpty());
        opened = openedAvi(finished, &movieData, &index);
        ASSERT_GT(index, movieData);
    }
    QTemporaryDir folder;
    QByteArray finished;
    QByteArray opened;
    qsizetype movieData = 0;
    qsizetype index = 0;
};

TEST_F(OpenAvi, EndsWithTheWholeFramesTheirIndexAndTheirCount)
{
    const qsizetype lastFrame = startOfFrame(opened, movieData, kFrames - 1);
    const struct {
        const char* what;
        qsizetype length;  // of the file as left
        QByteArray tail;   // written after that
        int frames;
    } cases[] = {
        {"cut after a whole frame", index, {}, kFrames},
        {"cut inside a frame", lastFrame + 20, {}, kFrames - 1},
        {"cut inside a frame's chunk header", lastFrame + 3, {}, kFrames - 1},
        {"the multiplexer's index begun", index, finished.mid(index, 40), kFrames},
        {"no frame yet", movieData, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder.filePath(QString(c.what).replace(' ', '_').replace('\'', '_') + ".avi");
        ASSERT_TRUE(write(file, opened.left(c.length) + c.tail));
        // The first frame depends on no other; the rest, as the encoder said, on the one before.
        const std::vector<bool> delta = {false, true};

        const media::OpenAviFinish result = media::finishOpenAvi(file, delta);

        EXPECT_TRUE(result.finished) << result.failure.toStdString();
        EXPECT_EQ(result.frames, std::uint32_t(c.frames));
        EXPECT_EQ(result.framesCut, 0u);
        const recordtest::AviCounts counts = aviCounts(file);
        EXPECT_EQ(counts.mainHeaderFrames, c.frames);
        EXPECT_EQ(counts.streamLength, c.frames);
        EXPECT_EQ(counts.odmlFrames, c.frames);
        EXPECT_EQ(counts.indexEntries, c.frames);
        if (c.frames > 0) {
            EXPECT_EQ(decodedFrames(file), c.frames);
        }
        // The index says which frames stand alone.
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const qsizetype entries = bytes.lastIndexOf("idx1") + 8;
        if (c.frames >= 2) {
            EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + entries + 4) & 0x10, 0x10u);
            EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + entries + 16 + 4) & 0x10, 0u);
        }
    }
}

// The disk is full: the index takes the room of the last frames.
TEST_F(OpenAvi, WithoutRoomForTheIndexTheLastFramesMakeRoom)
{
    const QString file = folder.filePath("full.avi");
    ASSERT_TRUE(write(file, opened.left(index)));
    // Writing past the limit fails as a full disk does (EFBIG, with SIGXFSZ ignored).
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = rlim_t(index + 40);

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const media::OpenAviFinish result = media::finishOpenAvi(file);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_TRUE(result.finished) << result.failure.toStdString();
    EXPECT_GE(result.framesCut, 1u);
    EXPECT_EQ(result.frames + result.framesCut, std::uint32_t(kFrames));
    EXPECT_LE(QFile(file).size(), index + 40);
    EXPECT_EQ(aviCounts(file).indexEntries, int(result.frames));
    EXPECT_EQ(aviCounts(file).mainHeaderFrames, int(result.frames));
    EXPECT_EQ(aviCounts(file).odmlFrames, int(result.frames));
    EXPECT_EQ(decodedFrames(file), int(result.frames));
}

// A file grown past the multiplexer's first part (a gigabyte) before its writing stopped: the
// multiplexer closed that part with its own index and went on in later parts, each closed
// with an index of its own and its sizes written, but for the last. Here in small: eight
// frames in the first part, two in the second, the rest in the last. The multiplexer's own
// ending may have begun: it writes the header last, after the last part's index and sizes,
// so a header written leaves the last part as open as before.
TEST_F(OpenAvi, AFileGrownPastItsFirstPartKeepsEveryLaterFrame)
{
    constexpr int kFirstPart = 8;
    const struct {
        const char* what;
        qsizetype tail;  // bytes of a frame written in part at the end
        bool headerWritten;
        int frames;
    } cases[] = {
        {"cut inside a frame", 20, false, kFrames - 1},
        {"cut after a whole frame", 0, false, kFrames},
        {"the header written by the multiplexer's ending", 20, true, kFrames - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype firstPartEnd = startOfFrame(opened, movieData, kFirstPart);
        const qsizetype secondPartEnd = startOfFrame(opened, movieData, kFirstPart + 2);
        const qsizetype lastFrame = startOfFrame(opened, movieData, kFrames - 1);
        QByteArray partIndex("ix00\0\0\0\0", 8);
        putU32(partIndex, 4, 32);
        partIndex += QByteArray(32, '\0');
        const auto laterPart = [](const QByteArray& chunks) {
            QByteArray part("RIFF\0\0\0\0AVIXLIST\0\0\0\0movi", 24);
            if (!chunks.isEmpty()) {
                putU32(part, 4, quint32(chunks.size() + 16));
                putU32(part, 16, quint32(chunks.size() + 4));
            }
            return part + chunks;
        };
        QByteArray avi = opened.left(firstPartEnd);
        avi += partIndex;
        QByteArray firstIndex("idx1\0\0\0\0", 8);
        putU32(firstIndex, 4, 16 * kFirstPart);
        avi += firstIndex + finished.mid(index + 8, 16 * kFirstPart);
        const qsizetype laterParts = avi.size();
        if (c.headerWritten) {
            putU32(avi, 4, quint32(laterParts - 8));
            putU32(avi, 48, kFirstPart);
            putU32(avi, at(avi, "strh") + 8 + 32, kFrames - 1);
            putU32(avi, at(avi, "dmlh") + 8, kFrames - 1);
        } else {
            putU32(avi, 4, quint32(movieData - 8));  // the RIFF size written at the start
        }
        avi += laterPart(opened.mid(firstPartEnd, secondPartEnd - firstPartEnd) + partIndex);
        const qsizetype lastPart = avi.size();
        const qsizetype lastWhole = c.frames == kFrames ? index : lastFrame;
        avi += laterPart({}) + opened.mid(secondPartEnd, lastWhole - secondPartEnd);
        const QByteArray kept = avi.mid(laterParts);
        avi += opened.mid(lastWhole, c.tail);
        const QString file = folder.filePath(QString(c.what).replace(' ', '_').replace('\'', '_') + ".avi");
        ASSERT_TRUE(write(file, avi));

        const media::OpenAviFinish result = media::finishOpenAvi(file);

        EXPECT_TRUE(result.finished) << result.failure.toStdString();
        EXPECT_EQ(result.frames, std::uint32_t(c.frames));
        EXPECT_EQ(result.bytesCut, std::uint64_t(c.tail));
        QFile left(file);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        QByteArray bytes = left.readAll();
        ASSERT_EQ(bytes.size(), avi.size() - c.tail);
        // The last part gets its sizes; nothing else of the later parts changes.
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + lastPart + 4), quint32(bytes.size() - lastPart - 8));
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + lastPart + 16), quint32(bytes.size() - lastPart - 20));
        putU32(bytes, lastPart + 4, 0);
        putU32(bytes, lastPart + 16, 0);
        EXPECT_EQ(bytes.mid(laterParts), kept);
        // The first part reads as a whole file: its header counts the frames its index holds;
        // the stream's length and the large file's count take in every part.
        const recordtest::AviCounts counts = aviCounts(file);
        EXPECT_EQ(counts.mainHeaderFrames, kFirstPart);
        EXPECT_EQ(counts.indexEntries, kFirstPart);
        EXPECT_EQ(counts.streamLength, c.frames);
        EXPECT_EQ(counts.odmlFrames, c.frames);
        EXPECT_GE(decodedFrames(file), kFirstPart);
    }
}

// What tells a file whose ending the multiplexer could not write from one it finished.
TEST_F(OpenAvi, AnEndingNotAllThereIsTold)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool leftOpen;
    } cases[] = {
        {"finished", finished, false},
        {"stopped after five frames", opened.left(startOfFrame(opened, movieData, 5)), true},
        {"its index written in part", finished.left(index + 8 + 40), true},
        {"its index whole, its header not yet rewritten", opened + finished.mid(index), true},
        {"no AVI", QByteArray("RIFF\x04\0\0\0WAVE", 12), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder.filePath("ending.avi");
        ASSERT_TRUE(write(file, c.bytes));
        EXPECT_EQ(media::aviLeftOpen(file), c.leftOpen);
    }
    EXPECT_FALSE(media::aviLeftOpen(folder.filePath("none.avi")));
}

TEST_F(OpenAvi, AFileThatIsNoAviIsLeftAsItIs)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("RIFF\x04\0\0\0WAVE", 12), finished.left(40)}) {
        const QString file = folder.filePath("other.avi");
        ASSERT_TRUE(write(file, bytes));
        const media::OpenAviFinish result = media::finishOpenAvi(file);
        EXPECT_FALSE(result.finished);
        EXPECT_FALSE(result.failure.isEmpty());
        QFile left(file);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        EXPECT_EQ(left.readAll(), bytes);
    }
}

} // namespace
