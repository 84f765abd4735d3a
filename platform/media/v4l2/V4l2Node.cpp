/*
 * Opens a video device node and passes ioctl requests to it, or to a substitute kernel when one is
 * installed. The constructor picks the route once and stores it in kernel_, so later changes to
 * testKernel do not reach existing nodes. A node with a substitute keeps fd_ at -1, and ioctl then
 * identifies it by path.
 */
#include "V4l2Node.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace media {
namespace {

std::atomic<V4l2Kernel*> testKernel{nullptr};

} // namespace

void V4l2Node::setKernelForTesting(V4l2Kernel* kernel)
{
    testKernel.store(kernel);
}

V4l2Node::V4l2Node(const QString& path) : kernel_(testKernel.load()), path_(path)
{
    if (kernel_) {
        openError_ = kernel_->open(path);
        return;
    }
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    openError_ = fd_ < 0 ? errno : 0;
}

V4l2Node::~V4l2Node()
{
    close();
}

void V4l2Node::close()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left with no descriptor, no kernel and EBADF, so its destructor closes nothing and
// its isOpen() is false.
V4l2Node::V4l2Node(V4l2Node&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), openError_(std::exchange(other.openError_, EBADF)),
      kernel_(std::exchange(other.kernel_, nullptr)), path_(std::move(other.path_))
{
}

V4l2Node& V4l2Node::operator=(V4l2Node&& other) noexcept
{
    if (this != &other) {
        // The old descriptor must be closed before fd_ is overwritten, or it would leak.
        close();
        fd_ = std::exchange(other.fd_, -1);
        openError_ = std::exchange(other.openError_, EBADF);
        kernel_ = std::exchange(other.kernel_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

int V4l2Node::ioctl(unsigned long request, void* argument) const
{
    if (!isOpen())
        return EBADF;
    if (kernel_)
        return kernel_->ioctl(path_, request, argument);
    int result;
    do
        result = ::ioctl(fd_, request, argument);
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

} // namespace media
