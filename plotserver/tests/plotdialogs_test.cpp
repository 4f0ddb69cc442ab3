/*
 * Exercises the plotter setup dialog and the plot dialog through their presenters.
 * PoltSetupPresenter (S) and PlotDlgPresenter (D) hold the values a dialog shows and reads back,
 * and PlotUi::Installed() runs the dialog for them. The fixture builds a two-profile list with the
 * first profile current. Each test queues KScriptedDialogRunner handlers that edit controls by id
 * and press OK (id 1) or reject; the test then checks the presenter fields, the list and the saved
 * files. Nested runs, such as the setup dialog opened from the plot dialog, take the next queued
 * handler in order.
 */
#include "plotserver/tests/plottestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/file/kfile.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"
#include "plotserver/devices/plotdlgpresenter.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/devices/poltsetuppresenter.h"
#include "plotserver/server/iprintmanage.h"
#include "plotserver/settings/poltobjectarray.h"
#include "plotserver/widgets/plotdlg.h"
#include "plotserver/widgets/poltsetupdlg.h"
#include "plotserver/widgets/senddlg.h"

namespace {

using S = PoltSetupPresenter;
using D = PlotDlgPresenter;

// Both helpers look a control up by its dialog id; Click presses a push button.
QComboBox* Combo(QDialog& dialog, int id) { return FindControl<QComboBox>(&dialog, id); }
void Click(QDialog& dialog, int id) { FindControl<QPushButton>(&dialog, id)->click(); }

class PlotDialogsTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        VZ_REQUIRE_WIDGET_APPLICATION();
        // The two profiles differ in page size and port, so a plotter change shows in every field.
        // SetPageSize takes length then width: 500 by 1000 and 800 by 1200. The first keeps its
        // default port settings, which the tests read as port 1, data bits 8 and handshake 0.
        PoltObject first;
        first.DeviceName = "IOLINE60";
        first.TypeName = "绘图机一";
        first.SetPageSize(500, 1000);
        PoltObject second;
        second.DeviceName = "PT";
        second.TypeName = "绘图机二";
        second.SetPageSize(800, 1200);
        second.GetPortSetting()->Port = 3;
        m_list.Add(first);
        m_list.Add(second);
        m_list.SetCurrent(0);
    }

    S MakeSetup(PoltObjectArray* list) {
        // Setup values chosen to read back distinctly: scale 0.255 shows as 25.5%, margins as 30
        // and 40, and the fixed-font box is checked.
        S setup;
        setup.Scale = 0.255;
        setup.TopMargin = 30;
        setup.LeftMargin = 40;
        setup.FontSize = 16;
        setup.FontFixed = 1;
        setup.List = list;
        return setup;
    }

    PoltObjectArray m_list;
};

TEST_F(PlotDialogsTest, SetupShowsValuesAndForms) {
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(Combo(dialog, S::kIdScale)->currentText().toStdString(), "25.5%");
        EXPECT_EQ(Combo(dialog, S::kIdTopMargin)->currentText().toStdString(), "30");
        EXPECT_EQ(Combo(dialog, S::kIdLeftMargin)->currentText().toStdString(), "40");
        EXPECT_EQ(Combo(dialog, S::kIdPlotter)->currentText().toStdString(), "绘图机一");
        EXPECT_EQ(Combo(dialog, S::kIdPageWidth)->currentText().toStdString(), "1000");
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, S::kIdResolutionX)->text().toStdString(), "0.025");
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, S::kIdFixed)->isChecked());
        // Short form: the advanced controls hidden, the buttons under 3010.
        QWidget* ok = FindControl<QWidget>(&dialog, 1);
        EXPECT_FALSE(FindControl<QWidget>(&dialog, S::kIdPageLength)->isVisible());
        // In the short form OK sits 15 pixels under the left-margin combo; bottom() is inclusive,
        // hence the + 1. The full form moves OK under the font combo and makes the dialog 160
        // pixels taller.
        EXPECT_EQ(ok->y(), Combo(dialog, S::kIdLeftMargin)->geometry().bottom() + 1 + 15);
        const int shortHeight = dialog.height();
        Click(dialog, S::kIdAdvanced);
        EXPECT_TRUE(FindControl<QWidget>(&dialog, S::kIdPageLength)->isVisible());
        EXPECT_TRUE(FindControl<QWidget>(&dialog, 3014)->isVisible());
        EXPECT_EQ(ok->y(), Combo(dialog, S::kIdFont)->geometry().bottom() + 1 + 15);
        EXPECT_EQ(dialog.height(), shortHeight + 160);
        dialog.reject();
    });
    S setup = MakeSetup(&m_list);
    EXPECT_FALSE(PlotUi::Installed()->RunSetupDialog(setup));
    ASSERT_EQ(runner.Titles().size(), 1u);
    // The title carries the unit after several spaces; the runner records it exactly.
    EXPECT_EQ(runner.Titles()[0], "绘图机设置     单位：毫米");
}

