/*
 * Exercises the DXF marker import against a test double for the DXF component. It checks how
 * pieces are grouped and coloured, how the layout is moved to the origin and sets the fabric
 * width, how texts and grain-turned sources come out, and how cancel and failure leave the marker
 * alone. Each test starts from a fixture that installs a recording prompt and a scripted file
 * chooser and attaches an undo manager to the maker. The fixture also gives the selected bed a
 * name and one placed piece, which is the marker an import would replace. A KMFakeDxf registers
 * the document class only while it is in scope, so each load must run inside one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "marker/import/kmdxfimport.h"
#include "marker/import/kmsourcedefaults.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/tests/kmfakedxf.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"

namespace {

// A w by h mm piece at (x, y) mm with a grain along x through its middle.
KMFakeDxfPiece Piece(const std::string& group, const std::string& name, double x, double y,
                     double w, double h) {
    KMFakeDxfPiece piece;
    piece.group = group;
    piece.name = name;
    // The corners run (x, y), (x + w, y), (x + w, y + h), (x, y + h). For Piece(..., 0, 0, 100,
    // 50) that is 0,0 100,0 100,50 0,50.
    piece.cut = {x, y, x + w, y, x + w, y + h, x, y + h};
    // The grain runs from a quarter to three quarters of the width. For a 100 by 50 piece at the
    // origin it is (25, 25) to (75, 25).
    piece.grain = {x + w / 4, y + h / 2, x + 3 * w / 4, y + h / 2};
    return piece;
}

class DxfImport : public ::testing::Test {
protected:
    void SetUp() override {
        m_world = std::make_unique<KMTestMaker>("dxfimport");
        KPrompt::Install(&m_prompt);
        KFileChooser::Install(&m_chooser);
        // The undo manager is built on the maker and then handed back to it, so imports in the
        // tests record undo steps.
        m_undo = std::make_unique<KMUndoManage>(Maker());
        Maker().SetUndoManage(m_undo.get());
        // A marker to lose: a bed of its own name with a placed piece.
        Bed().GetBedInfo().SetName("旧床");
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("旧", 0, 0, 1000, 1000));
        Bed().AddArrange(std::move(group));
    }
    void TearDown() override {
        // The maker is detached before the manager is destroyed, so it never holds a pointer to a
        // freed manager. The global installs are cleared before the world goes.
        Maker().SetUndoManage(nullptr);
        m_undo.reset();
        KPrompt::Install(nullptr);
        KFileChooser::Install(nullptr);
        m_world.reset();
    }
    KMaker& Maker() { return *m_world->maker; }
    KMBed& Bed() { return *Maker().GetLayer()->GetSelBed(); }
    // Passes only while the layer still has one bed, with the fixture's name and its single
    // arrange.
    void ExpectOldMarker() {
        ASSERT_EQ(Maker().GetLayer()->GetCount(), 1);
        EXPECT_EQ(Bed().GetBedInfo().GetName(), "旧床");
        EXPECT_EQ(Bed().GetArrange().size(), 1u);
    }

    std::unique_ptr<KMTestMaker> m_world;
    std::unique_ptr<KMUndoManage> m_undo;
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
};

TEST_F(DxfImport, GroupsInItemOrderWithColoursNumberedAcrossGroups) {
    KMFakeDxf dxf("款", {Piece("A", "前", 0, 0, 100, 50), Piece("B", "袖", 200, 0, 100, 50),
                         Piece("A", "后", 400, 0, 100, 50)});
    // LoadDxfMarker returns 1 on success and 0 on failure, as the later tests show.
    ASSERT_EQ(LoadDxfMarker(Maker(), "m.bdxf"), 1);
    EXPECT_EQ(dxf.ReadPaths(), std::vector<std::string>{"m.bdxf"});
    ASSERT_EQ(Bed().GetFile().size(), 1u);
    const KMFile& file = *Bed().GetFile()[0];
    EXPECT_EQ(file.GetName(), "款");
    EXPECT_EQ(file.GetFileID(), 1);
    ASSERT_EQ(file.GetCount(), 2);
    const struct {
        int group, pattern;
        std::string name;
        int colour;
    } expected[] = {{0, 0, "前", 0}, {0, 1, "后", 1}, {1, 0, "袖", 3}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const KMPattern& pattern = *file.GetAt(e.group)->GetAt(e.pattern);
        EXPECT_EQ(pattern.GetName(), e.name);
        const KMMarkEnding& piece = *pattern.GetAt(0);
        EXPECT_EQ(piece.GetFillColor(), DefaultPATColor(e.colour));
        EXPECT_EQ(piece.GetStyleName(), "款");
        EXPECT_EQ(piece.GetLDouble(), 1);
        EXPECT_EQ(piece.GetRDouble(), 0);
        EXPECT_TRUE(piece.GetDirect());
    }
    EXPECT_EQ(file.GetAt(0)->GetName(), "A");
    EXPECT_EQ(file.GetAt(1)->GetName(), "B");
    // The three imported pieces replace the fixture's single arrange.
    ASSERT_EQ(Bed().GetArrange().size(), 3u);
    // Arranges follow group-then-pattern order, not item order: the third arrange comes from B's
    // piece, although that was the second item.
    EXPECT_EQ(Bed().GetArrange()[2]->GetSrcMarkEnding(), file.GetAt(1)->GetAt(0)->GetAt(0));
    for (int i : {6, 7, 9, 13, 15}) EXPECT_TRUE(Bed().GetPutOutControl().IsOn(i)) << i;
}

TEST_F(DxfImport, LayoutMovesToTheOriginAndSetsTheFabricWidth) {
    KMFakeDxf dxf("款", {Piece("A", "前", 50, 100, 100, 500), Piece("A", "后", 300, 1200, 100, 400)});
    ASSERT_EQ(LoadDxfMarker(Maker(), "m.bdxf"), 1);
    // Starting values that a working _Rect must overwrite show whether it wrote anything at all.
    int32_t l = 1, t = 1, r = 0, b = 0;
    Bed()._Rect(l, t, r, b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    // The pieces span x 50..400 and y 100..1600 mm. Moved to the origin, that is 350 by 1500 mm,
    // at 1000 units per mm.
    EXPECT_EQ(r, 350000);
    EXPECT_EQ(b, 1500000);
    // The fabric width equals the layout's height in millimetres.
    EXPECT_DOUBLE_EQ(Bed().GetMaterial().GetMatWidth(), 1500);
    // The source pieces start at (0, 0).
    const KMOutline& source = Bed().GetArrange()[1]->GetSrcMarkEnding()->GetOuterOutline();
    // The second piece was drawn at (300, 1200), yet its source also starts at (0, 0), so each
    // source is moved to the origin on its own.
    EXPECT_EQ(source.x[0], 0);
    EXPECT_EQ(source.y[0], 0);
}

TEST_F(DxfImport, TextsMoveAlongTheirWritingAndSourcesTurnOntoTheirGrain) {
    KMFakeDxfPiece texted = Piece("A", "前", 0, 0, 100, 50);
    texted.texts = {{10, 20, 0, "ABC"}, {10, 30, 90, "中"}};
    KMFakeDxfPiece upright = Piece("A", "竖", 200, 0, 50, 100);
    upright.grain = {225, 10, 225, 90};
    KMFakeDxfPiece single = Piece("A", "点", 300, 0, 40, 20);
    single.grain = {310, 5};
    KMFakeDxf dxf("款", {texted, upright, single});
    ASSERT_EQ(LoadDxfMarker(Maker(), "m.bdxf"), 1);
    const KMMarkEnding& placed = *Bed().GetArrange()[0]->GetAt(0);
    ASSERT_EQ(placed.GetTextCount(), 2);
    double x = 0, y = 0;
    placed.GetAtText(0)->GetCenter(&x, &y);
    // At angle 0 the centre moves 12 mm along x.
    EXPECT_NEAR(x, 22, 1e-9);  // 3 bytes, 4 mm each
    EXPECT_NEAR(y, 20, 1e-9);
    placed.GetAtText(1)->GetCenter(&x, &y);
    // At 90 degrees x stays put, and the centre moves 8 mm along y, from 30 to 22.
    EXPECT_NEAR(x, 10, 1e-9);  // two bytes upward
    EXPECT_NEAR(y, 22, 1e-9);
    // The upright piece's source lies along its grain now.
    const KMComline& grain = Bed().GetArrange()[1]->GetSrcMarkEnding()->GetSiliuLine();
    ASSERT_EQ(grain.GetPointCount(), 2);
    // The vertical grain is 80 mm long. After the turn it is horizontal, so its two y values match
    // and its x span is 80000 units, within 2 units of rounding.
    EXPECT_NEAR(grain.y[0], grain.y[1], 2);
    EXPECT_NEAR(std::abs(grain.x[1] - grain.x[0]), 80000, 2);
    // A one-point grain leaves the source as it was drawn, moved to (0, 0).
    const KMOutline& kept = Bed().GetArrange()[2]->GetSrcMarkEnding()->GetOuterOutline();
    // The four corners come back as five points, with the first repeated to close the outline.
    EXPECT_EQ(kept.x, (std::vector<int32_t>{0, 40000, 40000, 0, 0}));
    EXPECT_EQ(kept.y, (std::vector<int32_t>{0, 0, 20000, 20000, 0}));
}

TEST_F(DxfImport, CancelAndFailuresKeepTheMarkerAndUndoBringsItBack) {
    {
        KMFakeDxf dxf("款", {Piece("A", "前", 0, 0, 100, 50)});
        m_chooser.QueueCancel();
        // A cancelled choice still returns 1, but nothing is read.
        EXPECT_EQ(Maker().LoadDxfFile(), 1);
        EXPECT_TRUE(dxf.ReadPaths().empty());
        ExpectOldMarker();
    }
    // No component at all.
    EXPECT_EQ(LoadDxfMarker(Maker(), "m.bdxf"), 0);
    ExpectOldMarker();
    {
        KMFakeDxf dxf("款", {Piece("A", "前", 0, 0, 100, 50)}, true);
        EXPECT_EQ(LoadDxfMarker(Maker(), "m.bdxf"), 0);
        ExpectOldMarker();
    }
    EXPECT_EQ(m_prompt.Messages(),
              (std::vector<std::string>{"文件对象创建失败!", "DXF文件倒入失败!"}));
    EXPECT_EQ(m_prompt.Captions(), (std::vector<std::string>{"DXF倒入", "DXF倒入"}));
    // None of the three attempts left an undo step behind.
    EXPECT_FALSE(m_undo->_CanUndo());

    KMFakeDxf dxf("款", {Piece("A", "前", 0, 0, 100, 50)});
    m_chooser.QueuePath("chosen.bdxf");
    ASSERT_EQ(Maker().LoadDxfFile(), 1);
    EXPECT_EQ(dxf.ReadPaths(), std::vector<std::string>{"chosen.bdxf"});
    // A successful import replaces the bed, and one undo restores the fixture's marker with its
    // name and arrange.
    EXPECT_NE(Bed().GetBedInfo().GetName(), "旧床");
    ASSERT_TRUE(m_undo->_CanUndo());
    m_undo->_Undo();
    ExpectOldMarker();
}

TEST_F(DxfImport, FileOfTheComponentsOwnWriterImports) {
    const auto path = TestOutputDir() / "dxfimport" / "sample.bdxf";
    ASSERT_TRUE(KMFakeDxf::WriteSampleBdxf(path));
    // The default form registers the component's real class, so the file written just above is
    // actually parsed.
    KMFakeDxf dxf;
    ASSERT_EQ(LoadDxfMarker(Maker(), path.string()), 1);
    ASSERT_EQ(Bed().GetFile().size(), 1u);
    const KMFile& file = *Bed().GetFile()[0];
    EXPECT_EQ(file.GetName(), "衬衫");
    ASSERT_EQ(file.GetCount(), 2);
    EXPECT_EQ(file.GetAt(0)->GetName(), "面料");
    EXPECT_EQ(file.GetAt(1)->GetName(), "里料");
    ASSERT_EQ(Bed().GetArrange().size(), 2u);
    const KMMarkEnding& piece = *file.GetAt(0)->GetAt(0)->GetAt(0);
    EXPECT_EQ(piece.GetName(), "前片");
    EXPECT_EQ(piece.GetSizeName(), "M");
    EXPECT_EQ(piece.GetTextCount(), 1);
    EXPECT_EQ(piece.GetFlagLineCount(), 1);
    EXPECT_GT(piece.GetOuterOutline().GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(Bed().GetMaterial().GetMatWidth(), 200);
}

TEST(SourceDefaults, ColoursAndFileIds) {
    EXPECT_EQ(DefaultPATColor(0), 0x4080E1);    // 225, 128, 64
    EXPECT_EQ(DefaultPATColor(13), 0xFAE6E6);   // 230, 230, 250
    // A negative index yields 0.
    EXPECT_EQ(DefaultPATColor(-3), 0);
    EXPECT_EQ(DefaultPATRevColor(0), 0x8000C2);  // 194, 0, 128
    EXPECT_EQ(NextFileID(nullptr), 1);
    KMBed bed;
    for (int id : {3, 0, 7}) {
        auto file = std::make_unique<KMFile>();
        file->SetFileID(id);
        bed.AddFile(std::move(file));
    }
    // The result is one past the largest file id (7), not the file count plus one. With no bed the
    // result is 1.
    EXPECT_EQ(NextFileID(&bed), 8);
}

}  // namespace
