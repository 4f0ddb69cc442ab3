// Plotdesk's start from its command line in the real main window: a
// document that does not open ends the start, "/p" prints the current job as
// the print command does, and a later start hands its file to the running
// window.
#include <QPrinterInfo>

#include <fstream>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/tests/plotdesktestworld.h"
#include "apps/plotdesk/widgets/plotdeskshell.h"
#include "platform/testing/klaterstart.h"
#include "platform/testing/kreadfilebytes.h"

namespace {

class PlotdeskShellStart : public PlotdeskWorld {
protected:
    void SetUp() override {
        Start(Server::kReal);
        if (IsSkipped()) return;
        std::ofstream document(Path("jobs.pri"));
    }
};

}  // namespace

TEST_F(PlotdeskShellStart, ADocumentThatDoesNotOpenSaysWhyAndEndsTheStart) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{Path("missing.pri").string()},
          std::vector<std::string>{"/p", Path("missing.pri").string()}}) {
        KShellStart start = TestShellStart("Plotdesk", arguments);
        const size_t shown = m_prompt.Messages().size();
        EXPECT_EQ(start.Run(PlotdeskShell::Actions(*m_window)), 1);
        ASSERT_EQ(m_prompt.Messages().size(), shown + 1);
        EXPECT_EQ(m_prompt.Messages().back(), PlotdeskTitles::kOpenFailed);
    }
    EXPECT_TRUE(m_chooser.Requests().empty());
}

TEST_F(PlotdeskShellStart, PrintSwitchPrintsTheCurrentJobAsThePrintCommandDoes) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    // The document holds no jobs: there is nothing to print, as the command
    // says before anything else; no PDF file is asked for nor left behind.
    KShellStart empty = TestShellStart("Plotdesk", {"/p", Path("jobs.pri").string()});
    EXPECT_EQ(empty.Run(PlotdeskShell::Actions(*m_window)), 1);
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"请选择文件!"});
    EXPECT_TRUE(m_chooser.Requests().empty());
    // With a current job, its pages go to the printer.
    IIPrintFile* job = AddJob(MakeJob({{0, {0, 0, 150, 0, 150, 200, 0, 200, 0, 0}}}));
    List().SetSelFile(job);
    m_chooser.QueuePath(Path("job.pdf").string());
    KShellStart print = TestShellStart("Plotdesk", {"/p", Path("jobs.pri").string()});
    EXPECT_EQ(print.Run(PlotdeskShell::Actions(*m_window)), 0);
    EXPECT_EQ(ReadFileBytes(Path("job.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(PlotdeskShellStart, ADocumentHandedOverByALaterStartOpensInTheRunningWindow) {
    KShellStart start = TestShellStart("Plotdesk", {});
    ASSERT_EQ(start.Run(PlotdeskShell::Actions(*m_window)), KShellStart::kRun);
    EXPECT_TRUE(HandOverFromLaterStart(start.GetChannel(), QString::fromStdString(Path("jobs.pri").string())));
    EXPECT_EQ(m_document.GetPathName(), Path("jobs.pri").string());
}