TEST_F(PlotDialogsTest, EveryDialogFitsItsWindowWithoutOverlaps) {
    S setup = MakeSetup(&m_list);
    D plot;
    plot.List = &m_list;
    // Each entry names a dialog and builds it. The full form is built by clicking Advanced first,
    // so its extra controls are checked too. SendDlg gets an empty request because only its layout
    // matters.
    const KDialogMaker dialogs[] = {
        {"setup, short form", [&] { return std::make_unique<PoltSetupDlg>(setup); }},
        {"setup, full form",
         [&] {
             auto dialog = std::make_unique<PoltSetupDlg>(setup);
             FindControl<QPushButton>(dialog.get(), S::kIdAdvanced)->click();
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"plot", [&] { return std::make_unique<PlotDlg>(plot); }},
        {"send to a port", [] { return std::make_unique<SendDlg>(PlotUi::SendRequest{}); }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        // The send window's buttons come and go with the send: all of them.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) button->show();
        ExpectSoundLayout(*dialog, name);
    }
}

TEST_F(PlotDialogsTest, ScaleTextsReadBack) {
    // The percent sign and surrounding spaces are optional: "80" reads as 0.8, " 25% " as 0.25 and
    // "100%" as 1.0. The top margin edited in the same run is read back too, while the untouched
    // left margin stays 40.
    const std::pair<const char*, double> cases[] = {{"80", 0.8}, {" 25% ", 0.25}, {"100%", 1.0}};
    for (const auto& [text, scale] : cases) {
        KScriptedDialogRunner runner;
        runner.Queue([text = text](QDialog& dialog) {
            Combo(dialog, S::kIdScale)->setEditText(QString::fromUtf8(text));
            Combo(dialog, S::kIdTopMargin)->setEditText("50");
            Click(dialog, 1);
        });
        S setup = MakeSetup(&m_list);
        EXPECT_TRUE(PlotUi::Installed()->RunSetupDialog(setup));
        EXPECT_DOUBLE_EQ(setup.Scale, scale) << text;
        EXPECT_EQ(setup.TopMargin, 50);
        EXPECT_EQ(setup.LeftMargin, 40);
    }
    EXPECT_EQ(S::FormatScale(1.0), "100%");
}

TEST_F(PlotDialogsTest, PlotterChangeStoresEditsInOldProfileFirst) {
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        // Edits to profile 0 are stored before the plotter combo switches to profile 1. The port
        // combo index is the port number minus one: index 1 stores port 2, and the second
        // profile's port 3 shows as index 2.
        Combo(dialog, S::kIdPageLength)->setEditText("700");
        Combo(dialog, S::kIdPort)->setCurrentIndex(1);
        Combo(dialog, S::kIdPlotter)->setCurrentIndex(1);
        // The new profile is shown.
        EXPECT_EQ(Combo(dialog, S::kIdPageLength)->currentText().toStdString(), "800");
        EXPECT_EQ(Combo(dialog, S::kIdPort)->currentIndex(), 2);
        dialog.reject();
    });
    S setup = MakeSetup(&m_list);
    EXPECT_FALSE(PlotUi::Installed()->RunSetupDialog(setup));
    // Rejecting does not undo the plotter change or the edits stored with it.
    EXPECT_EQ(m_list.GetAt(0)->GetPageLength(), 700);
    EXPECT_EQ(m_list.GetAt(0)->GetPortSetting()->Port, 2);
    EXPECT_EQ(m_list.GetCurrent(), 1);
    // Saved by the change.
    PoltObjectArray saved;
    // A fresh list loaded from disk shows the change was saved at the switch, not at OK.
    ASSERT_TRUE(saved.LoadFile());
    EXPECT_EQ(saved.GetAt(0)->GetPageLength(), 700);
}

