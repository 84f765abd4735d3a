#pragma once

#include <QString>

namespace media {

// What a V4L2 node asks of the kernel. Tests put a fake one in its place, so that the
// paths over a real camera run without a device.
class V4l2Kernel {
public:
    virtual ~V4l2Kernel() = default;
    // 0 when `path` opens as a video node, otherwise the errno.
    virtual int open(const QString& path) = 0;
    // The request on the node at `path`: 0 on success, otherwise the errno.
    virtual int ioctl(const QString& path, unsigned long request, void* argument) = 0;
};

// One open V4L2 device node (/dev/videoN), closed when this goes. Every use of a camera's
// node goes through here: the formats, the image controls, the UVC extension unit and the
// capability probe of the device list. Opened read-write and non-blocking (a busy camera
// still answers its controls), never inherited by a child process; the path is encoded the
// way the file system names it.
class V4l2Node {
public:
    explicit V4l2Node(const QString& path);
    ~V4l2Node();
    V4l2Node(V4l2Node&& other) noexcept;
    V4l2Node& operator=(V4l2Node&& other) noexcept;
    V4l2Node(const V4l2Node&) = delete;
    V4l2Node& operator=(const V4l2Node&) = delete;

    bool isOpen() const { return fd_ >= 0 || (kernel_ && openError_ == 0); }
    // The errno of a failed open, 0 when open.
    int openError() const { return openError_; }

    // The request on the node, tried again while a signal interrupts it: 0 on success,
    // otherwise the errno (EBADF when the node is not open).
    int ioctl(unsigned long request, void* argument) const;

    // Nodes opened from now on ask `kernel` instead of the real one (null: the real one
    // again). The caller keeps it alive while such nodes exist.
    static void setKernelForTesting(V4l2Kernel* kernel);

private:
    void close();

    int fd_ = -1;
    int openError_ = 0;
    V4l2Kernel* kernel_ = nullptr;  // set when a fake kernel answers this node
    QString path_;
};

} // namespace media
