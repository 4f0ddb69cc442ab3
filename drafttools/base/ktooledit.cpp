/*
 * Brackets one tool change with an undo step: the constructor adds a snapshot when the view has a
 * window and undo is on, Done finishes the change, and the destructor drops the snapshot when Done
 * never ran.
 */
#include "drafttools/base/ktooledit.h"

#include "core/model/registry/kundomanage.h"
#include "drafttools/base/kbasetool.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/ksewcreate.h"

KToolEdit::KToolEdit(KBaseTool& tool) : m_tool(tool) {
    const KScrollView* view = tool.GetView();
    if (view && view->HasWindow() && KUndoManage::GetEnableUndo()) {
        KUndoManage::AddTail();
        m_snapshot = true;
    }
}

KToolEdit::~KToolEdit() {
    if (!m_done && m_snapshot) {
        KUndoManage::DropTail();
    }
}

void KToolEdit::Done(std::initializer_list<KCommandEnum> commands, unsigned recompute) {
    if (m_done) {
        return;
    }
    m_done = true;
    if (KDocument* document = m_tool.GetDocument()) {
        document->SetModifiedFlag(1);
    }
    for (const KCommandEnum command : commands) {
        KCommand::SendCommand(command);
    }
    // kCreateAll wins when both bits are set. The seam-outline rebuild alone also needs a
    // document, for its layer.
    if (recompute & kCreateAll) {
        m_tool.AutoCreateAll();
    } else if ((recompute & kSeamOutlines) && m_tool.GetDocument()) {
        KSewCreate::CreateAllSewOutlineData(m_tool.GetDocument()->GetLayer());
    }
    m_tool.Exit();
    m_tool.Refresh(1);
}
