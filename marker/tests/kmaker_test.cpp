/*
 * Tests the KMaker controller and its static facade, with a fixture that creates a controller and
 * keeps a raw pointer to its maker. Tests that reset the controller set that pointer to null, then
 * check that the static calls fall back to nulls, zeros or 1 and break nothing. The cases cover
 * the default bed and settings round trip, the view range, selection bounds, moves, cancelling and
 * cutting groups, and shrinkage. Later blocks drive the bed, material and system sheets through a
 * scripted dialog and check that bed colours follow the controller's settings while it exists.
 */
#include "marker/model/maker/kmaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/model/maker/kcommand.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/testing/kscriptedmakerui.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A controller whose program folder holds no settings file.
class KMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_controller = std::make_unique<KMTestMaker>("vzlay-maker");
        // m_maker borrows the controller's maker and is valid only until that maker is reset.
        m_maker = m_controller->maker.get();
    }
    void TearDown() override { m_controller.reset(); }

    // The layer's selected bed, dereferenced without a check, so a test must have a bed selected
    // before calling this.
    KMBed& Bed() { return *m_maker->GetLayer()->GetSelBed(); }

    // A group of one w by h piece at x, put on the bed.
    KMArrange* Place(int32_t x, int32_t w = 10000, double uuid = 0) {
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("片", x, 0, w, 5000));
        group->SetUUID(uuid);
        // The raw pointer is taken before the push, because the push takes the group out of the
        // unique_ptr on success.
        KMArrange* raw = group.get();
        EXPECT_TRUE(m_maker->PushMarkEnding(group));
        return raw;
    }

    std::unique_ptr<KMTestMaker> m_controller;
    KMaker* m_maker = nullptr;
};

TEST_F(KMakerTest, AFreshControllerHasOneDefaultBed) {
    EXPECT_EQ(KMaker::GetMaker(), m_maker);
    KMLayer* layer = m_maker->GetLayer();
    ASSERT_EQ(layer->GetCount(), 1);
    EXPECT_EQ(layer->GetSelBedIndex(), 0);
    EXPECT_EQ(Bed().GetBedInfo().GetName(), "排料");  // the settings' default name
    EXPECT_TRUE(Bed().GetPutOutControl().IsOn(21));
    EXPECT_EQ(m_maker->GetSystemVar()->GetAutoSaveTime(), 5);

    // With the settings' bed name emptied, InitData falls back to a different default name and
    // hands back the layer it replaced.
    m_maker->GetSystemVar()->GetBedInfo().SetName("");
    std::unique_ptr<KMLayer> previous = m_maker->InitData();
    EXPECT_EQ(previous.get(), layer);
    EXPECT_EQ(Bed().GetBedInfo().GetName(), "缺省床");
    // EmptyData still leaves a bed selected, now with an empty name.
    m_maker->EmptyData();
    EXPECT_EQ(Bed().GetBedInfo().GetName(), "");

    // Settings written and read back; without a controller both answer 1.
    m_maker->GetSystemVar()->SetAutoSaveTime(9);
    // Saving with 9 and loading after setting 1 brings back 9, so the value made the round trip
    // through the settings file.
    EXPECT_EQ(KMaker::SaveSYSSETTING(), 1);
    m_maker->GetSystemVar()->SetAutoSaveTime(1);
    EXPECT_EQ(KMaker::LoadSYSSETTING(), 1);
    EXPECT_EQ(m_maker->GetSystemVar()->GetAutoSaveTime(), 9);
    // Once the maker is gone, GetMaker and GetMakerLayer answer null, loading still answers 1 and
    // a move is ignored.
    m_controller->maker.reset();
    m_maker = nullptr;
    EXPECT_EQ(KMaker::GetMaker(), nullptr);
    EXPECT_EQ(KMaker::LoadSYSSETTING(), 1);
    EXPECT_EQ(KMaker::GetMakerLayer(), nullptr);
    KMaker::MoveMarkEnding(1, 1);  // nothing to do, nothing breaks
}

