/*
 * Runs the editable box in which text is typed over the picture before being drawn into it.
 * CreateTextBox builds the hidden box and stores it in the main window, where the other methods
 * find it; colours, transparency and drag state stay in this class. An event filter turns the
 * box's mouse events into calls on the main window, which lead back here to move or resize it.
 * Place lays the box over the selected area, and Commit draws its lines into the bitmap and
 * empties it. The drag spots are separate widgets, so SetDragSpotPos must follow a geometry change
 * while they show.
 */
#include "app/TextAnnotationBox.h"

#include "app/MainForm.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <initializer_list>

namespace {

// The font the box starts with, in points.
constexpr int StartFontPoints = 8;

// The character height in pixels of a font of the given points, negative: the canvas's own
// rule (96 pixels per inch), so the box and the committed text agree on every screen.
int pixelHeightOf(int points)
{
    // TFont does the conversion: 8 points are 8 × 96 / 72, about 10.7 pixels, and the result is
    // -11.
    TFont font;
    font.Size = points;
    return font.Height();
}

// The box's own mouse, in the box's pixels, for both the box's frame and its text area. A
// press and a release also reach the text (caret, focus); a move during a drag is the drag's
// alone, so dragging selects no text.
class BoxMouse : public QObject {
public:
    // The box is also the QObject parent, so the filter is deleted together with the box it refers
    // to.
    BoxMouse(TMainForm& form, QPlainTextEdit& box) : QObject(&box), form_(form), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: break;
        default: return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint local(int(mouse->position().x()), int(mouse->position().y()));
        // A mouse event the text area leaves unaccepted comes on to the box and is heard twice,
        // which changes nothing: a press or release sets the same state again, a move outside
        // a drag only sets the cursor, and a move during a drag is consumed here.
        const QPoint p = widget == &box_ ? local : widget->mapTo(&box_, local);
        TShiftState shift = ui::shiftState(mouse->modifiers(), mouse->buttons());
        const auto button = ui::mouseButton(mouse->button());
        switch (event->type()) {
        // Qt sends a double click in place of the second press, so it also counts as a press;
        // otherwise a quick second press could not start a drag.
        case QEvent::MouseButtonDblClick: shift << ssDouble; [[fallthrough]];
        case QEvent::MouseButtonPress:
            if (button)
                form_.ControlVCLMouseDown(*button, shift, p.x(), p.y());
            return false;
        case QEvent::MouseMove:
            form_.ControlVCLMouseMove(shift, p.x(), p.y());
            return form_.TextBox().boxDragMode() != 0;
        default:
            if (button)
                form_.ControlVCLMouseUp(*button, shift, p.x(), p.y());
            return false;
        }
    }

private:
    TMainForm& form_;
    QPlainTextEdit& box_;
};

} // namespace

TextAnnotationBox::TextAnnotationBox(TMainForm& form) : form(form) {}

void TextAnnotationBox::CreateTextBox()
{
    auto* box = new QPlainTextEdit(form.Panel1);
    box->setObjectName("RichEdit_TextOut");
    box->setGeometry(144, 232, 121, 41);
    box->hide();
    // Without wrapping, a text block is one visible line, so what Lines returns matches what
    // Commit draws. The scroll bars stay off because RichEdit_TextOutChange grows the box instead.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // The text starts where the committed text will: at the box's top-left corner.
    box->document()->setDocumentMargin(1);
    QFont font = box->font();
    // Set in pixels because fontHeight reads pixelSize back; a font set in points would report -1
    // there.
    font.setPixelSize(-pixelHeightOf(StartFontPoints));
    box->setFont(font);
    // Both calls below reach the box through this pointer, so it has to be set first; SetBoxCursor
    // does not test it for null.
    form.RichEdit_TextOut = box;
    SetBoxColors();
    SetBoxCursor(Qt::SizeAllCursor);

    auto* mouse = new BoxMouse(form, *box);
    // Mouse events over the text go to the viewport, so the filter is needed on both widgets.
    // Tracking delivers moves with no button held, without which the cursor would not follow the
    // pointer.
    box->installEventFilter(mouse);
    box->viewport()->installEventFilter(mouse);
    box->setMouseTracking(true);
    box->viewport()->setMouseTracking(true);
    QObject::connect(box, &QPlainTextEdit::textChanged, &form, [this] { form.RichEdit_TextOutChange(); });

    form.Text_ColorDialog.Color = clBlack;
    form.TextBg_ColorDialog.Color = clWhite;
}

