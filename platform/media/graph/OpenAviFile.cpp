#include "OpenAviFile.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace media {
namespace {

using Fourcc = std::array<char, 4>;

constexpr std::uint32_t kIndexedFrame = 0x02;  // the multiplexer marks every frame so
constexpr std::uint32_t kKeyFrame = 0x10;
constexpr std::uint32_t kHasIndex = 0x10;      // in the main header's flags

bool is(const Fourcc& id, const char* text) { return std::memcmp(id.data(), text, 4) == 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Where the multiplexer's header keeps what the ending writes.
struct HeaderFields {
    std::uint64_t mainHeader = 0;    // avih
    std::uint64_t videoHeader = 0;   // strh of the video stream
    std::uint64_t frameCount = 0;    // dmlh, in files the multiplexer can make large
    char videoStream[2] = {'0', '0'};
};

// The file through its descriptor; every read and write at a position.
class File {
public:
    explicit File(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
    {
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0)
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~File()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool open() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }

    bool read(std::uint64_t at, void* data, std::size_t length) const
    {
        return at + length <= size_ && ::pread(fd_, data, length, static_cast<off_t>(at)) == ssize_t(length);
    }
    bool fourcc(std::uint64_t at, Fourcc* id) const { return read(at, id->data(), 4); }
    bool u32(std::uint64_t at, std::uint32_t* value) const
    {
        unsigned char bytes[4];
        if (!read(at, bytes, 4))
            return false;
        *value = qFromLittleEndian<std::uint32_t>(bytes);
        return true;
    }

    // False with errno set when not every byte went out.
    bool write(std::uint64_t at, const void* data, std::size_t length)
    {
        const auto* bytes = static_cast<const char*>(data);
        while (length > 0) {
            const ssize_t written = ::pwrite(fd_, bytes, length, static_cast<off_t>(at));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = ENOSPC;
                return false;
            }
            bytes += written;
            length -= std::size_t(written);
            at += std::uint64_t(written);
            size_ = std::max(size_, at);
        }
        return true;
    }
    bool putU32(std::uint64_t at, std::uint32_t value)
    {
        unsigned char bytes[4];
        qToLittleEndian(value, bytes);
        return write(at, bytes, 4);
    }
    bool truncate(std::uint64_t length)
    {
        if (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
            return false;
        size_ = length;
        return true;
    }
    bool sync() { return ::fsync(fd_) == 0; }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

std::uint64_t paddedEnd(std::uint64_t at, std::uint32_t size) { return at + 8 + size + (size & 1); }

// The header list: the main header, the video stream's header and the large-file counts.
void readHeaderList(const File& file, std::uint64_t from, std::uint64_t to, HeaderFields* fields, int* stream)
{
    for (std::uint64_t at = from; at + 8 <= to;) {
        Fourcc id;
        std::uint32_t size = 0;
        if (!file.fourcc(at, &id) || !file.u32(at + 4, &size))
            return;
        if (is(id, "avih")) {
            fields->mainHeader = at + 8;
        } else if (is(id, "strh")) {
            Fourcc type;
            if (!fields->videoHeader && file.fourcc(at + 8, &type) && is(type, "vids")) {
                fields->videoHeader = at + 8;
                fields->videoStream[0] = char('0' + *stream / 10 % 10);
                fields->videoStream[1] = char('0' + *stream % 10);
            }
            ++*stream;
        } else if (is(id, "dmlh")) {
            fields->frameCount = at + 8;
        } else if (is(id, "LIST")) {
            readHeaderList(file, at + 12, std::min(to, paddedEnd(at, size)), fields, stream);
        }
        at = paddedEnd(at, size);
    }
}

// A chunk a stream's data or index is kept in, as the multiplexer names them.
bool isStreamChunk(const Fourcc& id)
{
    if (is(id, "JUNK"))
        return true;
    if (id[0] == 'i' && id[1] == 'x')
        return digit(id[2]) && digit(id[3]);
    return digit(id[0]) && digit(id[1]) &&
           (std::memcmp(&id[2], "db", 2) == 0 || std::memcmp(&id[2], "dc", 2) == 0 ||
            std::memcmp(&id[2], "wb", 2) == 0 || std::memcmp(&id[2], "pc", 2) == 0);
}

struct Frame {
    Fourcc id;
    std::uint64_t at;
    std::uint32_t size;
};

// A later part of a large file opens "RIFF" size "AVIX" "LIST" size "movi"; its sizes are
// written when the multiplexer closes it.
constexpr std::uint64_t kPartHeader = 24;

bool startsLaterPart(const File& file, std::uint64_t at)
{
    Fourcc riff;
    Fourcc form;
    Fourcc list;
    Fourcc type;
    return file.fourcc(at, &riff) && is(riff, "RIFF") && file.fourcc(at + 8, &form) && is(form, "AVIX") &&
           file.fourcc(at + 12, &list) && is(list, "LIST") && file.fourcc(at + 20, &type) && is(type, "movi");
}

// Where the multiplexer's header keeps its fields, and where the movie list begins.
struct Layout {
    HeaderFields fields;
    std::uint64_t movie = 0;
};

// False when the file is no AVI the multiplexer began: no header with a video stream, or no
// movie list after it.
bool readLayout(const File& file, Layout* layout)
{
    Fourcc riff;
    Fourcc form;
    if (!file.fourcc(0, &riff) || !is(riff, "RIFF") || !file.fourcc(8, &form) || !is(form, "AVI "))
        return false;
    int stream = 0;
    for (std::uint64_t at = 12; at + 12 <= file.size();) {
        Fourcc id;
        Fourcc type;
        std::uint32_t size = 0;
        if (!file.fourcc(at, &id) || !file.u32(at + 4, &size) || !file.fourcc(at + 8, &type))
            break;
        if (is(id, "LIST") && is(type, "movi")) {
            layout->movie = at;
            break;
        }
        if (is(id, "LIST") && is(type, "hdrl"))
            readHeaderList(file, at + 12, paddedEnd(at, size), &layout->fields, &stream);
        at = paddedEnd(at, size);
    }
    return layout->movie && layout->fields.mainHeader && layout->fields.videoHeader;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

bool aviLeftOpen(const QString& path)
{
    File file(path);
    Layout layout;
    if (!file.open() || !readLayout(file, &layout))
        return false;
    // The ending sets the header's index flag, closes the movie list, puts the index after
    // it and gives each part its size, the last one ending with the file (which an index
    // written in part does not reach).
    std::uint32_t flags = 0;
    std::uint32_t movieSize = 0;
    std::uint32_t riffSize = 0;
    Fourcc index;
    if (!file.u32(layout.fields.mainHeader + 12, &flags) || !(flags & kHasIndex) ||
        !file.u32(layout.movie + 4, &movieSize) || !file.fourcc(paddedEnd(layout.movie, movieSize), &index) ||
        !is(index, "idx1") || !file.u32(4, &riffSize))
        return true;
    std::uint64_t partEnd = paddedEnd(0, riffSize);
    while (partEnd < file.size() && startsLaterPart(file, partEnd)) {
        std::uint32_t partSize = 0;
        if (!file.u32(partEnd + 4, &partSize) || partSize == 0)
            return true;
        partEnd = paddedEnd(partEnd, partSize);
    }
    return partEnd != file.size();
}

OpenAviFinish finishOpenAvi(const QString& path, const std::vector<bool>& deltaFrames)
{
    OpenAviFinish result;
    File file(path);
    if (!file.open()) {
        result.failure = systemError();
        return result;
    }
    Layout layout;
    if (!readLayout(file, &layout)) {
        result.failure = QStringLiteral("The file has no AVI header.");
        return result;
    }
    const HeaderFields& fields = layout.fields;
    const std::uint64_t movie = layout.movie;

    // The whole frames, up to the first chunk that is written in part or is none of the
    // movie list's (an index begun by the multiplexer's own ending, which is written anew).
    std::vector<Frame> frames;
    std::uint64_t end = movie + 12;
    for (std::uint64_t at = end; at + 8 <= file.size();) {
        Fourcc id;
        std::uint32_t size = 0;
        if (!file.fourcc(at, &id) || !file.u32(at + 4, &size) || !isStreamChunk(id) ||
            paddedEnd(at, size) > file.size())
            break;
        if (id[0] == fields.videoStream[0] && id[1] == fields.videoStream[1] && id[2] == 'd')
            frames.push_back({id, at, size});
        at = end = paddedEnd(at, size);
    }
    const std::uint64_t written = file.size();

    // The multiplexer closed the first part itself, with its index, and went on into later
    // parts: the first part lacks only its header's counts, and every later frame is kept.
    // Its ending may have written the header already (it does so last, after the last part's
    // index and sizes): the frames are counted and the last part closed all the same.
    Fourcc after;
    std::uint32_t firstIndexSize = 0;
    if (file.fourcc(end, &after) && is(after, "idx1") && file.u32(end + 4, &firstIndexSize) &&
        startsLaterPart(file, paddedEnd(end, firstIndexSize))) {
        const std::uint64_t firstPartEnd = paddedEnd(end, firstIndexSize);
        std::uint64_t part = firstPartEnd;
        std::uint64_t partEnd = part + kPartHeader;
        std::uint32_t laterFrames = 0;
        for (std::uint64_t at = partEnd; at + 8 <= file.size();) {
            Fourcc id;
            std::uint32_t size = 0;
            if (startsLaterPart(file, at)) {
                part = at;
                at = partEnd = at + kPartHeader;
                continue;
            }
            if (!file.fourcc(at, &id) || !file.u32(at + 4, &size) || !isStreamChunk(id) ||
                paddedEnd(at, size) > file.size())
                break;
            if (id[0] == fields.videoStream[0] && id[1] == fields.videoStream[1] && id[2] == 'd')
                ++laterFrames;
            at = partEnd = paddedEnd(at, size);
        }
        const auto firstFrames = static_cast<std::uint32_t>(frames.size());
        result.frames = firstFrames + laterFrames;
        std::uint32_t flags = 0;
        file.u32(fields.mainHeader + 12, &flags);
        const bool patched =
            file.truncate(partEnd) && file.putU32(4, static_cast<std::uint32_t>(firstPartEnd - 8)) &&
            file.putU32(movie + 4, static_cast<std::uint32_t>(end - movie - 8)) &&
            file.putU32(fields.mainHeader + 12, flags | kHasIndex) && file.putU32(fields.mainHeader + 16, firstFrames) &&
            file.putU32(fields.videoHeader + 32, result.frames) &&
            (!fields.frameCount || file.putU32(fields.frameCount, result.frames)) &&
            file.putU32(part + 4, static_cast<std::uint32_t>(partEnd - part - 8)) &&
            file.putU32(part + 16, static_cast<std::uint32_t>(partEnd - part - 20)) && file.sync();
        result.bytesCut = written - partEnd;
        // The later parts' own indexes stay as the multiplexer wrote them; the header's index
        // of those indexes is not rebuilt, so a player that reads only the first part's index
        // plays that part, and the frames after it are there for one that scans the file.
        result.finished = patched;
        if (!patched)
            result.failure = systemError();
        return result;
    }

    // The index after the last whole frame; without room for it, the last frames make room.
    // Should the file refuse to be finished, the frames it holds are counted still: they are
    // the user's, to be kept.
    result.frames = static_cast<std::uint32_t>(frames.size());
    std::uint64_t indexAt = end;
    for (;;) {
        if (!file.truncate(indexAt)) {
            result.failure = systemError();
            return result;
        }
        std::vector<unsigned char> index(8 + 16 * frames.size());
        std::memcpy(index.data(), "idx1", 4);
        qToLittleEndian(static_cast<std::uint32_t>(16 * frames.size()), index.data() + 4);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            unsigned char* entry = index.data() + 8 + 16 * i;
            const bool delta = i < deltaFrames.size() && deltaFrames[i];
            std::memcpy(entry, frames[i].id.data(), 4);
            qToLittleEndian(kIndexedFrame | (delta ? 0 : kKeyFrame), entry + 4);
            qToLittleEndian(static_cast<std::uint32_t>(frames[i].at), entry + 8);
            qToLittleEndian(frames[i].size, entry + 12);
        }
        if (file.write(indexAt, index.data(), index.size()))
            break;
        if ((errno != ENOSPC && errno != EDQUOT && errno != EFBIG) || frames.empty()) {
            result.failure = systemError();
            file.truncate(indexAt);
            return result;
        }
        indexAt = frames.back().at;
        frames.pop_back();
        --result.frames;
        ++result.framesCut;
    }
    result.bytesCut = written > indexAt ? written - indexAt : 0;

    const auto count = static_cast<std::uint32_t>(frames.size());
    std::uint32_t flags = 0;
    file.u32(fields.mainHeader + 12, &flags);
    const bool patched = file.putU32(4, static_cast<std::uint32_t>(file.size() - 8)) &&
                         file.putU32(movie + 4, static_cast<std::uint32_t>(indexAt - movie - 8)) &&
                         file.putU32(fields.mainHeader + 12, flags | kHasIndex) &&
                         file.putU32(fields.mainHeader + 16, count) && file.putU32(fields.videoHeader + 32, count) &&
                         (!fields.frameCount || file.putU32(fields.frameCount, count));
    if (!patched || !file.sync()) {
        result.failure = systemError();
        return result;
    }
    result.finished = true;
    return result;
}

} // namespace media
