#pragma once

#include <algorithm>
#include <vector>

#include "core/model/geometry/kpolyline.h"

class KBaseTool;
class KFlagLineData;
class KObject;
class KPattern;
class KPoint;

// What the annotation tools of a piece share: their cursors, the selection
// of annotations (a tool's own list beside the document's selection), and
// the removal of selected annotations.

// Cursor over a curve, and over an annotation of the piece.
inline constexpr unsigned kCursorCurve = 4004;
inline constexpr unsigned kCursorAnnotation = 4020;
// Pick tolerance of annotations, in device pixels.
inline constexpr int kAnnotationTolerance = 4;

// Whether the mouse flags hold Shift or Ctrl: a press then toggles.
bool IsToggleClick(unsigned flags);

// The document's half of SelectAnnotation: without toggle the object is
// added unless selected; with toggle its selection flips.
void SelectInDocument(KObject* item, bool toggle);
void ClearDocumentSelection();
void AddToDocumentSelection(KObject* item);
// Takes the item out of the piece's annotations and deletes it; nothing
// when they do not hold it.
void DeleteAnnotation(KPattern& piece, const KObject* item);

// Whether the new mark line, of one entry, repeats a one-entry mark line of
// the piece: the same object and the same two points in either order.
int IsDuplicateFlagLine(KPattern* piece, KFlagLineData* line);

// The part of the chain between the places nearest the two points, along
// the chain; empty when a place is not found.
KPolyline PartBetween(const KVertexChain& chain, const KPoint& from, const KPoint& to);

// The index of the item in the list, or -1.
template <class T>
int FindPtrIndex(const std::vector<T*>& list, const T* item) {
    const auto at = std::find(list.begin(), list.end(), item);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// Without toggle the item joins the list and the document's selection
// (each unless already there); with toggle its membership of each flips.
template <class T>
void SelectAnnotation(std::vector<T*>& list, T* item, bool toggle) {
    const int at = FindPtrIndex(list, item);
    if (at < 0) {
        list.push_back(item);
    } else if (toggle) {
        list.erase(list.begin() + at);
    }
    SelectInDocument(item, toggle);
}

// Empties the document's selection and the list, then puts every item of
// the piece's list into the tool's list and, when asked, into the
// document's selection, in order.
template <class T, class Items>
void SelectEveryAnnotation(std::vector<T*>& list, const Items& items, bool intoDocument) {
    ClearDocumentSelection();
    list.clear();
    for (const auto& item : items) {
        list.push_back(item.get());
        if (intoDocument) {
            AddToDocumentSelection(item.get());
        }
    }
}

// Deletes every item of the list from the piece's annotations.
template <class T>
void DeleteAnnotations(KPattern& piece, const std::vector<T*>& items) {
    for (T* item : items) {
        DeleteAnnotation(piece, item);
    }
}

// The selection command sent and the view repainted fully.
void SendSelectionChanged(KBaseTool& tool);
// The end of an annotation change that keeps the tool's selection: the
// document modified, the selection command sent, the view repainted fully.
void FinishAnnotationChange(KBaseTool& tool);

// Delete of a tool's selected annotations of the current piece: with any
// selected, asks the question (caption "删除"). 0 when the current frame is
// no piece, else 1; the piece is answered on Yes only.
int AskToDeleteAnnotations(KBaseTool& tool, bool anySelected, const char* question,
                           KPattern*& piece);
// One undo step takes the annotations out of the piece and deletes them;
// the document's selection is emptied, the document modified and the
// selection command sent.
void DeleteAnnotationsNow(KBaseTool& tool, KPattern& piece, const std::vector<KObject*>& doomed);
// Both together for the tool's list, emptied before anything is redrawn.
template <class T>
int DeleteSelectedAnnotations(KBaseTool& tool, std::vector<T*>& list, const char* question) {
    KPattern* piece = nullptr;
    const int answer = AskToDeleteAnnotations(tool, !list.empty(), question, piece);
    if (piece) {
        const std::vector<KObject*> doomed(list.begin(), list.end());
        list.clear();
        DeleteAnnotationsNow(tool, *piece, doomed);
    }
    return answer;
}

// A right press with nothing being placed: a selection is dropped from the
// list and the document, the selection command sent.
template <class T>
void DropAnnotationSelection(KBaseTool& tool, std::vector<T*>& list) {
    if (!list.empty()) {
        list.clear();
        ClearDocumentSelection();
        SendSelectionChanged(tool);
    }
}
