#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>

#include <filesystem>
#include <string>

#include "core/model/excel/kexcel.h"
#include "core/model/excel/kworksheetpages.h"
#include "core/widgets/excel/kqtworkbookui.h"
#include "core/widgets/print/kworksheetprinting.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class WorksheetPrinting : public KWidgetTest {};

// Ten tenths of a millimetre a byte, rows 5 mm high.
KWorksheetPages Pages(const KWorksheet& sheet) {
    return KWorksheetPages(sheet, [](const std::string& text) { return 10.0 * static_cast<double>(text.size()); },
                           50.0);
}

void Put(KWorksheet& sheet, long row, long col, const std::string& text) {
    sheet.cells[{row, col}].text = text;
}

std::string Describe(const KWorksheetPages::Range& r) {
    return std::to_string(r.row1) + "," + std::to_string(r.col1) + "-" + std::to_string(r.row2) + "," +
           std::to_string(r.col2);
}

// A sheet of two pages down on A4: a header row, a number, a merged and
// centred title and rows to 60.
KWorksheet SampleSheet() {
    KWorksheet sheet;
    sheet.name = "Sheet1";
    Put(sheet, 1, 1, "Name");
    sheet.cells[{1, 2}].number = true;
    sheet.cells[{1, 2}].value = 12.5;
    Put(sheet, 3, 1, "merged");
    sheet.merges.push_back({3, 1, 3, 3});
    sheet.alignments[{3, 1}] = -4108;
    for (long row = 4; row <= 60; ++row) Put(sheet, row, 1, "r" + std::to_string(row));
    return sheet;
}

// Whether a pixel of the box is darker than the grey level.
bool Inked(const QImage& image, const QRectF& box, int darkest) {
    const QRect pixels = box.toRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (qGray(image.pixel(x, y)) < darkest) return true;
        }
    }
    return false;
}

// A range's box on a page rendered at 4 dots a millimetre, less 3 dots on
// each side so that the grid lines stay out.
QRectF Inside(const KWorksheetPages& pages, const KWorksheetPages::Range& page, long row1, long col1, long row2,
              long col2) {
    const KWorksheetPages::Box box = pages.RangeBox(page, {row1, col1, row2, col2});
    return QRectF(QPointF(box.left * 0.4, box.top * 0.4), QPointF(box.right * 0.4, box.bottom * 0.4))
        .adjusted(3, 3, -3, -3);
}

}  // namespace

// On A4 the printable part is 180 by 267 mm: ten columns of the least width
// across and 53 rows of 5 mm down.
TEST(KWorksheetPages, CutsTheUsedRangeDownThenAcross) {
    KWorksheet empty;
    empty.alignments[{1, 1}] = -4108;
    EXPECT_EQ(Pages(empty).Layout(210, 297), 0);

    KWorksheet single;
    Put(single, 3, 2, "x");
    KWorksheetPages singlePages = Pages(single);
    EXPECT_EQ(singlePages.Layout(210, 0), 0);
    ASSERT_EQ(singlePages.Layout(210, 297), 1);
    EXPECT_EQ(Describe(singlePages.GetPage(0)), "3,2-3,2");  // from the first used cell
    const KWorksheetPages::Box box = singlePages.RangeBox(singlePages.GetPage(0), {3, 2, 3, 2});
    EXPECT_DOUBLE_EQ(box.left, 150.0);
    EXPECT_DOUBLE_EQ(box.top, 150.0);
    EXPECT_DOUBLE_EQ(box.right, 330.0);
    EXPECT_DOUBLE_EQ(box.bottom, 200.0);

    struct Case {
        const char* what;
        KWorksheet sheet;
        long widthMm, heightMm;
        std::vector<std::string> pages;
    };
    KWorksheet widths;
    Put(widths, 1, 1, "a");
    Put(widths, 1, 2, std::string(30, 'b'));   // 330 wide
    Put(widths, 1, 3, std::string(300, 'c'));  // as wide as the page allows
    KWorksheet merged;
    Put(merged, 1, 1, std::string(100, 'm'));  // spans A:C, widens none
    merged.merges.push_back({1, 1, 1, 3});
    Put(merged, 2, 11, "k");
    KWorksheet grid;
    for (long row = 1; row <= 60; ++row) Put(grid, row, 1, "r");
    Put(grid, 1, 11, "k");
    KWorksheet corners;
    Put(corners, 1, 1, "a");
    Put(corners, KWorkbook::kMaxRow, KWorkbook::kMaxCol, "z");
    const Case cases[] = {
        {"widths", widths, 210, 297, {"1,1-1,2", "1,3-1,3"}},
        {"merged", merged, 210, 297, {"1,1-2,10", "1,11-2,11"}},
        {"down, then across", grid, 210, 297, {"1,1-53,10", "54,1-60,10", "1,11-53,11", "54,11-60,11"}},
        // Margins of a quarter of the page, a column and a row a page.
        {"tiny page", widths, 10, 10, {"1,1-1,1", "1,2-1,2", "1,3-1,3"}},
    };
    for (const Case& c : cases) {
        KWorksheetPages pages = Pages(c.sheet);
        ASSERT_EQ(pages.Layout(c.widthMm, c.heightMm), static_cast<int>(c.pages.size())) << c.what;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(Describe(pages.GetPage(static_cast<int>(i))), c.pages[i]) << c.what << " page " << i;
        }
    }
    KWorksheetPages widthPages = Pages(widths);
    widthPages.Layout(210, 297);
    EXPECT_DOUBLE_EQ(widthPages.RangeBox(widthPages.GetPage(0), {1, 2, 1, 2}).right, 150.0 + 180.0 + 330.0);
    EXPECT_DOUBLE_EQ(widthPages.RangeBox(widthPages.GetPage(1), {1, 3, 1, 3}).right, 150.0 + 1800.0);
    KWorksheetPages mergedPages = Pages(merged);
    mergedPages.Layout(210, 297);
    EXPECT_DOUBLE_EQ(mergedPages.RangeBox(mergedPages.GetPage(0), {1, 1, 1, 3}).right, 150.0 + 540.0);

    // The whole sheet in use: pages are counted, not listed.
    KWorksheetPages cornerPages = Pages(corners);
    ASSERT_EQ(cornerPages.Layout(210, 297), 1639 * 19785);
    EXPECT_EQ(Describe(cornerPages.GetPage(1639 * 19785 - 1)), "1048553,16381-1048576,16384");
}

