/*
 * Tests the output layout dialog through its presenters and, where a widget application exists,
 * through Qt widgets found by their control ids as object names. KOutputDialogPresenter drives a
 * KOutputLayout and a KOutputWndCore: Open builds, arranges and scales the layout, then commands
 * and function keys toggle size overlay, turn the selection, change the sheet size or write a plot
 * file. KOutputSizePresenter backs the size dialog, whose outcome a size runner set on the
 * presenter decides, and KOutputSelectPresenter backs the selection dialog. Boxes snapshots item
 * rectangles so a test can check that an operation left every placement unchanged.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "core/model/geometry/kmath.h"

#include "apps/draftor/dialogs/koutputdialogpresenter.h"
#include "apps/draftor/dialogs/koutputselectpresenter.h"
#include "apps/draftor/dialogs/koutputsizepresenter.h"
#include "apps/draftor/output/koutputwndcore.h"
#include "apps/draftor/tests/outputfixture.h"
#include "core/model/plot/kprinting.h"
#include "core/testing/kplotmodule.h"
#include "core/testing/ktoolbargrippercheck.h"
#include "apps/draftor/view/draftoroutputcommands.h"
#include "apps/draftor/widgets/koutputdialog.h"
#include "apps/draftor/widgets/koutputselectdialog.h"
#include "apps/draftor/widgets/koutputwnd.h"
#include "platform/ui/kdialognumber.h"
#include "platform/component/kcomruntime.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// The window core needs a host; its repaint and scroll notices are ignored here.
struct QuietHost : KOutputWndHost {
    void Repaint() override {}
    void ScrollChanged() override {}
};

// Every placed box of the layout, for comparing before and after.
std::vector<std::array<double, 4>> Boxes(KOutputLayout& layout) {
    std::vector<std::array<double, 4>> boxes;
    for (int i = 0; i < layout.GetItemCount(); ++i) {
        std::array<double, 4> box{};
        // Each box holds the item's rectangle in GetRect's order.
        layout.GetAtItem(i)->GetRect(box[0], box[1], box[2], box[3]);
        boxes.push_back(box);
    }
    return boxes;
}

void ExpectSameBoxes(const std::vector<std::array<double, 4>>& a, const std::vector<std::array<double, 4>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            // Compared within 1e-6 per coordinate, with the item index and coordinate printed on
            // failure.
            EXPECT_NEAR(a[i][k], b[i][k], 1e-6) << i << " " << k;
        }
    }
}
}  // namespace

class OutputDialog : public OutputWorld {
protected:
    void SetUp() override {
        // Frees COM libraries no longer in use before and after each test, so a component loaded
        // by one test is not kept into the next.
        CoFreeUnusedLibraries();
        OutputWorld::SetUp();
        // The scale checks below are worked against this client size.
        m_core.SetClientSize(800, 602);
    }
    void TearDown() override {
        OutputWorld::TearDown();
        CoFreeUnusedLibraries();
    }
    // Three visible pieces in groups and a hidden one, four sizes.
    void ThreePieces() {
        SetSizes({"S", "M", "L", "XL"});
        AddPiece({"A", 0, 0, 300, 200}, 0);
        AddPiece({"B", 0, 0, 200, 100}, 0);
        AddPiece({"C", 0, 0, 250, 150}, 1);
        // The hidden piece D stays out of the layout, leaving three items for the four pieces.
        AddPiece({"D", 0, 0, 250, 150}, 1)->SetVisible(0);
    }

    QuietHost m_host;
    // m_host is declared before m_core, so it is already built when the core takes its address.
    KOutputWndCore m_core{&m_host};
};

TEST_F(OutputDialog, FirstOpeningBuildsArrangesAndFillsTheHeight) {
    ThreePieces();
    KOutputDialogPresenter presenter(Layout(), m_core);
    presenter.Open();
    EXPECT_EQ(Layout().GetItemCount(), 3);
    EXPECT_TRUE(Layout().IsBuilt());
    // The scale is 600 over the layout's width, 1440 here; when the width becomes 1500 further
    // down it is 600/1500.
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 600.0 / 1440);
    // Arranged: the largest piece at the origin.
    double l = 0, t = 0, r = 0, b = 0;
    Layout().GetAtItem(0)->GetRect(l, t, r, b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);

    // Overlay lists every size of every visible piece, 3 x 4 = 12 items; a second command returns
    // to 3.
    presenter.OnCommand(KOutputDialogPresenter::kCmdOverlay);
    EXPECT_EQ(Layout().GetItemCount(), 12);
    EXPECT_FALSE(Layout().GetOverlay());
    presenter.OnCommand(KOutputDialogPresenter::kCmdOverlay);
    EXPECT_EQ(Layout().GetItemCount(), 3);

    // Reopening keeps a piece moved by hand.
    Layout().GetAtItem(1)->Move(700, 40);
    const auto before = Boxes(Layout());
    KOutputWndCore again(&m_host);
    again.SetClientSize(800, 602);
    KOutputDialogPresenter reopened(Layout(), again);
    reopened.Open();
    ExpectSameBoxes(Boxes(Layout()), before);
}

TEST_F(OutputDialog, TurnKeysAndButtonsOnTheSelection) {
    ThreePieces();
    KOutputDialogPresenter presenter(Layout(), m_core);
    presenter.Open();
    KOutputItem* item = Layout().GetAtItem(0);
    double l = 0, t = 0, r = 0, b = 0;
    item->GetRect(l, t, r, b);
    m_core.OnLButtonDown((l + r) / 2, (t + b) / 2, false);
    m_core.OnLButtonDown((l + r) / 2, (t + b) / 2, false);
    // After the two clicks at its centre the item is the only one selected.
    ASSERT_EQ(m_core.GetSelection().size(), 1u);
    const double angle = item->GetAngle();
    const auto before = Boxes(Layout());

    // F9 turns by 180 degrees; half a turn about the centre leaves the bounding box where it was.
    EXPECT_TRUE(presenter.OnFunctionKey(9));
    EXPECT_DOUBLE_EQ(item->GetAngle(), angle + KMath::Radian(180));
    ExpectSameBoxes(Boxes(Layout()), before);  // half a turn about the centre

    presenter.OnFunctionKey(9);
    presenter.OnFunctionKey(1);
    presenter.OnFunctionKey(2);
    presenter.OnCommand(KOutputDialogPresenter::kCmdTurnLeft);
    presenter.OnCommand(KOutputDialogPresenter::kCmdTurnRight);
    // F9 adds another 180, F1 and F2 add 1 and -1, and turning left then right cancels out: 360
    // degrees in all from the start, with the boxes unchanged.
    EXPECT_NEAR(item->GetAngle() - angle, 2 * KMath::Radian(180), 1e-9);
    ExpectSameBoxes(Boxes(Layout()), before);
    // Key 10 has no angle and is not handled.
    EXPECT_FALSE(presenter.OnFunctionKey(10));

    // Keys 1 to 8 pair up as 1, 5, 45 and 90 degrees, the odd key positive and the even key
    // negative; key 9 is 180.
    const double table[] = {1, -1, 5, -5, 45, -45, 90, -90, 180};
    for (int key = 1; key <= 9; ++key) {
        EXPECT_EQ(KOutputDialogPresenter::FunctionKeyDegrees(key), table[key - 1]);
    }
}

TEST_F(OutputDialog, SizeDialogWritesTheSettingsOnlyOnOk) {
    ThreePieces();
    KOutputDialogPresenter presenter(Layout(), m_core);
    presenter.Open();
    struct Case {
        const char* width;
        const char* length;
        bool accepted;
    };
    const Case cases[] = {{"0", "6000", false}, {"-10", "6000", false}, {"1500", "abc", false},
                          {"1500", "0", false},  {"1500", "6000", true}};
    for (const Case& c : cases) {
        KOutputSizePresenter size(1440.7, 5000);
        // The width text drops the fraction: 1440.7 shows as "1440". Accept turns down a zero or
        // negative width, a length that is not a number and a zero length.
        EXPECT_EQ(size.GetWidthText(), "1440");
        EXPECT_EQ(size.Accept(c.width, c.length), c.accepted) << c.width << " " << c.length;
    }

    // A runner returning false acts as a cancelled dialog: no settings file is written.
    presenter.SetSizeRunner([](KOutputSizePresenter&) { return false; });
    presenter.OnCommand(KOutputDialogPresenter::kCmdSize);
    EXPECT_FALSE(std::filesystem::exists(KOutputLayout::SettingPath()));

    presenter.SetSizeRunner([](KOutputSizePresenter& size) { return size.Accept("1500", "6000"); });
    presenter.OnCommand(KOutputDialogPresenter::kCmdSize);
    // On Ok the settings file holds 16 bytes, and the scale follows the new width, 600/1500.
    EXPECT_EQ(ReadFileBytes(KOutputLayout::SettingPath()),
              std::string("\x00\x00\x00\x00\x00\x70\x97\x40\x00\x00\x00\x00\x00\x70\xb7\x40", 16));
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 600.0 / 1500);
}

TEST_F(OutputDialog, SelectionDialogRowsTicksAndOrders) {
    SetSizes({"S", "M", "L"});
    KPattern* a = AddPiece({"A"}, 0);
    KPattern* b = AddPiece({"B"}, 0);
    KPattern* c = AddPiece({"C"}, 1);
    AddPiece({"Free"}, -1);  // in no group
    KSizeGroup* sizes = KGlobalData::GetSysSizeTable()->GetCurrGroup();
    // The earlier selection passes columns L then S, group 0 and piece B; size rows are listed in
    // table order, ticked from that selection.
    KOutputSelectPresenter select(sizes, &Layer(), {sizes->GetAtCol(2), sizes->GetAtCol(0)},
                                  {Layer().GetAtPatternGroup(0)}, {b});
    const auto texts = [](const std::vector<KOutputSelectPresenter::Row>& rows) {
        std::string text;
        for (const auto& row : rows) {
            text += row.text + (row.checked ? "+" : "-") + " ";
        }
        return text;
    };
    EXPECT_EQ(texts(select.GetSizeRows()), "S+ M- L+ ");
    ASSERT_GE(select.GetGroupRows().size(), 2u);
    EXPECT_EQ(select.GetGroupRows()[0].text, Layer().GetAtPatternGroup(0)->GetName());
    EXPECT_TRUE(select.GetGroupRows()[0].checked);
    EXPECT_FALSE(select.GetGroupRows()[1].checked);
    // Only pieces of ticked groups are listed, ticked from the earlier selection; "Free", in no
    // group, never appears.
    EXPECT_EQ(texts(select.GetPieceRows()), "A- B+ ");

    select.SetGroupChecked(1, true);  // its pieces show unticked
    EXPECT_EQ(texts(select.GetPieceRows()), "A- B+ C- ");
    select.SetPieceChecked(2, true);
    select.SetGroupChecked(0, false);
    // Each group change rebuilds the piece rows with ticks from the earlier selection, so C loses
    // the tick just given to it.
    EXPECT_EQ(texts(select.GetPieceRows()), "C- ");
    select.SetGroupChecked(0, true);  // the earlier selection's ticks again
    EXPECT_EQ(texts(select.GetPieceRows()), "A- B+ C- ");
    select.SetPieceChecked(0, true);
    select.SetPieceChecked(2, true);
    // After Accept the columns come back in table order, S before L, whatever order they were
    // passed in; groups and pieces follow their listing order, B kept from the earlier selection
    // and A and C newly ticked.
    select.Accept();
    EXPECT_EQ(select.GetCols(), (std::vector<KSizeCol*>{sizes->GetAtCol(0), sizes->GetAtCol(2)}));
    EXPECT_EQ(select.GetGroups(),
              (std::vector<KPatternGroup*>{Layer().GetAtPatternGroup(0), Layer().GetAtPatternGroup(1)}));
    EXPECT_EQ(select.GetPieces(), (std::vector<KPattern*>{a, b, c}));
}

TEST_F(OutputDialog, SelectionListsAreTickedReportsWithGridLines) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    SetSizes({"S", "M"});
    AddPiece({"A"}, 0);
    AddPiece({"C"}, 1);
    KSizeGroup* sizes = KGlobalData::GetSysSizeTable()->GetCurrGroup();
    KOutputSelectPresenter select(sizes, &Layer(), {sizes->GetAtCol(0)}, {Layer().GetAtPatternGroup(0)}, {});
    KOutputSelectDialog dialog(select);
    dialog.show();
    QCoreApplication::processEvents();
    // Each list is found by its control id, the number serving as object name.
    const auto list = [&dialog](int id) { return dialog.findChild<QTableWidget*>(QString::number(id)); };
    for (const int id : {KOutputSelectPresenter::kIdSizes, KOutputSelectPresenter::kIdPieces,
                         KOutputSelectPresenter::kIdGroups}) {
        QTableWidget* rows = list(id);
        ASSERT_NE(rows, nullptr) << id;
        EXPECT_TRUE(rows->showGrid()) << id;
        EXPECT_EQ(rows->selectionBehavior(), QAbstractItemView::SelectRows) << id;
        ASSERT_EQ(rows->columnCount(), 1) << id;
        // The single column fills the viewport's width.
        EXPECT_EQ(rows->columnWidth(0), rows->viewport()->width()) << id;
        ASSERT_GT(rows->rowCount(), 0) << id;
        EXPECT_TRUE(rows->item(0, 0)->flags() & Qt::ItemIsUserCheckable) << id;
    }
    // Only S was in the earlier selection, so M, row 1, is unticked.
    EXPECT_EQ(list(KOutputSelectPresenter::kIdSizes)->item(1, 0)->checkState(), Qt::Unchecked);
    // The second group ticked brings its piece, unticked.
    ASSERT_EQ(list(KOutputSelectPresenter::kIdPieces)->rowCount(), 1);
    // Ticking group 1 in the widget reaches the presenter and rebuilds the piece list, bringing C
    // in unticked.
    list(KOutputSelectPresenter::kIdGroups)->item(1, 0)->setCheckState(Qt::Checked);
    QTableWidget* pieces = list(KOutputSelectPresenter::kIdPieces);
    ASSERT_EQ(pieces->rowCount(), 2);
    EXPECT_EQ(pieces->item(1, 0)->text(), QStringLiteral("C"));
    EXPECT_EQ(pieces->item(1, 0)->checkState(), Qt::Unchecked);
    dialog.grab().save(QString::fromStdString((TestOutputDir() / "draftor_output_select.png").string()));
}

TEST_F(OutputDialog, WritePltAsksForAFileOnlyWithThePlotter) {
    ThreePieces();
    KOutputDialogPresenter presenter(Layout(), m_core);
    presenter.Open();
    presenter.OnCommand(KOutputDialogPresenter::kCmdWritePLT);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    // Without a registered plot module the command prompts kNoPlotter and asks for no file.
    EXPECT_EQ(m_prompt.Messages()[0], DraftorOutputCommands::kNoPlotter);
    EXPECT_TRUE(m_ui.FileRequests().empty());

    // With the plot module registered from the build folder and the print manager created, the
    // command asks for a file whose default extension is PLT.
    ASSERT_TRUE(kplotmodule::Register(VZ_DRAFTOR_BUILD_DIR));
    ASSERT_TRUE(Layout().GetPrintManage().Create());
    m_ui.QueuePath(Path("dialog.PLT").string());
    presenter.OnCommand(KOutputDialogPresenter::kCmdWritePLT);
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_EQ(m_ui.FileRequests()[0].defaultExtension, "PLT");
    // The written plot is rendered with hp2xx only where that tool is installed.
    if (std::filesystem::exists("/usr/bin/hp2xx")) {
        std::string output;
        EXPECT_EQ(kplotmodule::RunHp2xx(Path("dialog.PLT"), Path("dialog.png"), output), 0) << output;
    }
}

TEST_F(OutputDialog, DialogsByTheirControlIds) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    ThreePieces();
    KScriptedDialogRunner runner;
    KOutputDialog dialog(Layout());
    dialog.resize(900, 600);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "输出");
    auto* bar = dialog.findChild<QToolBar*>(QStringLiteral("177"));
    ASSERT_NE(bar, nullptr);
    // An empty text means the check found nothing wrong with the toolbar's gripper.
    EXPECT_EQ(ToolBarGripperFault(*bar), "");
    std::vector<std::string> labels;
    for (QAction* action : bar->actions()) {
        if (action->objectName().isEmpty()) continue;  // the gripper's place
        labels.push_back(action->objectName().toStdString() + action->text().toStdString());
    }
    EXPECT_EQ(labels.front(), "32905排片");
    EXPECT_EQ(labels.back(), "32914输出文件");
    // Ten named actions, the first and last checked by id and label together.
    EXPECT_EQ(labels.size(), 10u);
    EXPECT_NE(dialog.findChild<KOutputWnd*>(QStringLiteral("1")), nullptr);
    EXPECT_EQ(Layout().GetItemCount(), 3);

    // 32911 through the size dialog: typed, confirmed.
    runner.Queue([](QDialog& size) {
        size.findChild<QLineEdit*>(QStringLiteral("1029"))->setText(QStringLiteral("1500"));
        size.findChild<QLineEdit*>(QStringLiteral("1030"))->setText(QStringLiteral("6000"));
        size.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    bar->findChild<QAction*>(QStringLiteral("32911"))->trigger();
    // The layout takes the typed width and length.
    EXPECT_EQ(Layout().GetWidth(), 1500);
    EXPECT_EQ(Layout().GetLength(), 6000);

    // F9 reaches the presenter before the window.
    KOutputItem* item = Layout().GetAtItem(0);
    // Item 0 was arranged at the origin, so clicks at (1,1) select it.
    dialog.GetWindow().Core().OnLButtonDown(1, 1, false);
    dialog.GetWindow().Core().OnLButtonDown(1, 1, false);
    const double angle = item->GetAngle();
    // F9 sent to the window's viewport turns the selection by 180 degrees.
    QTest::keyClick(dialog.GetWindow().viewport(), Qt::Key_F9);
    EXPECT_DOUBLE_EQ(item->GetAngle(), angle + KMath::Radian(180));

    dialog.grab().save(QString::fromStdString((TestOutputDir() / "draftor_output_dialog.png").string()));
}