TEST_F(PlotDialogsTest, ZeroSizesAndEmptySelectionsKeepTheProfile) {
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        // A zero width makes the whole profile edit refused with one message, even the valid
        // length 600 and the cleared selections.
        Combo(dialog, S::kIdPageWidth)->setEditText("0");
        Combo(dialog, S::kIdPageLength)->setEditText("600");
        Combo(dialog, S::kIdPort)->setCurrentIndex(-1);
        Combo(dialog, S::kIdDataBits)->setCurrentIndex(-1);
        Combo(dialog, S::kIdHandshake)->setCurrentIndex(-1);
        Click(dialog, 1);
    });
    S setup = MakeSetup(&m_list);
    EXPECT_TRUE(PlotUi::Installed()->RunSetupDialog(setup));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "宽度,长度,分辨率不能为零!");
    const PoltObject& kept = *m_list.GetAt(0);
    EXPECT_EQ(kept.GetPageLength(), 500);
    EXPECT_EQ(kept.GetPageWidth(), 1000);
    EXPECT_EQ(kept.GetPortSetting()->Port, 1);
    EXPECT_EQ(kept.GetPortSetting()->DataBits, 8);
    EXPECT_EQ(kept.GetPortSetting()->Handshake, 0);
    // No profile file was written by this run, yet OK still returned true below.
    EXPECT_FALSE(std::filesystem::exists(PoltObjectArray::FilePath()));
    // OK still closed and read the values back.
    EXPECT_DOUBLE_EQ(setup.Scale, 0.255);
}

TEST_F(PlotDialogsTest, AResolutionThatIsNoNumberKeepsTheDialogOpenOnIt) {
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
    // A comma decimal and a letter are refused as numbers. Each refusal keeps the dialog open,
    // switches back to the full form if needed, and focuses and selects the offending text.
    // Surrounding spaces are accepted, so " 0.03 " stores 0.03.
    runner.Queue([](QDialog& dialog) {
        auto* x = FindControl<QLineEdit>(&dialog, S::kIdResolutionX);
        auto* y = FindControl<QLineEdit>(&dialog, S::kIdResolutionY);
        // Typed in the full form, refused in the short one: shown again.
        Click(dialog, S::kIdAdvanced);
        x->setText("0,02");
        Click(dialog, S::kIdAdvanced);
        ASSERT_FALSE(x->isVisible());
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(x->isVisible());
        EXPECT_TRUE(x->hasFocus());
        EXPECT_EQ(x->selectedText(), "0,02");
        x->setText("0.02");
        y->setText("y");
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(y->hasFocus());
        EXPECT_EQ(y->selectedText(), "y");
        y->setText(" 0.03 ");
        Click(dialog, 1);
    });
    S setup = MakeSetup(&m_list);
    setup.Scale = 0.5;
    EXPECT_TRUE(PlotUi::Installed()->RunSetupDialog(setup));
    // The number message twice, never the zero message of a text read as 0.
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{KDialogNumber::kRefusal, KDialogNumber::kRefusal}));
    EXPECT_DOUBLE_EQ(m_list.GetAt(0)->GetResolutionX(), 0.02);
    EXPECT_DOUBLE_EQ(m_list.GetAt(0)->GetResolutionY(), 0.03);
    // The scale combo was not edited, so the presenter's 0.5 is read back unchanged.
    EXPECT_DOUBLE_EQ(setup.Scale, 0.5);
}

