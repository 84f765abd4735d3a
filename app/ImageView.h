#pragma once

#include "platform/ui/TTntForm.h"

#include <QSize>

class QFrame;
class QScrollArea;
class TImage;
class TTntMainMenu;
class TTntMenuItem;

namespace imageview {

// Where the picture's scroll box sits below the bar that holds the filters in the large sizes.
constexpr int ScrollBoxTop = 32;

// The widths and height the window's parts take for a picture on a screen: the picture with
// a 2-pixel frame all round while it fits the screen, else as much of the screen as a window
// with its title, borders and menu leaves (the box then scrolls).
struct PartSizes {
    int coolBarWidth = 0;
    QSize scrollBox;
};
PartSizes FitPartSizes(QSize picture, QSize screen);

} // namespace imageview

// The window that shows the main window's picture on its own while the live video fills the
// main window in a large size. It keeps a copy of the picture, taken through a bitmap file,
// sizes itself to the picture or to the screen, and its menu runs the main window's commands
// on that picture. Its menu speaks the main window's words, copied each time it is shown.
class TImageViewForm : public TTntForm {
    Q_OBJECT
public:
    explicit TImageViewForm(QObject* owner, QWidget* parent = nullptr);

    TTntMainMenu* MainMenu;
    TTntMenuItem* Open_Image;
    TTntMenuItem* Save_Image;
    TTntMenuItem* Delete_Image;
    TTntMenuItem* Image_Process;
    TTntMenuItem* Print_Image;
    TTntMenuItem* Exit_Image;

    // Receives the main window's filter bar in the large sizes.
    QFrame* CoolBar1;
    // Scrolls the copy when it is larger than the screen allows; it never resizes the copy.
    QScrollArea* ScrollBox1;
    // The copy, at its own size.
    TImage* ImageViewMap;

    // Takes the main window's picture again, and brings the window back onto the screen when
    // it was dragged off it.
    void RefreshImage();
    // Sizes the bar and the scroll box to the main window's picture, and the window to them.
    void FitToImage();

    void Open_ImageClick();
    void Save_ImageClick();
    void Delete_ImageClick();
    void Image_ProcessClick();
    void Print_ImageClick();
    void Exit_ImageClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormDestroy() override;

private:
    // The round trip through the temporary bitmap file into ImageViewMap.
    void CopyPicture();
    void ClearCopy();
    void PlaceBesideMainWindow();

    QWidget* client_;
};

extern TImageViewForm* ImageViewForm;
