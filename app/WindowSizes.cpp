#include "WindowSizes.h"

#include "ImageView.h"
#include "MainForm.h"
#include "WindowSizeLayout.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Align.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"

#include <QToolBar>

using namespace windowsize;

namespace {

// The main buttons that act on the live video stay in the large sizes; the picture's
// buttons leave with the picture panel. Indices into the row of ten.
constexpr int StayingButtons[5] = {0, 1, 5, 6, 9};
constexpr int LeavingButtons[5] = {2, 3, 4, 7, 8};

constexpr QSize NormalView(400, 300);
constexpr int NormalViewTop = 64;

// A window manager answers a maximise in a few tens of milliseconds; a desktop without one
// never does.
constexpr int MaximiseTimeLimitMs = 1000;

} // namespace

WindowSizes::WindowSizes(TMainForm& form) : form(form)
{
    maximiseLimit.setSingleShot(true);
    maximiseLimit.setInterval(MaximiseTimeLimitMs);
    QObject::connect(&maximiseLimit, &QTimer::timeout, &form, [this] {
        if (pendingFullScreen != 0)
            ShowFrameAsMaximised();
    });
}

std::array<TTntMenuItem*, 10> WindowSizes::MenuItems() const
{
    return {form.NNormal_Screen,   form.N640_480_Screen,  form.N800_600_Screen,   form.N1024_768_Screen,
            form.N1280_800_Screen, form.N1280_960_Screen, form.N1600_1200_Screen, form.NFull_Screen_4_3,
            form.NFull_Screen,     form.NBy_Resolution};
}

void WindowSizes::MenuClick(int code)
{
    CheckMenuItem(MenuItems()[code]);
    switch (code) {
    case Normal: form.NNormal_ScreenClick(); break;
    case FullScreen4x3: form.NFull_Screen_4_3Click(); break;
    case FullScreen: form.NFull_ScreenClick(); break;
    case ByResolution: form.NBy_ResolutionClick(); break;
    default: FixedSizeClick(code); break;
    }
}

void WindowSizes::CheckMenuItem(TTntMenuItem* chosen)
{
    for (TTntMenuItem* item : MenuItems())
        item->SetChecked(item == chosen);
}

void WindowSizes::GetScreenResoultion()
{
    const QSize screen = ui::screenSize(&form);
    const auto items = MenuItems();
    for (int code = 0; code < CodeCount; ++code)
        items[code]->SetEnabled(fitsScreen(code, screen));
}

void WindowSizes::PlaceLargeWindow()
{
    // From the window's outer top to its client area: the title bar and the menu bar.
    const int clientTop = form.geometry().top() - form.frameGeometry().top() + form.height() - form.ClientHeight();
    const QPoint place = largeWindowPlace(ui::screenSize(&form), QSize(form.Width(), form.Height()), clientTop);
    form.SetLeft(place.x());
    form.SetTop(place.y());
}

void WindowSizes::FixedSizeClick(int code)
{
    form.SizeChanging = true;
    ShowVideoAtSize(code, fixedVideoSize(code), fixedSizePicture(code));
}

void WindowSizes::NBy_ResolutionClick()
{
    form.SizeChanging = true;
    const ByResolutionPlan plan = planByResolution(QSize(CaptureWidth, CaptureHeight), ui::screenSize(&form));
    if (plan.code == FullScreen)
        NFull_ScreenClick();
    else if (plan.code == ByResolution)
        ShowVideoAtSize(plan.code, plan.video, QRect(QPoint(), plan.video));
    else
        FixedSizeClick(plan.code);
}

// The sizes that show the video at a fixed size under the strip of buttons: the fixed sizes
// and "By Resolution". `picture` is where the video lies in its area under the strip.
void WindowSizes::ShowVideoAtSize(int code, QSize area, QRect picture)
{
    pendingFullScreen = 0;
    form.showNormal();
    const QSize client = clientSizeFor(area, ui::screenSize(&form).width());
    form.SetClientWidth(client.width());
    form.SetClientHeight(client.height());
    PlaceLargeWindow();
    PlaceVideo(picture.translated(0, ButtonStripHeight));
    form.DevicePlaceholder->move(centredOnVideo(area, form.DevicePlaceholder->size(), ButtonStripHeight));
    form.update();
    // The filters' bar is drawn flat from the start (its buttons raise only under the mouse),
    // so the large sizes need not flatten it.
    LayOutLargeView(code, false);
}

