/*
 * Runs each settings or design dialog modally through KDialogRunner against the document's layer
 * and current frame. The view is repainted only after a dialog is accepted or the grading command
 * succeeds. Repaint is the shared last step. No state is kept beyond the document, view and parent
 * given at construction.
 */
#include "apps/draftor/widgets/draftordialogcommands.h"

#include <QWidget>

#include "apps/draftor/app/draftordessetting.h"
#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/grading/kparentgrading.h"
#include "apps/draftor/widgets/kestimatedlg.h"
#include "apps/draftor/widgets/killusiondlg.h"
#include "apps/draftor/widgets/ksysdatasetting.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/view/kviewhost.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"
#include "platform/widgets/kdialogrunner.h"

DraftorDialogCommands::DraftorDialogCommands(DraftorDoc& document, DraftorView& view, QWidget* parent)
    : m_document(document), m_view(view), m_parent(parent) {}

void DraftorDialogCommands::Repaint() {
    // The background erase is delayed before the whole host is invalidated; without a host, only
    // the delay is set.
    m_view.DelayEraseBkgnd(1);
    if (KViewHost* host = m_view.GetHost()) {
        host->InvalidateAll();
    }
}

void DraftorDialogCommands::OnSystemSetting() {
    KSystemSetting* setting = KGlobalData::GetSystemSetting();
    if (!setting) {
        return;
    }
    KSysDataSetting sheet(*setting, m_parent);
    // Cancelling skips both the save and the repaint.
    if (KDialogRunner::Exec(sheet) != QDialog::Accepted) {
        return;
    }
    // A failed save is only reported, and the repaint still follows.
    if (!SaveDesSetting(*setting)) {
        KPrompt::Message(DraftorDoc::kSaveFailed, DraftorTitles::kAppTitle, KPrompt::IconEnum::Information);
    }
    Repaint();
}

void DraftorDialogCommands::OnIllusion() {
    KLayer* layer = m_document.GetLayer();
    if (!layer) {
        return;
    }
    KFrame* frame = m_document.GetCurrFrame();
    // The dialog gets a piece only when the current frame has frame ID 1 and is a KPattern; any
    // other frame, or none, passes null.
    KPattern* piece = frame && frame->GetFrameID() == 1 ? dynamic_cast<KPattern*>(frame) : nullptr;
    KIllusionDlg dialog(layer, piece, m_parent);
    if (KDialogRunner::Exec(dialog) == QDialog::Accepted) {
        Repaint();
    }
}

void DraftorDialogCommands::OnEstimate() {
    KEstimateDlg dialog(m_document.GetLayer(), KGlobalData::GetSysSizeTable(), KGlobalData::GetSysCurrLenUnit(),
                        m_parent);
    // The result is ignored and the view is not repainted.
    KDialogRunner::Exec(dialog);
}

bool DraftorDialogCommands::CanAttachParent() const {
    return KParentGradingCommand::CanRun(m_document.GetCurrFrame());
}

void DraftorDialogCommands::OnAttachParent() {
    // The document is marked modified and repainted only when the grading command reports success.
    if (KParentGradingCommand::Run(m_document.GetLayer(), m_document.GetCurrFrame())) {
        m_document.SetModifiedFlag(1);
        Repaint();
    }
}
