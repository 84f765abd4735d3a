#include "plugin/CustomCameraProperties.h"

#include "plugin/Resources.h"

#include "platform/com/DialogTemplate.h"
#include "platform/com/KsProperty.h"
#include "platform/com/Registry.h"

#include <utility>
#include <span>

namespace {

// Where the driver's setup keeps the camera settings. When the second key exists, the
// settings count as saved: Apply sends only what the user changes. Without it the first
// Apply sends them all.
const QString controlKey = QStringLiteral("Software\\Orvane ZRC9142\\CONTROL");
const QString appliedKey = QStringLiteral("Software\\Orvane ZRC9142\\Tevo");

// The driver's flip value for "off"; "on" is 1.
constexpr ULONG flipOff = 16;

// One entry of a drop-down list: the value the driver takes and the text the user sees.
struct Choice {
    int value;
    const wchar_t* text;
};

constexpr Choice bandwidthChoices[] = {{3, L"3"}, {4, L"4"}, {5, L"5"}, {6, L"6"}};
constexpr Choice frequencyChoices[] = {{1, L"Band 60Hz"}, {2, L"Band 50Hz"}};

// A 4-byte value of `key`; a missing value, or one of any other size, reads 0.
int readDword(HKEY key, const QString& name)
{
    BYTE bytes[4] = {};
    DWORD size = sizeof bytes;
    DWORD type = REG_NONE;
    if (RegQueryValueEx(key, name, nullptr, &type, bytes, &size) != ERROR_SUCCESS || size != sizeof bytes)
        return 0;
    return static_cast<int>(DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24);
}

bool keyExists(const QString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Fills list `id` with `choices` and selects the entry of `current`, the first entry when
// no entry has that value. The list may sort its entries, so each entry's value goes to
// the position the list gave it.
void fillList(HWND dialog, int id, std::span<const Choice> choices, int current)
{
    HWND list = GetDlgItem(dialog, id);
    for (const Choice& choice : choices) {
        const LRESULT index = SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
        if (index != CB_ERR)
            SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(index), choice.value);
    }
    WPARAM selected = 0;
    for (WPARAM index = 0;; ++index) {
        const LRESULT value = SendMessage(list, CB_GETITEMDATA, index, 0);
        if (value == CB_ERR)
            break;
        if (value == current) {
            selected = index;
            break;
        }
    }
    SendMessage(list, CB_SETCURSEL, selected, 0);
}

// The value of the selected entry of list `id`; no selection counts as the first choice.
int selectedValue(HWND dialog, int id, std::span<const Choice> choices)
{
    HWND list = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(list, CB_GETCURSEL, 0, 0);
    const LRESULT value = index == CB_ERR ? CB_ERR : SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return value == CB_ERR ? choices.front().value : static_cast<int>(value);
}

} // namespace

CCustomCameraProperties::CCustomCameraProperties(IUnknown* outer)
    : CBasePropertyPage("CustomCamera Property Page", outer, IDD_VIDEO_SETTING, IDS_VIDEO_SETTING)
{
    ReadRegistry();
}

CCustomCameraProperties::~CCustomCameraProperties()
{
    // A frame lets the object go before the page; this covers one that does not.
    OnDisconnect();
}

void CCustomCameraProperties::ReadRegistry()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, controlKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    m_CurrentFlip = readDword(key, QStringLiteral("Flip"));
    m_CurrentBandwidth = readDword(key, QStringLiteral("PacketSizeMax"));
    m_CurrentFrequency = readDword(key, QStringLiteral("AEBANDINGTYPE"));
    RegCloseKey(key);

    // Without the second key the camera has not been given these values yet: the saved
    // values stay 0, so the first Apply sends them.
    if (keyExists(appliedKey)) {
        m_SavedFlip = m_CurrentFlip;
        m_SavedBandwidth = m_CurrentBandwidth;
        m_SavedFrequency = m_CurrentFrequency;
    }
}

