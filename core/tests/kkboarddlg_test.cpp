/*
 * Tests the on-screen keypad dialog, which types into whichever field has the focus in another
 * window without taking the focus or the activation from it. Form records the message parameter of
 * each KMessageEvent it gets. The Keypad fixture clicks keys by control id and resets the keypad's
 * static state after each test. The tests cover window flags, placement beside the anchor window,
 * typing, deleting, hover highlight, Enter in a formula edit, Escape, closing, and replacing an
 * open keypad.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include "core/widgets/formula/kformedit.h"
#include "core/widgets/keyboard/kkboarddlg.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageevent.h"

namespace {

// A window with a field that has the focus, and the formula-edit messages
// it receives.
class Form : public QWidget {
public:
    // Holds the parameter of each KMessageEvent in arrival order. The test clears it before
    // pressing Enter, so only that step's messages are compared.
    std::vector<unsigned> messages;

protected:
    bool event(QEvent* event) override {
        if (event->type() == KMessageEvent::kType) {
            // Returning true consumes the event, so QWidget::event never sees these messages.
            messages.push_back(static_cast<KMessageEvent*>(event)->GetWParam());
            return true;
        }
        return QWidget::event(event);
    }
};

class Keypad : public KWidgetTest {
protected:
    // The keypad and its opened state live in KKBoardDlg statics, so without this the next test
    // would start with an open keypad and a stale state.
    void TearDown() override {
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
    }

    // Clicks the key and lets the posted key press arrive.
    static void Click(int id) {
        KKBoardDlg* keyboard = KKBoardDlg::GetKeyBoard();
        const QLabel* key = FindControl<QLabel>(keyboard, id);
        ASSERT_NE(key, nullptr) << id;
        // Clicks at the centre of the label's geometry, which is in the coordinates of the label's
        // parent.
        QTest::mouseClick(keyboard, Qt::LeftButton, {}, key->geometry().center());
        // The key press is posted, so it must be delivered before the caller reads the field.
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(Keypad, TypesIntoTheFocusedFieldWhichKeepsTheFocus) {
    Form form;
    form.setGeometry(100, 100, 400, 300);
    auto* field = new QLineEdit(&form);
    field->setGeometry(10, 10, 200, 24);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    field->setFocus();
    // The field starts as "1", so the keys below append to it: "1" + "7" + "." + "+" + "(" gives
    // "17.+(".
    field->setText(QStringLiteral("1"));

    KKBoardDlg::CreateKeyBoard(&form, 2);
    KKBoardDlg* keyboard = KKBoardDlg::GetKeyBoard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(KKBoardDlg::IsOpened(), 1);
    EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("软键盘"));
    EXPECT_TRUE(keyboard->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(keyboard->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QPoint corner;
    // The expected corner is computed from the form's frame geometry, so the check holds whatever
    // frame the platform draws.
    ASSERT_TRUE(KKBoardDlg::Placement(form.frameGeometry(), keyboard->frameGeometry().size(), 2, corner));
    EXPECT_EQ(keyboard->frameGeometry().topLeft(), corner);

    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));  // the keypad gave the activation back
    Click(4313);  // "7"
    Click(4324);  // "."
    Click(4317);  // "+"
    Click(4321);  // "("
    EXPECT_EQ(field->text(), QStringLiteral("17.+("));
    // DEL removes only the last character, the "(".
    Click(4325);  // "DEL"
    EXPECT_EQ(field->text(), QStringLiteral("17.+"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), &form);

    // Between keys: nothing at all.
    QTest::mouseClick(keyboard, Qt::LeftButton, {}, QPoint(1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("17.+"));

    QTest::mouseMove(keyboard, FindControl<QLabel>(keyboard, 4313)->geometry().center());
    // GetHighlight reports 7 while the pointer is over key 4313, and -1 once it is over no key.
    EXPECT_EQ(keyboard->GetHighlight(), 7);
    // Saves a picture of the keypad with that key highlighted, for inspection.
    keyboard->grab().save(QString::fromStdString((TestOutputDir() / "keypad.png").string()));
    QTest::mouseMove(keyboard, QPoint(1, 1));
    EXPECT_EQ(keyboard->GetHighlight(), -1);

    // Enter into a formula edit hands the focus back to its window.
    form.messages.clear();
    auto* formula = new KFormEdit;
    formula->Create(QRect(10, 40, 40, 20), &form, 1826);
    formula->show();
    formula->setFocus();
    // With the formula edit focused, ENTER moves the focus to the form, which gets exactly one
    // kFocusLost message.
    Click(4326);  // "ENTER"
    EXPECT_TRUE(form.hasFocus());
    EXPECT_EQ(form.messages, std::vector<unsigned>{KFormEdit::kFocusLost});

    // Escape leaves it open; the close box closes it.
    QTest::keyClick(keyboard, Qt::Key_Escape);
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(KKBoardDlg::IsOpened(), 1);
    keyboard->close();
    EXPECT_EQ(KKBoardDlg::IsOpened(), 0);
    // Delivers the pending deferred deletions before the test returns and TearDown runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Keypad, PlacesItselfBesideTheAnchor) {
    struct Case {
        int placement;
        bool moved;
        QPoint corner;
    };
    // Anchor (100,100,400,300) and keypad 220x140: 0 gives x = 100 - 220 = -120 and y = 100 + (300
    // - 140) / 2 = 180; 1 gives x = 100 + (400 - 220) / 2 = 190 and y = 100 - 140 = -40; 2 gives x
    // = 100 + 400 = 500; 3 gives y = 100 + 300 = 400; 4 moves nothing.
    const Case cases[] = {
        {0, true, {-120, 180}}, {1, true, {190, -40}}, {2, true, {500, 180}},
        {3, true, {190, 400}},  {4, false, {}},
    };
    for (const Case& c : cases) {
        QPoint corner;
        EXPECT_EQ(KKBoardDlg::Placement(QRect(100, 100, 400, 300), QSize(220, 140), c.placement, corner),
                  c.moved) << c.placement;
        if (c.moved) {
            EXPECT_EQ(corner, c.corner) << c.placement;
        }
    }

    QWidget anchor;
    anchor.setGeometry(100, 100, 400, 300);
    anchor.show();
    KKBoardDlg::CreateKeyBoard(&anchor, 4);
    // Placement 4 does not move the keypad, so this is the position it got at creation.
    const QPoint created = KKBoardDlg::GetKeyBoard()->pos();
    KKBoardDlg::CreateKeyBoard(&anchor, 0);  // replaces the open one
    EXPECT_EQ(KKBoardDlg::IsOpened(), 1);
    const QRect window = anchor.frameGeometry();  // with the frame the platform draws
    const QRect keypad = KKBoardDlg::GetKeyBoard()->frameGeometry();
    // Left of the frame and centred vertically: (2 * top + height - keypad height) / 2 is top +
    // (height - keypad height) / 2 with a single division.
    EXPECT_EQ(keypad.topLeft(),
              QPoint(window.left() - keypad.width(), (2 * window.top() + window.height() - keypad.height()) / 2));
    KKBoardDlg::CreateKeyBoard(&anchor, 4);
    // A new placement-4 keypad goes back to the creation position, not to where the left-side
    // keypad stood.
    EXPECT_EQ(KKBoardDlg::GetKeyBoard()->pos(), created);
    KKBoardDlg::CreateKeyBoard(nullptr, 2);
    EXPECT_EQ(KKBoardDlg::IsOpened(), 1);
    // The opened state is kept apart from IsOpened: destroying the keypad clears IsOpened but
    // leaves the state at 1.
    KKBoardDlg::SetOpenedState(1);
    EXPECT_EQ(KKBoardDlg::GetOpenedState(), 1);
    KKBoardDlg::DestoryKeyBoard();
    EXPECT_EQ(KKBoardDlg::IsOpened(), 0);
    EXPECT_EQ(KKBoardDlg::GetOpenedState(), 1);
}
