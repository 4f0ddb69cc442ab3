#include "platform/widgets/kdialogrunner.h"

#include <QDialog>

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
    return dialog.exec();
}
