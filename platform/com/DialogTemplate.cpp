#include "DialogTemplate.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVariant>

#include <cmath>

namespace {

// The id lives on the widget, so GetDlgItem needs nothing but the dialog.
constexpr char controlIdProperty[] = "kvalaDialogControlId";
// CBS_SORT, kept on the list so that CB_ADDSTRING knows where to insert.
constexpr char sortedListProperty[] = "kvalaSortedList";

// Rounds half away from zero, as MulDiv does in the old platform's dialog unit mapping.
int mulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// The track bar's scroll code for a slider action; the slider's minimum is the track bar's
// top, so moving towards it is a line or page "up".
std::uint16_t scrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_THUMBTRACK;
    }
}

// A sorted combo box inserts before the first entry that compares greater, ignoring case,
// so equal texts keep the order they were added in.
int sortedPosition(const QComboBox* box, const QString& text)
{
    for (int index = 0; index < box->count(); ++index)
        if (QString::compare(box->itemText(index), text, Qt::CaseInsensitive) > 0)
            return index;
    return box->count();
}

// The messages a control answers. True when the control knows the message.
bool answerControlMessage(QWidget* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        switch (message) {
        case TBM_GETPOS:
            // Inside WM_HSCROLL the value has not yet followed the thumb; the position has.
            result = slider->sliderPosition();
            return true;
        case TBM_SETPOS: slider->setValue(static_cast<int>(lParam)); return true;
        case TBM_SETRANGE:
            // Both ends are unsigned words: a track bar runs within 0..65535.
            slider->setRange(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
            return true;
        case TBM_SETPAGESIZE:
            result = slider->pageStep();
            slider->setPageStep(static_cast<int>(lParam));
            return true;
        case TBM_SETLINESIZE:
            result = slider->singleStep();
            slider->setSingleStep(static_cast<int>(lParam));
            return true;
        }
        return false;
    }
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        const bool valid = index >= 0 && index < box->count();
        switch (message) {
        case CB_ADDSTRING: {
            const QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(lParam));
            const int at = box->property(sortedListProperty).toBool() ? sortedPosition(box, text) : box->count();
            // The old list selects nothing until told to; Qt would select the first entry added.
            const bool noSelection = box->currentIndex() < 0;
            box->insertItem(at, text, qlonglong{0});
            if (noSelection)
                box->setCurrentIndex(-1);
            result = at;
            return true;
        }
        case CB_GETCURSEL: result = box->currentIndex() < 0 ? CB_ERR : box->currentIndex(); return true;
        case CB_SETCURSEL:
            box->setCurrentIndex(valid ? index : -1);
            result = valid ? index : CB_ERR;
            return true;
        case CB_GETITEMDATA:
            result = valid ? static_cast<LRESULT>(box->itemData(index).toLongLong()) : CB_ERR;
            return true;
        case CB_SETITEMDATA:
            if (valid)
                box->setItemData(index, qlonglong{lParam});
            result = valid ? 0 : CB_ERR;
            return true;
        }
        return false;
    }
    if (auto* button = qobject_cast<QCheckBox*>(control)) {
        switch (message) {
        case BM_GETCHECK: result = button->isChecked() ? BST_CHECKED : BST_UNCHECKED; return true;
        case BM_SETCHECK: button->setChecked(wParam == BST_CHECKED); return true;
        }
    }
    return false;
}

} // namespace

QSize dialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height()};
}

QRect dialogUnitsToPixels(const QRect& units, QSize baseUnits)
{
    return {mulDiv(units.x(), baseUnits.width(), 4), mulDiv(units.y(), baseUnits.height(), 8),
            mulDiv(units.width(), baseUnits.width(), 4), mulDiv(units.height(), baseUnits.height(), 8)};
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, DialogProc procedure, QWidget* parent)
    : QWidget(parent), m_procedure(std::move(procedure))
{
    setFont(QFont(dialogTemplate.fontFace, dialogTemplate.pointSize));
    const QSize base = dialogBaseUnits(font());
    resize(dialogUnitsToPixels(QRect(QPoint(), dialogTemplate.size), base).size());

    QLabel* waitingForBuddy = nullptr;
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = createControl(control);
        QRect geometry = dialogUnitsToPixels(control.rect, base);
        // A drop-down's template height includes its open list; closed it is one line high.
        if (control.kind == DialogControlKind::ComboBox)
            geometry.setHeight(widget->sizeHint().height());
        widget->setGeometry(geometry);
        widget->setProperty(controlIdProperty, control.id);
        widget->setVisible(control.visible);
        widget->installEventFilter(this);
        // A label's mnemonic moves the focus to the control after it, as in the old dialogs.
        if (waitingForBuddy)
            waitingForBuddy->setBuddy(widget);
        waitingForBuddy = qobject_cast<QLabel*>(widget);
    }
    SendMessage(this, WM_INITDIALOG, 0, 0);
}

