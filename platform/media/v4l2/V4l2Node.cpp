#include "V4l2Node.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace media {

V4l2Node::V4l2Node(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    openError_ = fd_ < 0 ? errno : 0;
}

V4l2Node::~V4l2Node()
{
    if (fd_ >= 0)
        ::close(fd_);
}

V4l2Node::V4l2Node(V4l2Node&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), openError_(std::exchange(other.openError_, EBADF))
{
}

V4l2Node& V4l2Node::operator=(V4l2Node&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        openError_ = std::exchange(other.openError_, EBADF);
    }
    return *this;
}

int V4l2Node::ioctl(unsigned long request, void* argument) const
{
    if (fd_ < 0)
        return EBADF;
    int result;
    do
        result = ::ioctl(fd_, request, argument);
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

} // namespace media
