#pragma once

#include "platform/com/WindowMessages.h"

#include <QRect>
#include <cstdint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QFont;

// Messages a dialog procedure receives.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;

// Notification codes in the high word of WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT EN_CHANGE = 0x0300;

// Scroll codes in the low word of WM_HSCROLL's wParam, as a track bar sends them.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Messages the controls of a template dialog answer through SendMessage.
constexpr UINT WM_USER = 0x0400;
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr LRESULT CB_ERR = -1;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// Control styles a template states. ES_READONLY, WS_BORDER (on edits) and CBS_SORT change
// how a control behaves; a track bar never shows ticks, whatever its styles say.
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;

constexpr std::uint16_t LOWORD(std::uintptr_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }
constexpr std::uint16_t HIWORD(std::uintptr_t value) { return static_cast<std::uint16_t>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(std::uint16_t low, std::uint16_t high) { return WPARAM{low} | (WPARAM{high} << 16); }
constexpr LPARAM MAKELPARAM(std::uint16_t low, std::uint16_t high) { return static_cast<LPARAM>(MAKEWPARAM(low, high)); }

enum class DialogControlKind { Label, TrackBar, Edit, PushButton, ComboBox, CheckBox, GroupBox };

// One control of a dialog template; position and size in dialog units.
struct DialogControl {
    int id = -1; // -1: a control the dialog procedure never addresses
    DialogControlKind kind = DialogControlKind::Label;
    QString text;
    QRect rect;
    DWORD style = 0;
    bool visible = true;
};

struct DialogTemplate {
    QSize size; // dialog units
    QString fontFace;
    int pointSize = 8;
    std::vector<DialogControl> controls;
};

// The average character width (cx) and height (cy) of `font`, the base of dialog units.
QSize dialogBaseUnits(const QFont& font);

// Dialog units to pixels: x·cx/4 and y·cy/8, rounded as the old platform's MulDiv does.
QRect dialogUnitsToPixels(const QRect& units, QSize baseUnits);

// msg, wParam, lParam with the dialog as the window; the result answers SendMessage.
using DialogProc = std::function<LRESULT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)>;

// A dialog built from a template. Window messages sent to it go to its procedure; the
// controls' user actions arrive there as WM_COMMAND and WM_HSCROLL with the control as
// lParam. Programmatic changes (SendMessage to a control, SetWindowText) raise nothing.
class TemplateDialog final : public QWidget {
public:
    // Builds the controls, then sends WM_INITDIALOG.
    TemplateDialog(const DialogTemplate& dialogTemplate, DialogProc procedure, QWidget* parent = nullptr);
    // Sends WM_DESTROY while the controls still exist.
    ~TemplateDialog() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createControl(const DialogControl& control);
    void notify(UINT message, std::uint16_t low, std::uint16_t high, QWidget* control);

    DialogProc m_procedure;
};

// The control of `dialog` with dialog id `id`, null when there is none.
HWND GetDlgItem(HWND dialog, int id);
// The dialog id of a template control, -1 for other windows.
int GetDlgCtrlID(HWND control);

void SetWindowText(HWND window, const QString& text);
QString GetWindowText(HWND window);
// Returns whether the window was disabled before.
bool EnableWindow(HWND window, bool enable);
// SW_HIDE hides, any other command shows; returns whether the window was visible before.
bool ShowWindow(HWND window, UINT command);
