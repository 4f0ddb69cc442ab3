#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/curves/knewcurve.h"

class KComline;
class KMarkEnding;
class KPattern;
class KSource;

// The grading modification tool: every curved stretch of a graded piece's
// outline becomes an editable curve whose control points are dragged,
// added and removed; the graded piece's outlines are then rebuilt from the
// edited curve through the piece's own outline rule. Graded grain lines are
// dragged too. Every edit sets the piece's grading lock. Tab and Esc, or a
// double click on a graded piece, choose the size shown.
class KToolModifyMark : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 32952;
    static constexpr int kTolerance = 4;
    static constexpr unsigned kCursorCurve = 4004;
    static constexpr unsigned kCursorGrain = 4025;
    static constexpr unsigned kKeyTab = 9;
    static constexpr unsigned kKeyEscape = 27;

    KToolModifyMark(KDocument* document, KScrollView* view);
    ~KToolModifyMark() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    int Delete() override { return 1; }
    // After a new document, a replaced layer or deleted objects the curves
    // and grain lines are let go, and so are the remembered ghost settings
    // of pieces no longer in the layer.
    int Command(unsigned command, unsigned param, int32_t value) override;
    int IsIdeal() override { return 1; }
    int AddToDocument() override { return 1; }

    // -1 all sizes, else the one graded piece shown and edited.
    int GetSizeFilter() const { return m_filter; }
    // The curve being edited, null when none.
    KPolyline* GetCurrentCurve() const;
    // The curves made so far, in order.
    std::vector<KPolyline*> GetCurves() const;

private:
    // An editable curve over one curved stretch of a graded piece; it owns
    // its control points and the rules of the points inserted into it.
    struct EditableCurve {
        KPattern* piece = nullptr;
        KMarkEnding* graded = nullptr;
        int size = 0;
        int segment = 0;
        KNewCurve curve;
        std::vector<std::unique_ptr<KPoint>> points;
        std::vector<std::unique_ptr<KSource>> pointRules;
    };

    // A graded piece curves were made for: its piece, its size and the
    // outline the curves follow.
    struct MadeFrom {
        const KPattern* piece = nullptr;
        int size = 0;
        std::vector<double> x;
        std::vector<double> y;
    };

    // The current frame when it is a piece.
    static KPattern* CurrentPiece();
    // Curves over graded pieces that are gone (graded again, undone) are
    // let go, and so are those over a graded piece that no longer holds the
    // outline they were made over: a new grading may lie where an old one
    // lay.
    void DropStaleCurves();
    // Curves for the graded pieces of the piece that have none yet.
    void MakeCurves(KPattern* piece);
    void MakeCurves(KPattern* piece, KMarkEnding* graded, int size);
    // The graded piece rebuilt from the edited curve; its lock set.
    void Apply(EditableCurve& edit);
    bool Shows(int size) const { return m_filter < 0 || m_filter == size; }
    KComline* GrainAt(KPattern* piece, const KPoint& local) const;
    EditableCurve* CurveAt(KPattern* piece, const KPoint& local) const;
    KPoint* ControlPointAt(const KPoint& local) const;
    // A new control point on the current curve where it was clicked; null
    // off the curve.
    KPoint* InsertControlPoint(const KPoint& local);
    void RemoveControlPoint(KPoint* point);
    void EndGrainDrag();
    void ReleaseCurves();
    // The current curve belongs to its piece: once another piece is current
    // (chosen by a click or in the panes) no curve is current.
    void DropForeignCurrent(const KPattern* piece);

    int m_filter = -1;
    std::vector<std::pair<KPattern*, int32_t>> m_ghosts;
    std::vector<std::unique_ptr<EditableCurve>> m_curves;
    std::unordered_map<const KMarkEnding*, MadeFrom> m_made;
    EditableCurve* m_current = nullptr;
    std::vector<KComline*> m_grains;
    // The control point being dragged (its curve owns it).
    KPoint* m_dragged = nullptr;
    // A grain-line drag: the press and the last cursor position.
    std::optional<std::pair<KPoint, KPoint>> m_grainDrag;
};
