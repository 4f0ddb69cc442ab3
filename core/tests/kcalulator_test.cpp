/*
 * Tests the calculator's presenter, its dialog and the formula edit box. The presenter tests run a
 * table of cases: each starts a new presenter holding a typed value, then sends commands in order
 * and checks the shown text and both current units after each one. The dialog test queues a script
 * that runs while the dialog is modal, clicks and types into it, and finally closes it. The
 * formula-edit test places the edit under a parent that records its message events, so it can
 * check each notification and where the focus goes.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "core/widgets/calculator/kcalulatordlg.h"
#include "core/widgets/calculator/kcalulatorpresenter.h"
#include "core/widgets/formula/kformedit.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageevent.h"

namespace {

using P = KCalulatorPresenter;

// Fixtures for the tests that need widgets; they add nothing to KWidgetTest.
class CalculatorDialog : public KWidgetTest {};
class FormEdit : public KWidgetTest {};

// A value typed, then commands in order, with the value shown and the
// current units after each.
struct Step {
    // Command id sent to OnCommand; expected value text after it; then the expected length and
    // angle unit names.
    int command;
    const char* shown;
    const char* lengthUnit;
    const char* angleUnit;
};
struct Case {
    const char* typed;
    std::vector<Step> steps;
};

}  // namespace

TEST(CalculatorPresenter, UnitButtonsConvertFromTheCurrentUnit) {
    const Case cases[] = {
        {"10",
         {{P::kIdMm, "100", "毫米", "度"}, {P::kIdM, "0.1", "米", "度"},
          {P::kIdInch, "3.937008", "英寸", "度"}, {P::kIdInch, "3.937008", "英寸", "度"}}},
        {"90", {{P::kIdRadian, "1.570796", "厘米", "弧度"}, {P::kIdM, "0.015708", "米", "弧度"}}},
        {"1", {{P::kIdFoot, "0.032808", "英尺", "度"}}},
        {"abc", {{P::kIdMm, "abc", "厘米", "度"}, {P::kIdRadian, "abc", "厘米", "度"}}},
        {"", {{P::kIdMm, "", "厘米", "度"}, {P::kIdCompute, "", "厘米", "度"}}},
        {"2*(3+4)", {{P::kIdCompute, "14", "厘米", "度"}, {P::kIdClear, "", "厘米", "度"}}},
        {"12.50", {{P::kIdCm, "12.5", "厘米", "度"}}},
    };
    for (const Case& c : cases) {
        P presenter;
        presenter.SetValueText(c.typed);
        for (const Step& step : c.steps) {
            EXPECT_TRUE(presenter.OnCommand(step.command));
            EXPECT_EQ(presenter.GetValueText(), step.shown) << c.typed << " " << step.command;
            EXPECT_EQ(presenter.GetLengthUnit(), step.lengthUnit) << c.typed;
            EXPECT_EQ(presenter.GetAngleUnit(), step.angleUnit) << c.typed;
        }
    }
    // The value field's own id is not a command, so OnCommand reports it as unhandled.
    P presenter;
    EXPECT_FALSE(presenter.OnCommand(P::kIdValue));
}

// Results round to six decimals and drop trailing zeros, as in 3.141593 and -0.5.
TEST(CalculatorPresenter, ConvertsByTheUnitFactors) {
    EXPECT_DOUBLE_EQ(P::Computer("毫米", "厘米", P::kLength, 25), 2.5);
    EXPECT_DOUBLE_EQ(P::Computer("英尺", "英寸", P::kLength, 1), 12);
    EXPECT_EQ(P::FormatValue(P::Computer("度", "弧度", P::kAngle, 180)), "3.141593");
    // An unrecognised unit name converts with factor 1. An unrecognised kind (3) returns the value
    // unchanged.
    EXPECT_DOUBLE_EQ(P::Computer("寸", "厘米", P::kLength, 3), 3);  // unknown: factor 1
    EXPECT_DOUBLE_EQ(P::Computer("毫米", "厘米", 3, 25), 25);       // unknown kind
    EXPECT_DOUBLE_EQ(P::Computer("度", "度", P::kAngle, 7), 7);
    EXPECT_EQ(P::FormatValue(-0.5), "-0.5");
}

// The queued lambda runs while Exec shows the dialog. It starts in centimetres and degrees.
TEST_F(CalculatorDialog, WiresTheControlsAndKeepsEnterForComputing) {
    KScriptedDialogRunner runner;
    KCalulatorDlg dialog;
    runner.Queue([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("计算器"));
        EXPECT_TRUE(FindControl<QRadioButton>(&shown, P::kIdCm)->isChecked());
        EXPECT_TRUE(FindControl<QRadioButton>(&shown, P::kIdDegree)->isChecked());
        auto* value = FindControl<QLineEdit>(&shown, P::kIdValue);
        value->setText(QStringLiteral("10"));
        QTest::mouseClick(FindControl<QRadioButton>(&shown, P::kIdMm), Qt::LeftButton);
        EXPECT_EQ(value->text(), QStringLiteral("100"));

        // Return in the value field computes the expression, and Enter does not close the dialog.
        value->setFocus();
        value->setText(QStringLiteral("2*(3+4)"));
        QTest::keyClick(value, Qt::Key_Return);
        EXPECT_EQ(value->text(), QStringLiteral("14"));
        QTest::keyClick(value, Qt::Key_Enter);
        EXPECT_TRUE(shown.isVisible());

        // Enter on a button neither closes nor computes.
        auto* compute = FindControl<QPushButton>(&shown, P::kIdCompute);
        compute->setFocus();
        value->setText(QStringLiteral("1+1"));
        QTest::keyClick(compute, Qt::Key_Return);
        EXPECT_EQ(value->text(), QStringLiteral("1+1"));
        QTest::mouseClick(compute, Qt::LeftButton);
        EXPECT_EQ(value->text(), QStringLiteral("2"));

        // An invalid value changes the radio button only.
        value->setText(QStringLiteral("x"));
        // The metre radio becomes checked, but the presenter stays in millimetres, so 100
        // afterwards converts to 10 cm.
        QTest::mouseClick(FindControl<QRadioButton>(&shown, P::kIdM), Qt::LeftButton);
        EXPECT_TRUE(FindControl<QRadioButton>(&shown, P::kIdM)->isChecked());
        EXPECT_EQ(value->text(), QStringLiteral("x"));
        value->setText(QStringLiteral("100"));
        QTest::mouseClick(FindControl<QRadioButton>(&shown, P::kIdCm), Qt::LeftButton);
        EXPECT_EQ(value->text(), QStringLiteral("10"));  // from millimetres

        shown.grab().save(QString::fromStdString((TestOutputDir() / "calculator.png").string()));
        QTest::mouseClick(FindControl<QPushButton>(&shown, P::kIdClear), Qt::LeftButton);
        EXPECT_EQ(value->text(), QString());
        value->setText(QStringLiteral("3"));
        // The button with id 1 accepts the dialog, which keeps the value "3" for GetValueText
        // after Exec returns.
        QTest::mouseClick(FindControl<QPushButton>(&shown, 1), Qt::LeftButton);
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValueText(), "3");
    // The one scripted step left the dialog closed rather than open.
    EXPECT_EQ(runner.LeftOpen(), std::vector<bool>{false});
}

namespace {

// A parent that records the formula edit's messages and who had the focus.
class MessageLog : public QWidget {
public:
    struct Entry {
        unsigned message;
        unsigned code;
        void* owner;
    };
    std::vector<Entry> entries;

protected:
    // Records each KMessageEvent as message, wParam as code and lParam as owner, and consumes it
    // by returning true. Every other event goes to QWidget.
    bool event(QEvent* event) override {
        if (event->type() == KMessageEvent::kType) {
            const auto* message = static_cast<KMessageEvent*>(event);
            entries.push_back({message->GetMessage(), message->GetWParam(), message->GetLParam()});
            return true;
        }
        return QWidget::event(event);
    }
};

// Counts the recorded entries whose code matches, whatever their message or owner.
int CountCode(const MessageLog& log, unsigned code) {
    int count = 0;
    for (const auto& entry : log.entries) {
        count += entry.code == code ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST_F(FormEdit, NotifiesTheParentAndHandsBackTheFocus) {
    MessageLog parent;
    parent.resize(200, 60);
    parent.show();
    parent.activateWindow();
    // The edit can only take focus, and later hand it back to the parent, if the parent window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));

    int owner = 0;
    auto* edit = new KFormEdit;
    edit->SetOwner(&owner);
    edit->setText(QStringLiteral("12.5"));
    // Create attaches the edit to the parent with control id 1826, focuses it and selects its
    // whole text.
    ASSERT_TRUE(edit->Create(QRect(0, 0, 40, 20), &parent, 1826));
    edit->show();
    EXPECT_EQ(FindControl<KFormEdit>(&parent, 1826), edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12.5"));
    // Drops the events sent during creation, so only the typing below is counted.
    parent.entries.clear();

    // The first key replaces the selected 12.5. Each of the two keys sends one text-changed
    // message carrying the owner pointer.
    QTest::keyClicks(edit, QStringLiteral("34"));
    ASSERT_EQ(parent.entries.size(), 2u);
    for (const auto& entry : parent.entries) {
        EXPECT_EQ(entry.message, KFormEdit::kMessage);
        EXPECT_EQ(entry.code, KFormEdit::kTextChanged);
        EXPECT_EQ(entry.owner, &owner);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("34"));

    // Escape, Return and Enter each move the focus to the parent and send exactly one focus-lost
    // message. The text is left as typed.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        edit->setFocus();
        parent.entries.clear();
        QTest::keyClick(edit, key);
        EXPECT_TRUE(parent.hasFocus()) << key;
        EXPECT_EQ(CountCode(parent, KFormEdit::kFocusLost), 1) << key;
        EXPECT_EQ(CountCode(parent, KFormEdit::kTextChanged), 0) << key;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("34"));
}
