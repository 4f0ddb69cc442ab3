#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/grading/kmarkeditortool.h"

class KLineMarkEditor;
class KFrame;
class KMLineData;
class KPattern;

// The line grading tool: two clicks draw a grading line across the current
// piece, a click on a line selects it, a selected line's ends or the line
// itself are dragged, and Delete and SelectAll act on the piece's lines.
// Ends snap to the principal directions from the other end until Ctrl or
// Shift switches snapping off. Its editor windows list the selected lines.
class KToolLineMark : public KBaseTool, public KMarkEditorTool {
public:
    static constexpr unsigned kCommandId = 5303;
    static constexpr int kTolerance = 8;
    // A line shorter than this many device units is not made.
    static constexpr double kMinLength = 20;
    static constexpr unsigned kCursorLine = 4016;
    static constexpr unsigned kCursorHead = 4014;
    static constexpr unsigned kCursorTail = 4015;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    static constexpr const char* kDeleteQuestion = "是否删除放码线?";
    static constexpr const char* kDeleteCaption = "删除";

    enum class State { Idle, Drawing, DragHead, DragTail, DragLine };

    KToolLineMark(KDocument* document, KScrollView* view);
    ~KToolLineMark() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    int Delete() override;
    int SelectAll() override;
    int IsIdeal() override;
    // After a new document, a replaced layer or deleted objects the
    // selection and the record being dragged are let go.
    int Command(unsigned command, unsigned param, int32_t value) override;

    using KMarkEditorTool::DataChanged;
    // The editor windows chose or changed the record.
    void DataChanged(KMLineData* record) override;
    void ItemSelected(KMLineData* record) { DataChanged(record); }
    void SetModifiedFlag() override;

    const std::vector<KMLineData*>& Selection() const { return m_selection; }
    State GetState() const { return m_state; }
    bool IsSnapping() const { return m_snap; }
    KLineMarkEditor& Editor() { return *m_editor; }

private:
    // The current piece when it has a coarse outline and grades by lines.
    static KPattern* LineGradingPiece();
    bool IsSelected(const KMLineData* record) const;
    // The end snapped against the fixed point when snapping is on.
    KPoint Snapped(const KPoint& fixed, const KPoint& end) const;
    // The editor lists the selection of the current piece.
    void RefreshEditor();
    // That, then the view takes the keyboard focus back from the editor.
    void RefreshEditorAndFocus();
    void EndDrag();
    // The selection belongs to the piece it was made on: once another piece
    // is current (chosen by a click or in the panes) it is let go.
    void DropForeignSelection();

    std::unique_ptr<KLineMarkEditor> m_editor;
    bool m_snap = true;
    std::vector<KMLineData*> m_selection;
    const KFrame* m_selectionPiece = nullptr;
    State m_state = State::Idle;
    // Drawing: the start and the present end; an end drag: the end before
    // the drag and the press; a line drag: the last cursor position twice.
    std::optional<std::pair<KPoint, KPoint>> m_temporary;
    KMLineData* m_dragged = nullptr;
};
