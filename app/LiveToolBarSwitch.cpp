#include "app/LiveToolBarSwitch.h"

#include "app/MainForm.h"
#include "app/RulerToolBar.h"

#include "camera/DrawState.h"

#include <QToolBar>

LiveToolBarSwitch::LiveToolBarSwitch(TMainForm& form) : form(form) {}

void LiveToolBarSwitch::SwitchAwayFromMeasuring(const char* barName)
{
    if (auto* bar = form.findChild<QWidget*>(barName))
        bar->move(BarLeft, BarTop);
    ChangeReset();
    form.Rulers().peers().ExitMeasurementMode();
}

void LiveToolBarSwitch::CompareClick() { SwitchAwayFromMeasuring("Compare_ToolBar"); }

void LiveToolBarSwitch::CrossClick() { SwitchAwayFromMeasuring("Cross_ToolBar"); }

void LiveToolBarSwitch::VideoCtrlClick() { SwitchAwayFromMeasuring("VideoCtrl_ToolBar"); }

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
    // The cross-hair, compare and video-control bars reset here once they exist.
    if (!form.DrawRuler_ToolBar->isHidden())
        form.Rulers().ResetOnLeave();
}