// The facade keeps the view range in the controller; without one the
// setter does nothing and the getter answers zeros.
TEST_F(KMakerTest, TheViewRangeGoesThroughTheFacade) {
    // The static setter writes into the controller's view range, and the member getter reads the
    // same values back.
    KMaker::SetMakerRange(-5, 10, 2000, 1500);
    int32_t l = 0, t = 0, r = 0, b = 0;
    m_maker->GetViewRange(l, t, r, b);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{-5, 10, 2000, 1500}));
    m_maker->SetViewRange(1, 2, 3, 4);
    KMaker::GetMakerRange(l, t, r, b);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{1, 2, 3, 4}));

    m_controller->maker.reset();
    m_maker = nullptr;
    KMaker::SetMakerRange(7, 7, 7, 7);
    KMaker::GetMakerRange(l, t, r, b);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(KMakerTest, SelectionRectangle) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    // With nothing selected the call answers false and leaves sentinel bounds, such as 99999 on
    // the left and -99999 at the bottom.
    EXPECT_FALSE(m_maker->GetSelectRect(l, t, r, b));
    EXPECT_EQ(l, 99999);
    EXPECT_EQ(b, -99999);
    // A piece at x = 3000 with width 10000 and height 5000 gives left 3000, right 13000 and bottom
    // 5000.
    KMArrange* group = Place(3000);
    m_maker->AddSelect(group);
    ASSERT_TRUE(m_maker->GetSelectRect(l, t, r, b));
    EXPECT_EQ(l, 3000);
    EXPECT_EQ(r, 13000);
    EXPECT_EQ(b, 5000);
}

TEST_F(KMakerTest, MovesTruncateAndNeedASelection) {
    KMArrange* group = Place(0);
    // Mirroring and rotating act only on the selection, so with none the outline stays where it
    // was.
    KMaker::RevLRMarkEnding();
    KMaker::RotateMarkEnding(1.0);
    EXPECT_EQ(group->GetAt(0)->GetOuterOutline().x[0], 0);  // nothing selected
    m_maker->AddSelect(group);
    // Moves are in millimetres and truncated to whole units: 0.0005 gives 0.5, which becomes 0,
    // and -1.0009 gives -1000.9, which becomes -1000.
    KMaker::MoveMarkEnding(0.0005, 0);
    EXPECT_EQ(group->GetAt(0)->GetOuterOutline().x[0], 0);
    KMaker::MoveMarkEnding(-1.0009, 0);
    EXPECT_EQ(group->GetAt(0)->GetOuterOutline().x[0], -1000);
    // Mirroring the selected group sets its PATRev flag.
    KMaker::RevLRMarkEnding();
    EXPECT_TRUE(group->GetPATRev());
    // While a group is dragged the moves wait.
    m_maker->SetDraging(std::make_unique<KMArrange>());
    KMaker::MoveMarkEnding(5, 0);
    EXPECT_EQ(group->GetAt(0)->GetOuterOutline().m_left, -1000);
}

