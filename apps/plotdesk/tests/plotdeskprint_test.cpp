// Printing the current job: the plotting server cuts it into printer pages
// and draws each; with no printer installed they go to a PDF file.
#include <QPrinterInfo>

#include <cstdio>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/tests/plotdesktestworld.h"
#include "platform/text/knumbertext.h"

namespace {

class PlotdeskPrint : public PlotdeskWorld {
protected:
    void SetUp() override { Start(Server::kReal); }
};

std::string PdfInfo(const std::filesystem::path& pdf) {
    const std::string command = "/usr/bin/pdfinfo '" + pdf.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

TEST_F(PlotdeskPrint, WithoutAJobItAsksForOne) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    // Either command: the message first, and no PDF file asked for; the
    // queued answer stays unused.
    m_chooser.QueuePath(Path("none.pdf").string());
    std::vector<std::string> said;
    for (const unsigned command : {PlotdeskTitles::kCmdPrintDirect, PlotdeskTitles::kCmdPrint}) {
        m_window->RunCommand(command);
        said.push_back("请选择文件!");
        EXPECT_EQ(m_prompt.Messages(), said) << command;
        EXPECT_TRUE(m_chooser.Requests().empty()) << command;
        EXPECT_FALSE(std::filesystem::exists(Path("none.pdf"))) << command;
    }
}

TEST_F(PlotdeskPrint, AThreePageJobPrintsThreePages) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    if (!std::filesystem::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    // Longer than two A4 pages and less than three, the server's way.
    IIPrintFile* job = AddJob(MakeJob({{0, {0, 0, 150, 0, 150, 700, 0, 700, 0, 0}}}));
    List().SetSelFile(job);
    IIPrintFile* clone = nullptr;
    job->Clone(&clone);
    ASSERT_NE(clone, nullptr);
    const long pages = m_window->GetPrinting().GetHPPageNum(clone, 210, 297);
    clone->Release();
    ASSERT_EQ(pages, 3) << "the fixture must need three pages";
    m_chooser.QueuePath(Path("job.pdf").string());
    ASSERT_TRUE(m_window->RunCommand(PlotdeskTitles::kCmdPrintDirect));
    const std::string info = PdfInfo(Path("job.pdf"));
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_TRUE(m_prompt.Messages().empty());
}

}  // namespace
