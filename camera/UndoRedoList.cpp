#include "UndoRedoList.h"

#include "UndoRedoNode.h"
#include "VideoCameraDS.h"

namespace cameraview {

// Placeholder bodies while the list is being written; they keep the callers building.
UndoRedoList::~UndoRedoList() = default;
void UndoRedoList::RecordUndoRedoData() {}
dsRedoUndoList* UndoRedoList::ReDrawUndoRedo() { return view_.UndoCursor; }
dsRedoUndoList* UndoRedoList::Insert_Node() { return view_.UndoHead; }
dsRedoUndoList* UndoRedoList::Delete_Node() { return view_.UndoHead; }
void UndoRedoList::DeleteAllLink() {}
dsRedoUndoList* UndoRedoList::MoveToPver_Node() { return view_.UndoCursor; }
dsRedoUndoList* UndoRedoList::MoveToNext_Node() { return view_.UndoCursor; }
void UndoRedoList::UndoList() {}
void UndoRedoList::RedoList() {}
dsRedoUndoList* UndoRedoList::DrawUndoRedo() { return view_.UndoCursor; }
void UndoRedoList::DrawDataSet(const dsRedoUndoList*) {}
void UndoRedoList::DrawInfoDataSet(const dsRedoUndoList*) {}
void UndoRedoList::DrawDataRead(dsRedoUndoList*) {}
void UndoRedoList::DrawInfoDataRead(dsRedoUndoList*) {}

} // namespace cameraview
