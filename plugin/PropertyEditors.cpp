/*
 * Ties one camera property to its dialog controls. Init comes first: it finds the controls, reads
 * value and range, and sets the Valid, RangeValid and Offset that later calls depend on. User
 * moves then go from a control into Value or Flags and through the virtual SetValue to the camera,
 * which CAVideoProcAmpProperty reaches over IAMVideoProcAmp.
 */
#include "plugin/PropertyEditors.h"

#include "platform/com/DialogTemplate.h"

#include <cstdint>

namespace {

// Home and End (top, bottom) move the thumb without an end of scrolling after them, and
// the thumb position repeats the last track: neither sends anything to the camera.
bool SendsValue(int code)
{
    // Track bars report TB_ codes whose numbers equal these SB_ ones; TB_ENDTRACK, for one,
    // arrives as SB_ENDSCROLL.
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_THUMBTRACK:
    case SB_ENDSCROLL: return true;
    default: return false;
    }
}

} // namespace

CKSPropertyEditor::CKSPropertyEditor(HWND dialog, int labelId, int trackBarId, int autoId, int editId,
                                     long propertyId)
    : PropertyId(propertyId), DialogWindow(dialog), LabelId(labelId), TrackBarId(trackBarId), AutoId(autoId),
      EditId(editId)
{
}

HWND CKSPropertyEditor::FindDisabled(int id) const
{
    if (!id)
        return nullptr;
    HWND window = GetDlgItem(DialogWindow, id);
    EnableWindow(window, false);
    return window;
}

int CKSPropertyEditor::Init()
{
    // The controls start disabled, so either early return below leaves them so; the handles must
    // be set before HasTrackBarOrEdit is asked.
    FindDisabled(LabelId);
    TrackBar = FindDisabled(TrackBarId);
    AutoBox = FindDisabled(AutoId);
    EditBox = FindDisabled(EditId);

    Valid = SUCCEEDED(GetValue());
    StartValue = Value;
    StartFlags = Flags;
    if (!Valid)
        return 0;

    RangeValid = SUCCEEDED(GetRange());
    if (!RangeValid && HasTrackBarOrEdit()) {
        Valid = false;
        return 0;
    }

    if (TrackBar) {
        EnableWindow(TrackBar, true);
        // A negative minimum is shifted to zero because the range message packs each end into 16
        // bits: Min -64 and Max 64 give Offset 64 and a track bar range of 0 to 128.
        if (Min < 0)
            Offset = -Min;
        SendMessage(TrackBar, TBM_SETRANGE, /*redraw*/ 0,
                    MAKELPARAM(static_cast<std::uint16_t>(Min + Offset), static_cast<std::uint16_t>(Max + Offset)));
        SendMessage(TrackBar, TBM_SETPAGESIZE, 0, Step);
        SendMessage(TrackBar, TBM_SETLINESIZE, 0, Step);
        MoveTrackBar();
    }
    if (EditBox) {
        ShowValue();
        EnableWindow(EditBox, true);
    }
    if (AutoId) {
        CanAuto = CanAutoControl();
        EnableWindow(AutoBox, CanAuto);
        if (CanAuto)
            SendMessage(AutoBox, BM_SETCHECK, GetAuto() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (LabelId)
        EnableWindow(GetDlgItem(DialogWindow, LabelId), true);
    return 1;
}

int CKSPropertyEditor::Default()
{
    if (!Valid || !RangeValid)
        return 0;
    // The default also becomes the starting value, and the flags return to those of Init or the
    // last OnApply before both are sent.
    StartValue = Value = DefaultValue;
    Flags = StartFlags;
    SetValue();
    ShowValue();
    MoveTrackBar();
    if (AutoId && CanAutoControl())
        CanAuto = GetAuto();
    return 1;
}

int CKSPropertyEditor::OnScroll(int code, HWND window)
{
    if (!Valid || !SendsValue(code))
        return 0;
    // Undoes the shift made in Init: with Offset 64, position 32 is value -32. Flags go along
    // unchanged.
    Value = static_cast<long>(SendMessage(window, TBM_GETPOS, 0, 0)) - Offset;
    SetValue();
    ShowValue();
    return 1;
}

int CKSPropertyEditor::OnAuto()
{
    const bool on = SendMessage(AutoBox, BM_GETCHECK, 0, 0) == LRESULT{BST_CHECKED};
    return SUCCEEDED(SetAuto(on)) ? 1 : 0;
}

int CKSPropertyEditor::OnEditChange()
{
    // The thumb is placed from Value; the text of the number is not read back.
    MoveTrackBar();
    return 1;
}

int CKSPropertyEditor::OnApply()
{
    StartValue = Value;
    StartFlags = Flags;
    return 1;
}

void CKSPropertyEditor::ShowValue()
{
    if (EditBox)
        SetWindowText(EditBox, QString::number(Value));
}

void CKSPropertyEditor::MoveTrackBar()
{
    if (TrackBar)
        SendMessage(TrackBar, TBM_SETPOS, /*redraw*/ 1, Value + Offset);
}

CAVideoProcAmpProperty::CAVideoProcAmpProperty(HWND dialog, int labelId, int trackBarId, int autoId, int editId,
                                               long propertyId, IAMVideoProcAmp* videoProcAmp)
    : CKSPropertyEditor(dialog, labelId, trackBarId, autoId, editId, propertyId), VideoProcAmp(videoProcAmp)
{
}

HRESULT CAVideoProcAmpProperty::GetValue()
{
    if (!VideoProcAmp)
        return E_NOINTERFACE;
    return VideoProcAmp->Get(PropertyId, &Value, &Flags);
}

HRESULT CAVideoProcAmpProperty::SetValue()
{
    if (!VideoProcAmp)
        return E_NOINTERFACE;
    return VideoProcAmp->Set(PropertyId, Value, Flags);
}

HRESULT CAVideoProcAmpProperty::GetRange()
{
    if (!VideoProcAmp)
        return E_NOINTERFACE;
    return VideoProcAmp->GetRange(PropertyId, &Min, &Max, &Step, &DefaultValue, &Caps);
}

// An editor without a track bar and a number keeps its automatic mode in the value
// itself (on or off) and offers it when the camera can be controlled by hand.
bool CAVideoProcAmpProperty::CanAutoControl()
{
    if (!VideoProcAmp)
        return false;
    // Caps comes from GetRange and is 0 until then, which reads as no automatic control.
    if (HasTrackBarOrEdit())
        return Caps & VideoProcAmp_Flags_Auto;
    return Caps & VideoProcAmp_Flags_Manual;
}

bool CAVideoProcAmpProperty::GetAuto()
{
    if (!VideoProcAmp)
        return false;
    if (HasTrackBarOrEdit())
        return Flags & VideoProcAmp_Flags_Auto;
    // Here the value is the mode, so it is read afresh from the camera; the branch above uses the
    // Flags already held.
    GetValue();
    return Value != 0;
}

HRESULT CAVideoProcAmpProperty::SetAuto(bool on)
{
    if (!VideoProcAmp)
        return E_NOINTERFACE;
    // One half changes and the other is sent as it stands: switching on sends the Auto flag with
    // the old Value or, without track bar and number, Value 1 with the old Flags.
    if (HasTrackBarOrEdit())
        Flags = on ? VideoProcAmp_Flags_Auto : VideoProcAmp_Flags_Manual;
    else
        Value = on;
    return SetValue();
}
