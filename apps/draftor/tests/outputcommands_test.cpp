/*
 * Tests of DraftorOutputCommands, the plot, PLT, print and output dialog commands, run against a
 * document built by the OutputWorld fixture. InstallPlotter registers the plot module and creates
 * the print manager, and TwoPieces gives the layout something to output; without InstallPlotter
 * each command reports kNoPlotter. User interaction is replaced: m_ui answers file requests from a
 * queue and records them, m_prompt records messages and questions, and m_dialogs cancels modal
 * dialogs. CoFreeUnusedLibraries runs both before setup and after teardown, so component libraries
 * loaded by one test are released around it.
 */
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

#include "apps/draftor/tests/outputfixture.h"
#include "core/model/plot/kprinting.h"
#include "core/testing/kplotmodule.h"
#include "apps/draftor/view/draftoroutputcommands.h"
#include "apps/draftor/widgets/draftorprinting.h"
#include "core/model/registry/kundomanage.h"
#include "platform/component/kcomruntime.h"
#include "platform/text/knumbertext.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwaitcursorlog.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// The page count pdfinfo reads, -1 when it cannot.
int PdfPages(const std::filesystem::path& pdf) {
    // The path is single-quoted for the shell, and stderr is merged into the output that is read.
    const std::string command = "/usr/bin/pdfinfo '" + pdf.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    std::string output;
    char buffer[512];
    // Reads until fread returns 0, appending only the bytes actually read each time.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    // A non-zero exit status from pdfinfo gives -1 even if some output was read.
    if (::pclose(pipe) != 0) {
        return -1;
    }
    const size_t at = output.find("Pages:");
    // The view starts right after "Pages:", six characters on, and ParseInt reads the count from
    // there.
    return at == std::string::npos ? -1 : KNumberText::ParseInt(std::string_view(output).substr(at + 6));
}
}  // namespace

class OutputCommands : public OutputWorld {
protected:
    void SetUp() override {
        CoFreeUnusedLibraries();
        OutputWorld::SetUp();
    }
    void TearDown() override {
        OutputWorld::TearDown();
        CoFreeUnusedLibraries();
    }
    // Registers the plot module from the build folder, then creates the print manager of the
    // document's output layout.
    void InstallPlotter() {
        ASSERT_TRUE(kplotmodule::Register(VZ_DRAFTOR_BUILD_DIR));
        ASSERT_TRUE(m_doc->GetOutputLayout().GetPrintManage().Create());
    }
    void TwoPieces() {
        SetSizes({"S", "M"});
        AddPiece({"A", 0, 0, 300, 200});
        AddPiece({"B", 0, 0, 200, 100, true, 90});
        BuildLayout(true);
    }
    // Counts exact matches among the recorded messages, so each repeat of one message counts.
    int Messages(const char* text) const {
        int count = 0;
        for (const std::string& message : m_prompt.Messages()) {
            count += message == text ? 1 : 0;
        }
        return count;
    }
    // The plotting server's dialogs are answered (cancelled) here: once any
    // test of the process has made the widget application, a plot opens its
    // modal dialog, which nothing would close.
    KScriptedDialogRunner m_dialogs;
};

TEST_F(OutputCommands, WithoutThePlotterEachCommandSaysSoAndAsksNothing) {
    DraftorOutputCommands commands(*m_doc);
    commands.OnPlotSetup();
    commands.OnPlot();
    commands.OnWritePLT();
    // Without a plotter BeginPrinting gives 0 pages and still reports; with the three commands
    // before it and PrintPage after, that makes five messages.
    EXPECT_EQ(commands.BeginPrinting(210, 297), 0);
    commands.PrintPage(0, 210, 297);
    EXPECT_EQ(Messages(DraftorOutputCommands::kNoPlotter), 5);
    EXPECT_TRUE(m_ui.FileRequests().empty());
}

TEST_F(OutputCommands, WritePltReplacesAnExistingFileUnaskedAndReportsFailure) {
    InstallPlotter();
    TwoPieces();
    DraftorOutputCommands commands(*m_doc);
    // Seeds the target with "old" so the test can see it is overwritten without any replace
    // question.
    WriteBytes(Path("out.PLT"), "old");
    m_ui.QueuePath(Path("out.PLT").string());
    commands.OnWritePLT();
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_TRUE(m_ui.FileRequests()[0].save);
    EXPECT_EQ(m_ui.FileRequests()[0].filter, DraftorOutputCommands::kPltFilter);
    EXPECT_EQ(m_ui.FileRequests()[0].defaultExtension, "PLT");
    // The choice starts in the PLT folder with no name of its own.
    EXPECT_EQ(m_ui.FileRequests()[0].startFolder, m_process->GetSystemSetting().PltPath);
    EXPECT_EQ(m_ui.FileRequests()[0].suggestedName, "");
    EXPECT_TRUE(m_prompt.Questions().empty());
    EXPECT_NE(ReadFileBytes(Path("out.PLT")), "old");
    EXPECT_TRUE(m_prompt.Messages().empty());
    // Where hp2xx is installed, the written file is also rendered to a PNG to check that it
    // parses; otherwise the step is skipped.
    if (std::filesystem::exists("/usr/bin/hp2xx")) {
        std::string output;
        EXPECT_EQ(kplotmodule::RunHp2xx(Path("out.PLT"), Path("out.png"), output), 0) << output;
    }

    // A path inside missing folders makes the write fail, which is reported once as kWriteFailed.
    m_ui.QueuePath(Path("no/such/folder/out.PLT").string());
    commands.OnWritePLT();
    EXPECT_EQ(Messages(DraftorOutputCommands::kWriteFailed), 1);
}

