#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KFrame;
class KPattern;

// The selection and editing tool, current when the program starts: picks
// points, lines and curves of the current frame (on a piece in piece mode
// also its annotations), Shift or Ctrl toggling; spans a selection box with
// two clicks; drags a point whose rule allows it; opens an annotation's
// dialog on a double click; deletes the selection with what depends on it;
// selects every point.
class KToolDefault : public KBaseTool {
public:
    // Key flags of a mouse message that toggle the selection.
    static constexpr unsigned kShift = 4;
    static constexpr unsigned kControl = 8;
    // Cursors of piece mode beside the base's.
    static constexpr unsigned kCursorPolylinePiece = 4004;
    static constexpr unsigned kCursorAnnotation = 4020;
    static constexpr unsigned kCursorPly = 4018;
    static constexpr unsigned kCursorPleat = 4019;
    // Annotations are hit within this many pixels.
    static constexpr int kAnnotationTolerance = 4;
    static constexpr const char* kDeleteCaption = "删除";
    static constexpr const char* kDeleteQuestion = "是否删除选择对象?";
    static constexpr const char* kDeleteMeasureQuestion = "包含测量数据,是否删除测量数据关联对象?";

    KToolDefault(KDocument* document, KScrollView* view);
    ~KToolDefault() override;
    KToolDefault(const KToolDefault&) = delete;
    KToolDefault& operator=(const KToolDefault&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned, unsigned, unsigned) override {}
    void OnKeyUp(unsigned, unsigned, unsigned) override {}
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    int Delete() override;
    int SelectAll() override;

    bool IsDragging() const { return m_bDragPoint; }
    bool HasMoved() const { return m_bMoved; }
    const KPickList& GetTrack() const { return m_arrTrack; }

private:
    // The current frame as a piece while piece mode is on; else null.
    static KPattern* PieceInPieceMode();
    // The annotation of the piece under the local point, in picking order.
    KObject* FindAnnotation(KPattern& piece, double x, double y) const;
    // Toggles the object with Shift or Ctrl, else makes it the selection.
    static void Select(KObject* object, unsigned flags);
    void SelectInBox(unsigned flags);
    // Moves the grain lines of the pieces whose clean outline is built on
    // the dragged start point.
    void MoveGrainLines(const KPoint& point, double dx, double dy);
    // The annotation dialogs of a double click on the selected annotation.
    void EditAnnotation(KPattern& piece, double x, double y);
    void Repaint();

    bool m_bDragPoint = false;
    bool m_bMoved = false;
    KPickList m_arrTrack;  // empty, or the two points of a drag or a box
};