HRESULT CCustomCameraProperties::OnConnect(IUnknown* object)
{
    OnDisconnect();
    return object->QueryInterface(IID_ICustomCameraProp, reinterpret_cast<void**>(&m_CameraProp));
}

HRESULT CCustomCameraProperties::OnDisconnect()
{
    if (m_CameraProp)
        std::exchange(m_CameraProp, nullptr)->Release();
    return S_OK;
}

LRESULT CCustomCameraProperties::OnReceiveMessage(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        m_PageWindow = window;
        if (m_FirmwareVersion == 0 && m_CameraProp)
            m_CameraProp->GetFirmwareVersion(&m_FirmwareVersion);
        FillControls();
        m_StopRunMessage = RegisterWindowMessage(QStringLiteral("STOPRUN"));
        return 1;
    case WM_COMMAND:
    case WM_HSCROLL:
        SetDirty();
        return 1;
    case WM_DESTROY:
        m_PageWindow = nullptr;
        return 1;
    default:
        return 0;
    }
}

void CCustomCameraProperties::FillControls()
{
    fillList(m_PageWindow, IDC_BANDWIDTH, bandwidthChoices, m_CurrentBandwidth);
    fillList(m_PageWindow, IDC_POWER_FREQUENCY, frequencyChoices, m_CurrentFrequency);
    SendMessage(GetDlgItem(m_PageWindow, IDC_FLIP), BM_SETCHECK, m_CurrentFlip ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CCustomCameraProperties::ReadControls()
{
    // Without the dialog the page applies what it last read.
    if (!m_PageWindow)
        return;
    m_CurrentFlip = SendMessage(GetDlgItem(m_PageWindow, IDC_FLIP), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    m_CurrentBandwidth = selectedValue(m_PageWindow, IDC_BANDWIDTH, bandwidthChoices);
    m_CurrentFrequency = selectedValue(m_PageWindow, IDC_POWER_FREQUENCY, frequencyChoices);
}

HRESULT CCustomCameraProperties::OnApplyChanges()
{
    if (!m_CameraProp)
        return E_UNEXPECTED;
    ReadControls();

    // The three properties are independent: one the camera refuses does not hold back the
    // others. Only what the camera took counts as saved.
    HRESULT firstError = S_OK;
    if (m_CurrentFlip != m_SavedFlip
        && SendProperty(KSPROPERTY_VENDOR_FLIP, m_CurrentFlip ? 1 : flipOff, firstError))
        m_SavedFlip = m_CurrentFlip;
    if (m_CurrentBandwidth != m_SavedBandwidth
        && SendProperty(KSPROPERTY_VENDOR_BANDWIDTH, static_cast<ULONG>(m_CurrentBandwidth), firstError)) {
        m_SavedBandwidth = m_CurrentBandwidth;
        Notify();
    }
    if (m_CurrentFrequency != m_SavedFrequency
        && SendProperty(KSPROPERTY_VENDOR_POWER_FREQUENCY, static_cast<ULONG>(m_CurrentFrequency), firstError)) {
        m_SavedFrequency = m_CurrentFrequency;
        Notify();
    }
    return firstError;
}

bool CCustomCameraProperties::SendProperty(ULONG id, ULONG value, HRESULT& firstError)
{
    ULONG data[4] = {value, 0, 0, 0};
    const HRESULT hr = m_CameraProp->SetCameraProperty(id, data);
    if (FAILED(hr) && SUCCEEDED(firstError))
        firstError = hr;
    return SUCCEEDED(hr);
}

void CCustomCameraProperties::Notify()
{
    // The page sits in the frame's page area; the frame's owner is the application window.
    HWND frame = GetParent(GetParent(m_PageWindow));
    HWND owner = GetWindow(frame, GW_OWNER);
    if (owner && m_StopRunMessage)
        SendMessage(owner, m_StopRunMessage, 1, 0);
}
