/*
 * Drives the bed fabric's stripe dialog offscreen and checks how its grid and edits show and store
 * sub-stripes. Each test seeds the fabric and queues a script on the dialog runner. It then opens
 * the dialog through the maker or its Qt ui, and the script runs while the dialog is modal and
 * ends it with OK, Cancel or reject. The grid shows widths, the gaps between neighbouring stored
 * positions, while the fabric stores running positions, so the assertions trace that conversion
 * both ways. The helpers find controls by the presenter's ids and type into cells through the
 * grid's spin edit.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/file/kfile.h"
#include "marker/dialogs/kpatsubtrippresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmreload.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/widgets/kgridspinedit.h"
#include "marker/widgets/kmakerqtui.h"
#include "marker/widgets/kpatgridctrl.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

using P = KPATSubtripPresenter;

namespace {

// Looks the grid up by the presenter's grid id; callers use the pointer without a null check.
KPATGridCtrl* Grid(QDialog& d) { return FindControl<KPATGridCtrl>(&d, P::kIdGrid); }

// Row and column are zero-based: column 0 numbers the row, 1 and 2 hold the X colour and width, 3
// and 4 the Y colour and width, as the header checks below show.
std::string Cell(QDialog& d, int row, int column) { return Grid(d)->GetCell(row, column)->text; }

// Clicks the cell by row and column, types the text and presses Enter.
void TypeCell(QDialog& d, int row, int column, const char* text) {
    // The click goes to the centre of the cell rectangle in viewport coordinates, so it lands
    // inside the cell whatever its size; a rect from 0 to 40 across and 20 to 44 down is clicked
    // at (20, 32).
    KPATGridCtrl* grid = Grid(d);
    const KDeviceRect rect = grid->Model().GetCellRect(row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    // The click opens the grid's spin edit; if it is missing or hidden, the assertion returns from
    // the helper before anything is typed.
    KGridSpinEdit* edit = FindControl<KGridSpinEdit>(&d, KGridSpinEdit::kId);
    ASSERT_TRUE(edit && edit->isVisible());
    // Selecting all makes the typed text replace the cell's old value instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    // Return commits the edit into the cell, which OK and Cancel then see.
    QTest::keyClick(edit, Qt::Key_Return);
}

void SetEdit(QDialog& d, int id, const char* text) { FindControl<QLineEdit>(&d, id)->setText(text); }

// Button id 1 acts as OK in these dialogs; id 2 is clicked below as Cancel.
void Ok(QDialog& d) { QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton); }

// Reads the stored X positions in order, so a test can compare them as one vector.
std::vector<double> XStrips(const KMaterial& fabric) {
    std::vector<double> strips;
    for (int i = 0; i < fabric.GetXSubStripCount(); ++i) strips.push_back(fabric.GetAtXSubStrip(i));
    return strips;
}

// The colour at index i belongs to the sub-stripe at index i, so this runs parallel to XStrips.
std::vector<long> XColors(const KMaterial& fabric) {
    std::vector<long> colors;
    for (int i = 0; i < fabric.GetXSubStripCount(); ++i) colors.push_back(fabric.GetAtXSubColor(i));
    return colors;
}

class KPATSubtripDlgTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When the widget environment reports a skip, no maker is built and the test bodies have
        // nothing to use.
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-stripe-dialog");
        // The first length unit shows the stored values unchanged, read as millimetres by the
        // labels below.
        Units().SetCurrLenUnit(Units().GetAt(0));
        // With the Qt ui installed, the maker opens a real dialog for the runner's queued script
        // to drive.
        m_maker->maker->SetMakerUi(std::make_unique<KMakerQtUi>());
    }
    KMakerUi& Ui() { return *m_maker->maker->GetMakerUi(); }
    KMaterial& Fabric() { return m_maker->Bed().GetMaterial(); }
    KLenUnitTable& Units() { return *m_maker->maker->GetLenUnitTable(); }
    // Adds a position and its colour together, keeping the two lists the same length, as XStrips
    // and XColors assume.
    void AddX(double position, long color) {
        Fabric().AddXSubStrip(position);
        Fabric().AddXSubColor(color);
    }

    // Each queued script runs against the next dialog that opens.
    KScriptedDialogRunner m_runner;
    // Records the messages the dialog would show; the non-number test counts them.
    KRecordingPrompt m_prompt;
    std::unique_ptr<KMTestMaker> m_maker;
};

}  // namespace

TEST_F(KPATSubtripDlgTest, ShowsEachSubStripeByItsOwnWidth) {
    // 7.5 checks that a fraction shows without trailing zeros in its edit.
    Fabric().SetOffset(5, 7.5);
    Fabric().SetStrip(80, 60);
    // Positions 10, 25 and 40 show as widths 10, 15 and 15, each the difference from the position
    // before.
    AddX(10, KRgb(255, 0, 0));
    AddX(25, KRgb(0, 255, 0));
    AddX(40, KRgb(0, 0, 255));
    Fabric().AddYSubStrip(12.5);
    Fabric().AddYSubColor(KRgb(9, 9, 9));
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdMarginX)->text(), "5");
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdMarginY)->text(), "7.5");
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdStripX)->text(), "80");
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdStripY)->text(), "60");
        // The label at kIdFirstUnit + 3 carries the current unit's name.
        EXPECT_EQ(FindControl<QLabel>(&d, P::kIdFirstUnit + 3)->text(), QString::fromUtf8("毫米"));
        EXPECT_FALSE(FindControl<QWidget>(&d, P::kIdGridPlace)->isVisible());
        KPATGridCtrl* grid = Grid(d);
        int rows = 0, columns = 0;
        grid->GetGridSize(rows, columns);
        // Three sub-stripes still give 20 rows; the blank rows show width 0 and a white colour.
        EXPECT_EQ(rows, 20);
        EXPECT_EQ(columns, 5);
        EXPECT_EQ(grid->GetHeaderCell(2)->text, "X毫米");
        EXPECT_EQ(grid->GetHeaderCell(3)->text, "Y颜色");
        // Column 0 numbers rows from 1, so zero-based row 19 reads 20.
        EXPECT_EQ(grid->GetCell(19, 0)->text, "20");
        const std::vector<std::string> widths = {Cell(d, 0, 2), Cell(d, 1, 2), Cell(d, 2, 2), Cell(d, 3, 2),
                                                 Cell(d, 19, 2)};
        EXPECT_EQ(widths, (std::vector<std::string>{"10", "15", "15", "0", "0"}));
        // A colour cell's text is the decimal value of the colour.
        EXPECT_EQ(Cell(d, 1, 1), std::to_string(KRgb(0, 255, 0)));
        EXPECT_EQ(Cell(d, 3, 1), std::to_string(kColorWhite));
        EXPECT_EQ(Cell(d, 0, 4), "12.5");
        EXPECT_EQ(Cell(d, 1, 4), "0");
        EXPECT_EQ(grid->GetCell(0, 1)->type, KPATGridCell::kColor);
        EXPECT_EQ(grid->GetCell(0, 2)->type, KPATGridCell::kWhole);
        // A maximum of -1 leaves the width cell without an upper bound.
        EXPECT_EQ(grid->GetCell(0, 2)->maximum, -1);
        EXPECT_EQ(grid->GetCell(0, 0)->type, KPATGridCell::kShown);
        // Rows of 24 under a 20-pixel header, five equal columns.
        EXPECT_EQ(grid->Model().GetCellRect(1, 0).top, 44);
        EXPECT_EQ(grid->GetCell(0, 4)->width, grid->ClientSize().width() / 5);
        EXPECT_TRUE(d.grab().save(QString::fromStdString((TestOutputDir() / "marker_stripe_dialog.png").string())));
        // Cancel after an edit changes nothing.
        TypeCell(d, 0, 2, "99");
        QTest::mouseClick(FindControl<QPushButton>(&d, 2), Qt::LeftButton);
    });
    EXPECT_EQ(m_maker->maker->EditPATSubtrip(), 0);
    EXPECT_EQ(XStrips(Fabric()), (std::vector<double>{10, 25, 40}));

    // 25 sub-stripes: a row for each and one more.
    Fabric().RmoveAllXSubStrip();
    // Positions 4, 8, ..., 100 each give width 4; 25 rows plus one blank make 26, more than the 20
    // shown before.
    for (int i = 1; i <= 25; ++i) AddX(i * 4.0, 0);
    m_runner.Queue([](QDialog& d) {
        int rows = 0, columns = 0;
        Grid(d)->GetGridSize(rows, columns);
        EXPECT_EQ(rows, 26);
        EXPECT_EQ(Cell(d, 24, 2), "4");
        EXPECT_EQ(Cell(d, 25, 2), "0");
        // Rejecting ends the dialog the way Cancel does, so RunStripeDialog returns false.
        d.reject();
    });
    EXPECT_FALSE(Ui().RunStripeDialog());
}

TEST_F(KPATSubtripDlgTest, OkStoresPositionsFromTheRowsAndReloads) {
    // One stored sub-stripe at 10 in colour 1, 2, 3; the rows below it start blank.
    AddX(10, KRgb(1, 2, 3));
    m_runner.Queue([](QDialog& d) {
        TypeCell(d, 0, 2, "10");
        // A row of width 0 is dropped on OK together with its colour, so row 2's width 15 follows
        // 10 and stores position 25.
        TypeCell(d, 1, 2, "0");
        TypeCell(d, 2, 2, "15");
        // -5 is taken as width 5, which makes the first Y position 5.
        TypeCell(d, 0, 4, "-5");  // counts by its size
        // Sets the colour text straight in the cell, bypassing any colour picker, and OK still
        // stores it for the second sub-stripe.
        Grid(d)->GetCell(2, 1)->text = std::to_string(KRgb(7, 8, 9));
        // A whole-number width cell steps from its whole part.
        TypeCell(d, 3, 4, "2.5");
        // The Y widths end up as 5, 3 and 2, which OK stores as running positions 5, 8 and 10.
        QTest::mouseClick(Grid(d)->GetUpButton(), Qt::LeftButton);
        EXPECT_EQ(Cell(d, 3, 4), "3");
        // Typed but not entered: OK ends the edit and takes it.
        TypeCell(d, 4, 4, "1");
        FindControl<KGridSpinEdit>(&d, KGridSpinEdit::kId)->setText("2");
        SetEdit(d, P::kIdMarginX, "4");
        SetEdit(d, P::kIdStripY, "33.5");
        Ok(d);
    });
    ASSERT_TRUE(Ui().RunStripeDialog());
    EXPECT_EQ(XStrips(Fabric()), (std::vector<double>{10, 25}));
    EXPECT_EQ(XColors(Fabric()), (std::vector<long>{KRgb(1, 2, 3), KRgb(7, 8, 9)}));
    ASSERT_EQ(Fabric().GetYSubStripCount(), 3);
    EXPECT_EQ(Fabric().GetAtYSubStrip(0), 5);
    EXPECT_EQ(Fabric().GetAtYSubStrip(1), 8);
    EXPECT_EQ(Fabric().GetAtYSubStrip(2), 10);
    // A Y sub-stripe whose row never got a colour is stored white.
    EXPECT_EQ(Fabric().GetAtYSubColor(0), static_cast<long>(kColorWhite));
    double x = 0, y = 0;
    Fabric().GetOffset(x, y);
    EXPECT_EQ(x, 4);
    Fabric().GetStrip(x, y);
    EXPECT_EQ(y, 33.5);

    // The marker file keeps it, byte for byte through a reload.
    ExpectKMReloadIdentical(*m_maker->maker->GetLayer());
    // Loading the saved bytes a second time shows that the positions survive, beyond the bytes
    // matching.
    KMLayer reloaded;
    KFile in(KMLayerBytes(*m_maker->maker->GetLayer()));
    ASSERT_TRUE(reloaded.Load(&in));
    EXPECT_EQ(XStrips(reloaded.GetSelBed()->GetMaterial()), (std::vector<double>{10, 25}));
}

TEST_F(KPATSubtripDlgTest, ShowsAndStoresInTheDisplayUnit) {
    // The second unit shows centimetres here, while the fabric keeps millimetres, so a strip of 80
    // shows as 8.
    Units().SetCurrLenUnit(Units().GetAt(1));
    Fabric().SetStrip(80, 60);
    AddX(10, 0);
    AddX(25, 0);
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdStripX)->text(), "8");
        EXPECT_EQ(FindControl<QLabel>(&d, P::kIdFirstUnit)->text(), QString::fromUtf8("厘米"));
        EXPECT_EQ(Grid(d)->GetHeaderCell(4)->text, "Y厘米");
        // A width of 15 mm shows as 1.5; typing 2 stores 20 mm and moves the second position from
        // 25 to 30.
        EXPECT_EQ(Cell(d, 1, 2), "1.5");
        TypeCell(d, 1, 2, "2");
        SetEdit(d, P::kIdStripX, "9");
        Ok(d);
    });
    ASSERT_TRUE(Ui().RunStripeDialog());
    EXPECT_EQ(XStrips(Fabric()), (std::vector<double>{10, 30}));
    double x = 0, y = 0;
    Fabric().GetStrip(x, y);
    // 9 typed in centimetres is stored as 90 mm; the untouched Y strip stays 60.
    EXPECT_DOUBLE_EQ(x, 90);
    EXPECT_DOUBLE_EQ(y, 60);

    // Without a display unit: millimetres by name in the headers only.
    Units().SetCurrLenUnit(nullptr);
    m_runner.Queue([](QDialog& d) {
        EXPECT_EQ(Grid(d)->GetHeaderCell(2)->text, "X毫米");
        // Without a current unit the unit labels stay empty, while the grid headers still name
        // millimetres.
        EXPECT_EQ(FindControl<QLabel>(&d, P::kIdFirstUnit)->text(), "");
        d.reject();
    });
    EXPECT_FALSE(Ui().RunStripeDialog());
}

TEST_F(KPATSubtripDlgTest, RefusesANonNumberAndLeavesABedlessLayerAlone) {
    m_runner.Queue([](QDialog& d) {
        // A non-number in a margin makes OK prompt once and keep the dialog open; the valid OK
        // after it closes the dialog, and RunStripeDialog returns true.
        SetEdit(d, P::kIdMarginY, "abc");
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        SetEdit(d, P::kIdMarginY, "1");
        Ok(d);
    });
    EXPECT_TRUE(Ui().RunStripeDialog());
    EXPECT_EQ(m_prompt.Messages().size(), 1u);

    // No bed: an empty grid, and OK touches nothing.
    m_maker->maker->GetLayer()->EmptyData();
    m_runner.Queue([](QDialog& d) {
        int rows = -1, columns = -1;
        Grid(d)->GetGridSize(rows, columns);
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(FindControl<QLineEdit>(&d, P::kIdMarginX)->text(), "");
        SetEdit(d, P::kIdMarginX, "1");
        SetEdit(d, P::kIdMarginY, "1");
        SetEdit(d, P::kIdStripX, "1");
        SetEdit(d, P::kIdStripY, "1");
        Ok(d);
    });
    EXPECT_TRUE(Ui().RunStripeDialog());
}
