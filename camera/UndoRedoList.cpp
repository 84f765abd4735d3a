/*
 * Keeps completed drawing items in a doubly linked list and replays them for undo and redo.
 * Recording copies the shared DrawState.WorkingItem and MeasureInfoSettings into a new node after
 * the cursor, then cuts off the nodes that followed it. Undo and redo move the cursor by one node
 * and rebuild the picture: the nodes from the head to the cursor are loaded back into those shared
 * records and drawn one after another. The drawing loop walks with the cursor itself, so the
 * cursor, CanUndoDrawing and CanRedoDrawing have to stay in step.
 */
#include "UndoRedoList.h"

#include "DrawState.h"
#include "ItemRedraw.h"
#include "Rulers.h"
#include "UndoRedoNode.h"
#include "VideoCameraDS.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <new>

namespace cameraview {

namespace {

dsRedoUndoList* newNode() { return new (std::nothrow) dsRedoUndoList; }

NodeAllocator nodeAllocator = newNode;

} // namespace

// Passing null puts the default back. Delete_Node releases nodes with delete, so a replacement
// must return either null or a node made with plain new.
NodeAllocator setNodeAllocator(NodeAllocator allocator)
{
    const NodeAllocator before = nodeAllocator;
    nodeAllocator = allocator ? allocator : newNode;
    return before;
}

UndoRedoList::~UndoRedoList() { DeleteAllLink(); }

void UndoRedoList::RecordUndoRedoData() { ReDrawUndoRedo(); }

// Insert_Node puts the new node ahead of the old followers and moves the cursor onto it. With A,
// B, C and the cursor on A, recording D gives A, D, B, C; the loop then deletes B and C and leaves
// A, D.
dsRedoUndoList* UndoRedoList::ReDrawUndoRedo()
{
    Insert_Node();
    dsRedoUndoList* cursor = view_.UndoCursor;
    if (!cursor || !cursor->Next)
        return cursor;
    // A new item after an undo makes the undone ones unreachable; they go, even when the new
    // item itself could not be recorded.
    while (view_.UndoCursor->Next) {
        // Delete_Node steps the cursor back, so each round ends on the node it started from, with
        // one follower fewer.
        MoveToNext_Node();
        Delete_Node();
    }
    view_.UndoTail = view_.UndoCursor;
    // MoveToNext_Node changed the flags during the loop and Delete_Node does not set them, so they
    // are worked out again here.
    CanUndoDrawing = view_.UndoCursor->Prev != nullptr;
    CanRedoDrawing = false;
    return view_.UndoCursor;
}

dsRedoUndoList* UndoRedoList::Insert_Node()
{
    dsRedoUndoList* node = nodeAllocator();
    if (!node)
        return nullptr;
    // The shape must be read first: DrawInfoDataRead looks at node->DrawType to tell an ellipse
    // from other shapes.
    DrawDataRead(node);
    DrawInfoDataRead(node);
    node->Prev = nullptr;
    node->Next = nullptr;

    dsRedoUndoList* cursor = view_.UndoCursor;
    if (!view_.UndoHead || !cursor) {
        view_.UndoHead = view_.UndoCursor = view_.UndoTail = node;
        // UndoList needs a node before the cursor, so undo becomes possible only with the second
        // item.
        CanUndoDrawing = false;
        CanRedoDrawing = false;
        return view_.UndoHead;
    }
    node->Prev = cursor;
    node->Next = cursor->Next;
    if (cursor->Next) {
        cursor->Next->Prev = node;
        CanRedoDrawing = true;
    } else {
        view_.UndoTail = node;
        CanRedoDrawing = false;
    }
    cursor->Next = node;
    CanUndoDrawing = true;
    view_.UndoCursor = node;
    return view_.UndoHead;
}

// Leaves both flags alone. Removing the first node moves the cursor to its successor, which is
// null once the list is empty.
dsRedoUndoList* UndoRedoList::Delete_Node()
{
    dsRedoUndoList* node = view_.UndoCursor;
    if (!node)
        return view_.UndoHead;
    dsRedoUndoList* prev = node->Prev;
    dsRedoUndoList* next = node->Next;
    if (next)
        next->Prev = prev;
    else
        view_.UndoTail = prev;
    if (prev) {
        prev->Next = next;
        view_.UndoCursor = prev;
    } else {
        view_.UndoHead = next;
        view_.UndoCursor = next;
    }
    delete node;
    return view_.UndoHead;
}

void UndoRedoList::DeleteAllLink()
{
    if (!view_.UndoHead)
        return;
    // Delete_Node does nothing without a cursor, so the loop would never end if the cursor were
    // null here.
    view_.UndoCursor = view_.UndoTail;
    while (view_.UndoHead)
        Delete_Node();
    view_.UndoCursor = nullptr;
    view_.UndoTail = nullptr;
}

dsRedoUndoList* UndoRedoList::MoveToPver_Node()
{
    dsRedoUndoList* cursor = view_.UndoCursor;
    if (cursor && cursor->Prev) {
        view_.UndoCursor = cursor->Prev;
        CanUndoDrawing = view_.UndoCursor->Prev != nullptr;
        CanRedoDrawing = true;
    }
    return view_.UndoCursor;
}

dsRedoUndoList* UndoRedoList::MoveToNext_Node()
{
    dsRedoUndoList* cursor = view_.UndoCursor;
    if (cursor && cursor->Next) {
        view_.UndoCursor = cursor->Next;
        CanUndoDrawing = true;
        CanRedoDrawing = view_.UndoCursor->Next != nullptr;
    }
    return view_.UndoCursor;
}

void UndoRedoList::UndoList()
{
    if (!view_.UndoHead || !view_.UndoCursor || !view_.UndoCursor->Prev || !OverlapMode)
        return;
    MoveToPver_Node();
    DrawUndoRedo();
}

void UndoRedoList::RedoList()
{
    if (!view_.UndoHead || !view_.UndoCursor || !view_.UndoCursor->Next || !OverlapMode)
        return;
    MoveToNext_Node();
    DrawUndoRedo();
}

dsRedoUndoList* UndoRedoList::DrawUndoRedo()
{
    // The replay walks with the real cursor and ends on this node again. MoveToNext_Node sets the
    // flags on the way, so they match the final position.
    dsRedoUndoList* const remembered = view_.UndoCursor;
    if (!view_.UndoHead || !remembered)
        return remembered;
    // Each node borrows the live records to be drawn; the user's current choices come back.
    const KeptDrawingSettings kept;
    // Every item goes onto the emptied layer, and the last one commits it to the base
    // picture and shows it. A copy of the whole picture per step would take fresh memory,
    // whose first writes fault its pages in one by one: that, not the drawing, made an undo
    // slow on a busy machine.
    struct ResetTarget {
        ItemRedraw& redraw;
        ~ResetTarget() { redraw.setTarget(ItemRedraw::Target::Ordinary); }
    } resetTarget{redraw_};
    view_.StartDrawScale(dsmFreshDrawing);
    view_.UndoCursor = view_.UndoHead;
    for (;;) {
        dsRedoUndoList* node = view_.UndoCursor;
        // With A, B, C, D and the cursor on C, A and B are Stacked, C is StackTop and D is not
        // drawn.
        const bool last = node == remembered || !node->Next;
        // The view's ReDrawBitmap goes to this same redraw_ object, so the target set here holds
        // for the call below.
        redraw_.setTarget(last ? ItemRedraw::Target::StackTop : ItemRedraw::Target::Stacked);
        // DrawInfoDataSet takes the shape from WorkingItem, so DrawDataSet has to run before it.
        DrawDataSet(node);
        DrawInfoDataSet(node);
        view_.ReDrawBitmap(view_.DrawingLayer->Picture()->Bitmap());
        // The label was computed afresh (a new scale, a new size): the node keeps what it shows.
        DrawInfoDataRead(node);
        if (last)
            break;
        MoveToNext_Node();
    }
    return view_.UndoCursor;
}

void UndoRedoList::DrawDataSet(const dsRedoUndoList* node)
{
    DrawItemData& item = DrawState.WorkingItem;
    item.p1 = {node->x1, node->y1};
    item.p2 = {node->x2, node->y2};
    item.p3 = {node->x3, node->y3};
    item.p4 = {node->x4, node->y4};
    item.PenWidth = node->PenWidth;
    item.PenStyle = node->PenStyle;
    item.PenColor = node->PenColor;
    item.DrawType = node->DrawType;
}

void UndoRedoList::DrawDataRead(dsRedoUndoList* node)
{
    const DrawItemData& item = DrawState.WorkingItem;
    node->x1 = item.p1.x;
    node->y1 = item.p1.y;
    node->x2 = item.p2.x;
    node->y2 = item.p2.y;
    node->x3 = item.p3.x;
    node->y3 = item.p3.y;
    node->x4 = item.p4.x;
    node->y4 = item.p4.y;
    node->PenWidth = item.PenWidth;
    node->PenStyle = item.PenStyle;
    node->PenColor = item.PenColor;
    node->DrawType = item.DrawType;
}

void UndoRedoList::DrawInfoDataSet(const dsRedoUndoList* node)
{
    MeasureInfoData& info = MeasureInfoSettings;
    const bool ellipse = DrawState.WorkingItem.DrawType == dtEllipse;
    info.LineInfo = node->LineInfo;
    info.LineLength = node->LineValue;
    info.CircleEllipseInfo = node->CircleEllipseInfo;
    // Only the field the code selects is written. Code 3 with the values 2 and 5 sets ShortRadius
    // to 2 and LongRadius to 5 for an ellipse; for another shape it sets Radius to 2 and ignores
    // the 5.
    switch (node->CircleEllipseInfo) {
    case 1: info.Circumference = node->CircleEllipseValue; break;
    case 2: info.CircleArea = node->CircleEllipseValue; break;
    case 3:
        if (ellipse) {
            info.ShortRadius = node->CircleEllipseValue;
            info.LongRadius = node->CircleEllipseValue2;
        } else {
            info.Radius = node->CircleEllipseValue;
        }
        break;
    case 4:
        if (ellipse) {
            info.ShortDiameter = node->CircleEllipseValue;
            info.LongDiameter = node->CircleEllipseValue2;
        } else {
            info.Diameter = node->CircleEllipseValue;
        }
        break;
    default: break;
    }
    info.SquareRectInfo = node->SquareRectInfo;
    switch (node->SquareRectInfo) {
    case 1: info.Perimeter = node->SquareRectValue; break;
    case 2: info.RectArea = node->SquareRectValue; break;
    default: break;
    }
    info.DisplayUnit = node->DisplayUnit;
    info.Precision = node->Precision;
    info.TextColor = node->TextColor;
}

void UndoRedoList::DrawInfoDataRead(dsRedoUndoList* node)
{
    const MeasureInfoData& info = MeasureInfoSettings;
    const bool ellipse = node->DrawType == dtEllipse;
    node->LineInfo = info.LineInfo;
    node->LineValue = info.LineLength;
    node->CircleEllipseInfo = info.CircleEllipseInfo;
    // DrawUndoRedo reads into nodes that already hold values, so both are cleared first; a circle
    // or an unlisted code then leaves nothing stale.
    node->CircleEllipseValue = 0;
    node->CircleEllipseValue2 = 0;
    switch (info.CircleEllipseInfo) {
    case 1: node->CircleEllipseValue = info.Circumference; break;
    case 2: node->CircleEllipseValue = info.CircleArea; break;
    case 3:
        node->CircleEllipseValue = ellipse ? info.ShortRadius : info.Radius;
        if (ellipse)
            node->CircleEllipseValue2 = info.LongRadius;
        break;
    case 4:
        node->CircleEllipseValue = ellipse ? info.ShortDiameter : info.Diameter;
        if (ellipse)
            node->CircleEllipseValue2 = info.LongDiameter;
        break;
    default: break;
    }
    node->SquareRectInfo = info.SquareRectInfo;
    switch (info.SquareRectInfo) {
    case 1: node->SquareRectValue = info.Perimeter; break;
    case 2: node->SquareRectValue = info.RectArea; break;
    default: node->SquareRectValue = 0; break;
    }
    node->DisplayUnit = info.DisplayUnit;
    node->Precision = info.Precision;
    node->TextColor = info.TextColor;
}

} // namespace cameraview
