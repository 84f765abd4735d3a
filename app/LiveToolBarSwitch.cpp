#include "app/LiveToolBarSwitch.h"

#include "app/MainForm.h"
#include "app/RulerToolBar.h"

#include "camera/DrawState.h"

#include <QToolBar>

LiveToolBarSwitch::LiveToolBarSwitch(TMainForm& form) : form(form) {}

void LiveToolBarSwitch::SwitchAwayFromMeasuring(QWidget* bar)
{
    bar->move(BarLeft, BarTop);
    ChangeReset();
    form.Rulers().peers().ExitMeasurementMode();
}

void LiveToolBarSwitch::CompareClick() { SwitchAwayFromMeasuring(form.Compare_ToolBar); }

void LiveToolBarSwitch::CrossClick() { SwitchAwayFromMeasuring(form.Cross_ToolBar); }

void LiveToolBarSwitch::VideoCtrlClick()
{
    SwitchAwayFromMeasuring(form.VideoCtrl_ToolBar);
    // Opening the bar puts brightness and contrast back to their defaults and exposure to
    // automatic.
    form.VideoCtrlBar().Open();
}

void LiveToolBarSwitch::DrawClick()
{
    form.DrawRuler_ToolBar->move(BarLeft, BarTop);
    ChangeReset();
    form.Rulers().EnterFromSwitch();
}

void LiveToolBarSwitch::ChangeReset()
{
    form.Rulers().peers().SetCursor(RulerToolBar::DefaultCursor);
    DrawState.DrawingDisabled = 1;
    // Only the bar in view draws on the video: the one being left takes its drawing off.
    if (!form.Cross_ToolBar->isHidden())
        form.CrossBar().ClearClick();
    else if (!form.Compare_ToolBar->isHidden())
        form.CompareBar().ResetOnLeave();
    else if (!form.DrawRuler_ToolBar->isHidden())
        form.Rulers().ResetOnLeave();
    else if (!form.VideoCtrl_ToolBar->isHidden())
        form.VideoCtrlBar().ResetOnLeave();
}
