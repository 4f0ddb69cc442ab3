// The part placement tool, the size merge behind it and the save part ->
// insert part round trip through the main window.
#include <memory>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/parttools/kdepartmentinserttool.h"
#include "apps/draftor/parttools/kpartsizemerge.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunittable.h"
#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoolharness.h"
#include "pattern/model/kdepartment.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/ui/kcommandguard.h"

namespace {
constexpr int kMillimetre = 0;
constexpr int kCentimetre = 1;

void UseUnit(KSizeTable& table, int index) {
    KLenUnitTable* lengths = table.GetUnitTable()->GetLenUnitTable();
    lengths->SetCurrLenUnit(lengths->GetAt(index));
}

// A size table of the columns (the last current) and rows of one value each
// column: {name, {values}}.
void FillSizes(KSizeTable& table, const std::vector<std::string>& columns,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
    KSizeGroup& group = table.GetSizeGroup();
    for (const std::string& column : columns) {
        group.AddCol(KSizeCol(column));
    }
    for (const auto& [name, values] : rows) {
        group.AddRow(KSizeRow(name));
        for (size_t c = 0; c < values.size(); ++c) {
            group.SetData(group.GetRowCount() - 1L, static_cast<long>(c), values[c]);
        }
    }
    if (!columns.empty()) {
        group.SetCurrCol(static_cast<int>(columns.size()) - 1);
    }
}

// A row's texts, "name:a,b".
std::string Row(KSizeTable& table, const std::string& name) {
    KSizeGroup& group = table.GetSizeGroup();
    const int row = group.FindRow(name);
    if (row < 0) {
        return "missing";
    }
    std::string text = group.GetAtRow(row)->GetRowName() + ":";
    for (int c = 0; c < group.GetColCount(); ++c) {
        text += (c ? "," : "") + group.GetData(row, c);
    }
    return text;
}
}  // namespace

TEST(KPartSizeMerge, RowsTheFormulasNeedAreAddedOnce) {
    const struct {
        const char* what;
        int targetUnit, sourceUnit;
        bool targetColumns;
        std::vector<std::string> missing;
        std::vector<std::string> left;
        std::string w;  // row W afterwards
        std::string columns;
    } cases[] = {
        {"same unit: the text", kMillimetre, kMillimetre, true, {"W", "Z"}, {"Z"}, "W:40.50,40.50", "S M"},
        {"other unit: converted and trimmed", kMillimetre, kCentimetre, true, {"W"}, {}, "W:405,405", "S M"},
        {"no columns: the part's first", kMillimetre, kMillimetre, false, {"W"}, {}, "W:40.50,40.50", "S M"},
        {"not missing: not added", kMillimetre, kMillimetre, true, {"Z"}, {"Z"}, "missing", "S M"},
    };
    for (const auto& c : cases) {
        KSizeTable target, source;
        UseUnit(target, c.targetUnit);
        UseUnit(source, c.sourceUnit);
        FillSizes(source, {" S ", "M "}, {{" W ", {"30", "40.50"}}, {"胸围", {"90", "96"}}});
        if (c.targetColumns) {
            FillSizes(target, {"S", "M"}, {{"胸围", {"88", "92"}}});
        }
        EXPECT_EQ(MergePartSizes(target, source, c.missing), c.left) << c.what;
        EXPECT_EQ(Row(target, "W"), c.w) << c.what;
        KSizeGroup& group = target.GetSizeGroup();
        std::string columns;
        for (int i = 0; i < group.GetColCount(); ++i) {
            columns += (i ? " " : "") + group.GetAtCol(i)->GetColName();
        }
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_NE(group.GetCurrCol(), nullptr) << c.what;
        if (!c.targetColumns) {
            EXPECT_EQ(group.GetCurrColIndex(), 0) << c.what;
        }
    }
}

