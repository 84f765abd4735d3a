/*
 * Computes where a picture lies in its panel and on the printed page, and keeps the undo history
 * in a ring of images. Record writes at WriteSlot and moves it on; Undo and Redo shift CurrentSlot
 * and WriteSlot together, held back by SlotValid and the two stops.
 */
#include "ViewPicture.h"

#include "platform/ui/PixelMath.h"

namespace {

// Adding SlotCount - 1 keeps the remainder from going negative: slot 0 gives 3.
int previous(int slot) { return (slot + TUndoRing::SlotCount - 1) % TUndoRing::SlotCount; }
int next(int slot) { return (slot + 1) % TUndoRing::SlotCount; }

} // namespace

QRect FitViewPicture(QSize picture, QSize panel)
{
    const int pw = picture.width();
    const int ph = picture.height();
    const int panelW = panel.width();
    const int panelH = panel.height();
    int left = 0;
    int top = 0;
    int width = panelW;
    int height = panelH;
    if (panelW <= 0 || panelH <= 0)
        return QRect(left, top, width, height);

    const float rw = float(pw) / float(panelW);
    const float rh = float(ph) / float(panelH);
    // An 800x400 picture in a 400x300 panel has ratios 2 and 1.33, so it gets height 200 at top
    // 50. A large square one matches neither case and fills the panel.
    if (rw > rh && pw > ph && pw > panelW) {
        height = ui::saturatingInt(float(ph) / rw);
        top = (panelH - height) / 2;
    } else if (rw < rh && ph > pw && ph > panelH) {
        width = ui::saturatingInt(float(pw) / rh);
        left = (panelW - width) / 2;
    }
    // Runs after the fit and overrides it: 300x600 in 400x300 is first fitted to width 150, then
    // set to 300 at left 50.
    if (pw < panelW) {
        width = pw;
        left = (panelW - pw) / 2;
    }
    if (ph < panelH) {
        height = ph;
        top = (panelH - ph) / 2;
    }
    return QRect(left, top, width, height);
}

QRect PrintRectangle(QSize picture)
{
    const int left = 200;
    const int top = 200;
    const int right = 10 * picture.width();
    const int bottom = 10 * picture.height();
    return QRect(left, top, right - left, bottom - top);
}

void TUndoRing::DeleteImageMemory()
{
    for (QImage& slot : Slots)
        slot = QImage();
}

void TUndoRing::Restart(const QImage& picture)
{
    DeleteImageMemory();
    WriteSlot = CurrentSlot = UndoStop = RedoStop = 0;
    EditCount = 0;
    SlotValid.fill(false);
    SlotValidNext.fill(false);
    UndoViewTop = UndoViewLeft = 0;
    Record(picture);
}

void TUndoRing::Record(const QImage& picture)
{
    const int slot = WriteSlot;
    Slots[slot] = picture.convertToFormat(QImage::Format_BGR888);
    CurrentSlot = slot;
    // In a full ring the slot before the oldest state is this newest one, so stopping here keeps
    // Undo from going round.
    UndoStop = slot;
    SlotValidNext[slot] = true;
    SlotValid = SlotValidNext;
    WriteSlot = next(slot);
    RedoStop = WriteSlot;
    ++EditCount;
}

bool TUndoRing::CanUndo() const
{
    const int p = previous(CurrentSlot);
    return SlotValid[p] && p != UndoStop;
}

bool TUndoRing::CanRedo() const
{
    const int n = next(CurrentSlot);
    return SlotValid[n] && n != RedoStop;
}

QImage TUndoRing::Undo()
{
    if (!CanUndo())
        return QImage();
    const int p = previous(CurrentSlot);
    // Cleared only in SlotValidNext: SlotValid still lets Redo return here, until the next Record
    // copies the flags over and drops the state.
    SlotValidNext[CurrentSlot] = false;
    CurrentSlot = p;
    WriteSlot = previous(WriteSlot);
    --EditCount;
    return Slots[p];
}

QImage TUndoRing::Redo()
{
    if (!CanRedo())
        return QImage();
    const int n = next(CurrentSlot);
    CurrentSlot = n;
    WriteSlot = next(WriteSlot);
    SlotValidNext[n] = true;
    ++EditCount;
    return Slots[n];
}
