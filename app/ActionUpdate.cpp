/*
 * Brings the main window's controls into line with the program's state each time the event loop is
 * about to wait. The idle handler calls UpdateActions, which gathers the inputs, maps object names
 * to objects, adds the checked state of the tool buttons, lets ComputeActionStates decide and
 * applies the result. Properties are written only where they differ, because a write can post new
 * events, which wake the loop and bring on another pass.
 */
#include "app/ActionUpdate.h"

#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/MainForm.h"
#include "app/PictureCommands.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>

namespace {

// The tool buttons whose Down state the rules read.
const char* const RuleButtons[] = {
    "ImgBar_SelectRang",      "ImgBar_Text",           "ImgBar_Sketch",          "ImgBar_Line",
    "ImgBar_Rect",            "ImgBar_Ellipse",        "ImgBar_Move",            "ImgBar_TextBgTransparent",
    "CrossTB_Cross",          "CrossTB_Area",          "CrossTB_Rect",           "CrossTB_Circle",
    "ChangeModeTB_Cross",     "ChangeModeTB_Compare",  "ChangeModeTB_VideoCtrl", "ChangeModeTB_Draw",
    "VideoCtrlTB_Brightness", "VideoCtrlTB_Contrast",  "VideoCtrlTB_Exposure",   "DrawRulerTB_Overlap"};

// Menu items are not widgets, so they need their own version of Apply; a wanted down state is
// ignored here.
void applyTo(TTntMenuItem* item, const ControlState& state)
{
    if (state.visible && item->Visible() != *state.visible)
        item->SetVisible(*state.visible);
    if (state.enabled && item->Enabled() != *state.enabled)
        item->SetEnabled(*state.enabled);
}

} // namespace

ActionUpdate::ActionUpdate(TMainForm& form) : form(form) {}

void ActionUpdate::Apply(QWidget* widget, const ControlState& state)
{
    // isHidden has the opposite sense of visible, so equal values mean that the two disagree.
    // isVisible would not do: it is false for a shown child of a hidden parent, and the write
    // would then be repeated at every pass.
    if (state.visible && widget->isHidden() == *state.visible)
        widget->setVisible(*state.visible);
    // Qt sets WA_ForceDisabled when the widget itself was disabled, not when only its parent was.
    // Again equal values mean a difference.
    if (state.enabled && widget->testAttribute(Qt::WA_ForceDisabled) == *state.enabled)
        widget->setEnabled(*state.enabled);
    if (state.down) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isChecked() != *state.down)
            button->setChecked(*state.down);
    }
}

void ActionUpdate::BindToIdle()
{
    // There is no dispatcher before the application object exists; called that early, this binds
    // nothing.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // The form is the context object, so the connection ends with it. The lambda holds this
    // object's address, so the object must last as long as the connection.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &form, [this] {
        // Only the program's main window follows the state (the flags are its own).
        if (updating || MainForm != &form || !MainVideoCamera)
            return;
        updating = true;
        try {
            UpdateActions();
        } catch (...) {
            // The flag is still set here, so if showing the error lets the loop go idle, no second
            // update starts inside this one.
            ui::showException(std::current_exception());
        }
        // Reached after an exception as well; a flag left set would stop all later updates.
        updating = false;
    });
}

