#pragma once

#include <QDialog>

#include "platform/widgets/kcustomizepresenter.h"

class KKeyboardManager;
class KUserImages;
class KUserTools;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

// What a program customises besides its bars; none is owned, each outlives
// the dialog.
struct KCustomizePages {
    KKeyboardManager* keys = nullptr;
    KUserTools* tools = nullptr;
    KUserImages* images = nullptr;
};

// "定制界面": on the page "工具栏" categories and their commands on the left,
// the bars and the chosen bar's buttons on the right, with the edits between
// them (and, with user images, the picture of the chosen button); the pages
// "键盘" and "工具" where the program has them. Modeless; every change shows
// on the window at once.
class KCustomizeDialog : public QDialog {
public:
    // A child of the window, named by the command that opens it.
    KCustomizeDialog(KToolBarSet& bars, unsigned command, QWidget& window, KCustomizePages pages = {});
    // Shows a new one that deletes itself on close.
    static KCustomizeDialog* Open(KToolBarSet& bars, unsigned command, QWidget& window,
                                  KCustomizePages pages = {});

    KCustomizePresenter& GetPresenter() { return m_presenter; }

private:
    void FillCommands();
    void FillBars();
    void FillButtons();
    unsigned SelectedCommand() const;
    // The chosen button's command; 0 for none or a separator.
    unsigned SelectedButton() const;
    QWidget* MakeBarsPage(KUserImages* images);
    void AddImageButtons(QVBoxLayout& column, KUserImages& images);

    KCustomizePresenter m_presenter;
    QListWidget* m_categories = nullptr;
    QListWidget* m_commands = nullptr;
    QListWidget* m_bars = nullptr;
    QListWidget* m_buttons = nullptr;
    QLineEdit* m_name = nullptr;
};