TEST_F(KMakerTest, CancelTakesCutSistersAlong) {
    KMArrange* whole = Place(0);
    // half and sister share uuid 46000.5 as the two parts of one cut; whole has uuid 0.
    KMArrange* half = Place(20000, 5000, 46000.5);
    KMArrange* sister = Place(25000, 5000, 46000.5);
    m_maker->AddSelect(sister);
    // Cancelling half also removes its sister from the bed and the selection, leaving only whole.
    m_maker->CancelMarkEnding(m_maker->TakeMarkEnding(half));
    EXPECT_EQ(Bed().GetArrange().size(), 1u);
    EXPECT_EQ(Bed().FindMArrange(sister), -1);
    EXPECT_EQ(m_maker->GetSelectCount(), 0);  // the freed sister left the selection
    m_maker->CancelMarkEnding(m_maker->TakeMarkEnding(whole));
    EXPECT_TRUE(Bed().GetArrange().empty());

    // A cut: the group takes the first half, the second joins the bed.
    KMArrange* cut = Place(0);
    auto half1 = std::make_unique<KMArrange>();
    half1->Add(kmsample::Piece("左", 0, 0, 5000, 5000));
    half1->SetUUID(7);
    auto half2 = std::make_unique<KMArrange>();
    half2->Add(kmsample::Piece("右", 5000, 0, 5000, 5000));
    half2->SetUUID(7);
    // The cut group keeps its place and takes half1's piece, half2 is appended, and the bed counts
    // the two halves as one piece.
    m_maker->CutMarkEnding(cut, std::move(half1), std::move(half2));
    ASSERT_EQ(Bed().GetArrange().size(), 2u);
    EXPECT_EQ(cut->GetAt(0)->GetName(), "左");
    EXPECT_EQ(Bed().ComputerAPieceCount(), 1);

    m_maker->AddSelect(cut);
    // ClearMark empties both the bed and the selection.
    m_maker->ClearMark();
    EXPECT_TRUE(Bed().GetArrange().empty());
    EXPECT_EQ(m_maker->GetSelectCount(), 0);
}

TEST_F(KMakerTest, PushWithoutABedKeepsTheGroup) {
    // With the layer emptied there is no bed, so the push fails and the group stays with the
    // caller.
    m_maker->GetLayer()->EmptyData();
    auto group = std::make_unique<KMArrange>();
    EXPECT_FALSE(m_maker->PushMarkEnding(group));
    EXPECT_NE(group, nullptr);
}

TEST_F(KMakerTest, ShrinkPoints) {
    double x = 30, y = 7;
    // With no shrinkage set, the point does not move.
    KMaker::ShrinkPoint(x, y, 10, 0);
    EXPECT_EQ(x, 30);  // no shrinkage: nothing
    Bed().GetMaterial().SetMatRatio(0.5, 0);
    // At ratio 0.5 in x, the 20 offset from x = 10 grows to 40, giving 50; y is untouched and the
    // reverse call brings 50 back to 30.
    KMaker::ShrinkPoint(x, y, 10, 0);
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 7);
    KMaker::ReverseShrinkPoint(x, y, 10, 0);
    EXPECT_DOUBLE_EQ(x, 30);
}

TEST(KCommandTest, SendsToTheMainWindow) {
    KCommand::SetMainWindowSink({});
    // With no sink installed, a command is dropped.
    KCommand::SendCommand(23, 0);  // no sink: returns
    std::vector<uint32_t> seen;
    KCommand::SetMainWindowSink([&seen](const KCommand& c) { seen.push_back(c.GetCommand()); });
    KCommand::SendCommand(23, 0);
    // SendUCommand(5) reaches the sink as 105.
    KCommand::SendUCommand(5, 0);
    KCommand::SetMainWindowSink({});
    EXPECT_EQ(seen, (std::vector<uint32_t>{23, 105}));
    // Command 7, null pointer, value 8 and long value -9; the copy keeps the value and the long
    // value.
    const KCommand full(7, nullptr, 8, -9);
    const KCommand copy(full);
    EXPECT_EQ(copy.GetLongValue(), -9);
    EXPECT_EQ(copy.GetValue(), 8u);
}

}  // namespace

