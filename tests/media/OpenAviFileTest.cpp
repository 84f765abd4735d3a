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

// The index that closes a part of a large file, as the multiplexer writes it: the frame
// chunks `frames`, written from `at` in the file on, each at its data's offset from `base`,
// the part's start.
QByteArray partIndex(const QByteArray& frames, qsizetype at, qsizetype base)
{
    QByteArray entries;
    for (qsizetype chunk = 0; chunk < frames.size();) {
        const quint32 size = qFromLittleEndian<quint32>(frames.constData() + chunk + 4);
        QByteArray entry(8, '\0');
        putU32(entry, 0, quint32(at + chunk + 8 - base));
        putU32(entry, 4, size);
        entries += entry;
        chunk += 8 + size + (size & 1);
    }
    QByteArray index("ix00\0\0\0\0\x02\0\0\x01\0\0\0\0" "00db\0\0\0\0\0\0\0\0\0\0\0\0", 32);
    putU32(index, 4, quint32(24 + entries.size()));
    putU32(index, 12, quint32(entries.size() / 8));
    qToLittleEndian(quint64(base), index.data() + 20);
    return index + entries;
}

// The header's index of the part indexes: {offset, size, frames} of each.
struct PartIndexEntry {
    quint64 offset;
    quint32 size;
    quint32 frames;
};
std::vector<PartIndexEntry> superIndex(const QByteArray& avi)
{
    std::vector<PartIndexEntry> entries;
    const qsizetype indx = at(avi, "indx");
    if (indx < 0)
        return entries;
    const char* data = avi.constData() + indx + 8;
    for (quint32 i = 0; i < qFromLittleEndian<quint32>(data + 4); ++i) {
        const char* entry = data + 24 + 16 * i;
        entries.push_back({qFromLittleEndian<quint64>(entry), qFromLittleEndian<quint32>(entry + 8),
                           qFromLittleEndian<quint32>(entry + 12)});
    }
    return entries;
}

// A file grown past the multiplexer's first part (a gigabyte) before its writing stopped: the
// multiplexer closed that part with its indexes and went on in later parts, each closed with
// an index of its own and its sizes written, but for the last; the header keeps room for the
// index of those indexes. Here in small: eight frames in the first part, two in the second,
// the rest in the last.
constexpr int kFirstPart = 8;
constexpr int kLastPart = kFirstPart + 2;  // the number of its first frame

struct GrownAvi {
    QByteArray bytes;
    QByteArray kept;  // the later parts as written, up to the last whole frame
    qsizetype laterParts = 0;
    qsizetype lastPart = 0;
    PartIndexEntry firstPartIndex{};
    PartIndexEntry secondPartIndex{};
};

