#include "apps/draftor/view/draftorview.h"

#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/view/kviewhost.h"
#include "frame/command/kcommand.h"

namespace {
// The tool command that shows the grading of the viewer's piece.
constexpr unsigned kShowGrading = 13;
}  // namespace

DraftorView::DraftorView(std::span<const DraftorToolRow> rows) : m_rows(rows) {}

DraftorView::~DraftorView() = default;

void DraftorView::OnInitialUpdate() {
    KScrollView::OnInitialUpdate();
    SetScrollSizes({kScrollTotal, kScrollTotal});
    ScrollToPosition(kStartPosition);
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->Exit();
    }
    if (IsToolInstalled()) {
        BuildTools();
        GetToolCommands().SetCurrTool(kStartTool);
        SetToolInstalled(0);
    }
    KCommand::SendCommand(KCommandEnum::DocumentReset);
}

void DraftorView::BuildTools() {
    KToolCommands& tools = GetToolCommands();
    for (const DraftorToolRow& row : m_rows) {
        if (const DraftorToolRow::Factory factory = DraftorToolTable::Resolve(row)) {
            tools.AddTool(row.id, factory(GetDocument(), this), 0);
        }
    }
    // Link needs both ends registered, so the links wait for the last tool.
    for (const DraftorToolRow& row : m_rows) {
        if (row.forward != 0) {
            tools.Link(row.id, row.forward);
        }
    }
}

bool DraftorView::IsToolCommand(unsigned id) {
    return (id >= kFirstToolCommand && id <= kLastToolCommand) || id == kGradeViewer ||
           id == kGradeModify;
}

bool DraftorView::OnToolCommand(unsigned id) {
    if (!IsToolCommand(id) || !GetToolCommands().SetCurrTool(id)) {
        return false;
    }
    Repaint();
    if (id == kGradeViewer) {
        if (KTool* tool = GetToolCommands().GetCurrTool()) {
            tool->Command(kShowGrading, 0, 0);
        }
    }
    return true;
}

bool DraftorView::IsToolChecked(unsigned id) const {
    KToolCommands& tools = const_cast<DraftorView*>(this)->GetToolCommands();
    const KToolCommand* entry = tools.FindTool(tools.GetCurrTool());
    return entry && entry->GetID() == id;
}

void DraftorView::Repaint() {
    DelayEraseBkgnd(1);
    if (KViewHost* host = GetHost()) {
        host->InvalidateAll();
    }
}
