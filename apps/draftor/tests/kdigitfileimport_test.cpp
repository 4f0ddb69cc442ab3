// Digitizer files imported as parametric pieces (KDigitFileImport).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/import/kdigitfileimport.h"
#include "apps/draftor/undo/draftorundomanage.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/tests/importedlayercheck.h"
#include "apps/draftor/view/draftorexchangecommands.h"
#include "apps/draftor/view/draftorview.h"
#include "core/testing/kviewdriver.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/tools/idigitinputtool.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpatternenvelope.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/ui/kcommandguard.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/kreadfilebytes.h"

namespace {

// A rectangle 100 x 60 from (20, 20), every point a corner; a grain line
// from (70, 70) to (70, 30) (straight up: 90 degrees) when asked.
std::unique_ptr<KDPattern> Rectangle(bool withGrain, const std::string& group = std::string()) {
    auto piece = std::make_unique<KDPattern>();
    const double corners[][2] = {{20, 20}, {120, 20}, {120, 80}, {20, 80}};
    KDPoint* first = nullptr;
    for (const auto& c : corners) {
        KDPoint* point = piece->AddPoint(std::make_unique<KDPoint>(c[0], c[1]));
        // first is set by the first corner only and kept for the closing entry after the loop.
        first = first ? first : point;
        piece->GetCleanOutline().Add(point, KDCurve::kCorner);
    }
    // Adding the first corner again closes the outline, so it holds five entries whose last is the
    // same point as its first; the import test below expects nine rule entries for this reason.
    piece->GetCleanOutline().Add(first, KDCurve::kCorner);
    if (withGrain) {
        // The grain's two points are added to the piece's own points but not to the outline; the
        // turn test expects the imported piece to hold only the four corners.
        KDPoint* head = piece->AddPoint(std::make_unique<KDPoint>(70, 70));
        KDPoint* tail = piece->AddPoint(std::make_unique<KDPoint>(70, 30));
        piece->SetSiLiuLine(std::make_unique<KDLine>(head, tail));
    }
    // Called even when no group is asked for, so the name is then empty; the grouping test shows
    // such pieces join the layer's selected group.
    piece->GetPatternInfo().SetGroupName(group);
    return piece;
}

// Saves the digitized layer into an in-memory file and returns its bytes; a failed save is
// recorded as a test failure, yet whatever bytes there are are still returned.
std::string DigBytes(const KDLayer& layer) {
    KFile file;
    EXPECT_TRUE(layer.Save(&file));
    return file.Bytes();
}

// Compares within 1e-6 rather than exactly, since placed points come out of turns and moves in
// floating point.
bool HasPoint(const KFrame& frame, double x, double y) {
    for (int i = 0; i < frame.GetPointCount(); ++i) {
        const KPoint* p = frame.GetAtPoint(i);
        if (std::fabs(p->x - x) < 1e-6 && std::fabs(p->y - y) < 1e-6) {
            return true;
        }
    }
    return false;
}

}  // namespace

class DigitFileImport : public DraftorTestWorld {
protected:
    void SetUp() override {
        DraftorTestWorld::SetUp();
        // Every test starts with horizontal drafting; the turn test shows a value of 1 adds no
        // quarter turn of its own.
        m_process->GetSystemSetting().HorzZhiBan = 1;
    }
    // A fresh file and importer are made per call, so nothing carries over between imports; layer
    // may be null, which the refusal test relies on.
    bool Import(const std::string& bytes, KLayer* layer) {
        KFile in(bytes);
        KDigitFileImport import;
        import.SetLayer(layer);
        return import.Import(&in);
    }
    // Saves the digitized layer first, then imports those bytes into the document's layer.
    bool Import(const KDLayer& digitized) { return Import(DigBytes(digitized), Layer()); }
    KLayer* Layer() { return m_doc->GetLayer(); }
    KPattern& Piece(int i) { return *Layer()->GetAtPattern(i); }
    KSizeGroup& Sizes() { return m_process->GetSizeTable().GetSizeGroup(); }
};

