#pragma once

class QDialog;

// Runs modal dialogs for library code. The programs leave the default, which
// exec()s the dialog; tests install a scripted runner that acts on the
// dialog's controls (found by their ids) and closes it.
class KDialogRunner {
public:
    virtual ~KDialogRunner();

    // The dialog's result (QDialog::Accepted, QDialog::Rejected or the value
    // given to done()).
    virtual int Run(QDialog& dialog) = 0;

    // The installed runner is not owned here.
    static void Install(KDialogRunner* runner);
    static KDialogRunner* Installed();

    // Through the installed runner; exec() when none is installed, under the
    // normal cursor while the wait cursor is up.
    static int Exec(QDialog& dialog);
};