TEST_F(PlotDialogsTest, EmptyListStillReturnsValues) {
    PoltObjectArray empty;
    KScriptedDialogRunner runner;
    // With no profiles the plotter combo is empty, yet OK still reads back the scale, margins,
    // font size and fixed-font box.
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(Combo(dialog, S::kIdPlotter)->count(), 0);
        Combo(dialog, S::kIdFont)->setEditText("24");
        FindControl<QCheckBox>(&dialog, S::kIdFixed)->setChecked(false);
        Click(dialog, 1);
    });
    S setup = MakeSetup(&empty);
    EXPECT_TRUE(PlotUi::Installed()->RunSetupDialog(setup));
    EXPECT_DOUBLE_EQ(setup.Scale, 0.255);
    EXPECT_EQ(setup.TopMargin, 30);
    EXPECT_EQ(setup.LeftMargin, 40);
    EXPECT_EQ(setup.FontSize, 24);
    EXPECT_EQ(setup.FontFixed, 0);
}

TEST_F(PlotDialogsTest, CtrlPShowsDeviceName) {
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        // Ctrl+P shows the current profile's device name in a captioned message.
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        dialog.reject();
    });
    S setup = MakeSetup(&m_list);
    PlotUi::Installed()->RunSetupDialog(setup);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "IOLINE60");
    EXPECT_EQ(prompt.Captions()[0], "设备名称");
}

TEST_F(PlotDialogsTest, EditPoltWritesBothFilesAndANewQueueReadsThem) {
    ASSERT_TRUE(m_list.SaveFile());
    IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
    KScriptedDialogRunner runner;
    // EditPOLT runs the setup dialog for the queue. The first run, accepted with OK, writes the
    // profile list and a fixed-size setting file that starts with the text PoltManager. The second
    // run, answered Rejected, changes nothing.
    runner.Queue([](QDialog& dialog) {
        Combo(dialog, S::kIdScale)->setEditText("50%");
        Combo(dialog, S::kIdTopMargin)->setEditText("70");
        Combo(dialog, S::kIdLeftMargin)->setEditText("10");
        Combo(dialog, S::kIdFont)->setEditText("12");
        Combo(dialog, S::kIdPlotter)->setCurrentIndex(1);
        Click(dialog, 1);
    });
    runner.QueueResult(QDialog::Rejected);
    EXPECT_EQ(queue->EditPOLT(), S_OK);
    const auto setting = IPrintManage::SettingPath();
    ASSERT_EQ(std::filesystem::file_size(setting), IPrintManage::kSettingBytes);
    EXPECT_EQ(ReadAll(setting).substr(0, 11), "PoltManager");
    // Cancel changes nothing.
    EXPECT_EQ(queue->EditPOLT(), S_OK);
    queue->Release();

    // A new queue reads the saved values back: the top margin becomes XOffset (70), the left
    // margin becomes YOffset (10), and plotter 1 is current.
    IIPrintManage* again = Create<IIPrintManage>(CLSID_IPrintManage);
    double scale = 0;
    int32_t x = 0, y = 0, size = 0, current = -1;
    again->get_Scale(&scale);
    again->get_XOffset(&x);
    again->get_YOffset(&y);
    again->get_FontSize(&size);
    again->GetCurrPOLT(&current);
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(current, 1);
    again->Release();
}

