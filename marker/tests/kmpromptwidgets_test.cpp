/*
 * Tests the marker's Qt prompt dialogs and output pages by scripting them. Each dialog test queues
 * a callback on the fixture's runner, which runs against the next dialog opened through m_ui. The
 * test then calls the KMakerQtUi entry point and checks its return value and the presenter's
 * fields. Messages raised by the dialogs are collected by a KRecordingPrompt, and several tests
 * write screenshots to the test output directory.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/klenunittable.h"
#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/dialogs/kcopymodepresenter.h"
#include "marker/dialogs/khempresenter.h"
#include "marker/dialogs/kmtextpresenter.h"
#include "marker/dialogs/krotatetippresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmidleplayer.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/widgets/kbeddatapage3.h"
#include "marker/widgets/kmakerqtui.h"
#include "marker/widgets/kmtextdlg.h"
#include "marker/widgets/ksyssettingpage5.h"
#include "platform/testing/kcontrolinput.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Grabs the widget's rendered pixels and writes them under the test output directory; a failed
// save fails the expectation but not the test run.
void SavePng(QWidget& widget, const std::string& name) {
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((TestOutputDir() / name).string())));
}

class KMPromptWidgetsTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When the base fixture has skipped the test, no maker is built.
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-prompt-widgets");
    }
    KMaker& Maker() { return *m_maker->maker; }

    // Dialog callbacks queued here run in order, one per dialog that m_ui opens; Titles() then
    // lists those dialogs' titles.
    KScriptedDialogRunner m_runner;
    KMakerQtUi m_ui;
    std::unique_ptr<KMTestMaker> m_maker;
};

}  // namespace

TEST_F(KMPromptWidgetsTest, TextDialogTypesAndCancels) {
    KMTextPresenter text;
    text.m_strText = "旧";
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(ControlText(d, KMTextPresenter::kIdEdit), QString::fromUtf8("旧"));
        TypeInControl(d, KMTextPresenter::kIdEdit, "前片A");
        SavePng(d, "marker_text_dialog.png");
        // Control id 1 accepts: RunTextDlg returns true and the typed text replaces m_strText.
        ClickControl(d, 1);
    });
    EXPECT_TRUE(m_ui.RunTextDlg(text));
    EXPECT_EQ(text.m_strText, "前片A");
    m_runner.Queue([](QDialog& d) {
        TypeInControl(d, KMTextPresenter::kIdEdit, "不要");
        // Id 2 cancels: RunTextDlg returns false and the typed text is dropped, so m_strText keeps
        // the value accepted in the first run.
        ClickControl(d, 2);
    });
    EXPECT_FALSE(m_ui.RunTextDlg(text));
    EXPECT_EQ(text.m_strText, "前片A");
    EXPECT_EQ(m_runner.Titles()[0], "文字");
}

TEST_F(KMPromptWidgetsTest, CopyModeDialogRadios) {
    struct Case {
        int lr, ud, shown, click, wantLR, wantUD;
    };
    // Each case gives the starting fields, the radio expected checked, the radio clicked and the
    // fields wanted. For example, lr 0 and ud 0 show 10036; clicking 10038 yields LR 1 and UD 0.
    // So 10036 clears both fields, 10037 sets only UD and 10038 sets only LR.
    const Case cases[] = {{0, 0, 10036, 10038, 1, 0}, {1, 0, 10038, 10037, 0, 1},
                          {0, 1, 10037, 10036, 0, 0}};
    for (const Case& c : cases) {
        KCopyModePresenter copy;
        copy.m_nLR = c.lr;
        copy.m_nUD = c.ud;
        // Capturing c by reference holds because the callback runs inside RunCopyModeDlg in the
        // same iteration.
        m_runner.Queue([&](QDialog& d) {
            EXPECT_TRUE(FindControl<QRadioButton>(&d, c.shown)->isChecked());
            if (c.lr == 0 && c.ud == 0) SavePng(d, "marker_copy_mode_dialog.png");
            ClickControl(d, c.click);
            ClickControl(d, 1);
        });
        EXPECT_TRUE(m_ui.RunCopyModeDlg(copy));
        EXPECT_EQ(copy.m_nLR, c.wantLR);
        EXPECT_EQ(copy.m_nUD, c.wantUD);
    }
}

TEST_F(KMPromptWidgetsTest, RotationPromptYesNoEscape) {
    struct Case {
        int how;  // 0 yes, 1 no, 2 Escape
        bool ok;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        KRotateTipPresenter tip;
        // The answer starts opposite to the wanted one, so the check below shows the dialog wrote
        // it: Yes stores 1, while No and Escape store 0.
        tip.m_nAnswer = c.ok ? 0 : 1;
        m_runner.Queue([&](QDialog& d) {
            QCheckBox* hidden = FindControl<QCheckBox>(&d, KRotateTipPresenter::kIdCheck);
            ASSERT_NE(hidden, nullptr);
            EXPECT_FALSE(hidden->isVisible());
            // The check box is hidden but can still be ticked in code, and its state is stored on
            // every path, Escape included.
            hidden->setChecked(true);
            if (c.how == 0) {
                SavePng(d, "marker_rotate_tip_dialog.png");
                ClickControl(d, KRotateTipPresenter::kIdYes);
            } else if (c.how == 1) {
                ClickControl(d, KRotateTipPresenter::kIdNo);
            } else {
                QTest::keyClick(&d, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(m_ui.RunRotateTip(tip), c.ok) << c.how;
        EXPECT_EQ(tip.m_nAnswer, c.ok ? 1 : 0);
        EXPECT_EQ(tip.m_nCheck, 1);
    }
}

TEST_F(KMPromptWidgetsTest, HemDialogRefusesOutOfRangeAndDisablesThePosition) {
    KRecordingPrompt prompt;
    KLenUnitTable units;
    // Unit 1 of the table labels both fields in 厘米. A presenter built without a unit, like
    // withPosition below, shows 毫米.
    KHemPresenter hem(units.GetAt(1));
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(ControlText(d, KHemPresenter::kIdAllowanceUnit), QString::fromUtf8("厘米"));
        EXPECT_EQ(ControlText(d, KHemPresenter::kIdPositionUnit), QString::fromUtf8("厘米"));
        for (int id : {KHemPresenter::kIdPosition, KHemPresenter::kIdPositionUnit,
                       KHemPresenter::kIdPositionLabel}) {
            EXPECT_FALSE(FindControl<QWidget>(&d, id)->isEnabled()) << id;
        }
        TypeInControl(d, KHemPresenter::kIdAllowance, "100.5");
        ClickControl(d, 1);
        // 100.5 is refused: the dialog stays open and one message is recorded, while the accepted
        // 100 adds none.
        EXPECT_TRUE(d.isVisible());
        TypeInControl(d, KHemPresenter::kIdAllowance, "100");
        SavePng(d, "marker_hem_dialog.png");
        ClickControl(d, 1);
    });
    EXPECT_TRUE(m_ui.RunHemDlg(hem));
    // Entering the same 100 stores 100, unlike the aux line dialog, which scales its input.
    EXPECT_DOUBLE_EQ(hem.m_dAllowance, 100);
    EXPECT_EQ(prompt.Messages().size(), 1u);
    KHemPresenter withPosition;
    // With m_nFlag set, the position edit is enabled and its typed value is stored.
    withPosition.m_nFlag = 1;
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(ControlText(d, KHemPresenter::kIdAllowanceUnit), QString::fromUtf8("毫米"));
        EXPECT_TRUE(FindControl<QWidget>(&d, KHemPresenter::kIdPosition)->isEnabled());
        TypeInControl(d, KHemPresenter::kIdPosition, "7.5");
        ClickControl(d, 1);
    });
    EXPECT_TRUE(m_ui.RunHemDlg(withPosition));
    EXPECT_DOUBLE_EQ(withPosition.m_dPosition, 7.5);
}

TEST_F(KMPromptWidgetsTest, AuxLineDialogShowsTheDisplayUnit) {
    KLenUnitTable units;
    KAuxLinePresenter line(units.GetAt(1));
    line.m_dPosition = 123.45678;
    m_runner.Queue([](QDialog& d) {
        // The stored 123.45678 is shown in unit 1 as 12.346, a tenth of the value rounded to three
        // decimals. The same factor turns the typed 50 into 500.
        EXPECT_EQ(ControlText(d, KAuxLinePresenter::kIdPosition), "12.346");
        EXPECT_EQ(ControlText(d, KAuxLinePresenter::kIdUnit), QString::fromUtf8("厘米"));
        SavePng(d, "marker_aux_line_dialog.png");
        TypeInControl(d, KAuxLinePresenter::kIdPosition, "50");
        ClickControl(d, 1);
    });
    EXPECT_TRUE(m_ui.RunAuxLineDlg(line));
    EXPECT_DOUBLE_EQ(line.m_dPosition, 500);
    // Cancelling leaves the value stored by the previous accepted run.
    m_runner.Queue([](QDialog& d) { ClickControl(d, 2); });
    EXPECT_FALSE(m_ui.RunAuxLineDlg(line));
    EXPECT_DOUBLE_EQ(line.m_dPosition, 500);
}

TEST_F(KMPromptWidgetsTest, HemAndAuxLineDialogsCheckTheNumberFirst) {
    KRecordingPrompt prompt;
    // Refused: the number message, the dialog open with the text selected.
    auto refused = [&prompt](QDialog& d, int id, const char* typed) {
        // Counting from the current size lets one helper check that each refusal adds exactly one
        // message, whatever came before.
        const size_t before = prompt.Messages().size();
        TypeInControl(d, id, typed);
        ClickControl(d, 1);
        EXPECT_TRUE(d.isVisible()) << typed;
        auto* edit = FindControl<QLineEdit>(&d, id);
        EXPECT_TRUE(edit->hasFocus()) << typed;
        EXPECT_EQ(edit->selectedText(), QString::fromUtf8(typed));
        ASSERT_EQ(prompt.Messages().size(), before + 1) << typed;
        EXPECT_EQ(prompt.Messages().back(), KDialogNumber::kRefusal) << typed;
    };
    KHemPresenter hem;
    hem.m_nFlag = 1;
    hem.m_dPosition = 30;
    m_runner.Queue([&](QDialog& d) {
        refused(d, KHemPresenter::kIdAllowance, "十");
        TypeInControl(d, KHemPresenter::kIdAllowance, "10");
        // The allowance is fixed to 10 first, so the refusal that follows comes from the position
        // field alone.
        refused(d, KHemPresenter::kIdPosition, "-");
    });
    // The callback never accepts, so nothing is stored. The allowance keeps its default of 1 even
    // though 10 was typed, and the position stays 30.
    EXPECT_FALSE(m_ui.RunHemDlg(hem));
    EXPECT_DOUBLE_EQ(hem.m_dAllowance, 1);
    EXPECT_DOUBLE_EQ(hem.m_dPosition, 30);

    KAuxLinePresenter line;
    line.m_dPosition = 250;
    m_runner.Queue([&](QDialog& d) {
        refused(d, KAuxLinePresenter::kIdPosition, "abc");
        TypeInControl(d, KAuxLinePresenter::kIdPosition, "260");
        ClickControl(d, 1);
    });
    EXPECT_TRUE(m_ui.RunAuxLineDlg(line));
    EXPECT_DOUBLE_EQ(line.m_dPosition, 260);
    // Two refusals in the hem dialog plus one in the aux line dialog.
    EXPECT_EQ(prompt.Messages().size(), 3u);
}

TEST_F(KMPromptWidgetsTest, OutputPagesLoadAndStore) {
    KBedDataPage3 bedPage;
    bedPage.SetBed(&m_maker->Bed());
    KSysSettingPage5 sysPage(Maker());
    // Both pages are checked through their shared base and start with the same four boxes ticked.
    for (KPutOutPage* page : {static_cast<KPutOutPage*>(&bedPage), static_cast<KPutOutPage*>(&sysPage)}) {
        page->OnInitDialog();
        QStringList checked;
        for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
            if (box->isChecked()) checked << box->text();
        }
        // Sorting both lists makes the comparison independent of the order findChildren returns.
        checked.sort();
        QStringList expected{QString::fromUtf8("毛缝"), QString::fromUtf8("省褶标记"),
                             QString::fromUtf8("丝绺线"), QString::fromUtf8("外接框")};
        expected.sort();
        EXPECT_EQ(checked, expected);
        EXPECT_EQ(page->windowTitle(), QString::fromUtf8("输出控制"));
    }
    SavePng(bedPage, "marker_output_page_bed.png");
    SavePng(sysPage, "marker_output_page_system.png");
    EXPECT_EQ(GetControlId(&bedPage), 10019);
    EXPECT_EQ(GetControlId(&sysPage), 2000);

    KPutOutControl& bed = m_maker->Bed().GetPutOutControl();
    // kBackBed is zeroed first so that its value after OnOK can be compared with the system
    // page's.
    bed.SetAt(KPutOutControl::kBackBed, 0);
    for (QCheckBox* box : bedPage.findChildren<QCheckBox*>()) box->setChecked(false);
    FindControl<QCheckBox>(&bedPage, 2026)->setChecked(true);
    bedPage.OnOK();
    // With every box cleared except 2026, OnOK writes the first 21 entries; only entry 20 is 1.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(bed.GetAt(i), i == 20 ? 1 : 0) << i;
    EXPECT_EQ(bed.GetAt(KPutOutControl::kBackBed), 0);
    // Box 2008 maps to entry 0 of the system's output control.
    FindControl<QCheckBox>(&sysPage, 2008)->setChecked(true);
    sysPage.OnOK();
    EXPECT_EQ(Maker().GetSystemVar()->GetPutOutControl().GetAt(0), 1);
    EXPECT_EQ(Maker().GetSystemVar()->GetPutOutControl().GetAt(KPutOutControl::kBackBed), 1);
}

TEST_F(KMPromptWidgetsTest, EntryPointsAnswerNothingDuringARun) {
    KMBed* bed = &m_maker->Bed();
    {
        // While the idle player lives, IsPlaying is true. Every entry point below returns false
        // and opens no dialog, which the empty Titles list confirms.
        KMIdlePlayer run(Maker());
        ASSERT_TRUE(KMAPlayer::IsPlaying());
        EXPECT_FALSE(m_ui.RunSystemSheet());
        EXPECT_FALSE(m_ui.RunBedSheet(bed, 0));
        EXPECT_FALSE(m_ui.RunPieceSetting());
        EXPECT_FALSE(m_ui.RunStripeDialog());
        EXPECT_FALSE(m_ui.RunImportDialog());
        EXPECT_FALSE(m_ui.RunUpdateDialog());
        EXPECT_FALSE(m_ui.RunBackBedDialog());
    }
    // Destroying the player ends the run.
    EXPECT_FALSE(KMAPlayer::IsPlaying());
    EXPECT_TRUE(m_runner.Titles().empty());
}

TEST_F(KMPromptWidgetsTest, CursorPicturesForTheToolIds) {
    QWidget window;
    KMakerQtUi ui(&window);
    // Id 10011 has a bitmap cursor, and id 6001 falls back to the arrow.
    ui.SetCursorId(10011);
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    ui.SetCursorId(6001);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    // Neighbouring tool ids 10016 and 10017 get distinct pictures.
    EXPECT_FALSE(KMakerQtUi::CursorFor(10016).pixmap().toImage() ==
                 KMakerQtUi::CursorFor(10017).pixmap().toImage());
}

TEST_F(KMPromptWidgetsTest, MarkerDialogsTileTheBackgroundPicture) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(10, 200, 30));
    KFileBitmap bitmap;
    bitmap = tile;
    // An 8 by 8 solid green tile is registered as the global background picture, so any tiled
    // pixel shows that colour.
    KGlobalData::SetSysBitmapFile(&bitmap);
    KMTextPresenter text;
    KMTextDlg dialog(text);
    dialog.resize(330, 90);
    const QImage shown = dialog.grab().toImage();
    // Clearing the global before the second grab shows that the dialog reads the picture at each
    // paint, not once when built.
    KGlobalData::SetSysBitmapFile(nullptr);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(10, 200, 30));
    const QImage plain = dialog.grab().toImage();
    EXPECT_NE(plain.pixelColor(2, 2), QColor(10, 200, 30));
}