namespace {

// Serialises the bed at the layer's version so tests can compare whole beds byte for byte before
// and after a dialog.
std::string BedBytes(const KMBed& bed) {
    KFile file;
    bed.Save(&file, KMLayer::kVersion);
    return file.Bytes();
}

TEST_F(KMakerTest, BedSheetsThroughTheScriptedUi) {
    auto owned = std::make_unique<KScriptedMakerUi>();
    KScriptedMakerUi* ui = owned.get();
    // The controller owns the UI; the raw pointer is kept to queue scripted answers.
    m_maker->SetMakerUi(std::move(owned));
    const std::string before = BedBytes(Bed());
    // The scripted sheet edits the bed and then cancels, so the call answers 0 and the bed's bytes
    // stay as they were.
    ui->Push([](KMBed* bed, int page) {
        EXPECT_EQ(page, 0);
        bed->GetBedInfo().SetName("改");
        bed->GetMaterial().SetMatWidth(999);
        return false;  // Cancel
    });
    EXPECT_EQ(m_maker->EditBEDSETTING(), 0);
    EXPECT_EQ(BedBytes(Bed()), before);

    ui->Push([](KMBed* bed, int) {
        bed->GetBedInfo().SetName("新床");
        return true;
    });
    // An accepted add appends a second bed and selects it; a declined one leaves the count at 2.
    EXPECT_EQ(m_maker->AddBEDSETTING(), 1);
    EXPECT_EQ(m_maker->GetLayer()->GetCount(), 2);
    EXPECT_EQ(m_maker->GetLayer()->GetSelBedIndex(), 1);
    EXPECT_EQ(Bed().GetBedInfo().GetName(), "新床");
    ui->PushAnswer(false);
    EXPECT_EQ(m_maker->AddBEDSETTING(), 0);
    EXPECT_EQ(m_maker->GetLayer()->GetCount(), 2);

    ui->Push([](KMBed* bed, int page) {
        EXPECT_EQ(page, 1);
        bed->GetMaterial().SetMatWidth(1500);
        return true;
    });
    // The material sheet opens on page 1, and its accepted width is kept.
    EXPECT_EQ(m_maker->EditMATIALSETTING(), 1);
    EXPECT_EQ(Bed().GetMaterial().GetMatWidth(), 1500);

    // The system sheet: Cancel restores, OK saves.
    ui->Push([this](KMBed*, int) {
        m_maker->GetSystemVar()->SetAutoSaveTime(42);
        return false;
    });
    EXPECT_EQ(m_maker->EditSYSSETTING(), 0);
    EXPECT_EQ(m_maker->GetSystemVar()->GetAutoSaveTime(), 5);
    EXPECT_EQ(m_maker->EditPATSETTING(), 1);  // always 1, even cancelled
    // Loading a file answers 0 here, and the last scripted step run is "import".
    EXPECT_EQ(m_maker->LoadFile(), 0);
    EXPECT_EQ(ui->Ran().back(), "import");

    // Without a dialog installed every sheet is cancelled.
    m_maker->SetMakerUi(nullptr);
    EXPECT_EQ(m_maker->AddBEDSETTING(), 0);
}

}  // namespace

namespace {

// A bed's colours are the controller's settings while there is one.
TEST_F(KMakerTest, BedColoursFollowTheSettings) {
    KMSystemVariable& settings = *m_maker->GetSystemVar();
    // While a controller exists, a bed info's fill and grid colours come from the settings,
    // whatever values the info itself holds.
    settings.SetGroundColor(0x123456);
    settings.SetStripGridColor(0x654321);
    KMBedInfo info;
    info.SetFillColor(1);
    info.SetGridColor(2);
    EXPECT_EQ(info.GetFillColor(), 0x123456);
    EXPECT_EQ(info.GetGridColor(), 0x654321);
    settings.SetGroundColor(0x777777);
    EXPECT_EQ(Bed().GetBedInfo().GetFillColor(), 0x777777);
    // Without a controller the info answers its own 1 and 2, and a fresh one answers the default
    // fill packed from bytes 240, 220 and 240.
    m_controller->maker.reset();
    m_maker = nullptr;
    EXPECT_EQ(info.GetFillColor(), 1);
    EXPECT_EQ(info.GetGridColor(), 2);
    EXPECT_EQ(KMBedInfo().GetFillColor(), 240 | (220 << 8) | (240 << 16));
}

}  // namespace