// Memory running out anywhere in an import, run as the main window runs its
// commands, leaves the document and its undo list as they were and says so;
// it is never taken for a damaged file.
TEST_F(DigitFileImport, RunningOutOfMemoryPutsTheDocumentBack) {
    KDLayer digitized;
    digitized.Add(Rectangle(true));
    digitized.Add(Rectangle(false, "组"));
    const std::string bytes = DigBytes(digitized);
    auto* undo = dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage());
    ASSERT_NE(undo, nullptr);
    undo->_AddTail();  // a history the failed imports must keep
    // Taken after the extra history entry, this is the state every failed import must return to.
    const std::string before = LayerBytes();
    // The guard runs each attempt as the main window runs a command; a refused allocation inside
    // it becomes the out-of-memory message checked below instead of a failure reaching the test.
    const KCommandGuard guard(DraftorTitles::kAppTitle, [this] { return m_doc->WatchCommand(); });

    // How many allocations a whole import makes.
    const size_t total = CountAllocations([&] { ASSERT_TRUE(Import(bytes, Layer())); });
    // The counting import succeeded and added one undo step; undoing it must give back the same
    // bytes and a count of 1, so the sweep starts from the state it is compared to.
    m_doc->OnEditUndo();
    ASSERT_EQ(LayerBytes(), before);
    ASSERT_EQ(undo->GetUndoCount(), 1);
    // Makes sure an import does enough allocating for the sweep to reach many different points
    // inside it.
    ASSERT_GT(total, 50u);

    // Each attempt runs the guarded import under refused allocations; the check wants the guard to
    // report that the run did not complete, memory's message last, and layer and undo count
    // unchanged.
    SweepAllocationFailures(
        total, 50, [&] { return guard.Run([&] { Import(bytes, Layer()); }); },
        [&](bool ran) {
            EXPECT_FALSE(ran);
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(LayerBytes(), before);
            EXPECT_EQ(undo->GetUndoCount(), 1);
        });
}

TEST_F(DigitFileImport, RefusalsLeaveTheDocumentAndTheUndoListAlone) {
    KDLayer digitized;
    digitized.Add(Rectangle(true));
    const std::string good = DigBytes(digitized);
    // The piece named 已有 exists only so one case can select it; design is the frame selected
    // afterwards, which every other case selects again.
    KPattern* piece = KToolLayer::Piece(*Layer(), Layer()->GetSelFrame(), "已有");
    KFrame* design = Layer()->GetSelFrame();
    const struct {
        const char* what;
        bool withLayer;
        bool pieceSelected;
        bool withSizeTable;
        std::string bytes;
    } cases[] = {
        {"no layer", false, false, true, good},
        {"a piece selected", true, true, true, good},
        {"no size table", true, false, false, good},
        {"not a digitizer file", true, false, true, "Digit and nothing else"},
        {"cut short", true, false, true, good.substr(0, good.size() - 9)},
    };
    for (const auto& c : cases) {
        Layer()->SetSelFrame(c.pieceSelected ? static_cast<KFrame*>(piece) : design);
        // Bytes and undo count are read per case, so each case is compared with its own start
        // rather than the first case's.
        const std::string before = LayerBytes();
        const int undo = m_process->GetUndoManage().GetUndoCount();
        // The system size table is removed only for the no size table case and put back before the
        // comparisons, so later cases see it again.
        KGlobalData::SetSysSizeTable(c.withSizeTable ? &m_process->GetSizeTable() : nullptr);
        EXPECT_FALSE(Import(c.bytes, c.withLayer ? Layer() : nullptr)) << c.what;
        KGlobalData::SetSysSizeTable(&m_process->GetSizeTable());
        EXPECT_EQ(LayerBytes(), before) << c.what;
        EXPECT_EQ(m_process->GetUndoManage().GetUndoCount(), undo) << c.what;
    }
}

// An empty digitizer file still counts as an import: it takes one undo snapshot while the layer
// bytes stay as they were.
TEST_F(DigitFileImport, AFileWithoutPiecesTakesOneSnapshotAndChangesNothingElse) {
    const std::string before = LayerBytes();
    ASSERT_TRUE(Import(KDLayer()));
    EXPECT_EQ(m_process->GetUndoManage().GetUndoCount(), 1);
    EXPECT_EQ(LayerBytes(), before);
}

