#include "app/ImageView.h"

#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"

TImageViewForm* ImageViewForm = nullptr;

TImageViewForm::TImageViewForm(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(640);
    SetClientHeight(480);
    MainMenu = new TTntMainMenu(this, this);
    MainMenu->SetName("MainMenu");
    const auto item = [this](const char* name) {
        auto* menuItem = new TTntMenuItem(this);
        menuItem->SetName(name);
        MainMenu->Add(menuItem);
        return menuItem;
    };
    Open_Image = item("Open_Image");
    Save_Image = item("Save_Image");
    Delete_Image = item("Delete_Image");
    Print_Image = item("Print_Image");
    Image_Process = item("Image_Process");
    Exit_Image = item("Exit_Image");
    SetMenu(MainMenu);
    RunCreateEvent();
}

void TImageViewForm::FormShow() { ImageViewForm_InfoSet(*this); }
