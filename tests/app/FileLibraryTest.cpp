#include "app/FileLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder, removed with the fixture, so no test sees another's
// files.
class LibraryFolder : public testing::Test {
protected:
    // Creates an empty file, which suffices where only names and file kinds count. A failed ASSERT
    // leaves this helper only, not the calling test.
    void touch(const QString& name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Also checks that each path lies directly in the test folder, which the bare names would no
    // longer show.
    QStringList names(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& p : paths) {
            EXPECT_EQ(QFileInfo(p).absolutePath(), QDir(folder.path()).absolutePath()) << qPrintable(p);
            out.append(QFileInfo(p).fileName());
        }
        return out;
    }
    QTemporaryDir folder;
};

TEST_F(LibraryFolder, ListsRegularFilesOfTheExtensionInAnyCase)
{
    for (const char* name : {"b.BMP", "A.bmp", "a.bmp", ".hidden.bmp", "c.bmp.txt", "c.jpg", "bmp", "e.Bmp"})
        touch(QString::fromUtf8(name));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("d.bmp")));
    // The folder, the pipe and the dangling link all carry the right extension, so only their kind
    // can keep them out of the list.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.bmp"))).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/nonexistent/x.bmp", QFile::encodeName(path(QStringLiteral("dangling.bmp"))).constData()), 0);

    const QStringList listed = names(FindFiles(folder.path(), QStringLiteral("bmp")));
    // A.bmp and a.bmp compare equal ignoring case: their exact text orders them.
    EXPECT_EQ(listed, (QStringList{QStringLiteral(".hidden.bmp"), QStringLiteral("A.bmp"), QStringLiteral("a.bmp"),
                                   QStringLiteral("b.BMP"), QStringLiteral("e.Bmp")}));
}

TEST_F(LibraryFolder, SnapshotNamesSortInCaptureOrderMeasuredOnesAfter)
{
    for (const char* name : {"v1.25h1.67_24010112.jpg", "Jpg_20240102080000.jpg", "Jpg_20231231235959.JPG",
                             "jpg_20240101000000.jpg"})
        touch(QString::fromUtf8(name));
    // The order ignores case: comparing exact text would put "jpg_20240101" after "Jpg_20240102",
    // as capitals sort before small letters.
    EXPECT_EQ(names(FindFiles(folder.path(), QStringLiteral("jpg"))),
              (QStringList{QStringLiteral("Jpg_20231231235959.JPG"), QStringLiteral("jpg_20240101000000.jpg"),
                           QStringLiteral("Jpg_20240102080000.jpg"), QStringLiteral("v1.25h1.67_24010112.jpg")}));
}

TEST_F(LibraryFolder, MissingOrUnnamedFolderListsNothing)
{
    touch(QStringLiteral("x.avi"));
    EXPECT_TRUE(FindFiles(path(QStringLiteral("gone")), QStringLiteral("avi")).isEmpty());
    EXPECT_TRUE(FindFiles(path(QStringLiteral("x.avi")), QStringLiteral("avi")).isEmpty());  // a file, not a folder
    EXPECT_TRUE(FindFiles(QString(), QStringLiteral("avi")).isEmpty());
}

TEST(PlaceholderThumbnail, IsAGrayCellWithACross)
{
    const QImage cell = PlaceholderThumbnail();
    ASSERT_EQ(cell.size(), QSize(ThumbnailWidth, ThumbnailHeight));
    // In row 10 the diagonals pass near x = 13 and x = 114, so x = 64 is plain background.
    const QRgb gray = cell.pixel(64, 10);
    EXPECT_EQ(qRed(gray), qGreen(gray));
    EXPECT_EQ(qGreen(gray), qBlue(gray));
    EXPECT_GT(qRed(gray), 128);
    // Both diagonals are drawn darker than the cell, corner to corner.
    for (const QPoint p : {QPoint(0, 0), QPoint(64, 48), QPoint(127, 95), QPoint(127, 0), QPoint(0, 95)})
        EXPECT_LT(qRed(cell.pixel(p)), qRed(gray)) << p.x() << "," << p.y();
}

} // namespace