// MainVideoCamera must exist: the idle handler checks that, a direct caller has to do so itself.
// The Down states are not filled in here but in UpdateActions.
ActionInputs ActionUpdate::GatherInputs() const
{
    const PictureCommands& pictures = form.Pictures();
    ActionInputs in;
    in.IsDevicePresent = form.IsDevicePresent;
    in.IsConnected = form.IsConnected;
    in.IsPlaying = form.IsPlaying;
    in.IsRecording = form.IsRecording;
    in.LargeViewMode = form.LargeViewMode;
    in.VmrAvailable = form.VmrAvailable;
    in.CompareImageAssigned = form.CompareBar().CompareImageAssigned();
    in.FrameFrozen = DrawState.WorkingItem.FrameFrozen != 0;
    in.PictureLoaded = DrawState.WorkingItem.PictureLoaded != 0;
    in.CanUndoDrawing = CanUndoDrawing;
    in.CanRedoDrawing = CanRedoDrawing;
    in.DrawStage = DrawStage;
    in.CanSnapShot = MainVideoCamera->CanSnapShot;
    in.ClipboardHasBitmap = ui::Clipboard::HasBitmap();
    in.ImageProcessed = pictures.imageProcessed();
    in.EditCount = pictures.editCount();
    in.CanUndo = pictures.canUndo();
    in.CanRedo = pictures.canRedo();
    in.ImageEditMode = form.Editor().imageEditMode();
    // Without the image control the defaults stand: an empty picture that fits its panel.
    if (TImage* image = form.Image1) {
        const int width = image->Picture()->Width();
        const int height = image->Picture()->Height();
        in.PictureEmpty = width <= 0 || height <= 0;
        // Own size compares the picture with its control, and fitting compares the control with
        // the panel. An 800 by 600 picture in a control of that size on a 640 by 480 panel is at
        // its own size but does not fit.
        in.PictureAtOwnSize = !in.PictureEmpty && width == image->width() && height == image->height();
        in.PictureFitsPanel = image->width() <= form.Panel1->width() && image->height() <= form.Panel1->height();
    }
    if (ImageViewForm) {
        if (auto* bar = ImageViewForm->findChild<QWidget*>("ToolBar_ImageProcess"))
            in.ImageProcessToolBarHidden = bar->isHidden();
    }
    return in;
}

void ActionUpdate::UpdateActions()
{
    ActionInputs in = GatherInputs();

    // One walk over the window's objects per update serves both the buttons the rules read
    // and the controls they set.
    QHash<QString, QObject*> byName;
    for (QObject* object : form.findChildren<QObject*>()) {
        // The search goes through all levels of children, so a name may turn up twice; the first
        // object found keeps it.
        if (!object->objectName().isEmpty() && !byName.contains(object->objectName()))
            byName.insert(object->objectName(), object);
    }
    for (const char* name : RuleButtons) {
        // A name with no button behind it gives null and is left out, which the rules read as up.
        if (auto* button = qobject_cast<QAbstractButton*>(byName.value(name)))
            in.Down.insert(name, button->isChecked());
    }

    const ActionStates states = ComputeActionStates(in);

    // These buttons cannot be found by object name, so they are entered by hand under the names
    // the rules use. A null pointer among them is passed over when the states are applied.
    for (int i = 0; i < 4; ++i) {
        byName.insert(QString("FlipButton%1").arg(i + 1), form.FlipButtons[i]);
        byName.insert(QString("FlipButtonTwin%1").arg(i + 1), form.FlipButtonTwins[i]);
    }
    byName.insert("ReturnButton", form.ReturnButton);
    byName.insert("ReturnButtonTwin", form.ReturnButtonTwin);
    // These items belong to the image view window, which the walk over the form does not look into
    // by itself.
    if (ImageViewForm) {
        for (const char* name : {"Image_Process", "Print_Image", "Delete_Image", "Save_Image"}) {
            if (auto* item = ImageViewForm->findChild<TTntMenuItem*>(name))
                byName.insert(name, item);
        }
    }
    for (const auto& [name, state] : states.controls) {
        // A name that matches no object gives null, both casts fail and its state is dropped
        // without an error.
        QObject* object = byName.value(name);
        if (auto* widget = qobject_cast<QWidget*>(object))
            Apply(widget, state);
        else if (auto* item = qobject_cast<TTntMenuItem*>(object))
            applyTo(item, state);
    }
    if (states.hideTextBoxHandles) {
        form.SetDragSpotPos();
        form.VisibleDragSpotPos(false);
    }
}
