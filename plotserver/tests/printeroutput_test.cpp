/*
 * Tests the printing paths of the plot server: a queue that plays a file into a PDF, a queue that
 * draws onto a QPainter through a device-context handle, page stacking, and a plot file drawn with
 * no profile. The fixture needs a widget application and writes a one-profile settings file before
 * each plot. Checks use the poppler command-line tools on the PDF and count red and dark pixels in
 * rendered images. Copies of the images go to the test output folder for inspection. Several
 * checks also count the file's objects, because printing replaces each dashed line with its
 * separate dashes.
 */
#include "plotserver/tests/plottestsupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <regex>

#include "platform/surface/kdevicecontexts.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "plotserver/devices/printeroutput.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/settings/poltobjectarray.h"
#include "plotserver/widgets/plotwidgetsui.h"

namespace {

// Runs a shell command and collects everything it writes to standard output. It returns an empty
// string if the pipe cannot be opened, and it ignores the exit status.
std::string RunProgram(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// A pixel cannot be both red and dark: IsRed needs red above 180, while IsDark needs red below
// 160. IsDark also needs red and green within 30 of each other, so it matches grey or black and
// not red.
bool IsRed(QRgb pixel) { return qRed(pixel) > 180 && qRed(pixel) - qGreen(pixel) > 60; }
bool IsDark(QRgb pixel) {
    return qRed(pixel) < 160 && qGreen(pixel) < 160 && std::abs(qRed(pixel) - qGreen(pixel)) < 30;
}

struct Colours {
    int red = 0;
    int dark = 0;
};
// Visits every pixel once; the two counts measure how much red and how much black or grey ink the
// plot left.
Colours CountColours(const QImage& image) {
    Colours colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (IsRed(pixel)) ++colours.red;
            if (IsDark(pixel)) ++colours.dark;
        }
    }
    return colours;
}

class PrinterOutputTest : public PlotServerTest {
protected:
    // Widget support is required after the base setup, so the temporary program folder is already
    // in place when the application starts.
    void SetUp() override {
        PlotServerTest::SetUp();
        VZ_REQUIRE_WIDGET_APPLICATION();
    }

    // Saves a list holding one default profile, with only the device name set, as the current one.
    // The printing code picks its output device from this profile.
    void SaveProfile(const std::string& deviceName) {
        PoltObject profile;
        profile.DeviceName = deviceName;
        PoltObjectArray list;
        list.Add(profile);
        list.SetCurrent(0);
        ASSERT_TRUE(list.SaveFile());
    }
    // A plot 800 mm wide and 1000 mm high: its outline in pen 2, a black
    // cross line and a dashed line.
    static IIPrintFile* Plot() {
        IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
        file->Add(MakePolyline({{0, 0}, {800, 0}, {800, 1000}, {0, 1000}, {0, 0}}, 2));
        file->Add(MakePolyline({{0, 0}, {800, 1000}}, 0));
        file->Add(MakePolyline({{100, 500}, {700, 500}}, 1, 1));
        return file;
    }
    static int32_t Count(IIPrintFile* file) {
        int32_t count = 0;
        file->get_Count(&count);
        return count;
    }
};

TEST_F(PrinterOutputTest, Hp430PrintsOneRedAndBlackPdfPage) {
    SaveProfile("HP_430");
    const auto pdfFolder = Folder() / "pdf";
    {
        // The stream is closed when the block ends, so the printer settings are on disk before the
        // queue is created and reads them.
        std::ofstream ini(PlotWidgetsUi::SettingFile());
        ini << "[Printer]\nName=PDF\nPdfFolder=" << pdfFolder.string() << "\n";
    }
    IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
    IIPrintFile* file = Plot();
    queue->Add(file);
    // Playing the first queued entry writes the PDF into the folder named in the settings file.
    EXPECT_EQ(queue->Play(0), S_OK);
    const auto pdf = pdfFolder / "hp430打印.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The dashed line was printed as its dashes.
    EXPECT_GT(Count(file), 3);
    // Neither the file nor its polylines are released here: their references went to Add.
    // Releasing the queue must free them all, or the lock count check in TearDown fails.
    queue->Release();

    const std::string info = RunProgram("pdfinfo '" + pdf.string() + "'");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) << info;
    // pdfinfo gives the page size in points; dividing by 72 and multiplying by 25.4 gives
    // millimetres. The 800 by 1000 mm plot is expected on a page of 900 by 1040 mm.
    EXPECT_NEAR(std::stod(size[1]) / 72 * 25.4, 900, 0.5);
    EXPECT_NEAR(std::stod(size[2]) / 72 * 25.4, 1040, 0.5);
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)"))) << info;
    // Texts are strokes: nothing to extract.
    const std::string text = RunProgram("pdftotext '" + pdf.string() + "' -");
    EXPECT_EQ(text.find_first_not_of(" \n\f\r\t"), std::string::npos) << text;

    const auto png = Folder() / "page";
    // With -singlefile, pdftoppm appends ".png" to the given name, which is why the image is
    // loaded from that name. At 40 dpi the 900 mm page is about 1417 pixels wide.
    RunProgram("pdftoppm -r 40 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'");
    const QImage image(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(image.isNull());
    std::filesystem::copy_file(png.string() + ".png", TestOutputDir() / "plotserver_hp430.png",
                               std::filesystem::copy_options::overwrite_existing);
    const Colours colours = CountColours(image);
    EXPECT_GT(colours.red, 500);
    EXPECT_GT(colours.dark, 300);
}

