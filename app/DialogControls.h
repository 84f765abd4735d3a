// Small helpers for laying out the dialogs' named controls.
#pragma once

#include "platform/ui/TForm.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

// A control owned by and placed on form, under the name the texts address it by.
template <class Control>
Control* namedControl(TForm* form, const char* name, int left, int top, int width, int height,
                      QWidget* parent = nullptr)
{
    auto* control = new Control(form, parent ? parent : form);
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

// A label of fixed size, so that a longer text of another language does not move it.
inline TTntLabel* dialogLabel(TForm* form, const char* name, int left, int top, int width, QWidget* parent = nullptr)
{
    auto* label = namedControl<TTntLabel>(form, name, left, top, width, 13, parent);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, 13);
    return label;
}

inline TTntButton* okButton(TForm* form, int left, int top)
{
    auto* button = namedControl<TTntButton>(form, "OKBtn", left, top, 75, 25);
    button->SetModalResult(mrOk);
    button->setDefault(true);
    return button;
}

inline TTntButton* cancelButton(TForm* form, int left, int top)
{
    auto* button = namedControl<TTntButton>(form, "CancelBtn", left, top, 75, 25);
    button->SetModalResult(mrCancel);
    return button;
}