class OpenLargeAvi : public OpenAvi {
protected:
    // With `frames` whole frames and `tail` bytes of the next. The multiplexer's own ending
    // may have begun: it writes the header last, after the last part's index and sizes, so
    // `headerWritten` leaves the last part as open as before.
    GrownAvi grownAvi(int frames, qsizetype tail, bool headerWritten) const
    {
        const qsizetype firstPartEnd = startOfFrame(opened, movieData, kFirstPart);
        const qsizetype secondPartEnd = startOfFrame(opened, movieData, kLastPart);
        const qsizetype lastWhole = startOfFrame(opened, movieData, frames);
        const auto laterPart = [](const QByteArray& chunks) {
            QByteArray part("RIFF\0\0\0\0AVIXLIST\0\0\0\0movi", 24);
            if (!chunks.isEmpty()) {
                putU32(part, 4, quint32(chunks.size() + 16));
                putU32(part, 16, quint32(chunks.size() + 4));
            }
            return part + chunks;
        };
        GrownAvi avi;
        avi.bytes = opened.left(firstPartEnd);
        const QByteArray firstIndex = partIndex(opened.mid(movieData, firstPartEnd - movieData), movieData, 0);
        avi.firstPartIndex = {quint64(avi.bytes.size()), quint32(firstIndex.size()), kFirstPart};
        avi.bytes += firstIndex;
        QByteArray idx1("idx1\0\0\0\0", 8);
        putU32(idx1, 4, 16 * kFirstPart);
        avi.bytes += idx1 + finished.mid(index + 8, 16 * kFirstPart);
        avi.laterParts = avi.bytes.size();
        const QByteArray secondFrames = opened.mid(firstPartEnd, secondPartEnd - firstPartEnd);
        const QByteArray secondIndex = partIndex(secondFrames, avi.laterParts + 24, avi.laterParts);
        avi.secondPartIndex = {quint64(avi.laterParts + 24 + secondFrames.size()), quint32(secondIndex.size()), 2};
        if (headerWritten) {
            // With the counts, the index of the closed parts' indexes.
            putU32(avi.bytes, 4, quint32(avi.laterParts - 8));
            putU32(avi.bytes, 48, kFirstPart);
            putU32(avi.bytes, at(avi.bytes, "strh") + 8 + 32, frames);
            putU32(avi.bytes, at(avi.bytes, "dmlh") + 8, frames);
            const qsizetype indx = at(avi.bytes, "JUNK");
            avi.bytes.replace(indx, 4, "indx");
            putU32(avi.bytes, indx + 12, 2);
            for (int i = 0; i < 2; ++i) {
                const PartIndexEntry& part = i == 0 ? avi.firstPartIndex : avi.secondPartIndex;
                qToLittleEndian(part.offset, avi.bytes.data() + indx + 32 + 16 * i);
                putU32(avi.bytes, indx + 40 + 16 * i, part.size);
                putU32(avi.bytes, indx + 44 + 16 * i, part.frames);
            }
        } else {
            putU32(avi.bytes, 4, quint32(movieData - 8));  // the RIFF size written at the start
        }
        avi.bytes += laterPart(secondFrames + secondIndex);
        avi.lastPart = avi.bytes.size();
        avi.bytes += laterPart({}) + opened.mid(secondPartEnd, lastWhole - secondPartEnd);
        avi.kept = avi.bytes.mid(avi.laterParts);
        avi.bytes += opened.mid(lastWhole, tail);
        return avi;
    }

