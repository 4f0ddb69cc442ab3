#include "platform/widgets/kdialogrunner.h"

#include <QApplication>
#include <QDialog>

#include "platform/ui/kwaitcursor.h"

namespace {
KDialogRunner* g_runner = nullptr;
}

KDialogRunner::~KDialogRunner() = default;

void KDialogRunner::Install(KDialogRunner* runner) { g_runner = runner; }

KDialogRunner* KDialogRunner::Installed() { return g_runner; }

int KDialogRunner::Exec(QDialog& dialog) {
    if (g_runner) {
        return g_runner->Run(dialog);
    }
    // A dialog or message box opened from work under the wait cursor waits
    // for the user: it shows the normal cursor until it closes.
    struct Arrow {
        const bool lifted = KWaitCursor::IsShown();
        Arrow() {
            if (lifted) QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
        ~Arrow() {
            if (lifted) QApplication::restoreOverrideCursor();
        }
        Arrow(const Arrow&) = delete;
        Arrow& operator=(const Arrow&) = delete;
    } arrow;
    return dialog.exec();
}