void TextAnnotationBox::newDragSpot()
{
    // The order has to match that of editor::DragSpotPlaces, since SetDragSpotPos pairs spots and
    // places by index. Spots i and 7 - i share a shape, such as 0 and 7.
    static constexpr Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeHorCursor,  Qt::SizeBDiagCursor,
                                                   Qt::SizeVerCursor,   Qt::SizeVerCursor,  Qt::SizeBDiagCursor,
                                                   Qt::SizeHorCursor,   Qt::SizeFDiagCursor};
    for (int i = 0; i < 8; ++i)
        CreateDragSpot(i, cursors[i]);
}

void TextAnnotationBox::CreateDragSpot(int index, Qt::CursorShape cursor)
{
    if (index < 0 || index >= int(form.DragSpots.size()))
        return;
    auto* spot = new TTntPanel(nullptr, form.Panel1);
    spot->SetBevelOuter(bvNone);
    spot->SetColor(clBlack);
    spot->resize(4, 4);
    // A press on a spot is a press on the box beneath it.
    spot->setAttribute(Qt::WA_TransparentForMouseEvents);
    spot->setCursor(cursor);
    spot->hide();
    form.DragSpots[index] = spot;
}

void TextAnnotationBox::SetDragSpotPos()
{
    if (!form.RichEdit_TextOut)
        return;
    const std::array<QPoint, 8> places = editor::DragSpotPlaces(form.RichEdit_TextOut->geometry());
    for (std::size_t i = 0; i < places.size(); ++i)
        if (form.DragSpots[i])
            form.DragSpots[i]->move(places[i]);
}

void TextAnnotationBox::VisibleDragSpotPos(bool visible)
{
    for (TTntPanel* spot : form.DragSpots) {
        if (!spot)
            continue;
        // Shown spots are also raised, because Place brings the box to the top first and it would
        // otherwise cover them.
        spot->setVisible(visible);
        if (visible)
            spot->raise();
    }
}

void TextAnnotationBox::SetDefaults()
{
    TextBoxTransparent = false;
    TextBoxBackColor = clWhite;
    TextBoxColor = clBlack;
    SetBoxColors();
}

int TextAnnotationBox::fontHeight() const
{
    if (!form.RichEdit_TextOut)
        return pixelHeightOf(StartFontPoints);
    return -form.RichEdit_TextOut->font().pixelSize();
}