// The tool on a headless view: the program's objects, a part file of two
// points, a line and a point whose rule reads "W/2+胸围", and a frame that
// already holds a point.
class KDepartmentInsertToolTest : public DraftorTestWorld {
protected:
    void SetUp() override {
        DraftorTestWorld::SetUp();
        WritePart("W/2+胸围");
        m_harness = std::make_unique<KToolHarness>();
        // The harness's new document emptied the system size table.
        FillSizes(m_process->GetSizeTable(), {"S", "M"}, {{"胸围", {"88", "92"}}});
        m_harness->ScrollToOrigin();
        m_before = m_harness->AddPoint(500, 500);
        KToolCommands& tools = m_harness->View().GetToolCommands();
        auto probe = std::make_unique<KProbeTool>();
        m_probe = probe.get();
        tools.AddTool(5018, std::move(probe), 2);
        auto tool = std::make_unique<KDepartmentInsertTool>(&m_harness->Document(), &m_harness->View());
        m_tool = tool.get();
        tools.AddTool(KDepartmentInsertTool::kCommandId, std::move(tool), 2);
        tools.Link(KDepartmentInsertTool::kCommandId, 5018);
        tools.SetCurrTool(5018);
    }
    void TearDown() override {
        m_harness.reset();
        DraftorTestWorld::TearDown();
    }
    // The part: A (100, 100), B (300, 100), C (300, 180), line AB; the
    // formula sits in a value of A's rule (its number as given). Its size
    // table holds W and 胸围.
    void WritePart(const std::string& formula, double value = 0) {
        KLayer layer;
        layer.AddFrame(std::make_unique<KFrame>());
        KFrame* frame = layer.GetAtFrame(0);
        layer.SetSelFrame(frame);
        KPoint* a = nullptr;
        const std::pair<double, double> corners[] = {{100, 100}, {300, 100}, {300, 180}};
        for (const auto& [x, y] : corners) {
            auto* point = new KPoint(x, y);
            frame->AddPoint(point);
            auto* rule = new KBParamPointSource(point);
            frame->AddSource(rule);
            if (!a) {
                a = point;
                auto* length = new KData("长度", kDataLength);
                length->SetData(formula);
                length->SetUserValue(value);
                frame->AddData(length);
                rule->AddData(length);
            }
        }
        frame->AddLine(new KLine(100, 100, 300, 100));
        KSizeTable sizes;
        FillSizes(sizes, {"S", "M"}, {{"W", {"30", "40"}}, {"胸围", {"90", "96"}}});
        KDepartment part;
        part.SetDepartmentType(KDepartment::kFrameType);
        part.SetLayer(&layer);
        part.SetFrame(frame);
        part.SetSizeTable(&sizes);
        KFile file;
        ASSERT_EQ(part.SaveDepartment(&file), 1);
        ASSERT_TRUE(file.SaveAs(Path("part.PART")));
    }
    void Start() {
        m_tool->SetPath(Path("part.PART").string());
        m_harness->View().GetToolCommands().SetCurrTool(KDepartmentInsertTool::kCommandId);
    }
    KTool* Current() { return m_harness->View().GetToolCommands().GetCurrTool(); }
    int Points() { return m_harness->Frame().GetPointCount(); }

    std::unique_ptr<KToolHarness> m_harness;
    KDepartmentInsertTool* m_tool = nullptr;
    KProbeTool* m_probe = nullptr;
    KPoint* m_before = nullptr;
};

TEST_F(KDepartmentInsertToolTest, AClickBeforeAnyMoveInsertsNothing) {
    Start();
    ASSERT_EQ(Current(), m_tool);
    double l = 0, t = 0, r = 0, b = 0;
    m_tool->GetRect(l, t, r, b);
    EXPECT_EQ(l, 100);
    EXPECT_EQ(r, 300);
    EXPECT_EQ(b, 180);
    m_harness->click(400, 300);
    EXPECT_EQ(Current(), m_probe);
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(m_harness->Undo().Snapshots(), 0);
    EXPECT_TRUE(m_tool->GetPath().empty());  // Exit forgot it
}

TEST_F(KDepartmentInsertToolTest, NothingToPlaceHandsOnAtOnce) {
    for (const std::string& path : {Path("missing.PART").string(), Path("bad.PART").string()}) {
        WriteBytes(Path("bad.PART"), "DEPARTMENT");
        m_tool->SetPath(path);
        m_harness->View().GetToolCommands().SetCurrTool(KDepartmentInsertTool::kCommandId);
        EXPECT_EQ(Current(), m_probe) << path;
    }
}

// A part that was measured but no longer loads at the click (changed on
// disk since) inserts nothing, takes no undo step and says it is damaged.
TEST_F(KDepartmentInsertToolTest, APartDamagedSinceItWasMeasuredSaysSo) {
    const std::string good = ReadFileBytes(Path("part.PART"));
    for (const std::string& damaged : {good.substr(0, good.size() / 2), std::string("DEPARTMENT")}) {
        SCOPED_TRACE(damaged.size());
        Start();
        m_harness->move(450, 260);
        WriteBytes(Path("part.PART"), damaged);
        const size_t messages = m_prompt.Messages().size();
        m_harness->click(450, 260);
        EXPECT_EQ(Current(), m_probe);
        EXPECT_EQ(Points(), 1);
        EXPECT_EQ(m_harness->Undo().Snapshots(), 0);
        ASSERT_EQ(m_prompt.Messages().size(), messages + 1);
        EXPECT_EQ(m_prompt.Messages().back(), DraftorDoc::kDamaged);
        WriteBytes(Path("part.PART"), good);
    }
}

