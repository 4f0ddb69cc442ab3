#pragma once

#include <memory>
#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KData;
class KFrame;
class KObject;
class KPoint;
class KPolyline;
class KSource;

// The pen: draws straight lines and curves between points of the current
// frame, and edits the curve clicked on.
//
// Drawing starts on an existing point; further clicks add existing points
// (key points) or new ones; the right button finishes. Two points give a
// line (a new end asks for its offsets, or with snapping for its length, or
// ends on the line or curve clicked), three or more a curve whose new points
// become hidden free points. In an empty frame, or with Shift or Ctrl over
// space, a click places a start point instead.
//
// A click on a curve edits it: its free points and sliding points are
// dragged, free points inserted (a drag from a plain segment), marked with
// the right button and deleted, Bezier weights dragged, point types toggled
// with Shift or Ctrl; a drag from the curve places a sliding point. Every
// change follows the curve's linked copies.
class KToolDrawCurve : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5007;

    // Edit sub-modes.
    enum EditMode : int {
        kEditIdle = 0,          // a curve is edited, nothing pressed
        kEditInsertPending = 1, // pressed on a plain segment: a drag inserts a free point
        kEditRubber = 2,        // pressed on a curve: a drag places a sliding point
        kEditFreePoint = 3,     // dragging a free point
        kEditSlipPoint = 4,     // dragging a sliding point
        kEditWeight = 5,        // dragging the Bezier weight of a segment
        kEditMarked = 7,        // a free point is marked for deletion
    };

    KToolDrawCurve(KDocument* document, KScrollView* view);
    ~KToolDrawCurve() override;
    KToolDrawCurve(const KToolDrawCurve&) = delete;
    KToolDrawCurve& operator=(const KToolDrawCurve&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    // Builds the line or curve drawn; 0 when a value entry was cancelled.
    int AddToDocument() override;
    int IsIdeal() override;
    // Deletes the marked free point, or asks and deletes the edited curve.
    int Delete() override;

    int GetPointCount() const { return static_cast<int>(m_arrPoint.size()); }
    KPoint* GetAtPoint(int i) const { return m_arrPoint.at(static_cast<size_t>(i)); }
    bool IsSnap() const { return m_bSnap != 0; }
    KPolyline* GetEditCurve() const { return m_pEditCurve; }
    int GetEditMode() const { return m_nEditMode; }
    KPoint* GetMarkedPoint() const { return m_pDelPoint; }

protected:
    // What the outline replacement tool (KToolPATM) changes of this
    // interaction. The rule of a standalone point: a begin-point rule.
    virtual std::unique_ptr<KSource> StandalonePointRule(KPoint* point);
    // The release of a drag from the edited curve at the local point; true
    // when it was handled (the curve then stays in hand). Here: false, and
    // a long enough drag places a sliding point.
    virtual bool EndCurveDrag(const KPoint& release);
    // Whether deletions tell the main window (8 and 18).
    bool m_sendDeletionCommands = true;

private:
    void PlaceStartPoint(const KPoint& local);
    void InsertBeforeMoving(KPoint* point);
    int AddLine(KFrame* frame);
    int AddSnappedLine(KFrame* frame);
    // The new end of a line with its rule and values: the values asked
    // first (0 when cancelled, everything dropped), then one change adds
    // them, the end, its rule and the line from the first point.
    int AddLineEnd(KFrame* frame, std::unique_ptr<KPoint> end, std::unique_ptr<KSource> rule,
                   std::vector<std::unique_ptr<KData>> values);
    void AddCurve(KFrame* frame);
    void EditPress(unsigned flags, const KPoint& local);
    void EditMove(const KPoint& local);
    void StartTrack(KPoint* tracked, const KPoint& local, int mode);
    void ReleaseCurve();
    void SetModified();

    KPoint* NewPoint(double x, double y);
    std::unique_ptr<KPoint> TakeOwn(KPoint* point);
    void DropOwn(KPoint* point);

    int m_bSnap = 0;
    std::vector<KPoint*> m_arrPoint;  // the last one follows the mouse
    std::vector<double> m_arrType;
    KObject* m_pSnapObject = nullptr;   // not owned
    KPolyline* m_pEditCurve = nullptr;  // not owned
    // The point dragged (or, while a segment press waits, a point holding the
    // segment in x and its type in y) and one at the mouse.
    KPickList m_arrTrack;
    KPoint* m_pDelPoint = nullptr;  // not owned
    int m_nEditMode = kEditIdle;
    // The points of m_arrPoint placed in space, until the document takes them.
    std::vector<std::unique_ptr<KPoint>> m_ownPoints;
};
