/*
 * Checks V4l2Node against real files instead of a fake kernel: which errno values it reports and
 * who owns the descriptor after a move. /dev/null and an ordinary file can be opened but answer
 * video requests with ENOTTY, so no camera is needed.
 */
#include "platform/media/v4l2/V4l2Node.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <cerrno>

namespace {

TEST(V4l2Node, OpensByTheFileSystemNameAndReportsErrnoValues)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A node reached through a folder with a CJK name must open under the same name.
    const QString cjk = QDir(folder.path()).filePath(QString::fromUtf8("显微镜-カメラ"));
    {
        // The inner scope closes the file again; only its existence matters to the node.
        QFile file(cjk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    struct Case {
        QString path;
        int openError;
        int queryError; // of VIDIOC_QUERYCAP
    };
    const Case cases[] = {
        {"/dev/null", 0, ENOTTY},            // opens, but is no video device
        {cjk, 0, ENOTTY},
        {"/dev/video-not-plugged-in", ENOENT, EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const media::V4l2Node node(c.path);
        EXPECT_EQ(node.isOpen(), c.openError == 0);
        EXPECT_EQ(node.openError(), c.openError);
        v4l2_capability capability{};
        EXPECT_EQ(node.ioctl(VIDIOC_QUERYCAP, &capability), c.queryError);
    }
}

TEST(V4l2Node, AMovedNodeKeepsItsDescriptorAndLeavesNoneBehind)
{
    media::V4l2Node first("/dev/null");
    ASSERT_TRUE(first.isOpen());
    media::V4l2Node second(std::move(first));
    EXPECT_TRUE(second.isOpen());
    EXPECT_FALSE(first.isOpen());
    v4l2_capability capability{};
    // Reading the moved-from node is intended here: it must behave like one that never opened,
    // while the descriptor goes on working in second.
    EXPECT_EQ(first.ioctl(VIDIOC_QUERYCAP, &capability), EBADF);
    EXPECT_EQ(second.ioctl(VIDIOC_QUERYCAP, &capability), ENOTTY);
}

} // namespace
