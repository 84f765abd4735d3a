#include "app/LineSelectDlg.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntImage.h"
#include "support/ModalSteps.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QRadioButton>

namespace {

class LineStyleDialog : public ProgramWindows {
protected:
    // Shows the dialog, checks `choice` (none when negative), presses OK or Cancel; returns
    // the choice checked on arrival.
    int choose(TLineWidthDlg& dialog, TPen& pen, int choice, bool ok, bool* accepted = nullptr)
    {
        int onArrival = -1;
        whenReady([&dialog] { return dialog.isVisible(); },
                  [&] {
                      onArrival = dialog.CheckedChoice();
                      if (choice >= 0)
                          dialog.RadioButtons[choice]->click();
                      (ok ? dialog.OKBtn : dialog.CancelBtn)->click();
                  },
                  [&dialog] { dialog.Close(); });
        const bool result = dialog.ChoosePen(pen);
        if (accepted)
            *accepted = result;
        return onArrival;
    }
};

// The rows of the samples' picture holding black between `top` and `bottom`, and which
// columns of the first such row are black.
struct Sample {
    int rows = 0;
    QString pattern;
};

Sample sampleBetween(const TBitmap& bitmap, int top, int bottom)
{
    Sample sample;
    for (int y = top; y <= bottom; ++y) {
        QString row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += bitmap.image().pixelColor(x, y) == Qt::black ? '#' : '.';
        if (row.contains('#')) {
            if (sample.rows++ == 0)
                sample.pattern = row;
        }
    }
    return sample;
}

TEST_F(LineStyleDialog, EachRadioButtonGivesItsPenAndShowsItsSample)
{
    TLineWidthDlg dialog(nullptr);
    const TBitmap& samples = *dialog.Image1->Picture()->Bitmap();
    const struct {
        TPenStyle style;
        int width;
        int y;
    } expected[8] = {{psDot, 1, 16},   {psDashDot, 1, 39}, {psDash, 1, 63},  {psSolid, 1, 87},
                     {psSolid, 2, 111}, {psSolid, 4, 135},  {psSolid, 6, 160}, {psSolid, 8, 182}};
    const QString solid = QString(5, '.') + QString(95, '#') + QString(13, '.');
    QStringList patterns;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        TPen pen;
        pen.Style = psClear;
        pen.Width = 3;
        choose(dialog, pen, i, true);
        EXPECT_EQ(pen.Style, expected[i].style);
        EXPECT_EQ(pen.Width, expected[i].width);
        EXPECT_EQ(dialog.RadioButtons[i]->y(), 48 + 24 * i);

        // Each sample on its own rows, as wide as its pen, from x 5 up to 100.
        const int y = expected[i].y;
        const Sample sample = sampleBetween(samples, y - 5, y + 5);
        EXPECT_EQ(sample.rows, expected[i].width);
        EXPECT_EQ(samples.image().pixelColor(5, y), Qt::black);
        if (expected[i].style == psSolid && expected[i].width == 1) {
            EXPECT_EQ(sample.pattern, solid);
        }
        if (expected[i].style != psSolid) {
            EXPECT_NE(sample.pattern, solid);
            EXPECT_FALSE(patterns.contains(sample.pattern));
            patterns << sample.pattern;
        }
    }
    // The background is the layer's key colour: the dialog shows through between the samples.
    EXPECT_EQ(samples.image().pixelColor(50, 0), Qt::white);
    EXPECT_EQ(samples.image().pixelColor(50, 27), Qt::white);
    EXPECT_TRUE(dialog.Image1->Transparent());
}

TEST_F(LineStyleDialog, TheChoiceStaysCheckedBetweenShowingsButOnlyOkChangesThePen)
{
    TLineWidthDlg dialog(nullptr);
    TPen pen;
    pen.Style = psSolid;
    pen.Width = 2;
    bool accepted = false;

    EXPECT_EQ(choose(dialog, pen, 1, true, &accepted), 4);  // RadioButton5 at first
    EXPECT_TRUE(accepted);
    EXPECT_EQ(pen.Style, psDashDot);
    EXPECT_EQ(choose(dialog, pen, 7, false, &accepted), 1);  // RadioButton2 kept after OK
    EXPECT_FALSE(accepted);
    EXPECT_EQ(pen.Style, psDashDot);
    EXPECT_EQ(pen.Width, 1);
    EXPECT_EQ(choose(dialog, pen, -1, false), 7);  // the cancelled choice stays checked

    int checked = 0;
    for (QRadioButton* button : dialog.RadioButtons)
        checked += button->isChecked();
    EXPECT_EQ(checked, 1);
}

} // namespace