TemplateDialog::~TemplateDialog()
{
    // Called directly: the procedure may still read its controls, which QWidget's own
    // destructor removes later.
    if (m_procedure)
        m_procedure(this, WM_DESTROY, 0, 0);
}

QWidget* TemplateDialog::createControl(const DialogControl& control)
{
    const auto id = static_cast<std::uint16_t>(control.id);
    switch (control.kind) {
    case DialogControlKind::Label: return new QLabel(control.text, this);
    case DialogControlKind::GroupBox: return new QGroupBox(control.text, this);
    case DialogControlKind::TrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setTickPosition(QSlider::NoTicks);
        // Only the user's actions: actionTriggered never fires for TBM_SETPOS.
        connect(slider, &QAbstractSlider::actionTriggered, this, [this, slider](int action) {
            const std::uint16_t code = scrollCode(action);
            const auto position =
                code == SB_THUMBTRACK ? static_cast<std::uint16_t>(slider->sliderPosition()) : std::uint16_t{0};
            notify(WM_HSCROLL, code, position, slider);
        });
        connect(slider, &QAbstractSlider::sliderReleased, this, [this, slider] {
            notify(WM_HSCROLL, SB_THUMBPOSITION, static_cast<std::uint16_t>(slider->sliderPosition()), slider);
            notify(WM_HSCROLL, SB_ENDSCROLL, 0, slider);
        });
        return slider;
    }
    case DialogControlKind::Edit: {
        auto* edit = new QLineEdit(control.text, this);
        edit->setReadOnly(control.style & ES_READONLY);
        edit->setFrame(control.style & WS_BORDER);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, id] { notify(WM_COMMAND, id, EN_CHANGE, edit); });
        return edit;
    }
    case DialogControlKind::PushButton: {
        auto* button = new QPushButton(control.text, this);
        connect(button, &QAbstractButton::clicked, this, [this, button, id] { notify(WM_COMMAND, id, BN_CLICKED, button); });
        return button;
    }
    case DialogControlKind::CheckBox: {
        auto* box = new QCheckBox(control.text, this);
        connect(box, &QAbstractButton::clicked, this, [this, box, id] { notify(WM_COMMAND, id, BN_CLICKED, box); });
        return box;
    }
    case DialogControlKind::ComboBox: {
        auto* box = new QComboBox(this);
        box->setProperty(sortedListProperty, (control.style & CBS_SORT) != 0);
        connect(box, &QComboBox::activated, this, [this, box, id] { notify(WM_COMMAND, id, CBN_SELCHANGE, box); });
        return box;
    }
    }
    return new QWidget(this);
}

void TemplateDialog::notify(UINT message, std::uint16_t low, std::uint16_t high, QWidget* control)
{
    SendMessage(this, message, MAKEWPARAM(low, high), reinterpret_cast<LPARAM>(control));
}

bool TemplateDialog::event(QEvent* event)
{
    if (com::WindowMessageEvent* message = com::asWindowMessage(event)) {
        if (m_procedure)
            message->setResult(m_procedure(this, message->message(), message->wParam(), message->lParam()));
        return true;
    }
    return QWidget::event(event);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (com::WindowMessageEvent* message = com::asWindowMessage(event)) {
        LRESULT result = 0;
        if (answerControlMessage(static_cast<QWidget*>(watched), message->message(), message->wParam(),
                                 message->lParam(), result)) {
            message->setResult(result);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (!dialog)
        return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND control)
{
    if (!control)
        return -1;
    const QVariant id = control->property(controlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

void SetWindowText(HWND window, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        group->setTitle(text);
    else if (window)
        window->setWindowTitle(text);
}

QString GetWindowText(HWND window)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(window))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(window))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(window))
        return group->title();
    return window ? window->windowTitle() : QString();
}

bool EnableWindow(HWND window, bool enable)
{
    if (!window)
        return false;
    // The control's own flag, not the state it inherits from a disabled parent.
    const bool wasDisabled = window->testAttribute(Qt::WA_ForceDisabled);
    window->setEnabled(enable);
    return wasDisabled;
}

bool ShowWindow(HWND window, UINT command)
{
    if (!window)
        return false;
    const bool wasVisible = !window->isHidden();
    window->setVisible(command != SW_HIDE);
    return wasVisible;
}
