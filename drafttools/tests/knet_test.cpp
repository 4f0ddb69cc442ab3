/*
 * Tests the grid spacing dialog. KNetPresenter lists one spacing per size: a number becomes one
 * spacing for all sizes, and a formula becomes each size's own value. On OK it stores the line
 * count and either a single spacing or the per-size array in KNetData. NetWorld provides three
 * sizes and a grid, and Apply and EditCell drive the presenter the way the spacing box and the
 * list would. Later tests open the real dialog through KDraftUiService::EditNet with scripted
 * callbacks. The last one draws a grid on a piece, checks its lines for the current size and
 * checks that a reload is identical.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/widgets/keyboard/kkboarddlg.h"
#include "drafttools/dialogs/knetpresenter.h"
#include "drafttools/tests/grading_world.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "drafttools/widgets/keditlistctrl.h"
#include "drafttools/widgets/kinplaceedit.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kframe.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KNetPresenter;

// Three sizes with 胸围 80, 84, 88, the middle one current; a grid of 4
// lines 20 mm apart.
class NetWorld : public GradingWorld {
public:
    NetWorld() : GradingWorld({80, 84, 88}, 1) {
        m_net.SetCount(4);
        m_net.SetSpace(20);
        m_presenter.m_pNet = &m_net;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Column 1 of each list row holds that size's spacing text.
        for (int row = 0; row < m_presenter.List().GetItemCount(); ++row) {
            rows.push_back(m_presenter.List().GetItemText(row, 1));
        }
        return rows;
    }
    void Apply(const std::string& spacing) {
        m_presenter.m_strSpace = spacing;
        // Only OnSpaceEnter applies the box; setting m_strSpace alone leaves the list and the
        // stored grid unchanged.
        m_presenter.OnSpaceEnter();
    }
    void EditCell(int row, const std::string& text) {
        m_presenter.List().OnClick(row, 1);
        m_presenter.List().SetEditText(text);
        // The click opens the cell's editor, and Enter commits the text.
        m_presenter.List().OnKeyDown(KEditListCells::KeyEnum::Enter);
    }

    KNetData m_net;
    KNetPresenter m_presenter;
};

class NetPresenter : public NetWorld, public testing::Test {};

// Millimetres come back through the unit's factor, exact to a few bits.
void ExpectSpacings(const std::vector<double>& stored, const std::vector<double>& expected) {
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(stored[i], expected[i], 1e-9) << i;
    }
}

}  // namespace

TEST_F(NetPresenter, OpensWithTheGridsSpacingForEverySize) {
    m_net.GetSpaceA() = {5, 6};
    m_presenter.OnInitDialog();
    EXPECT_EQ(m_presenter.m_strUnit, "毫米");
    EXPECT_EQ(m_presenter.m_nCount, 4);
    EXPECT_EQ(m_presenter.m_strSpace, "20");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5", "6", "0"}));  // 0 past the array's end
    EXPECT_EQ(m_presenter.List().GetItemText(2, 0), "S2");
    int first = 0, last = 0, top = 0, bottom = 0;
    m_presenter.List().GetEditRange(first, last, top, bottom);
    // Only column 1, rows 0 to 2, can be edited.
    EXPECT_EQ(std::vector<int>({first, last, top, bottom}), std::vector<int>({1, 1, 0, 2}));
}

TEST_F(NetPresenter, AFormulaGivesEachSizeItsOwnSpacing) {
    m_presenter.OnInitDialog();
    const int rebuilds = m_dataLib.m_calls;
    Apply("胸围/4");
    // 胸围/4 gives 80/4 = 20, 84/4 = 21 and 88/4 = 22.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"20", "21", "22"}));
    EXPECT_EQ(Group().GetCurrColIndex(), 1);
    EXPECT_EQ(m_dataLib.m_calls, rebuilds + 4);  // each size, then the current one again
    // A formula result stores the new count, a single spacing of 0 and the per-size array.
    ASSERT_TRUE(m_presenter.OnOK("6"));
    EXPECT_EQ(m_net.GetCount(), 6);
    EXPECT_EQ(m_net.GetSpace(), 0);
    ExpectSpacings(m_net.GetSpaceA(), {20, 21, 22});

    // A size where the formula does not compute gets 0.
    Apply("1/(胸围-84)");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-0.25", "0", "0.25"}));
    EXPECT_EQ(Group().GetCurrColIndex(), 1);
}

TEST_F(NetPresenter, ANumberMakesOneSpacingForEverySize) {
    m_net.GetSpaceA() = {5, 6, 7};
    m_presenter.OnInitDialog();
    Apply("12.5");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"12.5", "12.5", "12.5"}));
    ASSERT_TRUE(m_presenter.OnOK("4"));
    // One number for all sizes is stored as the single spacing, and the array is cleared.
    EXPECT_NEAR(m_net.GetSpace(), 12.5, 1e-9);
    EXPECT_TRUE(m_net.GetSpaceA().empty());
}

TEST_F(NetPresenter, TheSpacingBoxCountsOnlyAfterEnter) {
    m_net.GetSpaceA() = {5, 6, 7};
    m_presenter.OnInitDialog();
    m_presenter.m_strSpace = "30";
    // 30 was never entered, so OK keeps the earlier array 5, 6, 7.
    ASSERT_TRUE(m_presenter.OnOK("4"));
    ExpectSpacings(m_net.GetSpaceA(), {5, 6, 7});
}

TEST_F(NetPresenter, FormulasThatCannotComputeLeaveTheList) {
    m_presenter.OnInitDialog();
    // An unknown name computes for no size, so the list keeps the grid's 20 everywhere and no
    // prompt appears.
    Apply("无此尺寸/2");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"20", "20", "20"}));
    EXPECT_EQ(Group().GetCurrColIndex(), 1);
    EXPECT_TRUE(prompt.Messages().empty());

    // With no current size nothing is evaluated, and a prompt under 网格 asks for one.
    Group().SetCurrCol(-1);
    Apply("胸围/4");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"20", "20", "20"}));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "请设置当前码!");
    EXPECT_EQ(prompt.Captions()[0], "网格");
}

TEST_F(NetPresenter, EditedCellsShowTheirSpacingWhileAllAgree) {
    m_presenter.OnInitDialog();
    int shown = 0;
    m_presenter.m_spaceChanged = [&shown] { ++shown; };
    // Row 1 at 25 differs from the others, so the box empties. Back at 20 all rows agree and the
    // box shows 20. The callback fires once per edit.
    EditCell(1, "25");
    EXPECT_EQ(m_presenter.m_strSpace, "");
    EditCell(1, "20");
    EXPECT_EQ(m_presenter.m_strSpace, "20");
    EXPECT_EQ(shown, 2);
}

TEST_F(NetPresenter, CentimetresShowAndStoreThroughTheUnit) {
    // Centimetres divide by 10: a stored 10 mm shows as 1, and OK stores it back as 10.
    UseUnit("厘米");
    m_net.SetSpace(10);
    m_presenter.OnInitDialog();
    EXPECT_EQ(m_presenter.m_strUnit, "厘米");
    EXPECT_EQ(m_presenter.m_strSpace, "1");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "1", "1"}));
    ASSERT_TRUE(m_presenter.OnOK("4"));
    EXPECT_DOUBLE_EQ(m_net.GetSpace(), 10);
}

TEST_F(NetPresenter, ALineCountThatIsNoNumberKeepsTheDialog) {
    m_presenter.OnInitDialog();
    // A count that is not a number is refused with KDialogNumber's message, and the grid keeps 4.
    EXPECT_FALSE(m_presenter.OnOK("many"));
    EXPECT_EQ(m_net.GetCount(), 4);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], KDialogNumber::kRefusal);
}

TEST(NetPresenterWithoutSizes, AnEmptyListStoresSpacingZero) {
    GradingWorld world({}, -1);
    KNetData net;
    net.SetSpace(15);
    net.GetSpaceA() = {1, 2};
    KNetPresenter presenter;
    presenter.m_pNet = &net;
    // With no sizes the list is empty. OK stores spacing 0 and clears the array even after 8 was
    // entered.
    presenter.OnInitDialog();
    EXPECT_EQ(presenter.List().GetItemCount(), 0);
    presenter.m_strSpace = "8";
    presenter.OnSpaceEnter();
    ASSERT_TRUE(presenter.OnOK("3"));
    EXPECT_EQ(net.GetSpace(), 0);
    EXPECT_TRUE(net.GetSpaceA().empty());

    KNetPresenter withoutGrid;  // nothing to store
    withoutGrid.OnInitDialog();
    // A presenter without a grid still accepts OK.
    EXPECT_TRUE(withoutGrid.OnOK("3"));
}

namespace {

class NetDialog : public KWidgetTest, public NetWorld {
protected:
    void TearDown() override {
        // Resets KKBoardDlg's static state after each dialog test so the next one starts without
        // it.
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
    }
    static void TypeAndEnter(QWidget* edit, const QString& text) {
        // Typed as a whole: the test keyboard knows only ASCII keys.
        edit->setFocus();
        // The widget passed in must be a QLineEdit for this cast.
        static_cast<QLineEdit*>(edit)->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    KScriptedDialogRunner runner;
    KDraftUiService ui;
};

QString Cell(QDialog& dialog, int row) {
    // Returns the spacing text of one row in the dialog's list.
    return FindControl<QTableWidget>(&dialog, P::kIdList)->item(row, 1)->text();
}

}  // namespace

TEST_F(NetDialog, DrivenByItsControls) {
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(FindControl<QLabel>(&dialog, P::kIdUnit)->text(), QStringLiteral("毫米"));
        auto* space = FindControl<KInplaceEdit>(&dialog, P::kIdSpace);
        ASSERT_NE(space, nullptr);
        // The box opens with the grid's current spacing selected.
        EXPECT_EQ(space->selectedText(), QStringLiteral("20"));
        TypeAndEnter(space, QStringLiteral("胸围/4"));
        EXPECT_TRUE(dialog.isVisible());  // Enter does not close
        EXPECT_EQ(Cell(dialog, 0), QStringLiteral("20"));
        EXPECT_EQ(Cell(dialog, 2), QStringLiteral("22"));
        // A cell edited through the list: the rows differ, the box empties.
        auto* list = FindControl<KEditListCtrl>(&dialog, P::kIdList);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 1)).center());
        TypeAndEnter(list->EditBox(), QStringLiteral("30"));
        EXPECT_EQ(Cell(dialog, 1), QStringLiteral("30"));
        EXPECT_EQ(space->text(), QString());
        // Enter in the count box does not close the dialog either; button id 1 accepts it.
        TypeAndEnter(FindControl<QLineEdit>(&dialog, P::kIdCount), QStringLiteral("5"));
        EXPECT_TRUE(dialog.isVisible());
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "grid_dialog.png").string()));
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 1), Qt::LeftButton);
    });
    // Accepted: count 5 and spacings 20, 30 (the edited cell) and 22.
    ASSERT_EQ(ui.EditNet(m_net), 1);
    EXPECT_EQ(m_net.GetCount(), 5);
    ExpectSpacings(m_net.GetSpaceA(), {20, 30, 22});

    runner.Queue([](QDialog& dialog) {
        TypeAndEnter(FindControl<QLineEdit>(&dialog, P::kIdSpace), QStringLiteral("9"));
        // Button id 2 makes EditNet return 0 and leaves the grid as it was.
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 2), Qt::LeftButton);
    });
    EXPECT_EQ(ui.EditNet(m_net), 0);
    ExpectSpacings(m_net.GetSpaceA(), {20, 30, 22});
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"网格", "网格"}));
}

TEST(NetOnAPiece, PerSizeSpacingsDrawAndReloadIdentically) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KToolHarness harness;
    KToolLayer layer = KToolLayer::Build(harness.Layer());
    harness.ScrollToOrigin();
    // Sizes 80, 84 and 100, with index 2 current.
    GradingWorld world({80, 84, 100}, 2);
    KPattern& piece = *layer.rectangle;
    auto owned = std::make_unique<KNetData>();
    KNetData* grid = owned.get();
    grid->SetBasePoints(piece.GetAtPoint(0), piece.GetAtPoint(1));
    grid->SetCount(0);
    grid->SetSpace(10);
    grid->SetSide(-1);
    grid->AttachPAT(&piece);
    // The piece's data takes the grid over; grid stays usable as a raw pointer.
    piece.GetPatternData().AddNetData(std::move(owned));

    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        auto* space = FindControl<QLineEdit>(&dialog, P::kIdSpace);
        space->setFocus();
        space->setText(QStringLiteral("胸围/4"));
        QTest::keyClick(space, Qt::Key_Return);
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 1), Qt::LeftButton);
    });
    KDraftUiService ui;
    ASSERT_EQ(ui.EditNet(*grid), 1);
    // The third size gives 100/4 = 25.
    ExpectSpacings(grid->GetSpaceA(), {20, 21, 25});
    grid->Create();
    // The current size (column 2, 胸围 100) spaces the lines 25 apart.
    const std::vector<double>& ys = grid->GetDest().m_y;
    // Lines must appear at 125, 150, 175 and 200, which are 25 apart.
    for (double y : {125.0, 150.0, 175.0, 200.0}) {
        EXPECT_NE(std::find_if(ys.begin(), ys.end(), [y](double at) { return std::abs(at - y) < 1e-6; }),
                  ys.end())
            << y;
    }
    // The view state is restored after the picture so later tests see it unchanged.
    const KViewStateEnum state = KFrame::GetViewState();
    KFrame::SetViewState(kViewAllPieces);  // the pieces with their grids
    harness.WritePng("grid_per_size.png");
    KFrame::SetViewState(state);
    harness.ExpectReloadIdentical();
}
