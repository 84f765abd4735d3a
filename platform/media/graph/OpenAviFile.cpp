#include "OpenAviFile.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace media {
namespace {

using Fourcc = std::array<char, 4>;

constexpr std::uint32_t kIndexedFrame = 0x02;  // the multiplexer marks every frame so
constexpr std::uint32_t kKeyFrame = 0x10;
constexpr std::uint32_t kHasIndex = 0x10;      // in the main header's flags
constexpr std::uint32_t kDeltaEntry = 0x80000000u;  // in a part index entry's size
constexpr std::uint32_t kSuperIndexHeader = 24;  // then 16 bytes a part: offset, size, frames
constexpr std::uint32_t kPartIndexHeader = 24;   // then 8 bytes a frame: offset, size

bool is(const Fourcc& id, const char* text) { return std::memcmp(id.data(), text, 4) == 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Where the multiplexer's header keeps what the ending writes.
struct HeaderFields {
    std::uint64_t mainHeader = 0;    // avih
    std::uint64_t videoHeader = 0;   // strh of the video stream
    std::uint64_t frameCount = 0;    // dmlh, in files the multiplexer can make large
    std::uint64_t superIndex = 0;      // the video stream's index of its parts' indexes ("indx"), or
    std::uint32_t superIndexSize = 0;  // the room the multiplexer keeps for it ("JUNK") till its ending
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

// An index of the video stream's part indexes, or the room the multiplexer keeps for it: four
// bytes an entry, of index type 0 (indexes), for the video stream.
bool indexesVideoParts(const File& file, std::uint64_t at, std::uint32_t size, const HeaderFields& fields)
{
    unsigned char head[12];
    return size >= kSuperIndexHeader && file.read(at + 8, head, sizeof head) &&
           qFromLittleEndian<std::uint16_t>(head) == 4 && head[3] == 0 && head[8] == fields.videoStream[0] &&
           head[9] == fields.videoStream[1] && head[10] == 'd';
}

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
        } else if ((is(id, "indx") || is(id, "JUNK")) && fields->videoHeader && !fields->superIndex &&
                   indexesVideoParts(file, at, size, *fields)) {
            fields->superIndex = at;
            fields->superIndexSize = size;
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

struct Chunk {
    Fourcc id;
    std::uint64_t at;
    std::uint32_t size;
};

bool isVideoFrame(const Fourcc& id, const HeaderFields& fields)
{
    return id[0] == fields.videoStream[0] && id[1] == fields.videoStream[1] && id[2] == 'd';
}
bool isVideoPartIndex(const Fourcc& id, const HeaderFields& fields)
{
    return id[0] == 'i' && id[1] == 'x' && id[2] == fields.videoStream[0] && id[3] == fields.videoStream[1];
}
bool isKeyFrame(const std::vector<bool>& deltaFrames, std::size_t number)
{
    return number >= deltaFrames.size() || !deltaFrames[number];
}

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

bool isNoRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

using Bytes = std::vector<unsigned char>;

// The index of a file of one part, as the multiplexer writes it: every frame, at its chunk's
// offset in the file.
Bytes indexOfFirstPart(const std::vector<Chunk>& frames, const std::vector<bool>& deltaFrames)
{
    Bytes index(8 + 16 * frames.size());
    std::memcpy(index.data(), "idx1", 4);
    qToLittleEndian(static_cast<std::uint32_t>(16 * frames.size()), index.data() + 4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        unsigned char* entry = index.data() + 8 + 16 * i;
        std::memcpy(entry, frames[i].id.data(), 4);
        qToLittleEndian(kIndexedFrame | (isKeyFrame(deltaFrames, i) ? kKeyFrame : 0), entry + 4);
        qToLittleEndian(static_cast<std::uint32_t>(frames[i].at), entry + 8);
        qToLittleEndian(frames[i].size, entry + 12);
    }
    return index;
}

// The index that closes a later part: each of its frames at its data's offset from the part's
// start, a frame that depends on an earlier one marked in its size. `firstNumber` is the
// number of the part's first frame in the recording.
Bytes indexOfLaterPart(const std::vector<Chunk>& frames, std::uint64_t part, std::size_t firstNumber,
                     const std::vector<bool>& deltaFrames, const HeaderFields& fields)
{
    Bytes index(8 + kPartIndexHeader + 8 * frames.size());
    unsigned char* at = index.data();
    at[0] = 'i';
    at[1] = 'x';
    at[2] = static_cast<unsigned char>(fields.videoStream[0]);
    at[3] = static_cast<unsigned char>(fields.videoStream[1]);
    qToLittleEndian(static_cast<std::uint32_t>(index.size() - 8), at + 4);
    qToLittleEndian(std::uint16_t(2), at + 8);  // longs an entry
    at[11] = 1;                                  // an index of chunks
    qToLittleEndian(static_cast<std::uint32_t>(frames.size()), at + 12);
    if (frames.empty()) {
        std::memcpy(at + 16, fields.videoStream, 2);
        std::memcpy(at + 18, "db", 2);
    } else {
        std::memcpy(at + 16, frames.front().id.data(), 4);
    }
    qToLittleEndian(static_cast<std::uint64_t>(part), at + 20);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        unsigned char* entry = at + 8 + kPartIndexHeader + 8 * i;
        const bool key = isKeyFrame(deltaFrames, firstNumber + i);
        qToLittleEndian(static_cast<std::uint32_t>(frames[i].at + 8 - part), entry);
        qToLittleEndian(frames[i].size | (key ? 0 : kDeltaEntry), entry + 4);
    }
    return index;
}

// Writes the index `build` makes of `frames` at `*at`, the end of the last whole frame. When
// the disk has no room for it, the last frames make room: `*at` follows them back and
// `result` counts them. False with errno set when the index could not be written.
template <typename Build>
bool writeIndexMakingRoom(File& file, std::uint64_t* at, std::vector<Chunk>* frames, Build build,
                          OpenAviFinish* result)
{
    for (;;) {
        if (!file.truncate(*at))
            return false;
        const Bytes index = build(*frames);
        if (file.write(*at, index.data(), index.size()))
            return true;
        const int error = errno;
        if (!isNoRoom(error) || frames->empty()) {
            file.truncate(*at);
            errno = error;
            return false;
        }
        *at = frames->back().at;
        frames->pop_back();
        --result->frames;
        ++result->framesCut;
    }
}

// The parts after the first, as far as they are written whole.
struct LaterParts {
    std::uint32_t closedFrames = 0;   // in the parts the multiplexer closed
    std::vector<Chunk> closedIndexes; // the video stream's index of each of those
    std::uint64_t last = 0;           // where the last part starts
    std::uint64_t lastEnd = 0;        // after its last chunk but an index of its own
    std::vector<Chunk> lastFrames;
};

LaterParts scanLaterParts(const File& file, std::uint64_t from, const HeaderFields& fields)
{
    LaterParts parts;
    parts.last = from;
    parts.lastEnd = from + kPartHeader;
    std::optional<Chunk> partIndex;
    for (std::uint64_t at = parts.lastEnd; at + 8 <= file.size();) {
        if (startsLaterPart(file, at)) {
            parts.closedFrames += static_cast<std::uint32_t>(parts.lastFrames.size());
            parts.lastFrames.clear();
            if (partIndex)
                parts.closedIndexes.push_back(*partIndex);
            partIndex.reset();
            parts.last = at;
            at = parts.lastEnd = at + kPartHeader;
            continue;
        }
        Fourcc id;
        std::uint32_t size = 0;
        if (!file.fourcc(at, &id) || !file.u32(at + 4, &size) || !isStreamChunk(id) ||
            paddedEnd(at, size) > file.size())
            break;
        // The last part's own index is one the multiplexer's ending begun: it is written anew.
        if (isVideoPartIndex(id, fields)) {
            partIndex = Chunk{id, at, size};
        } else {
            if (isVideoFrame(id, fields))
                parts.lastFrames.push_back({id, at, size});
            parts.lastEnd = paddedEnd(at, size);
        }
        at = paddedEnd(at, size);
    }
    return parts;
}

// Points the header's index of indexes at each part's index, as many as it has room for (the
// multiplexer keeps room for 32 parts, 32 GB and more): a player that reads it finds every
// frame, where the first part's index holds only that part's.
bool fillSuperIndex(File& file, const HeaderFields& fields, const std::vector<Chunk>& partIndexes)
{
    if (!fields.superIndex)
        return true;
    const std::size_t room = (fields.superIndexSize - kSuperIndexHeader) / 16;
    const std::size_t count = std::min(room, partIndexes.size());
    Bytes entries(16 * count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t frames = 0;
        if (!file.u32(partIndexes[i].at + 12, &frames))
            return false;
        unsigned char* entry = entries.data() + 16 * i;
        qToLittleEndian(partIndexes[i].at, entry);
        qToLittleEndian(partIndexes[i].size + 8, entry + 8);
        qToLittleEndian(frames, entry + 12);
    }
    const std::uint64_t data = fields.superIndex + 8;
    return file.write(fields.superIndex, "indx", 4) && file.putU32(data + 4, static_cast<std::uint32_t>(count)) &&
           (entries.empty() || file.write(data + kSuperIndexHeader, entries.data(), entries.size()));
}

// A large file: the multiplexer closed the first part itself, with its indexes, and went on
// into later parts, closing each with its index but for the last. The first part lacks only
// its header's counts; the last part gets its index and its sizes, and the header's index of
// indexes points at every part's. Every later frame is kept but those cut to make room for
// the last part's index. The multiplexer's ending may have written the header already (it
// does so last, after the last part's index and sizes): the frames are counted, the last part
// closed and the indexes pointed at all the same.
OpenAviFinish finishLargeAvi(File& file, const HeaderFields& fields, std::uint64_t movie, std::uint64_t firstPartData,
                             const std::vector<Chunk>& firstFrames, const std::optional<Chunk>& firstPartIndex,
                             const std::vector<bool>& deltaFrames)
{
    OpenAviFinish result;
    std::uint32_t firstIndexSize = 0;
    file.u32(firstPartData + 4, &firstIndexSize);
    const std::uint64_t firstPartEnd = paddedEnd(firstPartData, firstIndexSize);
    LaterParts parts = scanLaterParts(file, firstPartEnd, fields);
    const auto firstCount = static_cast<std::uint32_t>(firstFrames.size());
    const std::uint32_t lastNumber = firstCount + parts.closedFrames;
    result.frames = lastNumber + static_cast<std::uint32_t>(parts.lastFrames.size());

    const std::uint64_t written = file.size();
    std::uint64_t indexAt = parts.lastEnd;
    const auto build = [&](const std::vector<Chunk>& kept) {
        return indexOfLaterPart(kept, parts.last, lastNumber, deltaFrames, fields);
    };
    if (!writeIndexMakingRoom(file, &indexAt, &parts.lastFrames, build, &result)) {
        result.failure = systemError();
        return result;
    }
    result.bytesCut = written > indexAt ? written - indexAt : 0;

    std::vector<Chunk> partIndexes;
    if (firstPartIndex)
        partIndexes.push_back(*firstPartIndex);
    partIndexes.insert(partIndexes.end(), parts.closedIndexes.begin(), parts.closedIndexes.end());
    partIndexes.push_back({{'i', 'x', fields.videoStream[0], fields.videoStream[1]},
                           indexAt,
                           static_cast<std::uint32_t>(file.size() - indexAt - 8)});

    std::uint32_t flags = 0;
    file.u32(fields.mainHeader + 12, &flags);
    const std::uint64_t end = file.size();
    const bool patched =
        file.putU32(4, static_cast<std::uint32_t>(firstPartEnd - 8)) &&
        file.putU32(movie + 4, static_cast<std::uint32_t>(firstPartData - movie - 8)) &&
        file.putU32(fields.mainHeader + 12, flags | kHasIndex) && file.putU32(fields.mainHeader + 16, firstCount) &&
        file.putU32(fields.videoHeader + 32, result.frames) &&
        (!fields.frameCount || file.putU32(fields.frameCount, result.frames)) &&
        fillSuperIndex(file, fields, partIndexes) &&
        file.putU32(parts.last + 4, static_cast<std::uint32_t>(end - parts.last - 8)) &&
        file.putU32(parts.last + 16, static_cast<std::uint32_t>(end - parts.last - 20)) && file.sync();
    result.finished = patched;
    if (!patched)
        result.failure = systemError();
    return result;
}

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
    std::vector<Chunk> frames;
    std::optional<Chunk> firstPartIndex;
    std::uint64_t end = movie + 12;
    for (std::uint64_t at = end; at + 8 <= file.size();) {
        Fourcc id;
        std::uint32_t size = 0;
        if (!file.fourcc(at, &id) || !file.u32(at + 4, &size) || !isStreamChunk(id) ||
            paddedEnd(at, size) > file.size())
            break;
        if (isVideoFrame(id, fields))
            frames.push_back({id, at, size});
        else if (isVideoPartIndex(id, fields))
            firstPartIndex = Chunk{id, at, size};
        at = end = paddedEnd(at, size);
    }

    Fourcc after;
    std::uint32_t firstIndexSize = 0;
    if (file.fourcc(end, &after) && is(after, "idx1") && file.u32(end + 4, &firstIndexSize) &&
        startsLaterPart(file, paddedEnd(end, firstIndexSize)))
        return finishLargeAvi(file, fields, movie, end, frames, firstPartIndex, deltaFrames);

    // The index after the last whole frame; without room for it, the last frames make room.
    // Should the file refuse to be finished, the frames it holds are counted still: they are
    // the user's, to be kept.
    result.frames = static_cast<std::uint32_t>(frames.size());
    const std::uint64_t written = file.size();
    std::uint64_t indexAt = end;
    const auto build = [&](const std::vector<Chunk>& kept) { return indexOfFirstPart(kept, deltaFrames); };
    if (!writeIndexMakingRoom(file, &indexAt, &frames, build, &result)) {
        result.failure = systemError();
        return result;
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
