// Draftor's start from its command line in the real main window: a pattern
// that does not open ends the start, "/p" prints the layout as the print
// command does, and a later start hands its file to the running window.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QString>

#include <string>
#include <vector>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/view/draftoroutputcommands.h"
#include "apps/draftor/widgets/draftorshellcommand.h"
#include "core/testing/kplotmodule.h"
#include "platform/testing/klaterstart.h"
#include "platform/testing/kreadfilebytes.h"

namespace {

class DraftorShellStart : public DraftorWindowWorld {
protected:
    // The drawing saved as name, and a new document in its place.
    std::string SavedPattern(const std::string& name) {
        AddPointAndLine();
        SaveAs(name);
        m_doc->OnNewDocument();
        return Path(name).string();
    }
};

}  // namespace

TEST_F(DraftorShellStart, APatternThatDoesNotOpenSaysWhyAndEndsTheStart) {
    WriteBytes(Path("damaged.kpd"), std::string("\x10\0\0\0DRAFT", 9));
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {{{Path("missing.kpd").string()}, DraftorDoc::kOpenFailed},
                          {{Path("damaged.kpd").string()}, DraftorDoc::kDamaged},
                          {{"/p", Path("missing.kpd").string()}, DraftorDoc::kOpenFailed}};
    for (const Case& c : cases) {
        DraftorShellCommand shell(*m_window, false);
        KShellStart start = TestShellStart("Draftor", c.arguments);
        const size_t shown = m_prompt.Messages().size();
        EXPECT_EQ(start.Run(shell.Actions()), 1) << c.arguments.back();
        ASSERT_EQ(m_prompt.Messages().size(), shown + 1) << c.arguments.back();
        EXPECT_EQ(m_prompt.Messages().back(), c.message);
    }
    // A pattern that opens goes on into the program.
    DraftorShellCommand shell(*m_window, false);
    KShellStart start = TestShellStart("Draftor", {SavedPattern("good.kpd")});
    EXPECT_EQ(start.Run(shell.Actions()), KShellStart::kRun);
    EXPECT_EQ(m_doc->GetPathName(), Path("good.kpd").string());
}

TEST_F(DraftorShellStart, PrintSwitchesPrintTheLayoutAndEnd) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    const std::string pattern = SavedPattern("print.kpd");
    // Without the plotting server the print command says so, and so does
    // the switch.
    {
        DraftorShellCommand shell(*m_window, false);
        KShellStart start = TestShellStart("Draftor", {"/p", pattern});
        EXPECT_EQ(start.Run(shell.Actions()), 1);
        ASSERT_FALSE(m_prompt.Messages().empty());
        EXPECT_EQ(m_prompt.Messages().back(), DraftorOutputCommands::kNoPlotter);
    }
    ASSERT_TRUE(kplotmodule::Register(VZ_DRAFTOR_BUILD_DIR));
    ASSERT_TRUE(m_doc->GetOutputLayout().GetPrintManage().Create());
    DraftorShellCommand shell(*m_window, false);
    m_ui.QueuePath(Path("print.pdf").string());
    KShellStart print = TestShellStart("Draftor", {"/p", pattern});
    EXPECT_EQ(print.Run(shell.Actions()), 0);
    EXPECT_EQ(ReadFileBytes(Path("print.pdf")).substr(0, 5), "%PDF-");
    // A printer nobody installed prints nothing and asks nothing.
    const size_t asked = m_ui.FileRequests().size();
    KShellStart printTo = TestShellStart("Draftor", {"/pt", pattern, "no such printer", "driver", "port"});
    EXPECT_EQ(printTo.Run(shell.Actions()), 1);
    EXPECT_EQ(m_ui.FileRequests().size(), asked);
}

TEST_F(DraftorShellStart, APatternHandedOverByALaterStartOpensInTheRunningWindow) {
    AddPointAndLine();
    const std::string drawn = Describe();
    SaveAs("handed.kpd");
    m_doc->OnNewDocument();
    const std::string pattern = Path("handed.kpd").string();
    DraftorShellCommand shell(*m_window, false);
    KShellStart start = TestShellStart("Draftor", {});
    ASSERT_EQ(start.Run(shell.Actions()), KShellStart::kRun);
    EXPECT_NE(Describe(), drawn);
    EXPECT_TRUE(HandOverFromLaterStart(start.GetChannel(), QString::fromStdString(pattern)));
    EXPECT_EQ(m_doc->GetPathName(), pattern);
    EXPECT_EQ(Describe(), drawn);
}
