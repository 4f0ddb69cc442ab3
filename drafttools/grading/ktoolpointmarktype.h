#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/grading/kmarkeditortool.h"

class KMarkData;
class KMPointData;
class KPattern;
class KPointMarkEditor;
class KPolyline;

// The point grading tool: a click on a piece point makes it a grading point,
// records are selected by click or box, their axes turned by their handles,
// their grading copied by a drag onto another point or through the
// clipboard, their grading type set with the references it needs, and the
// graded pieces shown on a double click. Its editor windows list the
// selected records.
class KToolPointMarkType : public KBaseTool, public KMarkEditorTool {
public:
    static constexpr unsigned kCommandId = 5302;
    static constexpr int kTolerance = 4;
    static constexpr unsigned kCursorXEnd = 4011;
    static constexpr unsigned kCursorYEnd = 4012;
    static constexpr unsigned kCursorAxis = 4013;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    static constexpr const char* kDeleteQuestion = "是否删除放码点?";
    static constexpr const char* kDeleteCaption = "删除";
    static constexpr const char* kTypeDone = "设置完成!";
    static constexpr const char* kTypeCancelled = "放码点类型设置被取消!";

    enum class State { Idle, CopyDrag, RotateBoth, RotateX, RotateY, Box, Reference };

    KToolPointMarkType(KDocument* document, KScrollView* view);
    ~KToolPointMarkType() override;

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

private:
    // A reference of a grading type: a pair of piece points or a curve.
    struct Reference {
        KPoint* first = nullptr;
        KPoint* second = nullptr;
        KPolyline* curve = nullptr;
        bool IsComplete() const { return curve || (first && second); }
    };

    // The current piece when it has a coarse outline and grades by points.
    static KPattern* PointGradingPiece();
    KPoint* PointAt(KPattern* piece, const KPoint& world) const;
    KPolyline* CurveAt(KPattern* piece, const KPoint& world) const;
    bool IsSelected(const KMPointData* record) const;
    // The record becomes the last of the selection.
    void MoveLast(KMPointData* record);
    void RefreshEditor();
    void EndDrag();
    void PickReference(KPattern* piece, const KPoint& world, const KPoint& local);
    void ApplyType(KPattern* piece);
    void CopyOnto(KPattern* piece, const KPoint& world);

    std::unique_ptr<KPointMarkEditor> m_editor;
    bool m_snap = false;
    std::vector<KMPointData*> m_selection;
    State m_state = State::Idle;
    // The press and the present position of a drag (for a turn the first
    // holds the record's X and Y angles); none while no drag is under way.
    std::optional<std::pair<KPoint, KPoint>> m_drag;
    // The piece point that starts a reference pair being picked.
    KPoint* m_pairStart = nullptr;
    KMPointData* m_rotated = nullptr;
    int m_type = 0;
    Reference m_first;
    Reference m_second;
    bool m_showGraded = false;
};
