/*
 * Drives the formula, choice, text and piece dialogs through the draft UI service. The scripted
 * runner answers each modal dialog with the next queued handler. A handler types, clicks controls
 * by id and then accepts or rejects. The service call returns 1 or 0, and the test checks the
 * values written back, the recorded titles and the prompt messages. TearDown clears the soft
 * keyboard, its opened state and the system bitmap, all set through static calls, so none of them
 * leaks into later tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdata.h"
#include "core/widgets/keyboard/kkboarddlg.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/widgets/kbasedialog.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "drafttools/widgets/kpatmeasuredlg.h"
#include "drafttools/widgets/kpatselectdlg.h"
#include "drafttools/widgets/kpatsplitdlg.h"
#include "drafttools/widgets/ktextdlg.h"
#include "platform/testing/kcontrolinput.h"
#include "platform/testing/kedittextfit.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

namespace {

class DraftDialogs : public KWidgetTest, public DraftFixture {
protected:
    void TearDown() override {
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
        KGlobalData::SetSysBitmapFile(nullptr);
    }

    // Handlers queued here answer the dialogs the service opens, in order; Titles records each
    // dialog's title as it opens.
    KScriptedDialogRunner runner;
    KDraftUiService ui;
};

// Saves a picture of the dialog as it stands into the test output directory under the given name.
void Save(QDialog& dialog, const char* name) {
    dialog.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
}

}  // namespace

TEST_F(DraftDialogs, OneValueDialogEditsByTypingAndByTheRow) {
    KData value("长度", kDataLength);
    value.SetData("10+5");
    runner.Queue([](QDialog& dialog) {
        // The formula edit opens with 10+5 selected, and its result, 15, is shown beside it.
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 6104)->selectedText(), QStringLiteral("10+5"));
        EXPECT_EQ(ControlText(dialog, 6105), QStringLiteral("15"));
        EXPECT_EQ(ControlText(dialog, 6110), QStringLiteral("长度"));
        // The wanted result 3 turns the row into 10 - 7.
        TypeInControl(dialog, 6105, QStringLiteral("3"));
        QTest::keyClick(FindControl<QLineEdit>(&dialog, 6105), Qt::Key_Tab);
        EXPECT_EQ(ControlText(dialog, 1825), QStringLiteral("-"));
        EXPECT_EQ(ControlText(dialog, 1826), QStringLiteral("7"));
        EXPECT_EQ(ControlText(dialog, 6104), QStringLiteral("10-7"));
        ClickControl(dialog, 1825);  // "-" back to "+"
        // Flipping the sign back gives 10 + 7 = 17.
        EXPECT_EQ(ControlText(dialog, 6105), QStringLiteral("17"));
        Save(dialog, "formula_dialog.png");
        // A formula that does not compute keeps the dialog open.
        TypeInControl(dialog, 6104, QStringLiteral("2*"));
        // An incomplete formula shows 0 as its result.
        EXPECT_EQ(ControlText(dialog, 6105), QStringLiteral("0"));
        ClickControl(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        // A*2 computes, so OK closes the dialog; the stored value reads 20 below, so part A stands
        // at 10 here.
        TypeInControl(dialog, 6104, QStringLiteral("A*2"));
        ClickControl(dialog, 1);
    });
    // Returns 1 once OK has closed the dialog. The single error prompt came from the refused OK on
    // 2*.
    ASSERT_EQ(ui.EditData(&value, nullptr), 1);
    // The title carries the unit of a length value.
    EXPECT_EQ(runner.Titles()[0], "公式输入框  毫米");
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"公式语法错误!"});
    EXPECT_EQ(value.GetData(), "A*2");
    EXPECT_DOUBLE_EQ(value.GetUnsignedValue(), 20);
}

TEST_F(DraftDialogs, PartMenuAndDefaultListBuildTheRow) {
    KData value("长度", kDataLength);
    runner.Queue([](QDialog& dialog) {
        ClickControl(dialog, 1824);  // the first "无"
        // The part menu's actions are found by object name.
        QAction* a = dialog.findChild<QAction*>(QStringLiteral("1125"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QStringLiteral("A"));
        // Choosing A fills the row, and the formula becomes A/1+0.
        a->trigger();
        EXPECT_EQ(ControlText(dialog, 1824), QStringLiteral("A"));
        EXPECT_EQ(ControlText(dialog, 6104), QStringLiteral("A/1+0"));
        auto* list = FindControl<QComboBox>(&dialog, 6119);
        ASSERT_EQ(list->count(), 2);
        list->setCurrentIndex(1);
        // The list is changed and then activated by hand, as a user pick would be. The second
        // default builds B/2+1 and sets the row's number to 2.
        emit list->activated(1);
        EXPECT_EQ(ControlText(dialog, 6104), QStringLiteral("B/2+1"));
        EXPECT_EQ(ControlText(dialog, 1826), QStringLiteral("2"));
        // Rejected, so EditData returns 0 and the value keeps the 7 set before the call.
        dialog.reject();
    });
    value.SetData("7");
    EXPECT_EQ(ui.EditData(nullptr, &value), 0);
    EXPECT_EQ(value.GetData(), "7");
}

TEST_F(DraftDialogs, TheDefaultListTakesATypedFormula) {
    KData value("长度", kDataLength);
    value.SetData("10+5");
    runner.Queue([](QDialog& dialog) {
        auto* list = FindControl<QComboBox>(&dialog, 6119);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClicks(list, QStringLiteral("A*2+1"));
        EXPECT_EQ(ControlText(dialog, 6104), QStringLiteral("10+5"));  // not before it is given
        QTest::keyClick(list, Qt::Key_Return);  // the formula taken, then OK
        EXPECT_EQ(ControlText(dialog, 6104), QStringLiteral("A*2+1"));
        // The part of the taken formula, A, shows in the row.
        EXPECT_EQ(ControlText(dialog, 1824), QStringLiteral("A"));
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_EQ(ui.EditData(&value, nullptr), 1);
    EXPECT_EQ(value.GetData(), "A*2+1");
    // A*2+1 with A at 10 gives 21, and no prompt was needed.
    EXPECT_DOUBLE_EQ(value.GetUnsignedValue(), 21);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(DraftDialogs, ValueWindowsShowTheirNumbersWhole) {
    // Every edit of both windows, the numbers of the item rows among them,
    // holds the widest value whole in the dialog's font.
    KData first("长度", kDataLength);
    first.SetData("-1234.56");
    KData second("角度", kDataAngle);
    second.SetData("A+13.953");
    // Builds a handler that expects an edit for each listed id and requires every edit to show the
    // widest value whole. It then saves a picture and cancels.
    const auto check = [](const char* picture, std::vector<int> numbers) {
        return [picture, numbers](QDialog& dialog) {
            for (const int id : numbers) {
                EXPECT_NE(FindControl<QLineEdit>(&dialog, id), nullptr) << picture << " " << id;
            }
            const QString widest = QString::fromUtf8(KDialogFont::kWidestValue);
            EXPECT_EQ(EditsHidingText(dialog, widest), std::vector<std::string>{}) << picture;
            Save(dialog, picture);
            dialog.reject();
        };
    };
    runner.Queue(check("formula_dialog_numbers.png", {1826, 1832, 6104, 6105}));
    runner.Queue(check("formula2_dialog_numbers.png", {1632, 1726, 6102, 6103, 6106, 6107}));
    // One handler per call: the one-value dialog for the first value alone, then the two-value
    // dialog for both. Both are cancelled, so each call returns 0.
    EXPECT_EQ(ui.EditData(&first, nullptr), 0);
    EXPECT_EQ(ui.EditData(&first, &second), 0);
}

TEST_F(DraftDialogs, PieceDialogsStandOnTheDialogBase) {
    // The keyboard item with its remembered state and the background picture.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(20, 180, 60));
    KFileBitmap background;
    ASSERT_EQ(background.LoadFromImage(tile), 1);
    // The green 8 by 8 tile becomes the system bitmap. Each dialog is expected to show it at the
    // pixel two in from its bottom-right corner.
    KGlobalData::SetSysBitmapFile(&background);
    // A remembered state of 1 makes each piece dialog open the keyboard as it is shown.
    KKBoardDlg::SetOpenedState(1);
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"KPATMeasureDlg", [] { return std::make_unique<KPATMeasureDlg>(); }},
        {"KPATSelectDlg", [] { return std::make_unique<KPATSelectDlg>(); }},
        {"KPATSplitDlg", [] { return std::make_unique<KPATSplitDlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        EXPECT_NE(FindControl<QPushButton>(dialog.get(), KBaseDialog::kIdKeyboard), nullptr) << name;
        dialog->show();
        EXPECT_TRUE(KKBoardDlg::IsOpened()) << name;
        const QImage shown = dialog->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(20, 180, 60)) << name;
        // Hiding closes the keyboard but keeps the remembered state at 1 for the next dialog.
        dialog->hide();
        EXPECT_FALSE(KKBoardDlg::IsOpened()) << name;
        EXPECT_EQ(KKBoardDlg::GetOpenedState(), 1) << name;
    }
}

TEST_F(DraftDialogs, TwoValueDialogWritesBothRows) {
    KData first("长度", kDataLength);
    KData second("角度", kDataAngle);
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(ControlText(dialog, 6111), QStringLiteral("长度"));
        ClickControl(dialog, 6109);  // the default list over row 2
        auto* list = FindControl<QComboBox>(&dialog, 6122);
        ASSERT_TRUE(list->isVisible());
        // Activating the first default fills row 2 with A/4 and shows its part, A.
        emit list->activated(0);
        EXPECT_EQ(ControlText(dialog, 1724), QStringLiteral("A"));
        EXPECT_EQ(ControlText(dialog, 6103), QStringLiteral("A/4"));
        Save(dialog, "formula2_dialog.png");
        // Row 1 takes a typed 12, and OK writes both rows back into their values.
        TypeInControl(dialog, 6102, QStringLiteral("12"));
        ClickControl(dialog, 1);
    });
    ASSERT_EQ(ui.EditData(&first, &second), 1);
    // The two-value title carries both units.
    EXPECT_EQ(runner.Titles()[0], "公式输入框    \t毫米|度");
    EXPECT_EQ(first.GetData(), "12");
    EXPECT_EQ(second.GetData(), "A/4");
}

TEST_F(DraftDialogs, ChoicesAnswerThroughTheService) {
    // Handlers answer, in order: link type, ChooseDingchangType, point mark type, two zoom scales
    // and two piece copies.
    runner.Queue([](QDialog& dialog) {
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 4340)->isChecked());
        Save(dialog, "link_type_dialog.png");
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        ClickControl(dialog, 4339);
        // Another choice is clicked, then the dialog is cancelled, so the type stays 2 and the
        // call returns 0.
        ClickControl(dialog, 2);
    });
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(FindControl<QComboBox>(&dialog, 4335)->currentText(), QStringLiteral("自动跟随"));
        Save(dialog, "point_mark_type_dialog.png");
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        Save(dialog, "zoom_scale_dialog.png");
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        // Picking the 20 % entry by its text gives a scale of 0.2.
        FindControl<QComboBox>(&dialog, 4329)->setCurrentText(QStringLiteral(" 20 %  显示"));
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        // Accepted with no box touched, so both flags are cleared even though both went in true.
        Save(dialog, "piece_copy_dialog.png");
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        // One box clicked sets h alone.
        ClickControl(dialog, 4327);
        ClickControl(dialog, 1);
    });

    int type = 2;
    EXPECT_EQ(ui.ChooseLinkType(type), 1);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(ui.ChooseDingchangType(type), 0);  // cancelled
    EXPECT_EQ(type, 2);
    int mark = 3;
    EXPECT_EQ(ui.ChoosePointMarkType(mark), 1);
    EXPECT_EQ(mark, 3);
    double scale = 0.5;
    // Accepting the scale dialog unchanged writes 1.0 over the 0.5 passed in.
    EXPECT_EQ(ui.ChooseZoomScale(scale), 1);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_EQ(ui.ChooseZoomScale(scale), 1);
    EXPECT_DOUBLE_EQ(scale, 0.2);
    bool h = true;
    bool v = true;
    EXPECT_EQ(ui.ChoosePATCopy(h, v), 1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(v);
    EXPECT_EQ(ui.ChoosePATCopy(h, v), 1);
    EXPECT_TRUE(h);
    EXPECT_FALSE(v);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"联动方式", "定长类型", "点放码类型", "放缩比例",
                                                          "放缩比例", "裁片复制", "裁片复制"}));
}

TEST_F(DraftDialogs, TextDialogRefusesAnEmptyText) {
    runner.Queue([](QDialog& dialog) {
        // The current text opens selected, ready to be typed over.
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 4059)->selectedText(), QStringLiteral("袖口"));
        FindControl<QLineEdit>(&dialog, 4059)->clear();
        // Empty text is refused with a prompt, and the dialog stays open.
        ClickControl(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        TypeInControl(dialog, 4059, QStringLiteral("Front 2"));
        ClickControl(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        TypeInControl(dialog, 4059, QStringLiteral("Back"));
        // The second run is cancelled, so the typed Back is not written and the call returns 0.
        ClickControl(dialog, 2);
    });
    std::string text = "袖口";
    EXPECT_EQ(ui.EditText(text), 1);
    EXPECT_EQ(text, "Front 2");
    EXPECT_EQ(ui.EditText(text), 0);
    EXPECT_EQ(text, "Front 2");
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"请输入文字!"});
    EXPECT_EQ(runner.Titles()[0], "文字");
}

TEST_F(DraftDialogs, KeyboardStateCarriesAcrossDialogs) {
    runner.Queue([](QDialog& dialog) {
        auto* button = FindControl<QPushButton>(&dialog, KBaseDialog::kIdKeyboard);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("软键盘"));
        EXPECT_FALSE(KKBoardDlg::IsOpened());
        // The first dialog opens without the keyboard; its button opens it and stays checked.
        ClickControl(dialog, KBaseDialog::kIdKeyboard);
        EXPECT_TRUE(KKBoardDlg::IsOpened());
        EXPECT_TRUE(button->isChecked());
        ClickControl(dialog, 2);
    });
    runner.Queue([](QDialog& dialog) {
        EXPECT_TRUE(KKBoardDlg::IsOpened());  // opened again for this one
        ClickControl(dialog, KBaseDialog::kIdKeyboard);
        EXPECT_FALSE(KKBoardDlg::IsOpened());
        // Toggling off, on and off again leaves the remembered state at 0, so the third dialog
        // opens without the keyboard.
        ClickControl(dialog, KBaseDialog::kIdKeyboard);
        EXPECT_TRUE(KKBoardDlg::IsOpened());
        ClickControl(dialog, KBaseDialog::kIdKeyboard);
        ClickControl(dialog, 2);
    });
    runner.Queue([](QDialog& dialog) {
        EXPECT_FALSE(KKBoardDlg::IsOpened());
        ClickControl(dialog, 2);
    });
    std::string text = "x";
    for (int i = 0; i < 3; ++i) {
        ui.EditText(text);
        if (i == 0) {
            EXPECT_FALSE(KKBoardDlg::IsOpened());  // closed with its dialog
            EXPECT_EQ(KKBoardDlg::GetOpenedState(), 1);
        }
    }
    EXPECT_EQ(KKBoardDlg::GetOpenedState(), 0);

    // A base dialog built with false has no keyboard button.
    KBaseDialog plain(nullptr, false);
    EXPECT_EQ(FindControl<QPushButton>(&plain, KBaseDialog::kIdKeyboard), nullptr);
}
