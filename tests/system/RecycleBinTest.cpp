/*
 * Moves real files to the trash and checks both what arrives there and what stays behind. The
 * trash is found through XDG_DATA_HOME, which the fixture points into a temporary folder before
 * each test. That variable and the working directory belong to the whole process, so both are put
 * back afterwards.
 */
#include "platform/system/RecycleBin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

void writeFile(const QString& path)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test. On success the file is closed
    // on return, so its content is written before the test moves it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("content");
}

// Each test gets its own data folder, not yet made, and works in a folder of its own, so a
// trash that strayed into the working directory would show.
class RecycleBin : public testing::Test {
protected:
    void SetUp() override
    {
        savedDataHome = qgetenv("XDG_DATA_HOME");
        savedWorkingDir = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        // The folder has to exist by now, since setCurrent fails on a missing one.
        ASSERT_TRUE(QDir::setCurrent(path("work")));
        setDataHome(path("data/share"));
    }
    void TearDown() override
    {
        // Leaves the temporary tree before root, destroyed after TearDown, removes it.
        QDir::setCurrent(savedWorkingDir);
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void setDataHome(const QString& folder) { qputenv("XDG_DATA_HOME", folder.toUtf8()); }
    bool workingDirUntouched() const { return QDir(path("work")).isEmpty(); }

    QTemporaryDir root;
    QByteArray savedDataHome;
    QString savedWorkingDir;
};

TEST_F(RecycleBin, FileLandsInTheTrashOfADataFolderNotYetMade)
{
    ASSERT_FALSE(QDir(path("data")).exists());
    const QString file = path("picture.jpg");
    writeFile(file);

    EXPECT_TRUE(sys::MoveToRecycleBin(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(path("data/share/Trash/files/picture.jpg")));
    // The XDG trash keeps the file under files/ and a record of its origin under info/, with the
    // same name plus .trashinfo.
    QFile info(path("data/share/Trash/info/picture.jpg.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray text = info.readAll();
    EXPECT_TRUE(text.contains("[Trash Info]"));
    // The slash is exempt from the encoding; otherwise each separator in the expected path would
    // read %2F.
    EXPECT_TRUE(text.contains("Path=" + QUrl::toPercentEncoding(file, "/"))) << text.constData();
    EXPECT_TRUE(workingDirUntouched());
}

TEST_F(RecycleBin, NameIsTakenLiterally)
{
    // A shell or a glob would read the star, split at the space, or match the neighbours.
    const QString name = QString::fromUtf8("a* b 顯微鏡.bmp");
    // The first neighbour matches the whole name read as a pattern, the second and third are its
    // halves when split at the space, and the last matches the half a* as a pattern.
    const QString neighbours[] = {QString::fromUtf8("aX b 顯微鏡.bmp"), QStringLiteral("a*"),
                                  QString::fromUtf8("b 顯微鏡.bmp"), QStringLiteral("a")};
    writeFile(path(name));
    for (const QString& neighbour : neighbours)
        writeFile(path(neighbour));

    EXPECT_TRUE(sys::MoveToRecycleBin(path(name)));
    EXPECT_FALSE(QFile::exists(path(name)));
    EXPECT_TRUE(QFile::exists(path("data/share/Trash/files/" + name)));
    for (const QString& neighbour : neighbours)
        EXPECT_TRUE(QFile::exists(path(neighbour))) << neighbour.toStdString();
    EXPECT_EQ(QDir(path("data/share/Trash/files")).count(), 3u) << "only the file itself, with . and ..";
}

TEST_F(RecycleBin, RefusedFilesStayWhereTheyAre)
{
    const QString file = path("keep.jpg");
    writeFile(file);
    // A file where the data folder should be: no trash can be made, even for root.
    writeFile(path("blocker"));
    setDataHome(path("blocker/share"));
    EXPECT_FALSE(sys::MoveToRecycleBin(file));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(workingDirUntouched());

    // With a usable data folder again, the refusals below come from the argument itself and not
    // from the trash.
    setDataHome(path("data/share"));
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    EXPECT_FALSE(sys::MoveToRecycleBin(path("folder"))) << "folders are not the library's files";
    EXPECT_TRUE(QDir(path("folder")).exists());
    EXPECT_FALSE(sys::MoveToRecycleBin(path("missing.jpg")));
    EXPECT_FALSE(sys::MoveToRecycleBin(QString()));
}

} // namespace
