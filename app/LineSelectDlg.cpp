/*
 * Builds the line-style dialog and turns its checked radio button into a pen style and width. One
 * index ties everything together: the button's place, its id in the group and its entry in
 * LineStyleChoices, which also says where the sample line is drawn. ChoosePen runs the dialog and
 * writes to the caller's pen only on OK.
 */
#include "app/LineSelectDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRadioButton>

TLineWidthDlg* LineWidthDlg = nullptr;

TLineWidthDlg::TLineWidthDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(196);
    SetClientHeight(298);
    const QSize screen = ui::screenSize();
    move((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);

    LineOptionInfo_Lab = dialogLabel(this, "LineOptionInfo_Lab", 16, 8, 177);
    LineOptionInfo_Lab->SetCaption("Choose Style");
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(16, 32, 161, 217);
    Image1 = namedControl<TTntImage>(this, "Image1", 56, 40, 113, 201);
    Image1->SetTransparent(true);
    // The bitmap needs its size before RunCreateEvent, because FormCreate fills exactly that area.
    Image1->Picture()->Bitmap()->SetSize(113, 201);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < int(RadioButtons.size()); ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QString("RadioButton%1").arg(i + 1));
        // The 24-pixel step keeps each button level with its sample. For i = 4 the button spans
        // 144 to 161, and its sample lies at 40 + 111 = 151 in the dialog.
        button->setGeometry(32, 48 + 24 * i, 17, 17);
        group_->addButton(button, i);
        RadioButtons[i] = button;
    }
    // The starting choice is the solid line of width 2.
    RadioButtons[4]->setChecked(true);
    OKBtn = okButton(this, 15, 260);
    CancelBtn = cancelButton(this, 103, 260);

    // The create event fills the background first; the samples go over it.
    RunCreateEvent();
    TBitmap* samples = Image1->Picture()->Bitmap();
    TCanvas* canvas = samples->Canvas();
    canvas->Pen.Color = clBlack;
    for (const LineStyleChoice& choice : LineStyleChoices) {
        canvas->Pen.Style = choice.style;
        canvas->Pen.Width = choice.width;
        canvas->MoveTo(5, choice.sampleY);
        canvas->LineTo(100, choice.sampleY);
    }
}

void TLineWidthDlg::FormCreate()
{
    LineDlg_InfoSet(*this);
    // White, the key colour of the layer: the samples lie on the dialog's own colour.
    TBitmap* samples = Image1->Picture()->Bitmap();
    TCanvas* canvas = samples->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(QRect(0, 0, samples->Width(), samples->Height()));
}

void TLineWidthDlg::FormShow() { LineDlg_InfoSet(*this); }

int TLineWidthDlg::CheckedChoice() const { return group_->checkedId(); }

bool TLineWidthDlg::ChoosePen(TPen& pen)
{
    if (ShowModal() != mrOk)
        return false;
    // The index stays within 0 to 7: one button is checked at construction, and an exclusive group
    // does not let the user uncheck it without choosing another.
    const LineStyleChoice& choice = LineStyleChoices[CheckedChoice()];
    pen.Style = choice.style;
    pen.Width = choice.width;
    return true;
}