// The end of every large size once the video has its size: the buttons over it, the large
// view's state, the drawing and the cover.
void WindowSizes::LayOutLargeView(int code, bool fullScreen)
{
    // The cover lies over the whole normal layout, tool bars included, the video over it.
    form.CoverPanel->raise();
    MainVideoCamera->raise();
    form.DevicePlaceholder->raise();
    AdjustMainBtnAfter();
    if (!form.LargeViewMode) {
        form.LargeViewMode = true;
        form.ExitProcessMode();
    }
    if (fullScreen)
        form.ModeBeforeFullScreen = form.WindowSizeMode;
    form.WindowSizeMode = code;
    RedrawMeasurement();
    SizeCoverPanel();
    form.FullScreenOn = fullScreen;
    form.SizeChanging = false;
}

void WindowSizes::NFull_ScreenClick() { Maximise(FullScreen); }

void WindowSizes::NFull_Screen_4_3Click()
{
    // The measurement drawing is rescaled from the view's size before both resizes.
    notedViewWidth = ViewWidth;
    notedViewHeight = ViewHeight;
    Maximise(FullScreen4x3);
}

// Maximising is asynchronous under a window manager: the video fills the window now, the
// layout that depends on the window's size follows when the maximised size comes.
void WindowSizes::Maximise(int code)
{
    form.SizeChanging = true;
    const bool alreadyMaximised = form.isVisible() && form.isMaximized() && pendingFullScreen == 0;
    pendingFullScreen = code;
    form.showMaximized();
    const QSize screen = ui::screenSize(&form);
    MainVideoCamera->ResizeVideoWindow(screen.width(), screen.height());
    if (code == FullScreen) {
        form.DevicePlaceholder->move(centredOnVideo(screen, form.DevicePlaceholder->size(), ButtonStripHeight));
        MainVideoCamera->move(0, ButtonStripHeight);
        form.update();
    }
    if (alreadyMaximised)
        WindowResized();
    else
        maximiseLimit.start();
}

void WindowSizes::WindowResized()
{
    if (pendingFullScreen != 0) {
        if (form.isMaximized())
            FinishPendingFullScreen();
    } else if (form.FullScreenOn && !form.SizeChanging) {
        // A window manager may say "maximised" before it gives the size: the buttons, the
        // cover and the 4:3 picture follow the size that comes after.
        AdjustMainBtnAfter();
        SizeCoverPanel();
        if (form.WindowSizeMode == FullScreen4x3) {
            const QRect picture = fourThreePicture(QSize(form.ClientWidth(), form.ClientHeight()));
            if (picture != MainVideoCamera->geometry()) {
                PlaceVideo(picture);
                RedrawMeasurement();
            }
        }
    }
}

// No window manager took the maximise: the window takes the screen's room itself.
void WindowSizes::ShowFrameAsMaximised()
{
    const QSize room = ui::availableScreenSize(&form);
    form.setGeometry(0, 0, room.width(), room.height());
    FinishPendingFullScreen();
}

void WindowSizes::FinishPendingFullScreen()
{
    maximiseLimit.stop();
    ui::align(form.ClientArea);
    if (pendingFullScreen == FullScreen4x3)
        FinishFullScreen4x3();
    else
        FinishFullScreen();
}

void WindowSizes::FinishFullScreen()
{
    pendingFullScreen = 0;
    LayOutLargeView(FullScreen, true);
}

void WindowSizes::FinishFullScreen4x3()
{
    pendingFullScreen = 0;
    const QSize view = MainVideoCamera->size();
    form.DevicePlaceholder->move(centredOnVideo(view, form.DevicePlaceholder->size(), 0));
    PlaceVideo(fourThreePicture(QSize(form.ClientWidth(), view.height())));
    form.update();
    ViewWidth = notedViewWidth;
    ViewHeight = notedViewHeight;
    LayOutLargeView(FullScreen4x3, true);
}

