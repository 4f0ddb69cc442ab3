#pragma once

#include <QDialog>

#include "apps/draftor/widgets/draftorcustomizepresenter.h"

class QLineEdit;
class QListWidget;

// "定制界面": categories and their commands on the left, the bars and the
// chosen bar's buttons on the right, with the edits between them. Modeless;
// every change shows on the window at once.
class DraftorCustomizeDialog : public QDialog {
public:
    explicit DraftorCustomizeDialog(CMainFrame& frame);

    DraftorCustomizePresenter& GetPresenter() { return m_presenter; }

private:
    void FillCommands();
    void FillBars();
    void FillButtons();
    unsigned SelectedCommand() const;

    DraftorCustomizePresenter m_presenter;
    QListWidget* m_categories = nullptr;
    QListWidget* m_commands = nullptr;
    QListWidget* m_bars = nullptr;
    QListWidget* m_buttons = nullptr;
    QLineEdit* m_name = nullptr;
};