    // The file finished with `frames` frames: every frame plays through the index of each
    // part, and the later parts are kept as written, the last closed with its index.
    void expectFinishedLarge(const QString& file, const GrownAvi& avi, int frames, const std::vector<bool>& delta)
    {
        EXPECT_EQ(decodedFrames(file), frames);
        const recordtest::AviCounts counts = aviCounts(file);
        // The first part reads as a whole file: its header counts the frames its index holds;
        // the stream's length and the large file's count take in every part.
        EXPECT_EQ(counts.mainHeaderFrames, kFirstPart);
        EXPECT_EQ(counts.indexEntries, kFirstPart);
        EXPECT_EQ(counts.streamLength, frames);
        EXPECT_EQ(counts.odmlFrames, frames);

        QFile left(file);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        QByteArray bytes = left.readAll();
        const qsizetype lastPartIndex = avi.lastPart + 24 + (startOfFrame(opened, movieData, frames) -
                                                             startOfFrame(opened, movieData, kLastPart));
        const int lastPartFrames = frames - kLastPart;
        ASSERT_EQ(bytes.size(), lastPartIndex + 32 + 8 * lastPartFrames);
        // The header points at each part's index.
        const std::vector<PartIndexEntry> indexes = superIndex(bytes);
        ASSERT_EQ(indexes.size(), 3u);
        const PartIndexEntry expected[] = {
            avi.firstPartIndex,
            avi.secondPartIndex,
            {quint64(lastPartIndex), quint32(32 + 8 * lastPartFrames), quint32(lastPartFrames)},
        };
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(indexes[i].offset, expected[i].offset) << i;
            EXPECT_EQ(indexes[i].size, expected[i].size) << i;
            EXPECT_EQ(indexes[i].frames, expected[i].frames) << i;
        }
        // The last part's index: each frame's data from the part's start, the frames that
        // depend on an earlier one marked.
        EXPECT_EQ(bytes.mid(lastPartIndex, 4), "ix00");
        EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + lastPartIndex + 20), quint64(avi.lastPart));
        for (int i = 0; i < lastPartFrames; ++i) {
            SCOPED_TRACE(kLastPart + i);
            const char* entry = bytes.constData() + lastPartIndex + 32 + 8 * i;
            const quint32 size = qFromLittleEndian<quint32>(entry + 4) & 0x7fffffff;
            EXPECT_EQ(bytes.mid(avi.lastPart + qFromLittleEndian<quint32>(entry) - 8, 8 + size),
                      opened.mid(startOfFrame(opened, movieData, kLastPart + i), 8 + size));
            EXPECT_EQ((qFromLittleEndian<quint32>(entry + 4) & 0x80000000u) != 0, bool(delta[kLastPart + i]));
        }
        // The last part gets its sizes; nothing else of the later parts changes.
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + avi.lastPart + 4),
                  quint32(bytes.size() - avi.lastPart - 8));
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + avi.lastPart + 16),
                  quint32(bytes.size() - avi.lastPart - 20));
        putU32(bytes, avi.lastPart + 4, 0);
        putU32(bytes, avi.lastPart + 16, 0);
        EXPECT_EQ(bytes.mid(avi.laterParts, lastPartIndex - avi.laterParts),
                  avi.kept.left(lastPartIndex - avi.laterParts));
        // And it reads as finished, its ending all there.
        EXPECT_FALSE(media::aviLeftOpen(file));
    }

    // A key frame, then two that depend on the one before.
    static std::vector<bool> everyThirdAKeyFrame()
    {
        std::vector<bool> delta;
        for (int i = 0; i < kFrames; ++i)
            delta.push_back(i % 3 != 0);
        return delta;
    }
};

TEST_F(OpenLargeAvi, AFileGrownPastItsFirstPartKeepsEveryLaterFrame)
{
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
    const std::vector<bool> delta = everyThirdAKeyFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GrownAvi avi = grownAvi(c.frames, c.tail, c.headerWritten);
        const QString file = folder.filePath(QString(c.what).replace(' ', '_').replace('\'', '_') + ".avi");
        ASSERT_TRUE(write(file, avi.bytes));

        const media::OpenAviFinish result = media::finishOpenAvi(file, delta);

        EXPECT_TRUE(result.finished) << result.failure.toStdString();
        EXPECT_EQ(result.frames, std::uint32_t(c.frames));
        EXPECT_EQ(result.framesCut, 0u);
        EXPECT_EQ(result.bytesCut, std::uint64_t(c.tail));
        expectFinishedLarge(file, avi, c.frames, delta);
    }
}

// The disk is full: the last part's index takes the room of its last frame; the frames of the
// parts before stay.
TEST_F(OpenLargeAvi, WithoutRoomForTheLastPartsIndexItsLastFramesMakeRoom)
{
    const GrownAvi avi = grownAvi(kFrames, 0, false);
    const QString file = folder.filePath("full.avi");
    ASSERT_TRUE(write(file, avi.bytes));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = rlim_t(avi.bytes.size() + 40);  // an index of two frames takes 48 bytes
    const std::vector<bool> delta = everyThirdAKeyFrame();

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const media::OpenAviFinish result = media::finishOpenAvi(file, delta);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_TRUE(result.finished) << result.failure.toStdString();
    EXPECT_EQ(result.framesCut, 1u);
    EXPECT_EQ(result.frames, std::uint32_t(kFrames - 1));
    expectFinishedLarge(file, avi, kFrames - 1, delta);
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
