#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <array>

class TMainForm;
class TTntMenuItem;

// The ten window sizes of the Window menu: which ones the screen can hold, the video alone at a fixed size, full screen or the camera's size, the main buttons' layout there, and the way back to the normal layout.
class WindowSizes {
public:
    explicit WindowSizes(TMainForm& form);

    // The menu's items in code order (WindowSizeMode), once the form has made them.
    std::array<TTntMenuItem*, 10> MenuItems() const;
    // A click on the menu: the item checks itself, then its size command runs.
    void MenuClick(int code);

    void GetScreenResoultion();

    void NNormal_ScreenClick();
    // "640*480" to "1600*1200" (codes 1 to 6).
    void FixedSizeClick(int code);
    void NFull_Screen_4_3Click();
    void NFull_ScreenClick();
    void NBy_ResolutionClick();

    void AdjustMainBtnAfter();
    void AdjustMainBtnBefore();

    // The window's size changed: a full-screen command waiting for the maximised size
    // finishes its layout.
    void WindowResized();
    bool WaitingForMaximisedSize() const { return pendingFullScreen != 0; }

private:
    void ShowVideoAtSize(int code, QSize area, QRect picture);
    void PlaceVideo(QRect place);
    void LayOutLargeView(int code, bool fullScreen);
    void Maximise(int code);
    void FinishFullScreen();
    void FinishFullScreen4x3();
    void ShowFrameAsMaximised();
    void FinishPendingFullScreen();
    void CheckMenuItem(TTntMenuItem* chosen);
    void SizeCoverPanel();
    void RedrawMeasurement();
    void PlaceLargeWindow();

    TMainForm& form;
    // The places of the five twins that stay in the large sizes (Panel1, 2, 6, 7 and 10
    // of the row), taken when the window leaves the normal size.
    std::array<QPoint, 5> rememberedTwins{};
    // A full-screen command (7 or 8) whose layout waits for the window manager's maximised
    // size; without a window manager the time limit gives the window the screen's room.
    int pendingFullScreen = 0;
    int notedViewWidth = 0;
    int notedViewHeight = 0;
    QTimer maximiseLimit;
};
