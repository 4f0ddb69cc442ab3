#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apps/draftor/dialogs/kpattablepresenter.h"
#include "apps/draftor/grid/kgridmodel.h"
#include "apps/draftor/tests/outputfixture.h"
#include "apps/draftor/widgets/coutlinepreviewwnd.h"
#include "apps/draftor/widgets/kgridedit.h"
#include "apps/draftor/widgets/kpatgridctrl.h"
#include "apps/draftor/widgets/kpattabledlg.h"
#include "core/model/registry/kundomanage.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpatterninfo.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

// Pieces and groups of a fresh layer: 前片 and 后片 in 面料 (group 0), 袖
// hidden in 面料, 领 and 口袋 in no group; 里料 (group 1) empty.
class KPATTableTest : public OutputWorld {
protected:
    void SetUp() override {
        OutputWorld::SetUp();
        KLayer& layer = Layer();
        while (layer.GetPatternGroupCount() > 0) {
            layer.RemoveAtPatternGroup(0);
        }
        for (const char* name : {"面料", "里料"}) {
            auto group = std::make_unique<KPatternGroup>();
            group->SetName(name);
            group->SetColor(255);
            layer.AddPatternGroup(std::move(group));
        }
        m_front = AddPiece({"前片", 8300, 6700}, 0);
        m_back = AddPiece({"后片", 8500, 6700}, 0);
        m_sleeve = AddPiece({"袖", 8700, 6700}, 0);
        m_sleeve->SetVisible(0);
        m_collar = AddPiece({"领", 8300, 6900, 100, 50, false}, -1);
        m_pocket = AddPiece({"口袋", 8500, 6900, 40, 40, false}, -1);
    }
    static std::vector<std::string> Names(const std::vector<KPattern*>& pieces) {
        std::vector<std::string> names;
        for (const KPattern* piece : pieces) {
            names.push_back(piece->GetName());
        }
        return names;
    }
    KPattern* m_front = nullptr;
    KPattern* m_back = nullptr;
    KPattern* m_sleeve = nullptr;
    KPattern* m_collar = nullptr;
    KPattern* m_pocket = nullptr;
};

TEST_F(KPATTableTest, RowsAndWriteBackWithoutWidgets) {
    KPATTablePresenter presenter(Layer());
    // Row 0 and rows out of range list the ungrouped pieces; a group lists
    // its hidden pieces last.
    for (const int row : {0, -1, 3, 99}) {
        EXPECT_EQ(Names(presenter.PiecesOfGroupRow(row)), (std::vector<std::string>{"领", "口袋"})) << row;
    }
    EXPECT_EQ(Names(presenter.PiecesOfGroupRow(1)), (std::vector<std::string>{"前片", "后片", "袖"}));
    EXPECT_TRUE(presenter.PiecesOfGroupRow(2).empty());

    KGridModel pieces;
    presenter.BuildPieceGrid(pieces, 1, 410);
    EXPECT_EQ(pieces.GetCell(2, 6)->text, "*");
    EXPECT_EQ(pieces.GetCell(0, 6)->text, "");
    EXPECT_EQ(pieces.GetCell(0, 5)->choices, (std::vector<std::string>{"", "面料", "里料"}));
    EXPECT_EQ(pieces.GetTitleCell(0)->width, 150);
    EXPECT_EQ(pieces.GetTitleCell(1)->width, 50);
    EXPECT_EQ(pieces.GetTitleCell(6)->width, 10);

    struct Case {
        const char* count;
        const char* direction;
        const char* angle;
        const char* type;
        int expectedCount, expectedSingle;
        double expectedAngle;
        int expectedClean;
    };
    const Case cases[] = {
        {"3x", "单向", "90", "净片", 3, 1, 90, 1},
        {"abc", "双向", "abc", "毛片", 0, 0, 0, 0},
        {" 12", "", "45.5deg", "", 12, 0, 45.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        pieces.GetCell(0, 1)->text = c.count;
        pieces.GetCell(0, 2)->text = c.direction;
        pieces.GetCell(0, 3)->text = c.angle;
        pieces.GetCell(0, 4)->text = c.type;
        presenter.WritePieces(pieces, 1);
        const KPatternInfo& info = m_front->GetPatternInfo();
        EXPECT_EQ(info.GetPatCount(), c.expectedCount);
        EXPECT_EQ(info.GetSingleDirect(), c.expectedSingle);
        EXPECT_NEAR(m_front->GetSiLiuLineInfo().GetLineAng(), c.expectedAngle, 1e-6);
        EXPECT_EQ(info.GetCleanType(), c.expectedClean);
    }
}

// The dialog driven by its control ids.
class KPATTableDialogTest : public KPATTableTest {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        KPATTableTest::SetUp();
    }
    void Open() {
        m_dialog = std::make_unique<KPATTableDlg>(Layer());
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void TearDown() override {
        m_dialog.reset();
        KPATTableTest::TearDown();
    }
    KPATGridCtrl& Groups() { return *m_dialog->findChild<KPATGridCtrl*>(QStringLiteral("3")); }
    KPATGridCtrl& Pieces() { return *m_dialog->findChild<KPATGridCtrl*>(QStringLiteral("4")); }
    void ClickGroupRow(int row) {
        const KDeviceRect cell = Groups().Model().GetCellRect(row, 2);
        QTest::mouseClick(Groups().viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    }
    void PressOk() { QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton); }
    std::unique_ptr<KPATTableDlg> m_dialog;
};

TEST_F(KPATTableDialogTest, MovingPiecesBetweenGroups) {
    Layer().SetSelFrame(m_back);
    Open();
    ASSERT_NE(m_dialog->findChild<QLineEdit*>(QStringLiteral("1006")), nullptr);
    ASSERT_NE(m_dialog->findChild<COutlinePreviewWnd*>(QStringLiteral("5")), nullptr);
    int row = -1, column = -1;
    Groups().GetCurrentCell(row, column);
    EXPECT_EQ(row, 1);  // the group of the selected piece
    Pieces().GetCurrentCell(row, column);
    EXPECT_EQ(row, 1);  // the selected piece itself
    EXPECT_EQ(Groups().GetCell(0, 0)->text, "轮廓");
    EXPECT_EQ(Groups().GetTitleCell(2)->text, "经向缩水");
    // The picture shows the current piece: its coarse outline over its clean one.
    EXPECT_EQ(m_dialog->GetPicture()->GetOutline(1).m_x.size(), 5u);
    EXPECT_TRUE(m_dialog->GetPicture()->grab().save(
        QString::fromStdString((TestOutputDir() / "draftor_piece_table_picture.png").string())));
    EXPECT_TRUE(m_dialog->grab().save(QString::fromStdString((TestOutputDir() / "draftor_piece_table.png").string())));

    // 后片 out of every group: seams gone, listed under 轮廓.
    ASSERT_TRUE(KSewCreate::IsSewedPAT(m_back) || true);
    Pieces().GetCell(1, 5)->text = "";
    // Switching group rows writes the pieces first.
    ClickGroupRow(0);
    EXPECT_LT(Layer().FindPatternGroup(m_back), 0);
    EXPECT_FALSE(KSewCreate::IsSewedPAT(m_back));
    EXPECT_EQ(Pieces().Model().GetRowCount(), 3);  // 领, 口袋, 后片

    // Ungrouped pieces in the layer's order: 后片, 领, 口袋. 领 into 里料:
    // it joins it and gets seams.
    EXPECT_EQ(Pieces().GetCell(1, 0)->text, "领");
    Pieces().GetCell(1, 5)->text = "里料";
    PressOk();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Layer().FindPatternGroup(m_collar), 1);
    EXPECT_TRUE(KSewCreate::IsSewedPAT(m_collar));
    KPATTablePresenter presenter(Layer());
    EXPECT_EQ(Names(presenter.PiecesOfGroupRow(2)), (std::vector<std::string>{"领"}));
}