TEST_F(WorksheetPrinting, PagesShowTheCellsInTheirGrid) {
    const KWorksheet sheet = SampleSheet();
    KWorksheetPrinting printing(sheet, true, nullptr);
    KWorksheetPages& pages = printing.GetPages();
    ASSERT_EQ(pages.Layout(210, 297), 2);

    const KWorksheetPages::Range first = pages.GetPage(0);
    const QImage page1 = printing.RenderPage(0, 210, 297, 4);
    page1.save(QString::fromStdString((TestOutputDir() / "worksheet_page1.png").string()));
    EXPECT_TRUE(Inked(page1, Inside(pages, first, 1, 1, 1, 1), 100));   // "Name"
    EXPECT_FALSE(Inked(page1, Inside(pages, first, 2, 2, 2, 2), 250));  // an empty cell
    // A number stands to the right of its cell.
    const QRectF number = Inside(pages, first, 1, 2, 1, 2);
    EXPECT_TRUE(Inked(page1, number.adjusted(number.width() * 0.75, 0, 0, 0), 100));
    EXPECT_FALSE(Inked(page1, number.adjusted(0, 0, -number.width() * 0.75, 0), 250));
    // The merged title: one box without the inner grid line, its text centred.
    const QRectF title = Inside(pages, first, 3, 1, 3, 3);
    const double innerLine = pages.RangeBox(first, {3, 2, 3, 2}).left * 0.4;
    EXPECT_TRUE(Inked(page1, title, 100));
    EXPECT_FALSE(Inked(page1, QRectF(innerLine - 2, title.top(), 4, title.height()), 250));
    EXPECT_FALSE(Inked(page1, title.adjusted(0, 0, -title.width() * 0.75, 0), 250));

    // The second page starts with the rows the first had no room for.
    const KWorksheetPages::Range second = pages.GetPage(1);
    EXPECT_EQ(second.row1, first.row2 + 1);
    EXPECT_EQ(second.row2, 60);
    const QImage page2 = printing.RenderPage(1, 210, 297, 4);
    EXPECT_TRUE(Inked(page2, Inside(pages, second, second.row1, 1, second.row1, 1), 100));
    EXPECT_TRUE(Inked(page2, Inside(pages, second, 60, 1, 60, 1), 100));
    EXPECT_FALSE(Inked(page2, Inside(pages, second, 61, 1, 64, 3), 250));  // past the last row

    // The texts come out of the PDF as written.
    const std::filesystem::path pdf = TestOutputDir() / "worksheet.pdf";
    std::filesystem::remove(pdf);
    ASSERT_TRUE(printing.PrintToPdf(QString::fromStdString(pdf.string())));
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* expected : {"Name", "12.5", "merged", "r4", "r60"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_EQ(text.count(QChar(u'\f')), 2);  // a form feed ends each page
}

// SetPreview shows the first sheet's pages in the print preview, with the
// page setup offered only when the flag allows changes.
TEST_F(WorksheetPrinting, WorkbookPreviewShowsTheSheetsPages) {
    KQtWorkbookUi installed;
    KScriptedDialogRunner runner;
    KExcel excel;
    excel.NewBlank("Sheet1");
    for (long row = 1; row <= 60; ++row) excel.SetData(row, 1, "r" + std::to_string(row));
    std::vector<int> pageCounts;
    std::vector<bool> pageSetup;
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (const bool changes : {true, false}) {
        runner.Queue([&](QDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            preview->updatePreview();
            pageCounts.push_back(preview->pageCount());
            for (QAction* action : dialog.findChildren<QAction*>()) {
                if (action->text() == setupText) pageSetup.push_back(action->isEnabled());
            }
            dialog.accept();
        });
        excel.SetPreview(changes);
    }
    EXPECT_EQ(runner.Titles().size(), 2u);
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(pageCounts, (std::vector<int>{2, 2}));
    EXPECT_EQ(pageSetup, (std::vector<bool>{true, false}));
}
