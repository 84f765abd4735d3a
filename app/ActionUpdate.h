// The main window's controls follow the program's state each time the message loop goes
// idle: the state is gathered from the window and its features, the rules of ActionRules.h
// say what each control shows, and only the controls whose state differs are changed.
#pragma once

#include "app/ActionRules.h"

class QWidget;
class TMainForm;

class ActionUpdate {
public:
    explicit ActionUpdate(TMainForm& form);

    // Runs the update whenever the message loop is about to wait.
    void BindToIdle();
    void UpdateActions();

    // What the rules read, as the window and its features stand now.
    ActionInputs GatherInputs() const;

    // Sets the control's own flags, not the ones it inherits from a hidden or disabled
    // parent, and only those that differ.
    static void Apply(QWidget* widget, const ControlState& state);

private:
    TMainForm& form;
    // A handler run from inside the update (a message box, say) lets the loop go idle again.
    bool updating = false;
};
