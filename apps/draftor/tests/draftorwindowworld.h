#pragma once

#include <QAction>
#include <QString>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <span>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "platform/widgets/kcustomizepresenter.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/widgets/view/kviewwidget.h"
#include "frame/document/kdocument.h"
#include "platform/testing/kwidgettestapplication.h"

// Whether the tool is a Tool.
template <class Tool>
bool IsTool(KTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
}

// A tool's button: its command, the built-in bar that has it (0: the user
// adds it to a bar of his own) and a check of the tool it makes current.
struct DraftorToolButton {
    unsigned id;
    unsigned bar;
    bool (*made)(KTool*);
};

// The test world with the real main window and view, shown offscreen.
class DraftorWindowWorld : public DraftorTestWorld {
protected:
    // The built-in tool bars the tool buttons are on.
    static constexpr unsigned kDigitizingBar = 32777;  // "数字化工具"
    static constexpr unsigned kPieceBar = 32783;       // "裁片工具"
    static constexpr unsigned kGradingBar = 32784;     // "放码工具"
    static constexpr unsigned kSymbolBar = 32786;      // "符号工具"
    static constexpr unsigned kCorrectionBar = 32787;  // "修正工具"

    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        m_view = std::make_unique<DraftorView>();
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(900, 600);
        m_window->show();
    }
    void TearDown() override {
        m_window.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }

    // Presses the button on its bar, first adding it to the user's bar where
    // no built-in bar has it: the button is on the bar, enabled, and makes
    // its tool current.
    void PressToolButton(KCustomizePresenter& presenter, unsigned userBar,
                         const DraftorToolButton& button) {
        const unsigned bar = button.bar ? button.bar : userBar;
        if (!button.bar) {
            ASSERT_TRUE(presenter.AddButton(button.id)) << button.id;
        }
        auto* toolbar = m_window->findChild<QToolBar*>(QString::number(bar));
        ASSERT_NE(toolbar, nullptr) << bar;
        // A bar hidden at start is shown first, as the user shows it.
        toolbar->show();
        QAction* action = m_window->FindAction(button.id);
        ASSERT_NE(action, nullptr) << button.id;
        EXPECT_TRUE(toolbar->actions().contains(action)) << button.id;
        EXPECT_TRUE(action->isEnabled()) << button.id;
        action->trigger();
        EXPECT_TRUE(button.made(m_view->GetToolCommands().GetCurrTool())) << button.id;
    }

    // Each button pressed in turn, the user's buttons put on a new bar of the
    // name given; then is called with each button while its tool is current.
    void PressToolButtons(const QString& userBarName, std::span<const DraftorToolButton> buttons,
                          const std::function<void(const DraftorToolButton&)>& then = {}) {
        KCustomizePresenter presenter(m_window->GetToolBars());
        ASSERT_TRUE(presenter.NewBar(userBarName));
        const unsigned userBar = presenter.GetSelectedBar();
        for (const DraftorToolButton& button : buttons) {
            ASSERT_NO_FATAL_FAILURE(PressToolButton(presenter, userBar, button));
            if (then) {
                then(button);
            }
        }
    }

    // Ctrl+A, then Delete with the point selected, typed to the current tool
    // in the view's window (the main window active); how many objects Ctrl+A
    // left selected. The selection is emptied after.
    int TypeSelectAllAndDelete(KPoint* point) {
        QWidget* viewport = m_window->GetViewWidget()->viewport();
        KDocument::RemoveAllSelObject();
        viewport->setFocus();
        QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
        const int selected = KDocument::GetSelObjectCount();
        KDocument::AddSelObject(point);
        QTest::keyClick(viewport, Qt::Key_Delete);
        KDocument::RemoveAllSelObject();
        return selected;
    }

    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};
