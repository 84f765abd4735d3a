/*
 * Draws the centred marks over the live video. The buttons say which marks are shown and sizes
 * says how large, and Command rebuilds the whole overlay from both, so a single mark is never
 * erased by itself. Clicks, size changes and a new colour therefore all go through Command.
 */
#include "app/CrossHairToolBar.h"

#include "app/MainForm.h"

#include "camera/VideoOverlay.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"

namespace {

// Style 0: a solid pen two pixels wide.
constexpr int SolidStyle = 0;
// The rectangle mark is 4n x 3n.
constexpr int FourByThree = 1;
// White is the overlay's key colour: marks chosen white are drawn in the white next to it.
constexpr TColor AlmostWhite = 0x00FFFFFE;

} // namespace

CrossHairToolBar::CrossHairToolBar(TMainForm& form) : form(form), peers_(std::make_unique<LiveVideoPeers>()) {}

CrossHairToolBar::~CrossHairToolBar() = default;

void CrossHairToolBar::setPeers(std::unique_ptr<LiveVideoPeers> peers) { peers_ = std::move(peers); }

// The array follows the order of Mark; MarkCount is no valid argument, as it would index past the
// end.
TTntToolButton* CrossHairToolBar::Button(Mark mark) const
{
    const std::array<TTntToolButton*, MarkCount> buttons{form.CrossTB_Cross, form.CrossTB_Area, form.CrossTB_Rect,
                                                         form.CrossTB_Circle};
    return buttons[mark];
}

TTntScrollBar* CrossHairToolBar::SizeBar(Mark mark) const
{
    const std::array<TTntScrollBar*, MarkCount> bars{form.CrossTB_CrossSB, form.CrossTB_AreaSB, form.CrossTB_RectSB,
                                                     form.CrossTB_CircleSB};
    return bars[mark];
}

void CrossHairToolBar::Command()
{
    peers_->VMRBitmap_Init();
    bool any = false;
    for (int i = 0; i < MarkCount; ++i) {
        const auto mark = Mark(i);
        if (!Button(mark)->Down())
            continue;
        any = true;
        switch (mark) {
        case Cross:
            peers_->VMRBitmap_Cross(sizes[Cross], SolidStyle);
            break;
        case Area:
            peers_->VMRBitmap_Area(sizes[Area], SolidStyle);
            break;
        case Rect:
            // The unit 16 gives a rectangle of 64 x 48.
            peers_->VMRBitmap_Rectangle(sizes[Rect], SolidStyle, FourByThree);
            break;
        case Circle:
            peers_->VMRBitmap_Circle(sizes[Circle], SolidStyle, 0);
            break;
        case MarkCount:
            break;
        }
    }
    if (!any)
        peers_->VMRBitmap_Clear();
}

void CrossHairToolBar::MarkClick(Mark mark)
{
    Command();
    // Moving the bar to the stored size redraws through its change when the position moves.
    SizeBar(mark)->setValue(sizes[mark]);
}

void CrossHairToolBar::SizeBarChange(Mark mark)
{
    // Stored before the redraw, since Command reads sizes and not the bars.
    sizes[mark] = SizeBar(mark)->value();
    Command();
}

void CrossHairToolBar::LineColorClick()
{
    TColorDialog& dialog = form.LineColDlg_Center;
    // The substitute is turned back into white for the dialog, so a user who chose white sees
    // white selected.
    dialog.Color = CrossLineColor == AlmostWhite ? clWhite : CrossLineColor;
    if (!dialog.Execute(&form))
        return;
    CrossLineColor = dialog.Color == clWhite ? AlmostWhite : dialog.Color;
    Command();
}

void CrossHairToolBar::ClearClick()
{
    // Emptied directly, because Command would still find the buttons pressed at this point.
    peers_->VMRBitmap_Clear();
    for (int i = 0; i < MarkCount; ++i)
        Button(Mark(i))->SetDown(false);
}