QStringList TextAnnotationBox::Lines() const
{
    // An empty box still has one block, which gives a list with one empty string; a box not yet
    // built gives an empty list.
    QStringList lines;
    if (!form.RichEdit_TextOut)
        return lines;
    for (QTextBlock block = form.RichEdit_TextOut->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// The viewport has a cursor of its own, so setting the box's alone would not change the one over
// the text. BoxCursor is kept because the next left press derives its drag mode from it.
void TextAnnotationBox::SetBoxCursor(Qt::CursorShape cursor)
{
    BoxCursor = cursor;
    form.RichEdit_TextOut->setCursor(cursor);
    form.RichEdit_TextOut->viewport()->setCursor(cursor);
}

// Transparency plays no part here: the box shows its background colour while editing, and the flag
// takes effect in Commit.
void TextAnnotationBox::SetBoxColors()
{
    if (!form.RichEdit_TextOut)
        return;
    QPalette colours = form.RichEdit_TextOut->palette();
    colours.setColor(QPalette::Text, toQColor(TextBoxColor));
    colours.setColor(QPalette::Base, toQColor(TextBoxBackColor));
    form.RichEdit_TextOut->setPalette(colours);
}

void TextAnnotationBox::ComboBox_TextSizeChange()
{
    TTntComboBox* combo = form.ImgBar_ComboBox_TextSize;
    // Only a size of the list counts: text typed on the way to one changes nothing.
    const int item = combo->findText(combo->currentText(), Qt::MatchFixedString);
    if (item < 0 || !form.RichEdit_TextOut)
        return;
    QFont font = form.RichEdit_TextOut->font();
    // An item of 12 points gives 12 × 96 / 72 = 16 pixels; the minus sign undoes the negative
    // height.
    font.setPixelSize(-pixelHeightOf(combo->itemText(item).toInt()));
    form.RichEdit_TextOut->setFont(font);
}

void TextAnnotationBox::TextColorClick() { ChooseColor(form.Text_ColorDialog, TextBoxColor); }

void TextAnnotationBox::TextBgColorClick() { ChooseColor(form.TextBg_ColorDialog, TextBoxBackColor); }

// The colour is a reference to TextBoxColor or TextBoxBackColor, so the stored choice is written
// directly. Cancelling leaves it alone, though the selection frame is already gone by then.
void TextAnnotationBox::ChooseColor(TColorDialog& dialog, TColor& colour)
{
    form.Editor().RemoveSelectionFrame();
    if (!dialog.Execute(&form))
        return;
    colour = dialog.Color;
    SetBoxColors();
}

void TextAnnotationBox::TextBgTransparentClick() { TextBoxTransparent = form.ImgBar_TextBgTransparent->Down(); }

void TextAnnotationBox::ControlVCLMouseDown(TMouseButton, TShiftState shift, int x, int y)
{
    // The point and bounds at the press are the base from which each move of the drag is worked
    // out.
    BoxDragStart = QPoint(x, y);
    BoxStartBounds = form.RichEdit_TextOut->geometry();
    if (shift.Contains(ssLeft))
        BoxDragMode = editor::BoxDragModeFor(BoxCursor, BoxDragStart);
}

void TextAnnotationBox::ControlVCLMouseMove(TShiftState, int x, int y)
{
    QPlainTextEdit* box = form.RichEdit_TextOut;
    // The cursor may change during a drag, but BoxDragMode was fixed at the press and holds until
    // the release.
    SetBoxCursor(editor::BoxCursorAt(QPoint(x, y), box->size()));
    if (BoxDragMode == 0)
        return;
    // The pointer position is relative to the box, which itself shifts during the drag, so
    // DraggedBox gets the present geometry as well as the bounds at the press.
    const editor::BoxDrag drag{BoxDragMode, BoxDragStart, BoxStartBounds};
    box->setGeometry(
        editor::DraggedBox(drag, box->geometry(), QPoint(x, y), form.Image1->geometry(), form.Panel1->size()));
    SetDragSpotPos();
}

void TextAnnotationBox::ControlVCLMouseUp(TMouseButton, TShiftState, int, int) { BoxDragMode = 0; }

void TextAnnotationBox::RichEdit_TextOutChange()
{
    QPlainTextEdit* box = form.RichEdit_TextOut;
    const QSize grown = editor::GrownBoxSize(box->size(), Lines(), fontHeight());
    if (grown == box->size())
        return;
    box->resize(grown);
    SetDragSpotPos();
}

void TextAnnotationBox::ToolChosen()
{
    for (QWidget* control : std::initializer_list<QWidget*>{form.ImgBar_ComboBox_TextSize, form.ImgBar_TextColor,
                                                            form.ImgBar_TextBgTransparent, form.ImgBar_TextBgColor})
        if (control)
            control->setEnabled(true);
    TextBoxTransparent = false;
}

void TextAnnotationBox::ToolReleased()
{
    if (form.RichEdit_TextOut)
        form.RichEdit_TextOut->hide();
    VisibleDragSpotPos(false);
}

void TextAnnotationBox::Place(const editor::EditRect& rect)
{
    QPlainTextEdit* box = form.RichEdit_TextOut;
    // The band's rectangle, from the picture onto the panel; applied even when small.
    const QRect band = editor::SelectedRect(rect).translated(form.Image1->pos());
    box->setGeometry(band);
    // Both sides must exceed 15: 16 by 16 is shown, 15 by 40 is not. The spots are placed before
    // they appear, so they do not flash at their old position.
    if (band.width() > 15 && band.height() > 15) {
        box->show();
        box->raise();
        box->setFocus();
        SetDragSpotPos();
        VisibleDragSpotPos(true);
    }
}

bool TextAnnotationBox::Commit(TBitmap& picture)
{
    QPlainTextEdit* box = form.RichEdit_TextOut;
    bool committed = false;
    // An empty box draws nothing, not even its background; spaces or line breaks alone count as
    // text.
    if (!box->toPlainText().isEmpty()) {
        TCanvas canvas(picture);
        canvas.Lock();
        canvas.Font.Name = box->font().family();
        canvas.Font.SetHeight(fontHeight());
        canvas.Font.Color = TextBoxColor;
        canvas.Pen.Style = psClear;
        // Undoes the shift made in Place, from the panel back to the picture: with the image at x
        // 10 and the box at 110, drawing starts at 100.
        const int x0 = box->x() - form.Image1->x();
        const int y0 = box->y() - form.Image1->y();
        if (TextBoxTransparent) {
            canvas.Brush.Style = bsClear;
        } else {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = TextBoxBackColor;
            canvas.Rectangle(x0, y0, x0 + box->width(), y0 + box->height());
        }
        // The height is negative, so subtracting it adds it to 4 pixels of spacing: 4 - (-11) =
        // 15, which puts the lines at y0, y0 + 15, y0 + 30.
        const int pitch = 4 - fontHeight();
        const QStringList lines = Lines();
        for (int i = 0; i < lines.size(); ++i)
            canvas.TextOut(x0, y0 + i * pitch, lines[i]);
        canvas.Unlock();
        committed = true;
        form.Pictures().setWorkingPicture(picture);
    }
    // The box is reset whether or not something was drawn. Clearing typed text fires textChanged,
    // so RichEdit_TextOutChange runs on the emptied box before it is hidden.
    box->clear();
    SetBoxColors();
    box->hide();
    SetDragSpotPos();
    VisibleDragSpotPos(false);
    return committed;
}
