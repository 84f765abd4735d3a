/*
 * Builds the dialog for the measurement labels and carries its choices to the label settings. Each
 * showing copies the live settings into MeasureInfoEdit and from there into the controls, whose
 * signals run handlers that write their own field of that working copy. The colour has no such
 * signal, so ChoiceColor_BtnClick writes it directly. OK copies the working copy to both
 * MeasureInfoSettings and MeasureInfoTemp. The controls must exist and be connected before the
 * create event runs, because FormCreate already fills them.
 */
#include "app/ShowDrawInforation.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntEdit.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntRadioGroup.h"

#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <cmath>

TShowMeasureInfoDlg* ShowMeasureInfoDlg = nullptr;

namespace {

constexpr int MinPrecision = 1;
constexpr int MaxPrecision = 9;

// The six settings the dialog edits; the last computed values stay where they are.
void takeLabelChoices(MeasureInfoData& to, const MeasureInfoData& from)
{
    // This list serves loading in FormShow and both stores in OKBtnClick, so a choice added to the
    // dialog has to be added here too, or OK would drop it.
    to.LineInfo = from.LineInfo;
    to.CircleEllipseInfo = from.CircleEllipseInfo;
    to.SquareRectInfo = from.SquareRectInfo;
    to.DisplayUnit = from.DisplayUnit;
    to.Precision = from.Precision;
    to.TextColor = from.TextColor;
}

} // namespace

