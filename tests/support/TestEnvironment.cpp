#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QByteArray>

#include <cstdlib>
#include <stdexcept>

namespace testenv {
namespace {
QString rootDir;

void setPath(const char* name, const QString& path)
{
    QDir().mkpath(path);
    setenv(name, QFile::encodeName(path).constData(), 1);
}
} // namespace

void setUp()
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/kvala-test-XXXXXX");
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test's temporary folder");
    rootDir = QFile::decodeName(pattern);

    setPath("HOME", home());
    setPath("USERPROFILE", home());
    setPath("XDG_DATA_HOME", rootDir + "/data");
    setPath("XDG_CACHE_HOME", rootDir + "/cache");
    setPath("XDG_CONFIG_HOME", rootDir + "/config");
    setPath("XDG_RUNTIME_DIR", rootDir + "/runtime");
    QFile::setPermissions(rootDir + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(programFolder());

    // No simulated camera unless a test plugs one in.
    unsetenv("KVALA_SIMULATED_CAMERAS");
    unsetenv("KVALA_NO_MIXER");
}

void tearDown()
{
    if (!rootDir.isEmpty())
        QDir(rootDir).removeRecursively();
}

QString root() { return rootDir; }
QString home() { return rootDir + "/home"; }
QString programFolder() { return rootDir + "/program"; }

void installProgramFiles()
{
    const QString source = QStringLiteral(KVALA_SOURCE_DIR) + "/resources";
    for (const QString folder : {"Lang", "Bitmap", "Sys"}) {
        const QDir from(source + "/" + folder);
        QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = programFolder() + "/" + folder + "/" + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
    }
}

} // namespace testenv