// The rectangle's corners A (20, 20) and C (120, 80) about its centre
// (70, 50), put where the box's corner lands at (8700, 7200).
TEST_F(DigitFileImport, PiecesAreTurnedByTheirGrainAndAQuarterTurnUnlessDraftingIsHorizontal) {
    // Traced with the grading test's formula (x, y) -> (8780 - (y - 20), 7180 + (x - 20)): a
    // quarter turn sends A (20, 20) to (8780, 7180) and C (120, 80) to (8720, 7280); the half turn
    // swaps A's and C's places.
    const struct {
        bool horizontal;
        bool grain;
        double ax, ay, cx, cy;
    } cases[] = {
        {true, false, 8700, 7200, 8800, 7260},   // only moved
        {false, false, 8780, 7180, 8720, 7280},  // a quarter turn
        {true, true, 8780, 7180, 8720, 7280},    // the grain's 90 degrees
        {false, true, 8800, 7260, 8700, 7200},   // both: a half turn
    };
    for (const auto& c : cases) {
        // A new document per case keeps the imported piece at index 0 and alone in the layer.
        m_doc->OnNewDocument();
        m_process->GetSystemSetting().HorzZhiBan = c.horizontal ? 1 : 0;
        KDLayer digitized;
        digitized.Add(Rectangle(c.grain));
        ASSERT_TRUE(Import(digitized));
        ASSERT_EQ(Layer()->GetPatternCount(), 1);
        const KPattern& piece = Piece(0);
        EXPECT_EQ(piece.GetPointCount(), 4) << "the grain's points are not taken";
        EXPECT_TRUE(HasPoint(piece, c.ax, c.ay)) << c.horizontal << c.grain;
        EXPECT_TRUE(HasPoint(piece, c.cx, c.cy)) << c.horizontal << c.grain;
    }
}

TEST_F(DigitFileImport, AnAllCornerOutlineIsAClosedChainOfLinesOnItsFirstPoint) {
    KDLayer digitized;
    digitized.Add(Rectangle(false));
    ASSERT_TRUE(Import(digitized));
    const KPattern& piece = Piece(0);
    // Unnamed pieces are named by their place in the file; the grouping test shows the second one
    // becomes 数字裁片2.
    EXPECT_EQ(piece.GetName(), "数字裁片1");
    EXPECT_EQ(piece.GetFrameTYPE(), 1);
    EXPECT_EQ(piece.GetTopFrame(), Layer()->GetAtFrame(0));
    const auto* rule = dynamic_cast<const KOutlineSource*>(piece.GetCleanOutline()->GetSource());
    ASSERT_NE(rule, nullptr);
    // Nine entries: the five outline points, the first repeated at the end, alternating with four
    // lines, so even indices are points and odd ones lines.
    ASSERT_EQ(rule->GetSize(), 9);
    EXPECT_EQ(rule->GetAt(0), rule->GetAt(8));
    for (int i = 0; i < 9; ++i) {
        if (i % 2 == 0) {
            EXPECT_NE(KPoint::Cast(rule->GetAt(i)), nullptr) << i;
        } else {
            ASSERT_EQ(rule->GetAt(i)->GetObjectID(), KLine::kObjectID) << i;
            EXPECT_NE(dynamic_cast<KLineSource*>(rule->GetAt(i)->GetSource()), nullptr) << i;
        }
    }
    EXPECT_EQ(piece.GetLineCount(), 4);
    // 100 x 60 gives 6000; the absolute value is taken because the sign follows the outline's
    // winding.
    EXPECT_NEAR(std::fabs(piece.GetCleanOutline()->GetArea()), 6000, 1e-6);
    EXPECT_NE(piece.GetCoarseOutline(), nullptr) << "the seam structure is built";
    EXPECT_EQ(Layer()->GetSelFrame(), &piece);
    EXPECT_EQ(KFrame::GetViewState(), kViewAllPieces);
}

