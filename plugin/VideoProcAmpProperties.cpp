/*
 * Runs a property page over a camera's IAMVideoProcAmp interface. Connecting stores the interface,
 * and activation builds one editor for each row of a table, handing it the dialog, its control ids
 * and that interface. Dialog messages are then offered to the editors in turn, and the one that
 * recognises the control's window handle acts on it. The interface therefore has to be connected
 * before activation, and the editors last only until deactivation.
 */
#include "plugin/VideoProcAmpProperties.h"

#include "plugin/Resources.h"

#include "platform/com/DialogTemplate.h"

#include <iterator>
#include <utility>

namespace {

// One editor's controls and property. White balance and gamma have no controls in the
// dialog; their editors still read them and reset them with the rest.
struct EditorRow {
    long property;
    int label;
    int trackBar;
    // 0 where the property has no automatic mode box; only the white balance row names one.
    int autoBox;
    int edit;
};

// The row's position is also the editor's index: Editors[i] is built from editorRows[i].
constexpr EditorRow editorRows[] = {
    {VideoProcAmp_Brightness, IDC_BRIGHTNESS_LABEL, IDC_BRIGHTNESS_TRACKBAR, 0, IDC_BRIGHTNESS_EDIT},
    {VideoProcAmp_Contrast, IDC_CONTRAST_LABEL, IDC_CONTRAST_TRACKBAR, 0, IDC_CONTRAST_EDIT},
    {VideoProcAmp_Saturation, IDC_SATURATION_LABEL, IDC_SATURATION_TRACKBAR, 0, IDC_SATURATION_EDIT},
    {VideoProcAmp_Sharpness, IDC_SHARPNESS_LABEL, IDC_SHARPNESS_TRACKBAR, 0, IDC_SHARPNESS_EDIT},
    {VideoProcAmp_WhiteBalance, IDC_WHITEBALANCE_LABEL, IDC_WHITEBALANCE_TRACKBAR, IDC_WHITEBALANCE_AUTO,
     IDC_WHITEBALANCE_EDIT},
    {VideoProcAmp_Hue, IDC_HUE_LABEL, IDC_HUE_TRACKBAR, 0, IDC_HUE_EDIT},
    {VideoProcAmp_Gamma, IDC_GAMMA_LABEL, IDC_GAMMA_TRACKBAR, 0, IDC_GAMMA_EDIT},
};

} // namespace

CVideoProcAmpProperties::CVideoProcAmpProperties(IUnknown* outer)
    : CBasePropertyPage("CVideoProcAmpProperties", outer, IDD_IMAGE_ADJUSTMENT, IDS_IMAGE_ADJUSTMENT)
{
    // A row added without raising EditorCount stops the build here; otherwise the activation loop
    // would leave it out.
    static_assert(std::size(editorRows) == EditorCount);
}

CVideoProcAmpProperties::~CVideoProcAmpProperties()
{
    // A frame that let the page go without disconnecting it leaves the interface to us.
    if (VideoProcAmp)
        VideoProcAmp->Release();
}

HRESULT CVideoProcAmpProperties::OnConnect(IUnknown* object)
{
    IAMVideoProcAmp* videoProcAmp = nullptr;
    // The new interface goes into a local first, so a failed query leaves the page with the one it
    // had.
    const HRESULT hr = object->QueryInterface(IID_IAMVideoProcAmp, reinterpret_cast<void**>(&videoProcAmp));
    if (FAILED(hr))
        return hr;
    // Covers a second connect without a disconnect. The old reference goes only after the new one
    // is held, so connecting the same object again cannot drop its last reference.
    if (VideoProcAmp)
        VideoProcAmp->Release();
    VideoProcAmp = videoProcAmp;
    return S_OK;
}

HRESULT CVideoProcAmpProperties::OnDisconnect()
{
    if (!VideoProcAmp)
        return E_UNEXPECTED;
    // The member is cleared before the release, so the destructor does not release the same
    // reference again.
    std::exchange(VideoProcAmp, nullptr)->Release();
    return S_OK;
}

HRESULT CVideoProcAmpProperties::OnActivate()
{
    for (int i = 0; i < EditorCount; ++i) {
        const EditorRow& row = editorRows[i];
        Editors[i] = std::make_unique<CAVideoProcAmpProperty>(m_Dlg.data(), row.label, row.trackBar, row.autoBox,
                                                               row.edit, row.property, VideoProcAmp);
    }
    // A second pass, so that a message caused by Init finds the whole set of editors in place.
    for (const auto& editor : Editors)
        editor->Init();
    return S_OK;
}

HRESULT CVideoProcAmpProperties::OnDeactivate()
{
    // The dialog still sends messages while it goes; they find no editor.
    Editors = {};
    return S_OK;
}

HRESULT CVideoProcAmpProperties::OnApplyChanges()
{
    // The camera has had every value since the user moved the track bar.
    for (const auto& editor : Editors)
        if (editor)
            editor->OnApply();
    return S_OK;
}

LRESULT CVideoProcAmpProperties::OnReceiveMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For commands and scrolling from a control, lParam carries the control's window handle.
    const auto control = reinterpret_cast<HWND>(lParam);
    switch (message) {
    // A nonzero result lets the system give the first control the keyboard focus.
    case WM_INITDIALOG: return 1;
    case WM_COMMAND: OnCommand(wParam, control); return 1;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(wParam, control); return 1;
    default: return 0;
    }
}

void CVideoProcAmpProperties::OnCommand(WPARAM wParam, HWND control)
{
    for (const auto& editor : Editors) {
        // Slots are empty outside activation, and the dialog can send commands then too.
        if (!editor)
            continue;
        if (editor->IsAutoBox(control)) {
            editor->OnAuto();
            SetDirty();
        }
        if (editor->IsEditBox(control)) {
            editor->OnEditChange();
            SetDirty();
        }
    }
    if (LOWORD(wParam) == IDC_DEFAULT)
        for (const auto& editor : Editors)
            if (editor)
                editor->Default();
}

void CVideoProcAmpProperties::OnScroll(WPARAM wParam, HWND trackBar)
{
    for (const auto& editor : Editors) {
        if (editor && editor->IsTrackBar(trackBar)) {
            // The low word of wParam is the kind of scroll request.
            editor->OnScroll(LOWORD(wParam), trackBar);
            SetDirty();
        }
    }
}
