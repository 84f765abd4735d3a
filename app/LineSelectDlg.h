#pragma once

#include "platform/ui/TCanvas.h"
#include "platform/ui/TTntForm.h"

#include <array>

class QButtonGroup;
class QFrame;
class QRadioButton;
class TTntButton;
class TTntImage;
class TTntLabel;

// One choice of the line-style dialog: the pen it gives the picture editor and where its
// sample is drawn.
struct LineStyleChoice {
    TPenStyle style;
    int width;
    int sampleY;  // in Image1's coordinates
};

// RadioButton1 ... RadioButton8, top to bottom.
inline constexpr std::array<LineStyleChoice, 8> LineStyleChoices{{
    {psDot, 1, 16},
    {psDashDot, 1, 39},
    {psDash, 1, 63},
    {psSolid, 1, 87},
    {psSolid, 2, 111},
    {psSolid, 4, 135},
    {psSolid, 6, 160},
    {psSolid, 8, 182},
}};

// The picture editor's line-style dialog: eight radio buttons beside the pens they stand for.
// The dialog lives as long as the program, so the choice stays checked between showings,
// after Cancel too. Its texts follow the language each time it is shown.
class TLineWidthDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TLineWidthDlg(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* LineOptionInfo_Lab;
    QFrame* Bevel1;
    TTntImage* Image1;
    std::array<QRadioButton*, 8> RadioButtons;  // RadioButton1 ... RadioButton8
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

    // The checked radio button, 0 for RadioButton1.
    int CheckedChoice() const;

    // Shows the dialog modally; on OK the pen takes the checked choice's style and width, on
    // Cancel it stays as it was. The picture editor's line-size button opens it this way.
    bool ChoosePen(TPen& pen);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QButtonGroup* group_;
};

extern TLineWidthDlg* LineWidthDlg;