// Memory running out anywhere in the click's placing is no damaged part:
// the click says memory ran out.
TEST_F(KDepartmentInsertToolTest, RunningOutOfMemoryAtTheClickIsNoDamagedPart) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    const auto ready = [&] {
        Start();
        m_harness->move(450, 260);
    };
    ready();
    const size_t total = CountAllocations([&] { m_harness->click(450, 260); });
    ASSERT_EQ(Points(), 4);
    ready();
    size_t told = 0;
    SweepAllocationFailures(
        total, 100,
        [&] {
            const size_t messages = m_prompt.Messages().size();
            m_harness->click(450, 260);
            return messages;
        },
        [&](size_t messages) {
            // Some refusals the view's drawing absorbs; any message is
            // memory's.
            if (m_prompt.Messages().size() > messages) {
                ASSERT_EQ(m_prompt.Messages().size(), messages + 1);
                EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
                ++told;
            }
            ready();
        });
    EXPECT_GT(told, 50u);
}

TEST_F(KDepartmentInsertToolTest, TheClickPlacesThePartWhereTheRectangleWas) {
    // A formula worth the same in the part and here, so a reload recomputes
    // nothing new.
    WritePart("W/2+胸围-胸围", 20);
    Start();
    m_harness->move(450, 260);
    m_harness->WritePng("draftor_part_insert_rectangle.png");
    // The click's own place does not count: the last move does.
    m_harness->click(10, 10);
    EXPECT_EQ(Current(), m_probe);
    EXPECT_EQ(m_harness->Undo().Snapshots(), 1);
    ASSERT_EQ(Points(), 4);
    // Centre (200, 140) moved onto (450, 260): by (250, 120).
    KFrame& frame = m_harness->Frame();
    EXPECT_EQ(frame.GetAtPoint(0), m_before);
    EXPECT_DOUBLE_EQ(m_before->x, 500);
    EXPECT_DOUBLE_EQ(frame.GetAtPoint(1)->x, 350);
    EXPECT_DOUBLE_EQ(frame.GetAtPoint(1)->y, 220);
    EXPECT_DOUBLE_EQ(frame.GetAtLine(0)->x2, 550);
    // W came from the part with its current value in every column and was
    // not reported; 胸围 was there already.
    EXPECT_EQ(Row(m_process->GetSizeTable(), "W"), "W:40,40");
    EXPECT_EQ(Row(m_process->GetSizeTable(), "胸围"), "胸围:88,92");
    EXPECT_TRUE(m_prompt.Messages().empty());
    m_harness->ExpectReloadIdentical();
    m_harness->WritePng("draftor_part_inserted.png");
}

TEST_F(KDepartmentInsertToolTest, NamesStillMissingAreReported) {
    WritePart("Z+W+Z");
    Start();
    m_harness->move(450, 260);
    m_harness->click(450, 260);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], "变量 'Z'   没找到!");
    EXPECT_EQ(Row(m_process->GetSizeTable(), "W"), "W:40,40");
    EXPECT_EQ(Points(), 4);
}

// Save part and insert part through the main window's commands.
using DraftorPartRoundTrip = DraftorWindowWorld;

TEST_F(DraftorPartRoundTrip, ASavedPartIsInsertedAgain) {
    m_process->GetSystemSetting().PartPath = m_root.string();
    AddPointAndLine();
    m_ui.QueuePath(Path("front.PART").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdSavePart));
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_EQ(m_ui.FileRequests()[0].startFolder, m_root.string());
    EXPECT_EQ(m_ui.FileRequests()[0].suggestedName, "");

    // A file that does not open says so.
    m_ui.QueuePath(Path("none.PART").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdInsertPart));
    EXPECT_EQ(m_prompt.Messages().back(), DraftorDoc::kOpenFailed);

    m_ui.QueuePath(Path("front.PART").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdInsertPart));
    EXPECT_EQ(m_ui.FileRequests().back().startFolder, m_root.string());
    EXPECT_EQ(m_ui.FileRequests().back().filter, DraftorDoc::kPartOpenFilter);
    KTool* tool = m_view->GetToolCommands().GetCurrTool();
    ASSERT_NE(dynamic_cast<KDepartmentInsertTool*>(tool), nullptr);
    const KPoint target(kPointX + 1000, kPointY);
    tool->OnMouseMove(0, {}, target);
    tool->OnLButtonDown(0, {}, target);
    EXPECT_EQ(m_view->GetToolCommands().GetCurrTool(), m_view->GetToolCommands().FindTool(5018u)->GetTool());
    // The copy lies 1000 mm to the right of the original, centred on the mouse.
    ASSERT_EQ(Frame().GetPointCount(), 2);
    ASSERT_EQ(Frame().GetLineCount(), 2);
    const double centreX = (kLineX1 + kLineX2) / 2;
    EXPECT_NEAR(Frame().GetAtPoint(1)->x, kPointX + 1000 + (kPointX - centreX), 1e-9);
    EXPECT_TRUE(m_doc->CanUndo());
}
