#pragma once

struct dsRedoUndoList;
class TVideoCameraDS;

namespace cameraview {

// The completed items of the drawing in overlap mode, with a cursor: undo and redo move the
// cursor and replay the items up to it onto a cleared drawing layer. The nodes hang off the
// view's UndoHead, UndoCursor and UndoTail.
class UndoRedoList {
public:
    explicit UndoRedoList(TVideoCameraDS& view) : view_(view) {}
    ~UndoRedoList();
    UndoRedoList(const UndoRedoList&) = delete;
    UndoRedoList& operator=(const UndoRedoList&) = delete;

    void RecordUndoRedoData();
    dsRedoUndoList* ReDrawUndoRedo();
    dsRedoUndoList* Insert_Node();
    dsRedoUndoList* Delete_Node();
    void DeleteAllLink();
    dsRedoUndoList* MoveToPver_Node();
    dsRedoUndoList* MoveToNext_Node();
    void UndoList();
    void RedoList();
    dsRedoUndoList* DrawUndoRedo();
    static void DrawDataSet(const dsRedoUndoList* node);
    static void DrawInfoDataSet(const dsRedoUndoList* node);
    static void DrawDataRead(dsRedoUndoList* node);
    static void DrawInfoDataRead(dsRedoUndoList* node);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
