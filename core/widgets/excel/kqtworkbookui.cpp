/*
 * Installs itself as the workbook interface for its lifetime and restores the one it replaced. It
 * serves the print preview and the clipboard only when the application object is a QApplication.
 */
#include "core/widgets/excel/kqtworkbookui.h"

#include <QApplication>
#include <QClipboard>

#include "core/widgets/print/kworksheetprinting.h"
#include "platform/widgets/kdialogowner.h"

namespace {
bool HaveWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

KQtWorkbookUi::KQtWorkbookUi() : m_previous(Installed()) {
    Install(this);
}

KQtWorkbookUi::~KQtWorkbookUi() {
    // Restores the previous interface only while this one is still installed, so an interface
    // installed later is not displaced.
    if (Installed() == this) {
        Install(m_previous);
    }
}

void KQtWorkbookUi::ShowPreview(const KWorksheet& sheet, bool enableChanges) {
    if (!HaveWidgets()) {
        return;
    }
    KWorksheetPrinting printing(sheet, enableChanges, KDialogOwner::Get());
    printing.Preview();
}

std::string KQtWorkbookUi::ClipboardText() {
    const QClipboard* clipboard = HaveWidgets() ? QApplication::clipboard() : nullptr;
    return clipboard ? clipboard->text().toStdString() : std::string();
}
