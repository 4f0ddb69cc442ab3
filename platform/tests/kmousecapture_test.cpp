#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kmousecapture.h"

namespace {

class KMouseCaptureTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 200);
        auto* round = new QWidget(m_window.get());
        round->setGeometry(10, 10, 120, 120);
        m_inner = new QWidget(round);
        m_inner->setGeometry(10, 10, 100, 100);
        m_capture = std::make_unique<KMouseCapture>(*m_inner, [this] { ++m_lost; });
        ShowActive(*m_window);
    }
    void TearDown() override {
        m_capture.reset();
        m_window.reset();
    }
    static void ShowActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 10000));
    }

    std::unique_ptr<QWidget> m_window;
    QWidget* m_inner = nullptr;
    std::unique_ptr<KMouseCapture> m_capture;
    int m_lost = 0;
};

// Whatever the user must reach with the mouse ends the capture and tells the
// owner once; the next take holds the mouse again once that is gone.
TEST_F(KMouseCaptureTest, WhatTheUserMustReachTakesTheMouseAwayAndTellsTheOwner) {
    const struct {
        const char* name;
        // Takes the mouse away; returns what undoes it.
        std::function<std::function<void()>(QWidget& window, QWidget& widget)> takeAway;
    } cases[] = {
        {"a modal dialog shows",
         [](QWidget& window, [[maybe_unused]] QWidget& widget) -> std::function<void()> {
             auto dialog = std::make_shared<QDialog>(&window);
             dialog->setModal(true);
             dialog->show();
             return [dialog, &window] {
                 dialog->close();
                 ShowActive(window);
             };
         }},
        {"a modeless dialog shows",
         [](QWidget& window, [[maybe_unused]] QWidget& widget) -> std::function<void()> {
             auto dialog = std::make_shared<QDialog>(&window);
             dialog->show();
             return [dialog, &window] {
                 dialog->close();
                 ShowActive(window);
             };
         }},
        {"a menu pops up",
         [](QWidget& window, [[maybe_unused]] QWidget& widget) -> std::function<void()> {
             auto menu = std::make_shared<QMenu>(&window);
             menu->addAction("x");
             menu->popup(window.mapToGlobal(QPoint(20, 20)));
             return [menu] { menu->close(); };
         }},
        {"another window is activated",
         [](QWidget& window, [[maybe_unused]] QWidget& widget) -> std::function<void()> {
             auto other = std::make_shared<QWidget>();
             other->resize(100, 100);
             ShowActive(*other);
             return [other, &window] {
                 other->close();
                 ShowActive(window);
             };
         }},
        {"the widget hides",
         []([[maybe_unused]] QWidget& window, QWidget& widget) -> std::function<void()> {
             widget.hide();
             return [&widget] { widget.show(); };
         }},
        {"a widget round it hides",
         []([[maybe_unused]] QWidget& window, QWidget& widget) -> std::function<void()> {
             widget.parentWidget()->hide();
             return [&widget] { widget.parentWidget()->show(); };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_lost = 0;
        ASSERT_TRUE(m_capture->Take());
        ASSERT_EQ(QWidget::mouseGrabber(), m_inner);
        const std::function<void()> undo = c.takeAway(*m_window, *m_inner);
        EXPECT_FALSE(m_capture->IsTaken());
        EXPECT_NE(QWidget::mouseGrabber(), m_inner);
        EXPECT_EQ(m_lost, 1);
        undo();
        EXPECT_EQ(m_lost, 1);
        EXPECT_TRUE(m_capture->Take());
        EXPECT_EQ(QWidget::mouseGrabber(), m_inner);
        m_capture->Release();
    }
}

// The owner's own release, and a capture that is not held, tell nothing.
TEST_F(KMouseCaptureTest, TheOwnersReleaseTellsNothing) {
    ASSERT_TRUE(m_capture->Take());
    m_capture->Release();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QDialog dialog(m_window.get());
    dialog.setModal(true);
    dialog.show();
    dialog.close();
    EXPECT_EQ(m_lost, 0);
}

// While a modal window or a menu is up the mouse is not taken, except by a
// widget of the modal window itself; nor while the widget is hidden.
TEST_F(KMouseCaptureTest, NothingTakesTheMouseFromWhatIsUp) {
    QMenu menu(m_window.get());
    menu.addAction("x");
    menu.popup(m_window->mapToGlobal(QPoint(20, 20)));
    EXPECT_FALSE(m_capture->Take());
    menu.close();

    QDialog dialog(m_window.get());
    QWidget inDialog(&dialog);
    KMouseCapture dialogCapture(inDialog, {});
    dialog.setModal(true);
    ShowActive(dialog);
    EXPECT_FALSE(m_capture->Take());
    EXPECT_NE(QWidget::mouseGrabber(), m_inner);
    EXPECT_TRUE(dialogCapture.Take());
    EXPECT_EQ(QWidget::mouseGrabber(), &inDialog);
    dialog.close();
    EXPECT_FALSE(dialogCapture.IsTaken());
    ShowActive(*m_window);

    m_inner->hide();
    EXPECT_FALSE(m_capture->Take());
    EXPECT_EQ(m_lost, 0);
}

// One capture at a time: taking the mouse tells the one that held it.
TEST_F(KMouseCaptureTest, AnotherCaptureTakingTheMouseTellsTheFirst) {
    QWidget* second = new QWidget(m_window.get());
    second->setGeometry(150, 10, 100, 100);
    second->show();
    int secondLost = 0;
    KMouseCapture other(*second, [&secondLost] { ++secondLost; });
    ASSERT_TRUE(m_capture->Take());
    ASSERT_TRUE(other.Take());
    EXPECT_EQ(QWidget::mouseGrabber(), second);
    EXPECT_FALSE(m_capture->IsTaken());
    EXPECT_EQ(m_lost, 1);
    EXPECT_EQ(secondLost, 0);
}

// A grab that lives on in a window a modal dialog blocks, whoever took it,
// is given back as the dialog shows; a capture's owner is told, so that it
// asks for the mouse again.
TEST_F(KMouseCaptureTest, NoGrabOutlivesTheModalDialogThatBlocksItsWindow) {
    QWidget* other = new QWidget(m_window.get());
    other->setGeometry(150, 10, 100, 100);
    other->show();
    const struct {
        const char* name;
        std::function<void()> grab;
        int told;
    } cases[] = {
        {"a widget's own grab", [other] { other->grabMouse(); }, 0},
        // Stands for a capture whose own watch missed the dialog.
        {"a capture's grab",
         [this] {
             ASSERT_TRUE(m_capture->Take());
             qApp->removeEventFilter(m_capture.get());
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_lost = 0;
        c.grab();
        ASSERT_NE(QWidget::mouseGrabber(), nullptr);
        QDialog dialog(m_window.get());
        dialog.setModal(true);
        dialog.show();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_FALSE(m_capture->IsTaken());
        EXPECT_EQ(m_lost, c.told);
        dialog.close();
        ShowActive(*m_window);
    }
}

// A grab another widget took over unseen does not leave the capture
// believing it holds the mouse: asked again, it takes it back.
TEST_F(KMouseCaptureTest, ACaptureWhoseGrabWasTakenOverTakesItBack) {
    QWidget* other = new QWidget(m_window.get());
    other->setGeometry(150, 10, 100, 100);
    other->show();
    ASSERT_TRUE(m_capture->Take());
    other->grabMouse();
    other->releaseMouse();
    EXPECT_TRUE(m_capture->Take());
    EXPECT_EQ(QWidget::mouseGrabber(), m_inner);
    m_capture->Release();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
