// Graded pieces exported as DXF and BDXF through the DXF component (made
// creatable in this process), read back by python3-ezdxf.
#include <charconv>
#include <cmath>
#include <memory>

#include "apps/draftor/exchange/kdxfexport.h"
#include "apps/draftor/tests/draftorpython.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/tests/dxfexportworld.h"
#include "apps/draftor/view/draftorexchangecommands.h"
#include "apps/draftor/view/draftorview.h"
#include "core/model/geometry/kmath.h"
#include "pattern/grading/kmarkending.h"

namespace {

// Formats a double in the shortest text that reads back as the same value (std::to_chars with no
// precision), so the expected JSON carries exactly the coordinates the piece holds, free of locale
// and rounding; 64 bytes is more than any such text needs.
std::string Number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

// Every test runs in DxfExportWorld's setup; the suite adds nothing of its own.
class DxfExport : public DxfExportWorld {};

// Worked cases: "/home/款式/衬衫.dxf" gives "衬衫", the text between the last '/' and the last '.'. A
// point inside a folder name ("/a.b/c"), a name with no folder, a name with no point and an empty
// stem ("/a/.dxf") each give an empty style.
TEST_F(DxfExport, StyleNameLiesBetweenTheLastSeparatorAndTheLastPoint) {
    const struct {
        const char* path;
        const char* style;
    } cases[] = {
        {"/home/款式/衬衫.dxf", "衬衫"}, {"/a.b/c", ""}, {"衬衫.dxf", ""}, {"/a/衬衫", ""}, {"/a/.dxf", ""},
    };
    // The path is streamed with a failure so the failing case names itself.
    for (const auto& c : cases) {
        EXPECT_EQ(KDxfExport::StyleName(c.path), c.style) << c.path;
    }
}

TEST_F(DxfExport, RefusalsSayWhyAndWriteNothing) {
    const std::filesystem::path path = Path("out.dxf");
    // No current size.
    Sizes().SetCurrCol(-1);
    // With no current size column (index -1) the export returns 0 and prompts kNoCurrentSize.
    EXPECT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 0);
    // A valid current column is restored so that the next refusal comes from grading alone.
    Sizes().SetCurrCol(1);
    // A column added after grading.
    Sizes().AddCol(KSizeCol("XL"));
    // A size column added after the pieces were graded leaves them out of step with the table, so
    // the export returns 0 with kGradingOutOfStep.
    EXPECT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 0);
    EXPECT_EQ(m_prompt.Messages(), (std::vector<std::string>{KDxfExport::kNoCurrentSize,
                                                             KDxfExport::kGradingOutOfStep}));
    // One caption per message, in the same order as the messages.
    EXPECT_EQ(m_prompt.Captions(), (std::vector<std::string>{"尺寸表", "放码"}));
    // Neither refusal creates the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    // A layer without pieces: nothing to write, and no complaint.
    m_doc->OnNewDocument();
    // After OnNewDocument the layer holds no pieces: the export returns 1 without writing a file
    // and without a third prompt, so the count stays at 2.
    EXPECT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(m_prompt.Messages().size(), 2u);
}

// Only grouped pieces are held to the size table: out of the groups, the
// out-of-step pieces no longer refuse the export.
TEST_F(DxfExport, PiecesOutsideEveryGroupSkipTheSizeCheck) {
    // XL puts the graded pieces out of step with the size table.
    Sizes().AddCol(KSizeCol("XL"));
    // The curved piece is still grouped and still out of step, so this export refuses with 0.
    group->RemovePattern(built.rectangle);
    EXPECT_EQ(KDxfExport::ExportDxf(Path("one.dxf").string(), Layer()), 0);
    // With neither piece left in the group nothing is checked, so this export adds no prompt; the
    // single message is the first refusal's.
    group->RemovePattern(built.curved);
    KDxfExport::ExportDxf(Path("none.dxf").string(), Layer());
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{KDxfExport::kGradingOutOfStep});
}

TEST_F(DxfExport, AFailedSaveIntoAMissingFolderSaysSo) {
    // The folder "missing" does not exist, so the save fails: 0 and kSaveFailed.
    EXPECT_EQ(KDxfExport::ExportDxf(Path("missing/out.dxf").string(), Layer()), 0);
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{KDxfExport::kSaveFailed});
}