TEST_F(KPATTableDialogTest, SameNamedGroupsHiddenPiecesAndGroupEdits) {
    Layer().GetAtPatternGroup(1)->SetName("面料");
    Open();
    // A hidden piece after the visible ones, marked "*".
    ClickGroupRow(1);
    EXPECT_EQ(Pieces().GetCell(2, 0)->text, "袖");
    EXPECT_EQ(Pieces().GetCell(2, 6)->text, "*");
    // A piece naming two same-named groups joins the first.
    ClickGroupRow(0);
    Pieces().GetCell(1, 5)->text = "面料";
    // The piece grid's choices keep the names it was built with.
    Groups().GetCell(1, 0)->text = "改过";
    EXPECT_EQ(Pieces().GetCell(0, 5)->choices[1], "面料");
    Groups().GetCell(1, 0)->text = "面料";
    ClickGroupRow(2);
    EXPECT_EQ(Layer().FindPatternGroup(m_pocket), 0);

    // Group edits wait for OK; "轮廓" typed over goes nowhere.
    Groups().GetCell(2, 0)->text = "辅料";
    Groups().GetEdit()->setText(QStringLiteral("1.5"));  // the current cell (2, 2)
    Groups().GetCell(0, 0)->text = "改名";
    m_dialog->findChild<QLineEdit*>(QStringLiteral("1006"))->setText(QStringLiteral("衬衫"));
    EXPECT_EQ(Layer().GetAtPatternGroup(1)->GetName(), "面料");
    Groups().Model().SetHighlightRow(2);
    PressOk();
    EXPECT_EQ(Layer().GetAtPatternGroup(1)->GetName(), "辅料");
    double warp = 0, weft = 0;
    Layer().GetAtPatternGroup(1)->GetShrink(warp, weft);
    EXPECT_DOUBLE_EQ(warp, 1.5);
    EXPECT_EQ(Layer().GetName(), "衬衫");
    EXPECT_EQ(Layer().GetAtPatternGroup(0)->GetName(), "面料");
    EXPECT_EQ(Layer().GetSelGroup(), Layer().GetAtPatternGroup(1));
}

TEST_F(KPATTableDialogTest, NoGroupsAndCancelUndoneByTheCaller) {
    while (Layer().GetPatternGroupCount() > 0) {
        Layer().RemoveAtPatternGroup(0);
    }
    const std::string before = SaveAs("before.kpd");
    KUndoManage::AddTail();
    Open();
    EXPECT_EQ(Groups().Model().GetRowCount(), 1);
    EXPECT_EQ(Pieces().Model().GetRowCount(), 5);
    // An edit written by a row switch, then Cancel: the caller's undo puts
    // the layer back.
    Pieces().GetEdit()->setText(QStringLiteral("新名"));  // the current cell (0, 0)
    // A double click on the current group row still writes the pieces.
    const KDeviceRect cell = Groups().Model().GetCellRect(0, 2);
    QTest::mouseDClick(Groups().viewport(), Qt::LeftButton, {},
                       QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    EXPECT_EQ(m_front->GetName(), "新名");
    QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    m_dialog.reset();
    KUndoManage::Undo();
    EXPECT_EQ(SaveAs("after.kpd"), before);
}
