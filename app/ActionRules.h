#pragma once

#include <QHash>
#include <QString>

#include <map>
#include <optional>

// What the main window's controls look like follows from the program's state alone; the
// window works it out whenever its message loop goes idle. The rules are kept apart from
// the controls so that they can be checked case by case.

struct ActionInputs {
    bool IsDevicePresent = false;
    bool IsConnected = false;
    bool IsPlaying = false;
    bool IsRecording = false;
    bool ImageProcessed = false;
    int EditCount = 0;
    bool CanUndo = false; // the picture's undo ring
    bool CanRedo = false;
    int ImageEditMode = 8; // 8: no editing tool, 2: pasting
    bool LargeViewMode = false;
    bool VmrAvailable = false;
    bool FrameFrozen = false;
    bool PictureLoaded = false;
    bool CanUndoDrawing = false;
    bool CanRedoDrawing = false;
    int DrawStage = 0;
    bool CompareImageAssigned = false;
    bool CanSnapShot = false;
    bool ClipboardHasBitmap = false;
    // The view picture Image1 in its panel.
    bool PictureEmpty = true;
    bool PictureAtOwnSize = false;
    bool PictureFitsPanel = true;
    // The image view window's processing tool bar.
    bool ImageProcessToolBarHidden = true;
    // The Down state of the tool buttons the rules read, by name; a missing one is up.
    QHash<QString, bool> Down;
};

// A control's wanted state; an empty member leaves that property as it is.
struct ControlState {
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> down;
    bool operator==(const ControlState&) const = default;
};

struct ActionStates {
    // By object name. The run-time buttons of the large sizes have none; they go by
    // "FlipButton1".."FlipButton4", "FlipButtonTwin1".."FlipButtonTwin4", "ReturnButton"
    // and "ReturnButtonTwin".
    std::map<QString, ControlState> controls;
    // The text box's drag handles are to be placed around it and hidden.
    bool hideTextBoxHandles = false;
};

ActionStates ComputeActionStates(const ActionInputs& inputs);
