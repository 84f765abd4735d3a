#pragma once

struct dsRedoUndoList;
class TVideoCameraDS;

namespace cameraview {

class ItemRedraw;

// Where the list's nodes come from. A node that cannot be had is not recorded, and the list
// must stay sound; a test swaps in an allocator that fails to see it so.
using NodeAllocator = dsRedoUndoList* (*)();
// Returns the allocator in use before.
NodeAllocator setNodeAllocator(NodeAllocator allocator);

// The completed items of the drawing in overlap mode, with a cursor: undo and redo move the
// cursor and replay the items up to it onto a cleared drawing layer. The nodes hang off the
// view's UndoHead, UndoCursor and UndoTail; this object owns them and frees them with the view.
class UndoRedoList {
public:
    UndoRedoList(TVideoCameraDS& view, ItemRedraw& redraw) : view_(view), redraw_(redraw) {}
    ~UndoRedoList();
    UndoRedoList(const UndoRedoList&) = delete;
    UndoRedoList& operator=(const UndoRedoList&) = delete;

    void RecordUndoRedoData();
    // Records the working item after the cursor and drops whatever followed the cursor.
    dsRedoUndoList* ReDrawUndoRedo();
    dsRedoUndoList* Insert_Node();
    // Removes the cursor node; the cursor goes to the node before it.
    dsRedoUndoList* Delete_Node();
    void DeleteAllLink();
    dsRedoUndoList* MoveToPver_Node();
    dsRedoUndoList* MoveToNext_Node();
    // Both act only in overlap mode and only where the cursor can move.
    void UndoList();
    void RedoList();
    // Redraws the items from the first node up to the cursor; the user's pen, shape and label
    // settings are as they were before it.
    dsRedoUndoList* DrawUndoRedo();
    static void DrawDataSet(const dsRedoUndoList* node);
    static void DrawInfoDataSet(const dsRedoUndoList* node);
    static void DrawDataRead(dsRedoUndoList* node);
    static void DrawInfoDataRead(dsRedoUndoList* node);

private:
    TVideoCameraDS& view_;
    ItemRedraw& redraw_;
};

} // namespace cameraview