TEST_F(PlotDialogsTest, PlotDialogChoiceStaysAfterCancel) {
    KScriptedDialogRunner runner;
    // The plot dialog's plotter combo is a fixed list, and All pages is selected by default. The
    // chosen plotter becomes current even when the dialog is cancelled.
    runner.Queue([](QDialog& dialog) {
        EXPECT_FALSE(Combo(dialog, D::kIdPlotter)->isEditable());
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, D::kIdAllPages)->isChecked());
        Combo(dialog, D::kIdPlotter)->setCurrentIndex(1);
        dialog.reject();
    });
    D plot;
    plot.List = &m_list;
    EXPECT_FALSE(PlotUi::Installed()->RunPlotDialog(plot));
    EXPECT_EQ(runner.Titles()[0], "绘图");
    EXPECT_EQ(m_list.GetCurrent(), 1);
}

TEST_F(PlotDialogsTest, PlotDialogRanges) {
    struct Case {
        bool range;
        const char* text;
        const char* expected;
    };
    // The range text is kept only when the page-range button is chosen. An empty range stays
    // empty, "1,3-4" is kept as typed, and "2" typed while All pages stays selected gives an empty
    // RangeText.
    const Case cases[] = {{true, "", ""}, {true, "1,3-4", "1,3-4"}, {false, "2", ""}};
    for (const Case& c : cases) {
        KScriptedDialogRunner runner;
        runner.Queue([&c](QDialog& dialog) {
            if (c.range) FindControl<QRadioButton>(&dialog, D::kIdPageRange)->click();
            FindControl<QLineEdit>(&dialog, D::kIdRange)->setText(c.text);
            Click(dialog, 1);
        });
        D plot;
        plot.List = &m_list;
        EXPECT_TRUE(PlotUi::Installed()->RunPlotDialog(plot));
        EXPECT_EQ(plot.RangeText, c.expected) << c.text;
    }
}

TEST_F(PlotDialogsTest, PlotDialogSetupHandsValuesAndCancelChangesNothing) {
    KScriptedDialogRunner runner;
    // Cancel under "设置...", then OK with new values.
    runner.Queue([](QDialog& dialog) {
        Click(dialog, D::kIdSetup);
        Click(dialog, D::kIdSetup);
        Click(dialog, 1);
    });
    runner.Queue([](QDialog& dialog) {
        // The plot presenter's XOffset and YOffset appear as the top and left margins, 25 and 35.
        EXPECT_EQ(Combo(dialog, S::kIdTopMargin)->currentText().toStdString(), "25");
        EXPECT_EQ(Combo(dialog, S::kIdLeftMargin)->currentText().toStdString(), "35");
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, S::kIdFixed)->isChecked());
        // This scale is dropped by the reject.
        Combo(dialog, S::kIdScale)->setEditText("10");
        dialog.reject();
    });
    runner.Queue([](QDialog& dialog) {
        Combo(dialog, S::kIdScale)->setEditText("50");
        Combo(dialog, S::kIdTopMargin)->setEditText("60");
        Combo(dialog, S::kIdPlotter)->setCurrentIndex(1);
        Click(dialog, 1);
    });
    D plot;
    plot.List = &m_list;
    plot.Scale = 1;
    plot.XOffset = 25;
    plot.YOffset = 35;
    plot.FontSize = 16;
    EXPECT_TRUE(PlotUi::Installed()->RunPlotDialog(plot));
    EXPECT_EQ(runner.Pending(), 0);
    // Only the accepted setup counts. Scale "50" reads as 0.5 and top margin 60 becomes XOffset,
    // while YOffset keeps 35 and plotter 1 becomes current.
    EXPECT_DOUBLE_EQ(plot.Scale, 0.5);
    EXPECT_EQ(plot.XOffset, 60);
    EXPECT_EQ(plot.YOffset, 35);
    EXPECT_EQ(m_list.GetCurrent(), 1);
}

}  // namespace