// Two graded pieces of three sizes, and a piece without seam allowance that
// neither the size check nor the export sees: six pieces, each turned onto
// its grain.
TEST_F(DxfExport, EverySizeOfEveryGradedPieceIsAPieceOfItsOwnTurnedOntoItsGrain) {
    const std::filesystem::path path = Path("衬衫.dxf");
    ASSERT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 1);
    EXPECT_TRUE(m_prompt.Messages().empty());

    // Builds a JSON object keyed by piece name, "面料_" and size name, holding each size's grain
    // angle and coarse outline, in the same order as the pieces and their mark endings are walked,
    // for the Python check to compare with what it reads back.
    std::string expected = "{";
    for (KPattern* piece : {built.rectangle, built.curved}) {
        KMarkData& grading = piece->GetMarkData();
        for (int i = 0; i < grading.GetMarkEndingCount(); ++i) {
            KMarkEnding& graded = *grading.GetAtMarkEnding(i);
            const KComline& grain = graded.GetSiliuLine();
            ASSERT_GE(grain.m_x.size(), 2u);
            // The angle is taken from the grain line's first two points, which is why at least two
            // are asserted above.
            const double a = KMath::Angle(grain.m_x[0], grain.m_y[0], grain.m_x[1], grain.m_y[1]);
            std::string coarse;
            const KPolygon& outline = graded.GetCoarseOutline();
            for (size_t v = 0; v < outline.m_x.size(); ++v) {
                coarse += (v ? ",[" : "[") + Number(outline.m_x[v]) + "," + Number(outline.m_y[v]) + "]";
            }
            // A comma precedes every entry but the first: expected.size() > 1 holds only once
            // something follows the opening "{".
            expected += std::string(expected.size() > 1 ? "," : "") + "\"" + graded.GetName() + "面料_" +
                        graded.GetSizeName() + "\":{\"angle\":" + Number(a) + ",\"coarse\":[" + coarse + "]}";
        }
    }
    expected += "}";
    WriteBytes(Path("expected.json"), expected);
    // Both paths are single-quoted so the shell passes each one whole.
    const std::string out =
        RunPython(VZ_DRAFTOR_DXF_CHECK, "'" + path.string() + "' '" + Path("expected.json").string() + "'");
    // One line per exported size, in the JSON's order: rectangle S, M, L, then curved S, M, L; six
    // lines, and nothing for the piece without seam allowance.
    EXPECT_EQ(out,
              "矩形面料_S|矩形面料|S|2 cut=1 sew=1 grain=1 turned\n"
              "矩形面料_M|矩形面料|M|2 cut=1 sew=1 grain=1 turned\n"
              "矩形面料_L|矩形面料|L|2 cut=1 sew=1 grain=1 turned\n"
              "弧形面料_S|弧形面料|S|2 cut=1 sew=1 grain=1 turned\n"
              "弧形面料_M|弧形面料|M|2 cut=1 sew=1 grain=1 turned\n"
              "弧形面料_L|弧形面料|L|2 cut=1 sew=1 grain=1 turned\n");
}

TEST_F(DxfExport, ABdxfNameWritesTheSizeTableWithAZeroRule) {
    // The upper-case BDXF extension selects the output that carries a size table.
    const std::filesystem::path path = Path("衬衫.BDXF");
    ASSERT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 1);
    const std::string out = RunPython(VZ_DRAFTOR_DXF_CHECK, "'" + path.string() + "'");
    // Only the text from "sizetable" on is compared; whatever the script prints before it is
    // ignored.
    const std::string table = out.substr(out.find("sizetable"));
    // Three sizes with M as the sample, and one rule whose three offsets are all 0,0.
    EXPECT_EQ(table,
              "sizetable Name: 衬衫 | Units: METRIC | Mode: 2 | Size: S | Size: M | Size: L | "
              "Sample Size: M | Rule: 1 | 0,0 | 0,0 | 0,0\n");
}

TEST_F(DxfExport, CommandAsksForADxfNameAndWritesIt) {
    DraftorView view;
    view.SetDocument(m_doc.get());
    DraftorExchangeCommands exchange(*m_doc, view);
    const std::filesystem::path path = Path("命令.dxf");
    // The queued path is the answer the file dialog will give.
    m_ui.QueuePath(path.string());
    ASSERT_TRUE(exchange.OnExportDxf());
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    // A save dialog is asked for, filtered to DXF with DXF as the default extension.
    EXPECT_TRUE(m_ui.FileRequests()[0].save);
    EXPECT_EQ(m_ui.FileRequests()[0].filter, "DXF文件(*.DXF)|*.DXF||");
    EXPECT_EQ(m_ui.FileRequests()[0].defaultExtension, "DXF");
    EXPECT_TRUE(std::filesystem::exists(path));
    // A cancelled dialog makes the command return false.
    m_ui.QueueCancel();
    EXPECT_FALSE(exchange.OnExportDxf());
}
