#pragma once

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <span>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"

// The real main window over a view that has only the tools of the rows (or
// all of the program's), closed and opened again as the user restarts the
// program.
class DraftorFrameWorld : public DraftorTestWorld {
protected:
    DraftorFrameWorld() = default;
    // The rows outlive the fixture.
    explicit DraftorFrameWorld(std::span<const DraftorToolRow> rows) : m_rows(rows) {}

    void TearDown() override {
        m_window.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }
    // Maximised as the program shows it, or at a fixed size.
    void Open(bool maximised = false) {
        m_window.reset();
        m_view = m_rows ? std::make_unique<DraftorView>(*m_rows) : std::make_unique<DraftorView>();
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        if (maximised) {
            m_window->showMaximized();
        } else {
            m_window->resize(1100, 750);
            m_window->show();
        }
        QApplication::setActiveWindow(m_window.get());
    }
    // Closed as the user closes it, so the layout is saved.
    void Reopen(bool maximised = false) {
        ASSERT_TRUE(m_window->close());
        Open(maximised);
    }
    // Opened and on the screen; without the docks' animation a drop docks
    // at once, not at the end of a slide.
    void OpenExposed() {
        Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->setAnimated(m_animated);
        QCoreApplication::processEvents();
    }
    // A second window on the settings the first saved as it closed.
    void Restart() {
        ASSERT_TRUE(m_window->close());
        OpenExposed();
    }

    std::optional<std::span<const DraftorToolRow>> m_rows;
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
    bool m_animated = true;  // the docks' animation, for OpenExposed
};
