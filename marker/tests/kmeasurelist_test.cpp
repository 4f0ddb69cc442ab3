/*
 * Tests the measure-list presenter, which lists the spans between consecutive grid x splits as
 * signed sections and adds a running total row. The tests also check the Qt dialog that shows that
 * list. Column headers appear only while a global size table is installed, which SizeTableScope
 * arranges for one test's lifetime. Sections builds the same two-section list for each test.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunittable.h"
#include "marker/dialogs/kmeasurelistpresenter.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KMeasureListPresenter;
using Rows = std::vector<std::vector<std::string>>;

// The columns show only with a size table in the process.
class SizeTableScope {
public:
    // The global pointer refers to this member, so the scope must outlive every use of the
    // presenter that reads columns.
    SizeTableScope() { KGlobalData::SetSysSizeTable(&m_sizes); }
    ~SizeTableScope() { KGlobalData::SetSysSizeTable(nullptr); }

private:
    KSizeTable m_sizes;
};

// Sections 0 (0..120 mm) and 1 (120..155.5 mm) of lines at 120, 155.5, 300.
P Sections(const KLenUnit* unit) {
    P list(unit);
    // The splits are added out of order. The rows below show they are sorted: section 0 is 0..120
    // and section 1 is 120..155.5.
    list.m_grid.AddXSplit(300);
    list.m_grid.AddXSplit(120);
    list.m_grid.AddXSplit(155.5);
    list.Add(0);
    list.Add(1);
    return list;
}

}  // namespace

TEST(KMeasureListPresenter, SignedSectionsAndTheirTotal) {
    SizeTableScope sizes;
    KLenUnitTable units;
    P list = Sections(units.GetAt(0));
    EXPECT_EQ(list.GetColumns(), (std::vector<std::string>{"名称", "+/-", "测量数值"}));
    EXPECT_EQ(list.GetRows(),
              (Rows{{"长度", "+", "120"}, {"长度", "+", "35.5"}, {"累计", "", "155.5毫米"}}));
    struct Case {
        int row;
        bool changed;
        const char* total;
    };
    // The second row flips; the total's row, a row past it and no row do not.
    const Case cases[] = {{1, true, "84.5毫米"}, {2, false, "84.5毫米"}, {3, false, "84.5毫米"},
                          {-1, false, "84.5毫米"}, {1, true, "155.5毫米"}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.OnDblClk(c.row), c.changed) << c.row;
        EXPECT_EQ(list.GetRows().back()[2], c.total) << c.row;
    }
    // Even with no unit and a section index far past the one split, the total row is still built
    // and reads zero.
    P none(nullptr);
    none.m_grid.AddXSplit(10);
    none.Add(5);
    EXPECT_EQ(none.GetRows().back(), (std::vector<std::string>{"累计", "", "0毫米"}));
}

TEST(KMeasureListPresenter, DisplayUnitAndNoColumnsWithoutSizeTable) {
    KLenUnitTable units;
    // Unit 1 shows centimetres, so 120 mm reads 12 and the total carries that unit's suffix.
    // Without a size table, there are no columns.
    P list = Sections(units.GetAt(1));
    EXPECT_TRUE(list.GetColumns().empty());
    const Rows rows = list.GetRows();
    EXPECT_EQ(rows[0][2], "12");
    EXPECT_EQ(rows[1][2], "3.55");
    EXPECT_EQ(rows[2][2], "15.55厘米");
}

class KMeasureListDlgTest : public KWidgetTest {};

TEST_F(KMeasureListDlgTest, DoubleClickFlipsASignAndExitCloses) {
    SizeTableScope sizes;
    KScriptedDialogRunner runner;
    KMakerQtUi ui;
    KLenUnitTable units;
    P list = Sections(units.GetAt(0));
    const auto cell = [](QTableWidget* table, int row, int column) {
        QTableWidgetItem* item = table->item(row, column);
        // A missing cell yields a marker string, so the comparison fails instead of dereferencing
        // null.
        return item ? item->text().toStdString() : std::string("<none>");
    };
    // The queued callback runs on the dialog once it is shown. It drives the table and must close
    // the dialog itself.
    runner.Queue([&](QDialog& d) {
        auto* table = FindControl<QTableWidget>(&d, P::kIdList);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columnCount(), 3);
        EXPECT_EQ(table->horizontalHeaderItem(2)->text().toStdString(), "测量数值");
        EXPECT_NEAR(table->columnWidth(2), 2 * table->columnWidth(0), 1);
        ASSERT_EQ(table->rowCount(), 3);
        const auto doubleClick = [table](int row) {
            const QRect cellRect = table->visualItemRect(table->item(row, 0));
            // The click lands at the cell's centre in viewport coordinates, where the table
            // receives mouse events.
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellRect.center());
        };
        doubleClick(1);
        EXPECT_EQ(cell(table, 1, 1), "-");
        EXPECT_EQ(cell(table, 2, 2), "84.5毫米");
        // Double-clicking the total row changes nothing.
        doubleClick(2);
        EXPECT_EQ(cell(table, 2, 2), "84.5毫米");
        EXPECT_TRUE(d.grab().save(QString::fromStdString(
            (TestOutputDir() / "marker_measure_list_dialog.png").string())));
        QTest::mouseClick(FindControl<QPushButton>(&d, P::kIdClose), Qt::LeftButton);
    });
    EXPECT_TRUE(ui.RunMeasureList(list));
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"分段测量"}));
    // The sign flipped in the dialog stays in the presenter after it closes.
    EXPECT_EQ(list.GetSigns(), (std::vector<int>{1, -1}));
}
