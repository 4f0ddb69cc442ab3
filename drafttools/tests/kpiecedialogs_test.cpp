/*
 * Tests the seam, mark, symbol, facing-line, shrink and simulate editors, both as presenters
 * driven directly and as Qt dialogs opened through KDraftUiService. PieceDialogs adds a scripted
 * dialog runner and the UI service to DraftFixture, whose size table and prompt the tests use.
 * Dialog controls are found by numeric id through the helpers below. Shown and Enabled return
 * false when no control has the id. SelectIndex sets a combo box's index and emits activated
 * itself, since Qt emits that signal only on user interaction. Each queued callback inspects one
 * dialog, types or clicks, and closes it with control 1 (OK) or 2 (Cancel).
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <numbers>
#include <string>

#include "drafttools/dialogs/kflagpresenter.h"
#include "drafttools/dialogs/klinesewpresenter.h"
#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"
#include "platform/testing/kcontrolinput.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

namespace {

class PieceDialogs : public KWidgetTest, public DraftFixture {
protected:
    // Makes current the length unit whose name matches. Without a match the current unit stays;
    // with duplicate names the last match wins.
    void UseUnit(const char* name) {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        for (int i = 0; i < lengths->GetCount(); ++i) {
            if (lengths->GetAt(i)->GetUintName() == name) {
                lengths->SetCurrLenUnit(lengths->GetAt(i));
            }
        }
    }

    KScriptedDialogRunner runner;
    KDraftUiService ui;
};

void Save(QDialog& dialog, const char* name) {
    dialog.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
}

bool Shown(QDialog& dialog, int id) {
    QWidget* control = FindControl<QWidget>(&dialog, id);
    return control && control->isVisible();
}

bool Enabled(QDialog& dialog, int id) {
    QWidget* control = FindControl<QWidget>(&dialog, id);
    return control && control->isEnabled();
}

void SelectIndex(QDialog& dialog, int id, int index) {
    auto* list = FindControl<QComboBox>(&dialog, id);
    ASSERT_NE(list, nullptr) << id;
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

// A fresh presenter starts from the default: both ends show "12.5" and equal ends are on. Hem is
// enabled because m_bCanHem is 1.
TEST_F(PieceDialogs, SeamPresenterOpensFromTheRecordOrTheDefault) {
    KSewData sew;
    sew.SetDefaultValue(12.5);
    KLineSewPresenter fresh;
    fresh.m_pSewData = &sew;
    fresh.m_bCanHem = 1;
    fresh.OnInitDialog();
    EXPECT_EQ(fresh.m_strStartSew, "12.5");
    EXPECT_EQ(fresh.m_strEndSew, "12.5");
    EXPECT_EQ(fresh.m_bEqual, 1);
    EXPECT_EQ(fresh.m_bHemEnable, 1);
    EXPECT_EQ(fresh.m_strStartCut, "1");
    // While the ends are equal, a new start value is copied to the end.
    fresh.OnStartSewChanged("2");
    EXPECT_EQ(fresh.m_strEndSew, "2");

    KSewInfo info;
    info.startValue.SetData("1");
    info.endValue.SetData("1.5");
    info.startType = 3;
    info.endType = 7;
    info.extend1.SetData("4");
    info.extend2.SetData("6");
    KLineSewPresenter record;
    record.m_pSewData = &sew;
    record.m_pSewInfo = &info;
    record.OnInitDialog();
    // The record's ends differ (1 vs 1.5), so equal ends start off, and the end ignores start
    // edits until OnEqualClicked copies "3" across.
    EXPECT_EQ(record.m_bEqual, 0);
    EXPECT_EQ(record.m_bHemEnable, 0);  // no hem, not a fold record
    EXPECT_EQ(record.m_bHem, 0);
    record.OnStartSewChanged("3");
    EXPECT_EQ(record.m_strEndSew, "1.5");
    record.OnEqualClicked(true);
    EXPECT_EQ(record.m_strEndSew, "3");
    ASSERT_TRUE(record.OnOK());
    // End type 7 takes both extensions whatever the start type.
    EXPECT_EQ(record.m_strStartValue, "4");
    EXPECT_EQ(record.m_strEndValue, "6");

    // A default text that is no number keeps the dialog open.
    record.m_strDefault = "abc";
    EXPECT_FALSE(record.OnOK());
    EXPECT_EQ(prompt.Messages().back(), KDialogNumber::kRefusal);
}

TEST_F(PieceDialogs, SeamCornerRulesPerType) {
    using P = KLineSewPresenter;
    struct Case {
        int start, end;
        std::array<int, 6> expected;  // 0 hidden, 1 shown disabled, 2 shown enabled
    };
    // kCorners order: start cut, end cut, start vert, end vert, start ext, end ext.
    for (const Case& c : {Case{0, 0, {1, 1, 0, 0, 0, 0}}, Case{1, 2, {0, 0, 2, 2, 0, 0}},
                          Case{3, 3, {2, 2, 0, 0, 0, 0}}, Case{5, 6, {1, 1, 0, 0, 0, 0}},
                          Case{2, 7, {0, 0, 2, 0, 2, 2}}}) {
        const auto states = P::CornerStates(c.start, c.end);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Encodes each corner control as 0 hidden, 1 shown but disabled, 2 shown and enabled,
            // to compare with the expected row.
            const int got = states[i].visible ? (states[i].enabled ? 2 : 1) : 0;
            EXPECT_EQ(got, c.expected[i]) << c.start << "/" << c.end << " at " << i;
        }
    }
}

TEST_F(PieceDialogs, InnerSeamKeepsTheRecordsCorners) {
    KSewData sew;
    KSewInfo info;
    info.startValue.SetData("1");
    info.endValue.SetData("1.5");
    info.startType = 2;
    info.endType = 4;
    info.hem = 1;
    // The inner-seam dialog shows the start edit and hides 6031 and 6035. With unequal ends,
    // typing 3 leaves the end at 1.5.
    runner.Queue([](QDialog& dialog) {
        EXPECT_TRUE(Shown(dialog, 4359));
        EXPECT_FALSE(Shown(dialog, 6031));
        EXPECT_FALSE(Shown(dialog, 6035));
        Save(dialog, "inner_seam_dialog.png");
        TypeInControl(dialog, 4359, QStringLiteral("3"));
        EXPECT_EQ(ControlText(dialog, 4361), QStringLiteral("1.5"));
        ClickControl(dialog, 1);
    });
    KSewAnswer answer;
    ASSERT_EQ(ui.EditInnerSew(sew, &info, 1, answer), 1);
    EXPECT_EQ(runner.Titles().back(), "内缝线");
    EXPECT_EQ(answer.startSew, "3");
    EXPECT_EQ(answer.endSew, "1.5");
    EXPECT_EQ(answer.startType, 2);
    // The answer keeps the record's types and hem, and its extension texts are empty.
    EXPECT_EQ(answer.endType, 4);
    EXPECT_EQ(answer.hem, 1);
    EXPECT_EQ(answer.startValue, "");
    EXPECT_EQ(answer.endValue, "");
}

TEST_F(PieceDialogs, SeamDialogFollowsTypesFoldAndEqualEnds) {
    KSewData sew;
    sew.SetDefaultValue(10);
    // With no record, equal ends start on, so the end edit follows the start from 10 to 2.
    runner.Queue([](QDialog& dialog) {
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, 6034)->isChecked());
        EXPECT_EQ(ControlText(dialog, 4361), QStringLiteral("10"));
        TypeInControl(dialog, 4359, QStringLiteral("2"));
        EXPECT_EQ(ControlText(dialog, 4361), QStringLiteral("2"));
        EXPECT_TRUE(Shown(dialog, 6032));
        EXPECT_FALSE(Enabled(dialog, 6032));
        // Type index 7 shows the two extension edits and control 4337 with its label.
        SelectIndex(dialog, 6030, 7);
        EXPECT_TRUE(Shown(dialog, 6040));
        EXPECT_TRUE(Shown(dialog, 6041));
        EXPECT_TRUE(Shown(dialog, 4337));
        EXPECT_EQ(ControlText(dialog, 4338), QStringLiteral("延长量"));
        TypeInControl(dialog, 6040, QStringLiteral("5"));
        TypeInControl(dialog, 6041, QStringLiteral("7"));
        // The fold check disables the amount and type controls; a second click enables them again.
        ClickControl(dialog, 6035);  // fold: the amounts turn off
        EXPECT_FALSE(Enabled(dialog, 4359));
        EXPECT_FALSE(Enabled(dialog, 6030));
        ClickControl(dialog, 6035);
        EXPECT_TRUE(Enabled(dialog, 4359));
        Save(dialog, "seam_dialog.png");
        // The default typed in 6036 and applied with 6037 is written into sew on OK: value 8,
        // use-default 1.
        TypeInControl(dialog, 6036, QStringLiteral("8"));
        ClickControl(dialog, 6037);
        ClickControl(dialog, 1);
    });
    KSewAnswer answer;
    ASSERT_EQ(ui.EditSew(sew, nullptr, 1, answer), 1);
    EXPECT_EQ(runner.Titles().back(), "线缝缝");
    EXPECT_EQ(answer.startSew, "2");
    EXPECT_EQ(answer.endType, 7);
    EXPECT_EQ(answer.startValue, "5");
    EXPECT_EQ(answer.endValue, "7");
    EXPECT_DOUBLE_EQ(sew.GetDefaultValue(), 8);
    EXPECT_EQ(sew.GetUseDefault(), 1);

    // Without a possible hem the fold check is off; Cancel stores nothing.
    runner.Queue([](QDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, 6035));
        TypeInControl(dialog, 6036, QStringLiteral("3"));
        ClickControl(dialog, 2);
    });
    EXPECT_EQ(ui.EditSew(sew, nullptr, 0, answer), 0);
    EXPECT_DOUBLE_EQ(sew.GetDefaultValue(), 8);
}

TEST_F(PieceDialogs, MarkTypesSizesAndCancel) {
    KInnerFlag first;
    first.InitFlagType(2);  // the line mark has three sizes
    KInnerFlag second;
    second.InitFlagType(0);
    KFlagPresenter p;
    p.m_arrFlag = {&first, &second};
    // The first mark's type 2 makes all three sizes available.
    ASSERT_TRUE(p.OnInitDialog());
    EXPECT_EQ(p.m_bSizeEnabled, (std::array<bool, 3>{true, true, true}));
    // Choosing type 1 applies it to the mark at once, leaves only size 0 enabled and clears label
    // 1. OnCancel restores type 2.
    p.OnTypeChosen(1);
    EXPECT_EQ(p.m_bSizeEnabled, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(p.m_strLabels[1], "");
    EXPECT_EQ(first.GetFlagType(), 1);
    p.OnCancel();
    EXPECT_EQ(first.GetFlagType(), 2);  // put back

    ASSERT_TRUE(p.OnInitDialog());
    p.m_dSize = {7, 8, 9};
    p.m_nCutType = 1;
    // A negative type index is refused with the kNoType message. OK with type 2 writes the type,
    // the size 9 at index 2 and the cut flag to both marks.
    EXPECT_FALSE(p.OnOK(-1));
    EXPECT_EQ(prompt.Messages().back(), KFlagPresenter::kNoType);
    ASSERT_TRUE(p.OnOK(2));
    for (KFlagData* mark : {static_cast<KFlagData*>(&first), static_cast<KFlagData*>(&second)}) {
        EXPECT_EQ(mark->GetFlagType(), 2);
        EXPECT_DOUBLE_EQ(mark->GetData(2)->GetUserValue(), 9);
        EXPECT_EQ(mark->GetCutFlag(), 1);
    }

    // With no marks, both init and OK refuse.
    KFlagPresenter none;
    EXPECT_FALSE(none.OnInitDialog());
    EXPECT_FALSE(none.OnOK(0));
}

TEST_F(PieceDialogs, MarkDialogDrivenByIds) {
    KOuterFlag notch;
    notch.InitFlagType(0);
    // First call: eight types, and the size edit starts with its text selected. The type is
    // changed, then cancelled, so the notch keeps type 0.
    runner.Queue([](QDialog& dialog) {
        auto* types = FindControl<QComboBox>(&dialog, 4091);
        EXPECT_EQ(types->count(), 8);
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 4087)->selectedText(), ControlText(dialog, 4087));
        Save(dialog, "mark_dialog.png");
        SelectIndex(dialog, 4091, 1);
        ClickControl(dialog, 2);
    });
    // Second call: "x" is refused and the dialog stays; "4" with cut index 1 is accepted.
    runner.Queue([](QDialog& dialog) {
        TypeInControl(dialog, 4087, QStringLiteral("x"));
        ClickControl(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        TypeInControl(dialog, 4087, QStringLiteral("4"));
        FindControl<QComboBox>(&dialog, 4337)->setCurrentIndex(1);
        ClickControl(dialog, 1);
    });
    EXPECT_EQ(ui.EditFlags({&notch}, 0), 0);
    EXPECT_EQ(notch.GetFlagType(), 0);
    EXPECT_EQ(ui.EditFlags({&notch}, 0), 1);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"外部标记", "外部标记"}));
    EXPECT_DOUBLE_EQ(notch.GetData(0)->GetUserValue(), 4);
    EXPECT_EQ(notch.GetCutFlag(), 1);
    // An empty mark list returns 0 without opening a dialog, which is why Titles holds only two
    // entries.
    EXPECT_EQ(ui.EditFlags({}, 1), 0);  // no marks: cancelled at once
}

TEST_F(PieceDialogs, SymbolFacingShrinkAndSimulate) {
    UseUnit("厘米");
    KSymbolData symbol;
    symbol.SetShapeName("箭头");
    symbol.SetRotation(std::numbers::pi / 4);
    symbol.SetSize(20);
    // In centimetres, rotation pi/4 shows as 45 and size 20 as 2. Only the angle is changed, to
    // 90, which comes back as pi/2 while the size stays 20.
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(ControlText(dialog, 4073), QStringLiteral("45"));
        EXPECT_EQ(ControlText(dialog, 4074), QStringLiteral("2"));
        EXPECT_EQ(ControlText(dialog, 4070), QStringLiteral("箭头"));
        EXPECT_EQ(ControlText(dialog, 4075), QStringLiteral("厘米"));
        Save(dialog, "symbol_dialog.png");
        TypeInControl(dialog, 4073, QStringLiteral("90"));
        ClickControl(dialog, 1);
    });
    ASSERT_EQ(ui.EditSymbol(symbol), 1);
    EXPECT_NEAR(symbol.GetRotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(symbol.GetSize(), 20);

    KZhiKouLineData line;
    line.SetWidth(10);
    line.SetCutEnd(0);
    runner.Queue([](QDialog& dialog) {
        // Width 10 shows as 1 cm. The text "abc" is refused with kRefusal, and retyping "1"
        // returns the width as 10.
        EXPECT_EQ(ControlText(dialog, 4085), QStringLiteral("1"));
        EXPECT_EQ(ControlText(dialog, 4086), QStringLiteral("厘米"));
        EXPECT_EQ(FindControl<QComboBox>(&dialog, 4178)->currentIndex(), 1);
        Save(dialog, "facing_line_dialog.png");
        TypeInControl(dialog, 4085, QStringLiteral("abc"));
        ClickControl(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());  // refused
        TypeInControl(dialog, 4085, QStringLiteral("1"));
        ClickControl(dialog, 1);
    });
    ASSERT_EQ(ui.EditZhiKouLine(line), 1);
    EXPECT_DOUBLE_EQ(line.GetWidth(), 10);
    EXPECT_EQ(line.GetCutStart(), 1);
    EXPECT_EQ(line.GetCutEnd(), 0);
    EXPECT_EQ(prompt.Messages().back(), KDialogNumber::kRefusal);

    runner.Queue([](QDialog& dialog) {
        // The horizontal value 3 starts selected. Only the vertical edit changes, so h stays 3 and
        // v becomes 1.5.
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 4083)->selectedText(), QStringLiteral("3"));
        Save(dialog, "shrink_dialog.png");
        TypeInControl(dialog, 4084, QStringLiteral("1.5"));
        ClickControl(dialog, 1);
    });
    double h = 3;
    double v = 2;
    ASSERT_EQ(ui.EditShrink(h, v), 1);
    EXPECT_DOUBLE_EQ(h, 3);
    EXPECT_DOUBLE_EQ(v, 1.5);

    // First call: count 8 shows in an enabled edit, and OK keeps it.
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(ControlText(dialog, 4331), QStringLiteral("8"));
        EXPECT_TRUE(Enabled(dialog, 4331));
        Save(dialog, "simulate_dialog.png");
        ClickControl(dialog, 1);
    });
    // Second call: after clicking 4332, a typed 0 turns the count into -1, the same mapping
    // SimulateCountTexts checks.
    runner.Queue([](QDialog& dialog) {
        ClickControl(dialog, 4332);  // off: the edit opens
        TypeInControl(dialog, 4331, QStringLiteral("0"));
        ClickControl(dialog, 1);
    });
    int count = 8;
    ASSERT_EQ(ui.EditSimulate(count), 1);
    EXPECT_EQ(count, 8);
    count = -1;
    ASSERT_EQ(ui.EditSimulate(count), 1);
    EXPECT_EQ(count, -1);
}

TEST(PieceOptionPresenters, SimulateCountTexts) {
    KSimulatePresenter p;
    // A default presenter is automatic and shows "5". With m_nCount 8 it shows "8".
    EXPECT_TRUE(p.IsAutomatic());
    EXPECT_EQ(p.GetCountText(), "5");
    p.m_nCount = 8;
    EXPECT_EQ(p.GetCountText(), "8");
    struct Case {
        bool automatic;
        const char* text;
        int count;
    };
    // Automatic gives -1 whatever the text. A manual positive text becomes the count, and manual 0
    // or a negative value gives -1.
    for (const Case& c : {Case{true, "7", -1}, Case{false, "7", 7}, Case{false, "0", -1}, Case{false, "-3", -1}}) {
        ASSERT_TRUE(p.OnOK(c.automatic, c.text));
        EXPECT_EQ(p.m_nCount, c.count) << c.text;
    }
}
