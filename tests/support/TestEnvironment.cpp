/*
 * Builds a throwaway folder tree under the system's temporary folder, points the process
 * environment at it and deletes it when the TemporaryUser goes. The root path is kept in one
 * string, from which the other folders are derived. That string is empty while no user is set up,
 * so a TemporaryUser has to exist before files are laid into the program folder or a camera is
 * plugged.
 */
#include "TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

TemporaryUser::TemporaryUser()
{
    if (!rootDir.isEmpty())
        throw std::logic_error("a temporary user is already set up");
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the name read
    // back from it is the folder really made. When it fails, rootDir is still empty.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/kvala-test-XXXXXX");
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the temporary user's folder");
    rootDir = QFile::decodeName(pattern);

    setPath("HOME", home());
    setPath("USERPROFILE", home());
    setPath("XDG_DATA_HOME", rootDir + "/data");
    setPath("XDG_CACHE_HOME", rootDir + "/cache");
    setPath("XDG_CONFIG_HOME", rootDir + "/config");
    setPath("XDG_RUNTIME_DIR", rootDir + "/runtime");
    // The XDG standard wants the runtime folder open to its owner alone, while mkpath leaves the
    // mode to the umask.
    QFile::setPermissions(rootDir + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(programFolder());
    // One plugin registry for every process of the build: a fresh one costs half a second
    // each, and a user's is cached after the first run anyway.
    setenv("GST_REGISTRY", KVALA_GST_REGISTRY, 0);

    // No simulated camera unless one is plugged in.
    unsetenv("KVALA_SIMULATED_CAMERAS");
    unsetenv("KVALA_NO_MIXER");
}

TemporaryUser::~TemporaryUser()
{
    QDir(rootDir).removeRecursively();
    // An empty root lets a later TemporaryUser pass the constructor's check.
    rootDir.clear();
}

QString root() { return rootDir; }
QString home() { return rootDir + "/home"; }
QString programFolder() { return rootDir + "/program"; }

void installProgramFiles()
{
    const QString source = QStringLiteral(KVALA_SOURCE_DIR "/resources");
    for (const QString folder : {"Lang", "Bitmap", "Sys"}) {
        const QDir from(source + "/" + folder);
        QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = programFolder() + "/" + folder + "/" + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy neither makes folders nor overwrites, so the target's folder comes first
            // and an existing file stays as it is.
            QFile::copy(file, target);
        }
    }
}

void writeReturningUserSettings(const QString& language)
{
    QDir().mkpath(programFolder() + "/Sys");
    QFile settings(programFolder() + "/Sys/UserSysInfo.ini");
    const QByteArray text = ("[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n[Initial]\n"
                             "DefData.Init=1\n[User]\nDefData.User=" + home() + "\n[Language]\nDefData.Language=" +
                             language + "\n")
                                .toUtf8();
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate) || settings.write(text) != text.size())
        throw std::runtime_error("cannot write the returning user's settings");
}

bool plugShippedCamera()
{
    const QString cameras = rootDir + "/simulated-cameras";
    QDir().mkpath(cameras);
    setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(cameras).constData(), 1);
    // The copy refuses an existing target, so a second call for the same user gives false although
    // the description is in place.
    return QFile::copy(QStringLiteral(KVALA_SOURCE_DIR "/resources/simulated-camera.ini"), cameras + "/microscope.ini");
}

} // namespace testenv
