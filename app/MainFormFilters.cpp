// The filter bar: the unfiltered picture, the five filters as check buttons of which at most
// one is down, the parameter scroll bar of complement and binary, and the way out.

#include "MainForm.h"
#include "ToolBarParts.h"

#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"

#include <QToolBar>

void TMainForm::CreateFilterToolBar()
{
    QToolBar* bar = ToolBar_ImageProcess;
    const struct {
        TTntToolButton** field;
        const char* name;
        const char* picture;
        void (TMainForm::*click)();
        bool checkable;
    } buttons[] = {
        {&ImaPro_Original_Btn, "ImaPro_Original_Btn", "ImaProOriginal", &TMainForm::ImaPro_Original_BtnClick, false},
        {&ImaPro_GrayLevel_Btn, "ImaPro_GrayLevel_Btn", "ImaProGrayLevel", &TMainForm::ImaPro_GrayLevel_BtnClick, true},
        {&ImaPro_Complement_Btn, "ImaPro_Complement_Btn", "ImaProComplement", &TMainForm::ImaPro_Complement_BtnClick,
         true},
        {&ImaPro_EdgeDetection_Btn, "ImaPro_EdgeDetection_Btn", "ImaProEdgeDetection",
         &TMainForm::ImaPro_EdgeDetection_BtnClick, true},
        {&ImaPro_Binary_Btn, "ImaPro_Binary_Btn", "ImaProBinary", &TMainForm::ImaPro_Binary_BtnClick, true},
        {&ImaPro_HightPassFilter_Btn, "ImaPro_HightPassFilter_Btn", "ImaProHighPass",
         &TMainForm::ImaPro_HightPassFilter_BtnClick, true},
    };
    for (const auto& entry : buttons)
        *entry.field = AddToolButton(bar, entry.name, toolPicture(entry.picture), entry.click, entry.checkable);
    addDivider(bar);
    // Its every change, a drag of the thumb included, runs the filter again.
    ScrollBar_ImageProcess =
        AddScrollBar(bar, "ScrollBar_ImageProcess", 255, 196, &TMainForm::ScrollBar_ImageProcessChange);
    ScrollBar_ImageProcess->SetEnabled(false);
    addDivider(bar);
    ImaPro_Exit_Btn = AddToolButton(bar, "ImaPro_Exit_Btn", toolPicture("ImaProExit"), &TMainForm::ImaPro_Exit_BtnClick,
                                    false);
}