TEST_F(DigitFileImport, CurvesFreePointsMarksAndMarkLinesOfTheSamplePiece) {
    KDLayer digitized;
    digitized.Add(kdsample::FullPiece());
    ASSERT_TRUE(Import(digitized));
    const KPattern& piece = Piece(0);
    EXPECT_EQ(piece.GetName(), "前片");
    const KPatternInfo& info = piece.GetPatternInfo();
    EXPECT_EQ(info.GetCleanType(), 3);
    EXPECT_EQ(info.GetSingleDirect(), 0);
    EXPECT_EQ(info.GetPatName(), "前片");
    EXPECT_EQ(info.GetPatCount(), 4);
    // Outline a-b, b-c-d curve, d-e-f curve with e free, f-a; the mark line
    // one curve.
    EXPECT_EQ(piece.GetLineCount(), 2);
    EXPECT_EQ(piece.GetPolylineCount(), 3);
    int free = 0;
    for (int i = 0; i < piece.GetPointCount(); ++i) {
        if (dynamic_cast<KCurveFreePointSource*>(piece.GetAtPoint(i)->GetSource())) {
            ++free;
            EXPECT_EQ(piece.GetAtPoint(i)->GetVisible(), 0);
        }
    }
    EXPECT_EQ(free, 1);
    const KPatternData& marks = piece.GetPatternData();
    EXPECT_EQ(marks.GetInnerFlagDataCount(), 1);
    EXPECT_EQ(marks.GetOuterFlagDataCount(), 1);
    ASSERT_EQ(marks.GetFlagLineDataCount(), 1);
    EXPECT_EQ(marks.GetAtFlagLineData(0)->GetEntryObject(0)->GetObjectID(), KPolyline::kObjectID);
    EXPECT_EQ(piece.GetMarkData().GetMPointDataCount(), 2);
    const int groups = Layer()->GetPatternGroupCount();
    // The sample's group name makes a new group, which is appended after the document's existing
    // ones.
    EXPECT_EQ(Layer()->GetAtPatternGroup(groups - 1)->GetName(), "衬衫");
}