TEST_F(OutputCommands, OutputDialogRefusesVisiblePiecesOfTheSameName) {
    SetSizes({"M"});
    AddPiece({"A"});
    KPattern* hidden = AddPiece({"B"});
    // A hidden B with the same name as a visible B does not block the dialog; once it is shown,
    // the dialog refuses to open.
    hidden->SetVisible(0);
    AddPiece({"B"});
    DraftorOutputCommands commands(*m_doc);
    int opened = 0;
    // The runner stands in for the dialog, counts openings and checks it is given the document's
    // output layout.
    commands.SetDialogRunner([&](KOutputLayout& layout) {
        EXPECT_EQ(&layout, &m_doc->GetOutputLayout());
        ++opened;
    });
    commands.OnOutputDialog();
    EXPECT_EQ(opened, 1);
    hidden->SetVisible(1);
    commands.OnOutputDialog();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Messages(DraftorOutputCommands::kSameNames), 1);
}

TEST_F(OutputCommands, ReplacedLayersThenEveryOutputStaysClean) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    InstallPlotter();
    TwoPieces();
    // Save, reopen, rebuild the items, then undo and redo, so the commands run against layers
    // replaced by both open and undo history.
    SaveAs("two.kpd");
    ASSERT_TRUE(m_doc->OpenPath(Path("two.kpd").string()));
    m_doc->GetOutputLayout().CreateItems();
    KUndoManage::AddTail();
    m_doc->OnEditUndo();
    m_doc->GetOutputLayout().CreateItems();
    m_doc->OnEditRedo();
    DraftorOutputCommands commands(*m_doc);
    commands.OnPlot();
    EXPECT_EQ(m_dialogs.Titles().size(), 1u);  // the plot dialog, cancelled
    m_ui.QueuePath(Path("after.PLT").string());
    commands.OnWritePLT();
    EXPECT_TRUE(std::filesystem::exists(Path("after.PLT")));
    EXPECT_GE(commands.BeginPrinting(210, 297), 0);
    EXPECT_TRUE(m_prompt.Messages().empty());
}

TEST_F(OutputCommands, PlotShowsTheWaitCursorOverThePlotAloneNotOverItsMessage) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KWaitCursorLog cursor;
    DraftorOutputCommands commands(*m_doc);
    commands.OnPlot();
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{DraftorOutputCommands::kNoPlotter});
    // The no-plotter message is shown with the wait cursor off, and the cursor is never shown at
    // all.
    EXPECT_EQ(m_prompt.WaitCursorAtPrompts(), std::vector<bool>{false});
    EXPECT_TRUE(cursor.Shown().empty());
    InstallPlotter();
    TwoPieces();
    size_t dialogsAtShow = 99;
    // Records how many dialogs had opened at the moment the cursor appears.
    cursor.Watch([&](bool shown) {
        if (shown) dialogsAtShow = m_dialogs.Titles().size();
    });
    commands.OnPlot();
    // Around the plot the cursor is shown once, then hidden once.
    EXPECT_EQ(cursor.Shown(), (std::vector<bool>{true, false}));
    // The plot ran under it: its dialog came after the cursor was shown.
    EXPECT_EQ(dialogsAtShow, 0u);
    EXPECT_EQ(m_dialogs.Titles().size(), 1u);
}

TEST_F(OutputCommands, PrintingWritesAsManyPdfPagesAsTheLayoutNeeds) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    // Skipped whenever a default printer exists; the test expects the output to go to the queued
    // PDF path.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    InstallPlotter();
    TwoPieces();
    DraftorOutputCommands commands(*m_doc);
    DraftorPrinting printing(commands, nullptr);
    m_ui.QueuePath(Path("layout.pdf").string());
    ASSERT_TRUE(printing.Print(true));
    // The page count for a 210 by 297 page, which the PDF written by Print must match.
    const int expected = commands.BeginPrinting(210, 297);
    ASSERT_GT(expected, 0);
    if (std::filesystem::exists("/usr/bin/pdfinfo")) {
        EXPECT_EQ(PdfPages(Path("layout.pdf")), expected);
    }
    // Renders page 0 of the same size at factor 4 and saves it as a test artefact.
    const QImage page = printing.RenderPage(0, 210, 297, 4);
    EXPECT_TRUE(page.save(QString::fromStdString((TestOutputDir() / "draftor_print_page1.png").string())));
    // Something was drawn on the first page.
    bool inked = false;
    // Stops at the first pixel that is not pure white; the outer loop also tests inked, so it ends
    // right after the inner break.
    for (int y = 0; y < page.height() && !inked; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                inked = true;
                break;
            }
        }
    }
    EXPECT_TRUE(inked);
}