TShowMeasureInfoDlg::TShowMeasureInfoDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    // CustomizeWindowHint turns off the default title-bar set, so just the hints listed here
    // apply. The maximise button is left out, which suits the fixed size below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetClientWidth(288);
    SetClientHeight(265);
    setFixedSize(size());
    // Centred once: its size is fixed and it lives as long as the program.
    const QSize screen = ui::screenSize(this);
    move((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);

    LineInfo_GB = namedControl<TTntRadioGroup>(this, "LineInfo_GB", 8, 8, 145, 57);
    SquareRectInfo_GB = namedControl<TTntRadioGroup>(this, "SquareRectInfo_GB", 8, 64, 145, 81);
    CircleEllipseInfo_GB = namedControl<TTntRadioGroup>(this, "CircleEllipseInfo_GB", 160, 8, 121, 137);
    OptionSeting_GB = namedControl<TTntGroupBox>(this, "OptionSeting_GB", 8, 152, 273, 81);

    Precision_ST = namedControl<TTntStaticText>(this, "Precision_ST", 8, 22, 113, 17, OptionSeting_GB);
    // The bounds are set again once auto-size is off, so the label is 113 wide whatever its
    // caption; the centring needs that width.
    Precision_ST->SetAutoSize(false);
    Precision_ST->SetBounds(8, 22, 113, 17);
    Precision_ST->SetAlignment(taCenter);

    Percision_CSpinEdit = namedControl<TCSpinEdit>(this, "Percision_CSpinEdit", 128, 19, 33, 22, OptionSeting_GB);
    Percision_CSpinEdit->setRange(MinPrecision, MaxPrecision);
    // Set before the signals are connected, so no handler runs here and the matching preview text
    // is written by hand below.
    Percision_CSpinEdit->SetValue(3);
    // Buttons and arrow keys only: the spin box's own field takes no typing.
    if (auto* field = Percision_CSpinEdit->findChild<QLineEdit*>())
        field->setReadOnly(true);

    PrecisionStr_ST = namedControl<TTntStaticText>(this, "PrecisionStr_ST", 168, 22, 47, 17, OptionSeting_GB);
    // It grows with the text, as the nine decimals need.
    PrecisionStr_ST->SetCaption(QStringLiteral("0.001mm"));

    ChoiceColor_Btn = namedControl<TTntButton>(this, "ChoiceColor_Btn", 8, 48, 113, 25, OptionSeting_GB);
    Color_Edit = namedControl<TTntEdit>(this, "Color_Edit", 128, 50, 33, 21, OptionSeting_GB);
    Color_Edit->setReadOnly(true);
    Color_Edit->setFocusPolicy(Qt::NoFocus);
    DisplayUnit_CB = namedControl<TTntCheckBox>(this, "DisplayUnit_CB", 168, 52, 103, 17, OptionSeting_GB);
    DisplayUnit_CB->SetChecked(true);

    OKBtn = okButton(this, 55, 236);
    CancelBtn = cancelButton(this, 175, 236);

    connect(LineInfo_GB, &TTntRadioGroup::chosen, this, [this] { LineInfo_GBClick(); });
    connect(SquareRectInfo_GB, &TTntRadioGroup::chosen, this, [this] { SquareRectInfo_GBClick(); });
    connect(CircleEllipseInfo_GB, &TTntRadioGroup::chosen, this, [this] { CircleEllipseInfo_GBClick(); });
    connect(DisplayUnit_CB, &QCheckBox::toggled, this, [this] { DisplayUnit_CBClick(); });
    connect(Percision_CSpinEdit, &QSpinBox::valueChanged, this, [this] { Percision_CSpinEditChange(); });
    connect(ChoiceColor_Btn, &QPushButton::clicked, this, [this] { ChoiceColor_BtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    RunCreateEvent();
}

// Resets the whole record first, since takeLabelChoices never touches the computed values, then
// loads the choices as a later showing does.
void TShowMeasureInfoDlg::FormCreate()
{
    MeasureInfoEdit = {};
    FormShow();
}

// Reloads from the live settings, so edits left without OK are dropped. Copying after the texts
// are set also overwrites whatever a handler may have written while the texts changed.
void TShowMeasureInfoDlg::FormShow()
{
    ShowMeasureInfoDlg_InfoSet(*this);
    takeLabelChoices(MeasureInfoEdit, MeasureInfoSettings);
    ShowSettings(MeasureInfoEdit);
}

// FormShow passes the working copy itself, which the handlers write to while this method is still
// reading it. That works because each handler changes just the field its own control has already
// been given.
void TShowMeasureInfoDlg::ShowSettings(const MeasureInfoData& settings)
{
    ShowColor(settings.TextColor);
    TextColorDialog.Color = settings.TextColor;
    Percision_CSpinEdit->SetValue(settings.Precision);
    DisplayUnit_CB->SetChecked(settings.DisplayUnit != 0);
    LineInfo_GB->SetItemIndex(settings.LineInfo);
    SquareRectInfo_GB->SetItemIndex(settings.SquareRectInfo);
    CircleEllipseInfo_GB->SetItemIndex(settings.CircleEllipseInfo);
}

void TShowMeasureInfoDlg::LineInfo_GBClick() { MeasureInfoEdit.LineInfo = LineInfo_GB->ItemIndex(); }

void TShowMeasureInfoDlg::SquareRectInfo_GBClick() { MeasureInfoEdit.SquareRectInfo = SquareRectInfo_GB->ItemIndex(); }

void TShowMeasureInfoDlg::CircleEllipseInfo_GBClick()
{
    MeasureInfoEdit.CircleEllipseInfo = CircleEllipseInfo_GB->ItemIndex();
}

void TShowMeasureInfoDlg::DisplayUnit_CBClick() { MeasureInfoEdit.DisplayUnit = DisplayUnit_CB->Checked() ? 1 : 0; }

void TShowMeasureInfoDlg::Percision_CSpinEditChange()
{
    // With 3 decimals, 10 to the power -3 is printed with three places as "0.001", and as
    // "0.001mm" with the unit on. Using the same number for both keeps the final 1 from being
    // rounded away.
    const int decimals = std::clamp(Percision_CSpinEdit->Value(), 0, MaxPrecision);
    MeasureInfoEdit.Precision = decimals;
    // The labels print with a point whatever the desktop's language; so does the preview.
    QString step = QString::number(std::pow(10.0, -decimals), 'f', decimals);
    if (MeasureInfoEdit.DisplayUnit)
        step += QStringLiteral("mm");
    PrecisionStr_ST->SetCaption(step);
}

void TShowMeasureInfoDlg::ChoiceColor_BtnClick()
{
    // Pure white is the overlay's transparent key, so the labels keep it as almost white;
    // the picker shows the colour the user chose.
    TextColorDialog.Color = MeasureInfoEdit.TextColor == clAlmostWhite ? clWhite : MeasureInfoEdit.TextColor;
    if (!TextColorDialog.Execute(this))
        return;
    // Reverses the mapping above: white picked here is stored and shown as clAlmostWhite, and
    // becomes clWhite again when the picker next opens.
    const TColor chosen = TextColorDialog.Color == clWhite ? clAlmostWhite : TextColorDialog.Color;
    MeasureInfoEdit.TextColor = chosen;
    ShowColor(chosen);
}

void TShowMeasureInfoDlg::OKBtnClick()
{
    // Both records get the same choices together; writing one alone would let them drift apart.
    takeLabelChoices(MeasureInfoSettings, MeasureInfoEdit);
    takeLabelChoices(MeasureInfoTemp, MeasureInfoEdit);
    ShowColor(MeasureInfoEdit.TextColor);
}

void TShowMeasureInfoDlg::CancelBtnClick()
{
    // The controls go back to the live settings, and their handlers take the working copy with them.
    ShowSettings(MeasureInfoSettings);
}

// Changes the Base role on a copy of the present palette, so the field's other colours stay.
// ShownColor reads the same role back, so the two must change together.
void TShowMeasureInfoDlg::ShowColor(TColor color)
{
    QPalette palette = Color_Edit->palette();
    palette.setColor(QPalette::Base, toQColor(color));
    Color_Edit->setPalette(palette);
}

TColor TShowMeasureInfoDlg::ShownColor() const { return fromQColor(Color_Edit->palette().color(QPalette::Base)); }
