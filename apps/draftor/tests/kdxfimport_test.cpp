// DXF and BDXF files imported as parametric pieces (KDxfImport), and round
// trips through the export.
#include <charconv>
#include <cmath>
#include <memory>

#include "apps/draftor/exchange/kdxfexport.h"
#include "apps/draftor/exchange/kdxfimport.h"
#include "apps/draftor/tests/draftorpython.h"
#include "apps/draftor/tests/dxfexportworld.h"
#include "apps/draftor/tests/dxftestfiles.h"
#include "apps/draftor/tests/importedlayercheck.h"
#include "apps/draftor/view/draftorexchangecommands.h"
#include "apps/draftor/view/draftorview.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kflaglinedata.h"

namespace {

std::string Number(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Ring(const std::vector<double>& x, const std::vector<double>& y) {
    std::string text = "[";
    for (size_t i = 0; i < x.size(); ++i) {
        text += (i ? ",[" : "[") + Number(x[i]) + "," + Number(y[i]) + "]";
    }
    return text + "]";
}

// A rectangle 100 x 60 from (0, 0), closed.
std::vector<double> Rectangle(double x = 0, double y = 0, double w = 100, double h = 60) {
    return {x, y, x + w, y, x + w, y + h, x, y + h};
}

}  // namespace

class DxfImport : public DxfExportWorld {
protected:
    void SetUp() override {
        DxfExportWorld::SetUp();
        m_process->GetSystemSetting().HorzZhiBan = 1;
    }
    // A fresh document with the sizes kept.
    void NewDocument() { m_doc->OnNewDocument(); }
    bool Import(const DxfTestFile& file, const std::string& name = "in.bdxf") {
        EXPECT_TRUE(WriteDxfTestFile(file, Path(name)));
        return KDxfImport::ImportDxf(Path(name).string(), Layer());
    }
    KPattern& Imported(int i = 0) { return *Layer()->GetAtPattern(i); }
    // The outline rule's members in order.
    static std::vector<KObject*> Members(const KPattern& piece) {
        std::vector<KObject*> members;
        const auto* rule = dynamic_cast<const KOutlineSource*>(piece.GetCleanOutline()->GetSource());
        for (int i = 0; rule && i < rule->GetSize(); ++i) {
            members.push_back(rule->GetAt(i));
        }
        return members;
    }
};

TEST_F(DxfImport, AnUnreadableFileSaysSoAndChangesNothing) {
    NewDocument();
    const std::string before = LayerBytes();
    const int undo = m_process->GetUndoManage().GetUndoCount();
    WriteBytes(Path("bad.dxf"), "0\nSECTION\n");
    EXPECT_FALSE(KDxfImport::ImportDxf(Path("bad.dxf").string(), Layer()));
    EXPECT_FALSE(KDxfImport::ImportDxf(Path("missing.dxf").string(), Layer()));
    EXPECT_EQ(m_prompt.Messages(), (std::vector<std::string>{"DXF文件倒入失败!", "DXF文件倒入失败!"}));
    EXPECT_EQ(m_prompt.Captions(), (std::vector<std::string>{"DXF倒入", "DXF倒入"}));
    EXPECT_EQ(LayerBytes(), before);
    EXPECT_EQ(m_process->GetUndoManage().GetUndoCount(), undo);
}

TEST_F(DxfImport, ASewLineAloneBecomesTheOutlineOfAPieceOfCleanType1) {
    NewDocument();
    DxfTestPiece piece;
    piece.sew = Rectangle();
    piece.group = " 新组 ";
    piece.count = 3;
    ASSERT_TRUE(Import({.pieces = {piece}}));
    ASSERT_EQ(Layer()->GetPatternCount(), 1);
    const KPattern& made = Imported();
    EXPECT_EQ(made.GetName(), "前片");
    EXPECT_EQ(made.GetPatternInfo().GetCleanType(), 1);
    EXPECT_EQ(made.GetPatternInfo().GetSingleDirect(), 1);
    EXPECT_EQ(made.GetPatternInfo().GetPatCount(), 3);
    EXPECT_NEAR(std::fabs(made.GetCleanOutline()->GetArea()), 6000, 1e-6);
    EXPECT_EQ(made.GetPatternData().GetFlagLineDataCount(), 0) << "no sew line is left";
    // Its trimmed group is a new group of colour 0x800000 holding it.
    KPatternGroup* group = FindGroup("新组");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetColor(), 0x800000);
    EXPECT_EQ(group->FindPattern(&made), 0);
    // A closed outline of corners: a curve per side between turn points.
    const std::vector<KObject*> members = Members(made);
    ASSERT_EQ(members.size(), 9u);
    EXPECT_EQ(members.front(), members.back());
    EXPECT_EQ(m_process->GetUndoManage().GetUndoCount(), 1);
    EXPECT_EQ(Layer()->GetSelFrame(), &made);
}

