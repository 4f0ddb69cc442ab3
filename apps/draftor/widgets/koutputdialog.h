#pragma once

#include <memory>

#include "drafttools/widgets/kbasedialog.h"

class KOutputDialogPresenter;
class KOutputLayout;
class KOutputWnd;
class QToolBar;

// Dialog 176 "输出": the ten commands on toolbar 177 (text under each button,
// a gripper in front) above the layout window, F1 to F9 turning the selected
// pieces before the dialog's own keys.
class KOutputDialog : public KBaseDialog {
public:
    KOutputDialog(KOutputLayout& layout, QWidget* parent = nullptr);
    ~KOutputDialog() override;

    KOutputWnd& GetWindow() const { return *m_window; }
    KOutputDialogPresenter& GetPresenter() const { return *m_presenter; }
    // Runs a toolbar command as its button would.
    void RunCommand(unsigned id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* m_toolBar;
    KOutputWnd* m_window;
    std::unique_ptr<KOutputDialogPresenter> m_presenter;
};