TEST_F(PrinterOutputTest, PrinterPagesCountAndDrawWithoutChangingSettings) {
    SaveProfile("HPGL");
    IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
    queue->put_XOffset(15);
    queue->put_YOffset(25);
    IIPrintFile* file = Plot();
    queue->Add(file);
    // The dynamic_cast reaches the server's own class behind the interface, which gives access to
    // the profile list the file uses, so its page size can be checked after printing.
    IPrintFile& own = *dynamic_cast<IPrintFile*>(file);
    PoltObject& profile = *own.GetPoltArray()->GetCurrentProfile();

    int32_t pages = 0;
    // Counting pages for a 1200 by 1200 area does not change the file: it still holds its three
    // polylines.
    EXPECT_EQ(queue->GetHPPageNum(file, 1200, 1200, &pages), S_OK);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Count(file), 3);  // counting leaves the dashes alone

    QImage image(1300, 1300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(0.1, -0.1);  // 1 mm a pixel, y up
        const KDeviceContexts::Scope handle(&painter);
        EXPECT_EQ(queue->PrintHP(handle.Handle(), 0, 1200, 1200), S_OK);
    }
    image.save(QString::fromStdString((TestOutputDir() / "plotserver_printhp.png").string()));
    const Colours colours = CountColours(image);
    EXPECT_GT(colours.red, 1000);
    EXPECT_GT(colours.dark, 500);
    EXPECT_GT(Count(file), 3);  // printing expands them

    // The offsets set on the queue show up on the file, and the profile's page length and width
    // stay at 500 and 1000 after counting and printing.
    int32_t x = 0, y = 0;
    file->get_XOffset(&x);
    file->get_YOffset(&y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 25);
    EXPECT_EQ(profile.GetPageLength(), 500);
    EXPECT_EQ(profile.GetPageWidth(), 1000);

    // An unknown handle draws nothing and does no harm.
    EXPECT_EQ(queue->PrintHP(987654, 0, 1200, 1200), S_OK);
    queue->Release();
}

TEST_F(PrinterOutputTest, StackingStartsAPrinterPageAtThePageHeight) {
    // Three pages, each 100 high. Page 1 starts at 110, which is 10 past page 0's ymax. Page 2
    // would then run from 220 to 320, past the page height of 250, so it starts at 250 instead.
    // Its points move with it: the first point's Y goes from 0 to 250.
    PlotPages pages(3);
    for (PlotPage& page : pages) {
        page.ymax = 100;
        page.polylines.emplace_back();
        page.polylines.back().AddPoint(0, 0);
        page.polylines.back().AddPoint(0, 100);
    }
    EXPECT_EQ(PrinterOutput::StackPages(pages, 250), 1);
    EXPECT_DOUBLE_EQ(pages[1].ymin, 110);
    EXPECT_DOUBLE_EQ(pages[2].ymin, 250);
    EXPECT_DOUBLE_EQ(pages[2].polylines[0].Y[0], 250);
}

// Without a profile the file is drawn unpaged in the caller's units: x·scale
// + x offset, −(y·scale + y offset), the line type as the pen style.
TEST_F(PrinterOutputTest, WithoutProfileTheFileIsDrawnWholeInTheCallersUnits) {
    // Traced through the mapping above: the red line's point (10, 10) goes to x 2·10+10 = 30 and y
    // −(2·10−100) = 80. The dashed line at y 20 goes to y 60 and runs from x 10 to 100. The line
    // at y 35 goes to y 30.
    IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
    file->put_Scale(2);
    file->put_XOffset(10);
    file->put_YOffset(-100);
    file->Add(MakePolyline({{10, 10}, {40, 10}}, 2));           // red, (30, 80) to (90, 80)
    file->Add(MakePolyline({{0, 20}, {45, 20}}, -3, 1));        // dashed, y 60
    file->Add(MakePolyline({{10, 35}, {40, 35}}, 0, 5));        // an invisible pen, y 30
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const KDeviceContexts::Scope handle(&painter);
        EXPECT_EQ(file->PrintHP(handle.Handle(), 100, 100), S_OK);
    }
    image.save(QString::fromStdString((TestOutputDir() / "plotserver_drawondc.png").string()));
    EXPECT_TRUE(IsRed(image.pixel(30, 80)));
    EXPECT_TRUE(IsRed(image.pixel(89, 80)));
    // Pixels just outside the ends and one row above the line stay free of red, so the line is
    // drawn at the mapped size and one pixel thick.
    EXPECT_FALSE(IsRed(image.pixel(29, 80)));
    EXPECT_FALSE(IsRed(image.pixel(91, 80)));
    EXPECT_FALSE(IsRed(image.pixel(60, 79)));

    // Dashes of 4 and gaps of 4 from x = 10: dark at 12, white at 16.
    int dark = 0, white = 0;
    for (int x = 10; x < 100; ++x) {
        const QRgb pixel = image.pixel(x, 60);
        if (IsDark(pixel)) ++dark;
        if (pixel == qRgb(255, 255, 255)) ++white;
    }
    EXPECT_TRUE(IsDark(image.pixel(12, 60)));
    EXPECT_EQ(image.pixel(16, 60), qRgb(255, 255, 255));
    EXPECT_GT(dark, 20);
    EXPECT_GT(white, 20);
    // Line type 5 draws nothing, so every pixel on its row stays pure white.
    for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.pixel(x, 30), qRgb(255, 255, 255)) << x;

    int32_t pages = -1;
    // With no profile the file is not divided into pages, so the page count is 0.
    file->GetHPPageNum(100, 100, &pages);
    EXPECT_EQ(pages, 0);
    file->Release();
}

}  // namespace
