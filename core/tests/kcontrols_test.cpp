/*
 * Tests the owner-drawn button and label controls and the text printer. The button tests map style
 * numbers to kinds, work out text positions, and compare grabbed pixels with the check mark image.
 * The printer test sends a scripted print dialog result and sets the page geometry. It prints two
 * pages to a PDF whose path comes from a settings file redirected into the test output folder.
 * RunTool then reads that PDF back with pdfinfo and pdftotext.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <filesystem>

#include "core/widgets/controls/kbasebutton.h"
#include "core/widgets/controls/kbasestatic.h"
#include "core/widgets/print/ktextprinter.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class Controls : public KWidgetTest {};
class TextPrinter : public KWidgetTest {};

// Runs an external program and returns its standard output. It returns an empty string if the
// program has not finished within 20 seconds.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST_F(Controls, ButtonKindsFollowTheStyleTestsInOrder) {
    using K = KBaseButton::KindEnum;
    const struct {
        int style;
        K kind;
    } cases[] = {{0, K::Push}, {1, K::Push}, {2, K::CheckBox}, {3, K::CheckBox}, {4, K::Radio},
                 {5, K::Radio}, {6, K::Radio}, {7, K::Radio}, {9, K::Radio}, {8, K::Push}, {0x102, K::CheckBox}};
    for (const auto& c : cases) {
        EXPECT_EQ(KBaseButton::KindOf(c.style), c.kind) << c.style;
    }
    const QRect client(0, 0, 100, 20);
    // In a 100x20 client with 30x12 text, y is (20-12)/2 = 4. A push button centres x at
    // (100-30)/2 = 35, while check boxes and radio buttons start after their mark at 20 and 18.
    EXPECT_EQ(KBaseButton::TextOrigin(K::CheckBox, client, QSize(30, 12)), QPoint(20, 4));
    EXPECT_EQ(KBaseButton::TextOrigin(K::Radio, client, QSize(30, 12)), QPoint(18, 4));
    EXPECT_EQ(KBaseButton::TextOrigin(K::Push, client, QSize(30, 12)), QPoint(35, 4));
}

TEST_F(Controls, DrawOnlyTheirTextAndMarks) {
    QWidget dialog;
    dialog.resize(160, 100);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor(200, 220, 240));  // stands for the background picture
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
    auto* label = new KBaseStatic(QStringLiteral("尺寸\n表"), &dialog);
    label->setGeometry(4, 4, 150, 16);
    auto* check = new KBaseButton(QStringLiteral("放码"), KBaseButton::kAutoCheckBox, &dialog);
    check->setGeometry(4, 24, 150, 20);
    check->setChecked(true);
    auto* radio = new KBaseButton(QStringLiteral("厘米"), KBaseButton::kAutoRadioButton, &dialog);
    radio->setGeometry(4, 48, 150, 20);
    auto* push = new KBaseButton(QStringLiteral("确定"), KBaseButton::kPushButton, &dialog);
    push->setGeometry(4, 72, 150, 20);
    dialog.show();
    const QImage image = dialog.grab().toImage();
    image.save(QString::fromStdString((TestOutputDir() / "owner_drawn_controls.png").string()));

    // The checked mark at (left, mid - 6); the background everywhere no text is.
    EXPECT_EQ(image.copy(4, 24 + 10 - 6, 12, 12).convertToFormat(QImage::Format_ARGB32),
              KBaseButton::CheckMark(true));
    // Pixels right of the text keep the window colour, so the controls do not fill their own
    // background.
    EXPECT_EQ(image.pixelColor(150, 30), QColor(200, 220, 240));
    EXPECT_EQ(image.pixelColor(150, 80), QColor(200, 220, 240));
    // The radio dot only when checked.
    EXPECT_NE(image.pixelColor(4 + 5, 48 + 10), QColor(Qt::black));
    radio->setChecked(true);
    EXPECT_EQ(dialog.grab().toImage().pixelColor(4 + 5, 48 + 10), QColor(Qt::black));
    EXPECT_NE(KBaseButton::CheckMark(true), KBaseButton::CheckMark(false));
}

TEST_F(TextPrinter, PagesFootersAndOffsets) {
    EXPECT_EQ(KTextPrinter::FooterText(false, 1), "-- 第 1 页 --");
    // 4800 - 4280 = 520, which is 40 pixels for each of the 13 bytes.
    EXPECT_EQ(KTextPrinter::FooterX(4800, KTextPrinter::FooterText(false, 1)), 4280);  // 13 bytes

    const std::filesystem::path pdf = TestOutputDir() / "text_printer.pdf";
    std::filesystem::remove(pdf);
    // Points user settings at the test output folder, so the PDF path setting below does not touch
    // real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((TestOutputDir() / "settings_text_printer").string()));
    QSettings().setValue(QString::fromLatin1(KTextPrinter::kPdfFileSetting), QString::fromStdString(pdf.string()));

    KScriptedDialogRunner runner;
    KTextPrinter printer;
    runner.QueueResult(QDialog::Rejected);
    // A rejected print dialog makes InitPrint fail; the accepted one that follows succeeds.
    EXPECT_FALSE(printer.InitPrint());
    runner.QueueResult(QDialog::Accepted);
    ASSERT_TRUE(printer.InitPrint());
    QPrinter* device = printer.GetPrinter();
    device->setFullPage(true);
    device->setResolution(600);
    device->setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
    int width = 0;
    int height = 0;
    printer.GetRes(width, height);
    EXPECT_EQ(width, 4800);
    // An 8 by 11 inch page at 600 dpi gives 4800 by 6600 pixels.
    EXPECT_EQ(height, 6600);

    printer.SetFont(60, 400, false, false, "宋体");  // footers fit in their 40 pixels a byte
    ASSERT_NE(printer.StratPrint(), 0);
    printer.SetPos(100, 100);
    // From position 100, a height of 3000 fits on the page and 6430 does not.
    EXPECT_EQ(printer.IsNextPage(0, 3000), 0);  // 3000 / 6430
    EXPECT_NE(printer.IsNextPage(0, 6430), 0);
    printer.PrintHead("尺寸表");
    printer.PrintRect(0, 200, 1000, 400);
    printer.PrintExtTextOut(QRect(0, 200, 1000, 200), "胸围");
    printer.PrintLine(0, 0, 100, 0);
    printer.Nextpage();
    EXPECT_EQ(printer.IsNextPage(0, 6430), 0);  // one page finished
    printer.PrintExtTextOut(QRect(0, 200, 1000, 200), "腰围");
    printer.EndPrint();
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    // Exactly two pages were written, one for each side of Nextpage.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("-- 第 1 页 --"))) << text.toStdString();
    // The extraction may drop the narrow spaces of the short footer.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("第\\s*2\\s*页")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("胸围"))) << text.toStdString();
    // The last page's footer is printed without the dashes of the full form.
    EXPECT_FALSE(text.contains(QStringLiteral("-- 第 2 页 --")));
}
