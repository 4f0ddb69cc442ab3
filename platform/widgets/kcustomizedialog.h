#pragma once

#include <QDialog>

#include "platform/widgets/kcustomizepresenter.h"

class QLineEdit;
class QListWidget;

// "定制界面": categories and their commands on the left, the bars and the
// chosen bar's buttons on the right, with the edits between them. Modeless;
// every change shows on the window at once.
class KCustomizeDialog : public QDialog {
public:
    // A child of the window, named by the command that opens it.
    KCustomizeDialog(KToolBarSet& bars, unsigned command, QWidget& window);
    // Shows a new one that deletes itself on close.
    static KCustomizeDialog* Open(KToolBarSet& bars, unsigned command, QWidget& window);

    KCustomizePresenter& GetPresenter() { return m_presenter; }

private:
    void FillCommands();
    void FillBars();
    void FillButtons();
    unsigned SelectedCommand() const;

    KCustomizePresenter m_presenter;
    QListWidget* m_categories = nullptr;
    QListWidget* m_commands = nullptr;
    QListWidget* m_bars = nullptr;
    QListWidget* m_buttons = nullptr;
    QLineEdit* m_name = nullptr;
};