TEST_F(DxfImport, EnglishUnitsScaleByAnInchBeforeAnyPieceIsRead) {
    NewDocument();
    DxfTestPiece piece;
    piece.cut = Rectangle(0, 0, 2, 1);
    ASSERT_TRUE(Import({.units = "english", .pieces = {piece}}));
    EXPECT_NEAR(std::fabs(Imported().GetCleanOutline()->GetArea()), 2 * 25.4 * 25.4, 1e-6);
    EXPECT_EQ(Imported().GetPatternInfo().GetCleanType(), 0);
}

// An internal line from near the cut line's first vertex: ends 0.05 away
// join it (the mark line starts on the outline's point), 0.1 away stay, and
// coinciding ones are the same point anyway. Lines of one vertex are left out.
TEST_F(DxfImport, LineEndsCloserThanATenthJoin) {
    const struct {
        double gap;
        bool joined;
    } cases[] = {{0.05, true}, {0.1, false}, {0, true}};
    for (const auto& c : cases) {
        NewDocument();
        DxfTestPiece piece;
        piece.cut = Rectangle();
        piece.internal = {{c.gap, c.gap, 50, 30}, {70, 30}};
        piece.grain = {50, 10};
        ASSERT_TRUE(Import({.pieces = {piece}}));
        const KPattern& made = Imported();
        ASSERT_EQ(made.GetPatternData().GetFlagLineDataCount(), 1) << c.gap;
        const auto* curve = dynamic_cast<const KPolyline*>(made.GetPatternData().GetAtFlagLineData(0)->GetEntryObject(0));
        ASSERT_NE(curve, nullptr);
        const auto* rule = dynamic_cast<const KCurveSource*>(curve->GetSource());
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetAtSrc(0) == Members(made).front(), c.joined) << c.gap;
    }
}