void WindowSizes::NNormal_ScreenClick()
{
    if (form.ImageViewWindowShowing())
        ImageViewForm->close();
    form.SizeChanging = true;
    pendingFullScreen = 0;
    maximiseLimit.stop();
    form.showNormal();
    form.PlaceOnScreen();
    MainVideoCamera->ResizeVideoWindow(NormalView.width(), NormalView.height());
    MainVideoCamera->move(0, NormalViewTop);
    form.DevicePlaceholder->move(MainVideoCamera->pos());
    if (form.LargeViewMode) {
        form.LargeViewMode = false;
        AdjustMainBtnBefore();
        // The image view window borrows the filters' bar in the large sizes.
        QToolBar* bar = form.ToolBar_ImageProcess;
        if (bar->parentWidget() != form.ClientArea) {
            const bool shown = !bar->isHidden();
            bar->setParent(form.ClientArea);
            bar->setVisible(shown);
        }
        form.ExitProcessMode();
    }
    form.WindowSizeMode = Normal;
    RedrawMeasurement();
    CheckMenuItem(form.NNormal_Screen);
    SizeCoverPanel();
    form.CoverPanel->hide();
    form.FullScreenOn = false;
    form.SizeChanging = false;
}

// The view takes exactly this place. Asked for a size as wide or as high as the screen,
// ResizeVideoWindow alone would let the view fill the whole client area, strip included,
// and stretch the picture out of its proportions; it still notes the size the measurement
// drawing is rescaled from.
void WindowSizes::PlaceVideo(QRect place)
{
    MainVideoCamera->ResizeVideoWindow(place.width(), place.height());
    MainVideoCamera->SetAlign(alNone);
    MainVideoCamera->setGeometry(place);
}

void WindowSizes::RedrawMeasurement()
{
    if (form.RulerToolBarVisible())
        MainVideoCamera->ChangeWindows();
}

void WindowSizes::SizeCoverPanel() { form.CoverPanel->SetBounds(0, 0, form.Width(), form.Height()); }

void WindowSizes::AdjustMainBtnAfter()
{
    if (!form.LargeViewMode) {
        for (int i = 0; i < 5; ++i)
            rememberedTwins[i] = form.MainButtonPanels[StayingButtons[i]]->pos();
    }
    for (int index : StayingButtons) {
        form.MainButtonPanels[index]->show();
        form.MainButtons[index]->show();
    }
    for (int index : LeavingButtons) {
        form.MainButtonPanels[index]->hide();
        form.MainButtons[index]->hide();
    }
    for (int i = 0; i < 4; ++i) {
        form.FlipButtonTwins[i]->show();
        form.FlipButtons[i]->setVisible(form.VmrAvailable);
    }
    form.ReturnButton->show();
    form.ReturnButtonTwin->show();

    // Slot by slot, the gray twin under its button, both over the video and the cover.
    struct SlotContent {
        QWidget* twin;
        QWidget* button;
    };
    const auto staying = [this](int i) {
        return SlotContent{form.MainButtonPanels[StayingButtons[i]], form.MainButtons[StayingButtons[i]]};
    };
    const SlotContent contents[10] = {staying(0),
                                      staying(1),
                                      staying(2),
                                      staying(3),
                                      {form.FlipButtonTwins[0], form.FlipButtons[0]},
                                      {form.FlipButtonTwins[1], form.FlipButtons[1]},
                                      {form.FlipButtonTwins[2], form.FlipButtons[2]},
                                      {form.FlipButtonTwins[3], form.FlipButtons[3]},
                                      {form.ReturnButtonTwin, form.ReturnButton},
                                      staying(4)};
    const auto places = buttonSlots(form.Width(), form.ClientWidth());
    for (int i = 0; i < 10; ++i) {
        contents[i].twin->move(places[i]);
        contents[i].button->move(places[i]);
        contents[i].twin->raise();
        contents[i].button->raise();
    }
}

void WindowSizes::AdjustMainBtnBefore()
{
    for (int i = 0; i < 5; ++i) {
        form.MainButtonPanels[StayingButtons[i]]->move(rememberedTwins[i]);
        form.MainButtons[StayingButtons[i]]->move(rememberedTwins[i]);
    }
    for (int index : LeavingButtons) {
        form.MainButtonPanels[index]->show();
        form.MainButtons[index]->show();
        form.MainButtonPanels[index]->raise();
        form.MainButtons[index]->raise();
    }
    for (int i = 0; i < 4; ++i) {
        form.FlipButtonTwins[i]->hide();
        form.FlipButtons[i]->hide();
    }
    form.ReturnButtonTwin->hide();
    form.ReturnButton->hide();
}