// Pairs (1, 2), (3, 4), ... on point B; the base column gets (0, 0).
TEST_F(DigitFileImport, GradingPairsFillOneEntryPerColumnAroundTheBaseColumn) {
    // The pairs go into the columns just below the base column in order, as many as fit, and the
    // rest above it, with dy negated: with current 1, (1, 2) lands in column 0 as (1, -2) and (3,
    // 4) in column 2; with current 3 both go to columns 1 and 2; with current 0 all four go above,
    // so two columns are added.
    const struct {
        int pairs, columns, current;
        std::vector<double> expected;  // dx, dy per column
        int columnsAfter;
    } cases[] = {
        {2, 5, 1, {1, -2, 0, 0, 3, -4, 0, 0, 0, 0}, 5},
        {4, 3, 0, {0, 0, 1, -2, 3, -4, 5, -6, 7, -8}, 5},
        {2, 5, 3, {0, 0, 1, -2, 3, -4, 0, 0, 0, 0}, 5},
    };
    for (const auto& c : cases) {
        m_doc->OnNewDocument();
        Sizes().Empty();
        for (int i = 0; i < c.columns; ++i) {
            Sizes().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        Sizes().SetCurrCol(c.current);
        KDLayer digitized;
        KDPattern* piece = digitized.Add(Rectangle(true));
        // The grading record sits on corner B, point 1 of the rectangle.
        auto data = std::make_unique<KDData>(piece->GetAtPoint(1));
        for (int k = 0; k < c.pairs; ++k) {
            data->Add(2 * k + 1, 2 * k + 2);
        }
        piece->AddDigitData(std::move(data));
        // A record on the grain line's head is dropped.
        auto onGrain = std::make_unique<KDData>(piece->GetSiLiuLine()->GetHead());
        onGrain->Add(9, 9);
        piece->AddDigitData(std::move(onGrain));
        m_process->GetSystemSetting().HorzZhiBan = 1;
        // No turn: the grain lies along x.
        piece->GetSiLiuLine()->GetTail()->x = 120;
        piece->GetSiLiuLine()->GetTail()->y = 70;
        ASSERT_TRUE(Import(digitized));

        ASSERT_EQ(Sizes().GetColCount(), c.columnsAfter);
        // Columns the import adds to hold extra pairs are named 新号型.
        for (int i = c.columns; i < c.columnsAfter; ++i) {
            EXPECT_EQ(Sizes().GetAtCol(i)->GetColName(), "新号型");
        }
        const KMarkData& grading = Piece(0).GetMarkData();
        // Only B's record survives; the record on the grain's head leaves no entry.
        ASSERT_EQ(grading.GetMPointDataCount(), 1);
        const KMPointData& record = *grading.GetAtMPointData(0);
        EXPECT_EQ(record.GetXAngle(), 0);
        ASSERT_NE(record.GetDataList(), nullptr);
        std::vector<double> list;
        for (int i = 0; i < static_cast<int>(record.GetDataList()->size()); ++i) {
            double dx = 0, dy = 0;
            record.GetAtDataList(i, dx, dy);
            list.push_back(dx);
            list.push_back(dy);
        }
        EXPECT_EQ(list, c.expected) << c.pairs << " pairs, current " << c.current;
    }
}

TEST_F(DigitFileImport, PiecesOfOneGroupNameShareANewGroupAndUnnamedOnesJoinTheSelected) {
    const int groups = Layer()->GetPatternGroupCount();
    ASSERT_GT(groups, 0) << "a new document has its default groups";
    const KPatternGroup* selected = Layer()->GetSelGroup();
    KDLayer digitized;
    digitized.Add(Rectangle(false, "新组料"));
    digitized.Add(Rectangle(false));
    digitized.Add(Rectangle(false, "新组料"));
    ASSERT_TRUE(Import(digitized));
    ASSERT_EQ(Layer()->GetPatternCount(), 3);
    // The unnamed piece keeps its numbered name even though its neighbours carry a group name.
    EXPECT_EQ(Piece(1).GetName(), "数字裁片2");
    ASSERT_EQ(Layer()->GetPatternGroupCount(), groups + 1);
    // The new group is appended at index groups and holds the first and third pieces in file
    // order; the middle one went to the group selected before the import.
    const KPatternGroup& lining = *Layer()->GetAtPatternGroup(groups);
    EXPECT_EQ(lining.GetName(), "新组料");
    ASSERT_EQ(lining.GetPatternCount(), 2);
    EXPECT_EQ(lining.GetAtPattern(0), &Piece(0));
    EXPECT_EQ(lining.GetAtPattern(1), &Piece(2));
    ASSERT_EQ(selected->GetPatternCount(), 1);
    EXPECT_EQ(selected->GetAtPattern(0), &Piece(1));
}

// The rectangle's grain runs at 90 degrees: the piece turns a quarter and its
// corner B (120, 20) moves 5 mm right and 2 mm down per size as digitized.
// Graded, each size's B lies where the digitized size lands once placed.
TEST_F(DigitFileImport, AGrainAtNinetyDegreesGradesAlongTheTurnedAxes) {
    for (int i = 0; i < 3; ++i) {
        Sizes().AddCol(KSizeCol("S" + std::to_string(i)));
    }
    Sizes().SetCurrCol(0);
    Layer()->SetMarkMethod(1);  // point grading
    KDLayer digitized;
    KDPattern* piece = digitized.Add(Rectangle(true, "新组料"));
    auto data = std::make_unique<KDData>(piece->GetAtPoint(1));
    // Two equal steps: size 1's B lies 5 right and 2 down of size 0's and size 2's twice as far,
    // as the loop below expects with x = 120 + 5 * size.
    data->Add(5, 2);
    data->Add(5, 2);
    piece->AddDigitData(std::move(data));
    ASSERT_TRUE(Import(digitized));

    KPattern& imported = Piece(0);
    EXPECT_EQ(imported.GetMarkData().GetMarkMethod(), 1);
    KPatternGroup* group = Layer()->GetAtPatternGroup(Layer()->GetPatternGroupCount() - 1);
    // Builds one graded outline per size column from the piece's point grading within its group;
    // three columns give three endings.
    KCreateMark(group, &imported).CreateMark();
    const KMarkData& grading = imported.GetMarkData();
    ASSERT_EQ(grading.GetMarkEndingCount(), 3);
    // B about the centre (70, 50) by -90 degrees, then the box corner to
    // (8700, 7200): (x, y) -> (8700 + 80 - (y - 20), 7200 - 20 + (x - 20)).
    for (int size = 0; size < 3; ++size) {
        const double x = 120 + 5 * size;
        const double y = 20 + 2 * size;
        // For size 1, B is (125, 22), so px = 8780 - 2 = 8778 and py = 7180 + 105 = 7285.
        const double px = 8700 + 80 - (y - 20);
        const double py = 7200 - 20 + (x - 20);
        const KPolygon& outline = grading.GetAtMarkEnding(size)->GetCleanOutline();
        bool found = false;
        // Any vertex of the graded outline may be B, so all are searched within the same tolerance
        // as HasPoint.
        for (size_t v = 0; v < outline.m_x.size(); ++v) {
            found = found || (std::fabs(outline.m_x[v] - px) < 1e-6 && std::fabs(outline.m_y[v] - py) < 1e-6);
        }
        EXPECT_TRUE(found) << "size " << size << " wants (" << px << ", " << py << ")";
    }
    WriteImportedPiecesPng(*Layer(), "draftor_digit_import_sizes.png");
}

// A piece traced with the puck and saved by the digitizer program, imported
// by command 32920: the document is modified, the pieces arranged, and the
// layer saved and read again is the same byte for byte, its rules
// recomputing to the same points.
TEST_F(DigitFileImport, ATracedFileImportedByTheCommandReloadsIdentically) {
    const std::filesystem::path dig = Path("traced.dig");
    {
        namespace F = KDigitFunction;
        KDigitSession session("draftor-import");
        session.Use(1, std::make_unique<IDigitInputTool>());
        // P turns a digitizer function and a position into one press for the session to dispatch.
        const auto P = [&](long function, double x, double y) { return session.Press(function, x, y); };
        // An outline of six points ending back at the start, a curve point at (340, 180) and a
        // free point at (200, 280), then two grain presses along y = 180 and the command that
        // finishes every piece.
        session.Dispatch({P(F::kStraightPoint, 100, 100), P(F::kStraightPoint, 300, 100),
                          P(F::kCurvePoint, 340, 180), P(F::kStraightPoint, 300, 260),
                          P(F::kFreePoint, 200, 280), P(F::kStraightPoint, 100, 260),
                          P(F::kEnd, 100, 100), P(F::kGrain, 150, 180), P(F::kGrain, 250, 180),
                          P(F::kFinishAll, 0, 0)});
        ASSERT_EQ(session.Layer().GetCount(), 1);
        ASSERT_EQ(session.Layer().SaveFile(dig), 1);
    }
    KProgramFolder::OverrideForTesting(m_root);

    DraftorView view;
    view.SetDocument(m_doc.get());
    KViewDriver driver(view);
    view.OnInitialUpdate();
    KCommandRecorder commands;
    DraftorExchangeCommands exchange(*m_doc, view);
    m_ui.QueuePath(dig.string());
    std::vector<bool> busy;
    // The hook is shared by every import and captures busy by reference, so it is cleared right
    // after the call, before busy goes out of scope.
    KDigitFileImport::SetBusyHook([&busy](bool on) { busy.push_back(on); });
    const bool imported = exchange.OnImportDigitizer();
    KDigitFileImport::SetBusyHook({});
    ASSERT_TRUE(imported);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));  // the wait cursor through the import
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_EQ(m_ui.FileRequests()[0].filter, DraftorExchangeCommands::kDigitFilter);
    EXPECT_EQ(m_ui.FileRequests()[0].defaultExtension, "DIG");
    EXPECT_EQ(m_ui.FileRequests()[0].startFolder, m_process->GetSystemSetting().DigitizerPath);
    EXPECT_TRUE(m_doc->IsModified());
    // The view is told in this order: pieces added, then the selection, then the layer replaced.
    EXPECT_EQ(commands.Commands(),
              (std::vector<KCommandEnum>{KCommandEnum::PatternsAdded, KCommandEnum::SelectionChanged,
                                         KCommandEnum::LayerReplaced}));
    ASSERT_EQ(Layer()->GetPatternCount(), 1);
    // One polyline per curved run of the trace: through the curve point and through the free
    // point.
    EXPECT_EQ(Piece(0).GetPolylineCount(), 2);

    // Saves the layer with the size table, reads it back and compares byte for byte, the rules
    // recomputing the same points.
    ExpectReloadsIdentically(*Layer(), m_process->GetSizeTable());
    WriteImportedPiecesPng(*Layer(), "draftor_digit_import.png");
}

// The sample Traceboard saves from the replayed tablet trace.
TEST_F(DigitFileImport, TheTracedRectangleSampleImportsAsOnePiece) {
    // The sample is found under the source tree named by VZ_SOURCE_DIR; without it the test fails
    // instead of being skipped.
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string bytes = ReadFileBytes(std::filesystem::path(source) / "samples" / "rectangle.dig");
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(Import(bytes, Layer()));
    ASSERT_EQ(Layer()->GetPatternCount(), 1);
    EXPECT_EQ(Piece(0).GetLineCount(), 4);
    // The traced rectangle measures 200 by 100; the sign of the area depends on the trace's
    // direction.
    EXPECT_NEAR(std::fabs(Piece(0).GetCleanOutline()->GetArea()), 200 * 100, 1e-6);
}
