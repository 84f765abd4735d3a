// kvala_screenshots <Language> <output folder>
//
// Starts the program as a user whose settings choose <Language>, with one simulated camera
// plugged in, and saves what a person looks at: the main window, the Language menu open,
// the exit question in the message box and, in English, the camera's source dialog on its
// two vendor pages.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/StartUp.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntMenuItem.h"

#include <gst/gst.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

bool saveScreen(const QString& file)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    return !shot.isNull() && shot.save(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvala_screenshots <Language> <output folder>\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    // A user of our own: a program folder, home and camera folder of this run.
    QTemporaryDir scratch;
    const QString home = scratch.path() + "/home";
    const QString program = scratch.path() + "/program";
    const QString cameras = scratch.path() + "/cameras";
    QDir().mkpath(home);
    QDir().mkpath(cameras);
    setenv("HOME", QFile::encodeName(home).constData(), 1);
    setenv("USERPROFILE", QFile::encodeName(home).constData(), 1);
    setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(cameras).constData(), 1);
    const QString shipped = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/../bin";
    setenv("KVALA_REGISTRY", QFile::encodeName(shipped + "/registry.reg").constData(), 1);

    ui::Application app(argc, argv);
    gst_init(nullptr, nullptr);
    media::sim::registerSimulatedCameraElement();

    for (const char* folder : {"Lang", "Bitmap", "Sys"})
        copyTree(shipped + "/" + folder, program + "/" + folder);
    QFile::copy(QStringLiteral(KVALA_SCREENSHOT_CAMERA), cameras + "/microscope.ini");
    QFile settings(program + "/Sys/UserSysInfo.ini");
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream(&settings) << "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n"
                           << "[Initial]\nDefData.Init=1\n[User]\nDefData.User=" << home << "\n"
                           << "[Language]\nDefData.Language=" << language << "\n";
    settings.close();
    ui::setProgramFolder(program);
    ui::setSplashDurationForTesting(0);
    QDir().mkpath(output);

    try {
        startup::CreateWindows(app);
    } catch (...) {
        app.ShowException(std::current_exception());
        return 1;
    }
    MainForm->Show();
    MainForm->activateWindow();
    runEventsFor(1500);
    bool saved = saveScreen(output + "/main-" + language + ".png");

    QMenu* menu = MainForm->Language->action()->menu();
    if (menu) {
        const QRect item = MainForm->MainMenu1->actionGeometry(MainForm->Language->action());
        menu->popup(MainForm->MainMenu1->mapToGlobal(item.bottomLeft()));
        runEventsFor(500);
        saved &= saveScreen(output + "/menu-" + language + ".png");
        menu->hide();
    }

    if (language == "English") {
        // The camera's source dialog, on each of the plug-in's pages.
        MainForm->Connect_BtnClick();
        runEventsFor(1000);
        com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
            for (int page = 0; page < frame.pageCount(); ++page) {
                const QString title = frame.pageTitle(page);
                if (title != "Image Adjustment" && title != "Video Setting")
                    continue;
                frame.selectPage(page);
                runEventsFor(400);
                saved &= saveScreen(output + "/source-" + QString(title).remove(' ') + ".png");
            }
            frame.pressCancel();
        });
        MainForm->VideoSourceClick();
        com::setPropertyFrameDriver({});
    }

    QTimer::singleShot(800, [&] {
        saved &= saveScreen(output + "/msgbox-" + language + ".png");
        MessageBoxDlg->reject();
    });
    MessageBoxDlg->ShowMessageBox(MessgeBoxData.WhetherExitKvala_MsgBox, MessgeBoxData.AttentionTitle_MsgBox, 0, 1);
    return saved ? 0 : 1;
}
