#pragma once

#include "platform/ui/TTntForm.h"

class TTntMainMenu;
class TTntMenuItem;

// The window that shows a picture at full size. Its menu speaks the main window's words,
// copied each time it is shown.
class TImageViewForm : public TTntForm {
    Q_OBJECT
public:
    explicit TImageViewForm(QObject* owner, QWidget* parent = nullptr);

    TTntMainMenu* MainMenu;
    TTntMenuItem* Open_Image;
    TTntMenuItem* Save_Image;
    TTntMenuItem* Delete_Image;
    TTntMenuItem* Print_Image;
    TTntMenuItem* Image_Process;
    TTntMenuItem* Exit_Image;

protected:
    void FormShow() override;
};

extern TImageViewForm* ImageViewForm;
