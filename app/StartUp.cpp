#include "StartUp.h"

#include "About.h"
#include "CalibrateDlg.h"
#include "ImageView.h"
#include "InputNewScaleNameDlg.h"
#include "LineSelectDlg.h"
#include "Logo.h"
#include "MainForm.h"
#include "MessageBox.h"
#include "RulerScaleDlg.h"
#include "SelectFilter.h"
#include "SelectImageDirector.h"
#include "ShowDrawInforation.h"

#include "platform/system/TerminationSignals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SplashTime.h"

#include <QEventLoop>
#include <QTimer>

namespace startup {

void ShowSplash(ui::Application& app)
{
    auto* splash = new TLogoForm(&app);
    const QSize screen = ui::screenSize();
    splash->SetTop((screen.height() - splash->Height()) / 2);
    splash->SetLeft((screen.width() - splash->Width()) / 2);
    splash->Show();
    splash->repaint();
    // The loop keeps running so the window manager maps and paints the window; the user's
    // clicks wait until the program is ready for them.
    if (const int duration = ui::splashDurationMs(); duration > 0) {
        QEventLoop wait;
        QTimer::singleShot(duration, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    splash->Free();
}

void CreateWindows(ui::Application& app)
{
    // The ruler-scale dialog reads the data root that the main window builds, so the main
    // window comes first.
    app.CreateForm(MainForm);
    app.CreateForm(AboutKvalaDlg);
    app.CreateForm(LineWidthDlg);
    app.CreateForm(LogoForm);
    app.CreateForm(CompressorFilterDlg);
    app.CreateForm(SelectImageDirectorDlg);
    app.CreateForm(ImageViewForm);
    app.CreateForm(SetRulerDlg);
    app.CreateForm(NewScaleNameDlg);
    app.CreateForm(ShowMeasureInfoDlg);
    app.CreateForm(MessageBoxDlg);
    app.CreateForm(CalibrateWindow);
}

int Run(ui::Application& app)
{
    try {
        ShowSplash(app);
        app.Title.clear();
        CreateWindows(app);
    } catch (...) {
        app.ShowException(std::current_exception());
        return 1;
    }
    const auto closer = CloseMainWindowOnTerminationSignals();
    return app.Run();
}

std::unique_ptr<sys::TerminationSignals> CloseMainWindowOnTerminationSignals()
{
    return std::make_unique<sys::TerminationSignals>([](int) {
        if (MainForm)
            MainForm->Close();
    });
}

} // namespace startup
