// The main window's settings: read at construction, written when the window closes.

#include "MainForm.h"

#include "Settings.h"

#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"

#include <QCoreApplication>

void TMainForm::ReadSettingsAndApplyLanguage()
{
    settings::StartupHooks hooks;
    hooks.setApplicationTitle = [](const QString& title) {
        if (auto* app = qobject_cast<ui::Application*>(QCoreApplication::instance()))
            app->Title = title;
    };
    hooks.applyLanguage = [this](const QString& language) { UpdateInterface(language); };
    // A settings file that cannot be written keeps nobody from working: the error is shown
    // and the program goes on with the values it has.
    hooks.reportError = [](const ui::Exception& error) { ui::showException(std::make_exception_ptr(error)); };
    settings::SysInfoStartup(hooks);
}

void TMainForm::SysInfoUserSet() { settings::SysInfoUserSet(); }

void TMainForm::SysInfoDefaultSet() { settings::SysInfoDefaultSet(); }

void TMainForm::SysInfoDefaultGet() { settings::SysInfoDefaultGet(); }

QString TMainForm::GetLocaleLanguage(QString& language)
{
    settings::GetLocaleLanguage(language);
    return language;
}
