#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/grading/kmarkeditortool.h"

class KLayer;
class KMarkData;
class KMPointData;
class KPattern;
class KPointMarkEditor;
class KPolyline;

// The point grading tool without grading types: a click on a piece point
// makes it a grading point, records are selected by click or box, their axes
// turned by their handles, their grading copied by a drag onto another point
// (of any piece in the all-pieces view) or through the clipboard, and the
// graded pieces shown on a double click. Its editor windows list the
// selected records. It works on the current piece only; KToolPointMarkType
// adds the grading types and follows records across pieces.
class KToolPointMark : public KBaseTool, public KMarkEditorTool {
public:
    static constexpr int kTolerance = 4;
    static constexpr unsigned kCursorXEnd = 4011;
    static constexpr unsigned kCursorYEnd = 4012;
    static constexpr unsigned kCursorAxis = 4013;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    static constexpr const char* kDeleteQuestion = "是否删除放码点?";
    static constexpr const char* kDeleteCaption = "删除";

    enum class State { Idle, CopyDrag, RotateBoth, RotateX, RotateY, Box, Reference };

    KToolPointMark(KDocument* document, KScrollView* view);
    ~KToolPointMark() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    void Copy() override;
    void Paste() override;
    int CanCopy() override;
    int CanPaste() override;
    int Delete() override;
    int SelectAll() override;
    int Command(unsigned command, unsigned param, int32_t value) override;
    int IsIdeal() override;
    int AddToDocument() override { return 1; }

    using KMarkEditorTool::DataChanged;
    // The editor windows chose or changed the record.
    void DataChanged(KMPointData* record) override;
    void ItemSelected(KMPointData* record) { DataChanged(record); }
    void SetModifiedFlag() override;

    const std::vector<KMPointData*>& Selection() const { return m_selection; }
    State GetState() const { return m_state; }
    bool IsSnapping() const { return m_snap; }
    bool ShowsGraded() const { return m_showGraded; }
    KPointMarkEditor& Editor() { return *m_editor; }

    // The angle snapped to whole quarter turns, negative ones first raised
    // by a full turn.
    static double SnapAngle(double angle);

protected:
    // The piece each selected record is drawn in and deleted from; a record
    // without one is left alone. Here: the current piece for all.
    virtual std::unordered_map<const KMPointData*, KPattern*> Holders() const;
    // The layer whose pieces the editor numbers records in; none here.
    virtual KLayer* EditorLayer() const { return nullptr; }
    // A left press while picking references (only the typed tool picks).
    virtual void PickReference(KPattern*, const KPoint& /*world*/, const KPoint& /*local*/) {}

    // The current piece when it has a coarse outline and grades by points.
    static KPattern* PointGradingPiece();
    // The point or curve of the piece under the world point (a piece finds
    // in its own place).
    KPoint* PointAt(KPattern* piece, const KPoint& world) const;
    KPolyline* CurveAt(KPattern* piece, const KPoint& world) const;
    // The point under the world point with its piece: any visible piece in
    // the all-pieces view, else the current piece.
    std::pair<KPattern*, KPoint*> PointUnder(KPattern* current, const KPoint& world) const;
    bool IsSelected(const KMPointData* record) const;
    // The editor lists the selection of the current piece.
    void RefreshEditor();
    // That, then the view takes the keyboard focus back from the editor.
    void RefreshEditorAndFocus();
    void EndDrag();
    // The selection emptied when nothing of the piece lies under the click.
    void EmptySelectionOff(KPattern* piece, const KPoint& world);
    // Shows or hides the graded pieces; showing grades the current piece.
    void ToggleGraded();

    std::unique_ptr<KPointMarkEditor> m_editor;
    std::vector<KMPointData*> m_selection;
    State m_state = State::Idle;
    // The press and the present position of a drag (for a turn the first
    // holds the record's X and Y angles); none while no drag is under way.
    std::optional<std::pair<KPoint, KPoint>> m_drag;
    // The piece point that starts a reference pair being picked.
    KPoint* m_pairStart = nullptr;

private:
    // The record becomes the last of the selection.
    void MoveLast(KMPointData* record);
    void CopyOnto(KPattern* piece, const KPoint& world);

    bool m_snap = false;
    KMPointData* m_rotated = nullptr;
    bool m_showGraded = false;
};
