/*
 * Installs itself as the KWorkbookPreview on construction and remembers the previous one. On
 * destruction it puts that one back, but only while it is still the installed one. Show needs a
 * QApplication.
 */
#include "core/widgets/print/kqtworkbookpreview.h"

#include <QApplication>

#include "core/widgets/print/kworksheetprinting.h"

KQtWorkbookPreview::KQtWorkbookPreview() : m_previous(Installed()) {
    Install(this);
}

KQtWorkbookPreview::~KQtWorkbookPreview() {
    if (Installed() == this) {
        Install(m_previous);
    }
}

void KQtWorkbookPreview::Show(const KWorksheet& sheet, bool enableChanges) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    KWorksheetPrinting printing(sheet, enableChanges, QApplication::activeWindow());
    printing.Preview();
}