// Sizes S, M, L in the group; the file adds XL. Rule "Z" is all zeros,
// rule "U" moves 5 mm right per size (one step for every column), rule "R"
// 5 mm right per size up to L and 7 more to XL: steps towards the sample M.
TEST_F(DxfImport, GradePointsTakeTheirRulesOffsetsPerColumn) {
    NewDocument();
    DxfTestPiece piece;
    piece.cut = Rectangle();
    piece.grades = {{0, 0, "Z"}, {100, 0, "R"}, {100, 60, "missing"}, {0, 60, "U"}};
    DxfTestFile file{.pieces = {piece},
                     .withSizeTable = true,
                     .sizes = {"S", "M", "L", " XL"},
                     .sample = "M",
                     .rules = {{"Z", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                               {"R", {{-5, 0}, {0, 0}, {5, 0}, {12, 0}}},
                               {"U", {{-5, 0}, {0, 0}, {5, 0}, {10, 0}}}}};
    ASSERT_TRUE(Import(file));
    ASSERT_EQ(Sizes().GetColCount(), 4);
    EXPECT_EQ(Sizes().GetAtCol(3)->GetColName(), "XL");
    EXPECT_EQ(Sizes().GetCurrColIndex(), 1);
    const KMarkData& grading = Imported().GetMarkData();
    ASSERT_EQ(grading.GetMPointDataCount(), 4);
    const KMPointData& zero = *grading.GetAtMPointData(0);
    EXPECT_EQ(zero.GetDataList(), nullptr);
    EXPECT_EQ(const_cast<KMPointData&>(zero).GetDataX()->GetValue(), 0);
    const KMPointData& right = *grading.GetAtMPointData(1);
    ASSERT_NE(right.GetDataList(), nullptr);
    ASSERT_EQ(right.GetDataList()->size(), 4u);
    const double steps[] = {5, 0, 5, 7};
    for (int c = 0; c < 4; ++c) {
        double dx = 0, dy = 0;
        right.GetAtDataList(c, dx, dy);
        EXPECT_NEAR(dx, steps[c], 1e-9) << c;
        EXPECT_NEAR(dy, 0, 1e-9) << c;
    }
    EXPECT_EQ(grading.GetAtMPointData(2)->GetDataList(), nullptr) << "a missing rule keeps zeros";
    KMPointData& uniform = *grading.GetAtMPointData(3);
    EXPECT_EQ(uniform.GetDataList(), nullptr);
    EXPECT_NEAR(uniform.GetDataX()->GetValue(), 5, 1e-9);
    EXPECT_EQ(uniform.GetDataX()->GetData(), "5");
}

TEST_F(DxfImport, MarksAndTheMirrorLineSeam) {
    NewDocument();
    DxfTestPiece piece;
    piece.cut = Rectangle();
    piece.drills = {{30, 30}, {30, 30}};
    piece.notches = {{100, 30}};
    piece.extra = {0, 30, 100, 30};
    ASSERT_TRUE(Import({.pieces = {piece}}));
    const KPattern& made = Imported();
    EXPECT_EQ(made.GetPatternData().GetInnerFlagDataCount(), 1);
    EXPECT_EQ(made.GetPatternData().GetOuterFlagDataCount(), 1);
    const std::vector<KSewInfo>& seams = made.GetSewData().GetSewInfoA();
    ASSERT_FALSE(seams.empty());
    EXPECT_EQ(seams.back().hem, 1);
    EXPECT_EQ(seams.back().curve, 1);
    ASSERT_NE(seams.back().point1, nullptr);
    EXPECT_GE(made.FindPoint(seams.back().point1), 0) << "the end points are the piece's";
    KFile saved;
    ASSERT_TRUE(KPatternEnvelope::Write(saved, *Layer(), &m_process->GetSizeTable()));
    KFile in(saved.Bytes());
    KLayer reread;
    KSizeTable table;
    EXPECT_TRUE(KPatternEnvelope::Read(in, reread, table, std::string())) << "the layer reads back";
}

// The export of the graded pattern read back: every size a piece whose
// outline lies on the exported cut line as the import placed it, within
// 0.6 mm. The arc piece's 400 mm arc is one stretch between turn points,
// carried by at most seven free points: its spline strays up to a millimetre.
TEST_F(DxfImport, AnExportedPatternComesBackOnItsCutLines) {
    const std::filesystem::path path = Path("往返.dxf");
    ASSERT_EQ(KDxfExport::ExportDxf(path.string(), Layer()), 1);
    KDxfDocumentData placed;
    ASSERT_EQ(ReadDxfForImport(path.string(), true, placed), KDxfReadResult::kRead);
    NewDocument();
    ASSERT_TRUE(KDxfImport::ImportDxf(path.string(), Layer()));
    ASSERT_EQ(Layer()->GetPatternCount(), 6);
    ASSERT_EQ(placed.pieces.size(), 6u);
    std::string pairs = "[";
    for (int i = 0; i < 6; ++i) {
        const KPolygon& outline = *Imported(i).GetCleanOutline();
        const KDxfLine& cut = *placed.pieces[static_cast<size_t>(i)].cut;
        pairs += std::string(i ? "," : "") + "[" + Ring(outline.m_x, outline.m_y) + "," + Ring(cut.x, cut.y) + "]";
    }
    WriteBytes(Path("pairs.json"), pairs + "]");
    const std::string out = RunPython(VZ_DRAFTOR_HAUSDORFF_CHECK, "'" + Path("pairs.json").string() + "'");
    int lines = 0;
    for (size_t at = 0, next = 0; (next = out.find('\n', at)) != std::string::npos; at = next + 1, ++lines) {
        double distance = 99;
        std::from_chars(out.data() + at, out.data() + next, distance);
        EXPECT_LT(distance, lines < 3 ? 0.6 : 1.0) << out;
    }
    EXPECT_EQ(lines, 6) << out;

    // Saved and read again it is the same, and its rules recompute alike.
    ExpectReloadsIdentically(*Layer(), m_process->GetSizeTable());
    WriteImportedPiecesPng(*Layer(), "draftor_dxf_import.png");
}

// A BDXF piece whose grain runs at 90 degrees, graded by rules: every size
// lies on the file's size as the piece was placed.
TEST_F(DxfImport, RulesOfATurnedPieceGradeEachSizeOntoTheFilesSize) {
    NewDocument();
    Layer()->SetMarkMethod(1);
    DxfTestPiece piece;
    piece.group = "面料";
    piece.cut = Rectangle();
    piece.grain = {50, 50, 50, 10};
    piece.grades = {{0, 0, "0"}, {100, 0, "R"}, {100, 60, "RD"}, {0, 60, "D"}};
    const std::vector<std::pair<double, double>> right{{-5, 0}, {0, 0}, {5, 0}};
    const std::vector<std::pair<double, double>> down{{0, -4}, {0, 0}, {0, 4}};
    const std::vector<std::pair<double, double>> both{{-5, -4}, {0, 0}, {5, 4}};
    DxfTestFile file{.pieces = {piece},
                     .withSizeTable = true,
                     .sizes = {"S", "M", "L"},
                     .sample = "M",
                     .rules = {{"0", {{0, 0}, {0, 0}, {0, 0}}}, {"R", right}, {"D", down}, {"RD", both}}};
    ASSERT_TRUE(WriteDxfTestFile(file, Path("turned.bdxf")));
    KDxfDocumentData placed;
    ASSERT_EQ(ReadDxfForImport(Path("turned.bdxf").string(), true, placed), KDxfReadResult::kRead);
    ASSERT_TRUE(KDxfImport::ImportDxf(Path("turned.bdxf").string(), Layer()));
    KPattern& made = Imported();
    KCreateMark(FindGroup("面料"), &made).CreateMark();
    ASSERT_EQ(made.GetMarkData().GetMarkEndingCount(), 3);
    std::string pairs = "[";
    for (int k = 0; k < 3; ++k) {
        std::vector<double> x{0, 100 + right[k].first, 100 + both[k].first, 0};
        std::vector<double> y{0, 0, 60 + both[k].second, 60 + down[k].second};
        for (size_t v = 0; v < x.size(); ++v) {
            placed.pieces[0].placement.Place(x[v], y[v]);
        }
        const KPolygon& graded = made.GetMarkData().GetAtMarkEnding(k)->GetCleanOutline();
        pairs += std::string(k ? "," : "") + "[" + Ring(graded.m_x, graded.m_y) + "," + Ring(x, y) + "]";
    }
    WriteBytes(Path("sizes.json"), pairs + "]");
    EXPECT_EQ(RunPython(VZ_DRAFTOR_HAUSDORFF_CHECK, "'" + Path("sizes.json").string() + "'"),
              "0.000\n0.000\n0.000\n");
    WriteImportedPiecesPng(*Layer(), "draftor_dxf_import_sizes.png");
}

// Pieces with a mirror line, imported and graded: the layer saves and reads
// back the same (a graded piece unfolded about its mirror line once saved a
// clean outline whose vertex flags no longer matched its vertices). The
// component's own sample as DXF (no size table, nothing graded) and BDXF, and
// a plain rectangle folded across its middle.
TEST_F(DxfImport, MirroredPiecesGradedReloadIdentically) {
    DxfTestPiece folded;
    folded.group = "面料";
    folded.cut = Rectangle();
    folded.extra = {0, 30, 100, 30};
    folded.grades = {{100, 0, "R"}};
    const DxfTestFile small{.pieces = {folded},
                            .withSizeTable = true,
                            .sizes = {"S", "M", "L"},
                            .sample = "M",
                            .rules = {{"R", {{-5, 0}, {0, 0}, {5, 0}}}}};
    struct Case {
        const char* name;
        bool sample;
        bool graded;
    };
    for (const Case& c : {Case{"sample.dxf", true, false}, Case{"sample.bdxf", true, true},
                          Case{"small.bdxf", false, true}}) {
        SCOPED_TRACE(c.name);
        NewDocument();
        ASSERT_TRUE(c.sample ? WriteDxfComponentSample(Path(c.name)) : WriteDxfTestFile(small, Path(c.name)));
        ASSERT_TRUE(KDxfImport::ImportDxf(Path(c.name).string(), Layer()));
        ExpectReloadsIdentically(*Layer(), m_process->GetSizeTable());
        for (int g = 0; g < Layer()->GetPatternGroupCount(); ++g) {
            KPatternGroup* group = Layer()->GetAtPatternGroup(g);
            for (int i = 0; i < group->GetPatternCount(); ++i) {
                KCreateMark(group, group->GetAtPattern(i)).CreateMark();
            }
        }
        EXPECT_EQ(Imported().GetMarkData().GetMarkEndingCount() > 0, c.graded);
        Layer()->CreateAll(nullptr);
        ExpectReloadsIdentically(*Layer(), m_process->GetSizeTable());
    }
}

TEST_F(DxfImport, CommandNeedsADesignFrameAndRefreshesOnlyAfterAnImport) {
    DraftorView view;
    view.SetDocument(m_doc.get());
    DraftorExchangeCommands exchange(*m_doc, view);
    Layer()->SetSelFrame(built.rectangle);
    EXPECT_FALSE(exchange.OnImportDxf());
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"请选择倒入层!"});
    EXPECT_EQ(m_prompt.Captions(), std::vector<std::string>{"DXF倒入"});

    NewDocument();
    m_doc->SetModifiedFlag(0);
    m_ui.QueuePath(Path("missing.bdxf").string());
    EXPECT_FALSE(exchange.OnImportDxf());
    EXPECT_FALSE(m_doc->IsModified());
    DxfTestPiece piece;
    piece.cut = Rectangle();
    ASSERT_TRUE(WriteDxfTestFile({.pieces = {piece}}, Path("good.bdxf")));
    m_ui.QueuePath(Path("good.bdxf").string());
    EXPECT_TRUE(exchange.OnImportDxf());
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_ui.FileRequests().size(), 2u);
    EXPECT_EQ(m_ui.FileRequests()[1].filter, "DXF文件(*.BDXF)|*.BDXF|所有文件(*.*)|*.*||");
    EXPECT_EQ(m_ui.FileRequests()[1].defaultExtension, "BDXF");
    EXPECT_EQ(m_ui.FileRequests()[1].startFolder, m_process->GetSystemSetting().DigitizerPath);
}
