/*
 * Tests grading of pattern pieces: a point-graded layer saves and reloads to identical bytes,
 * KCreateMark::IsLocked follows its piece-less rule, and five graded sizes are drawn into a
 * picture. Pieces are marked by giving them mark method 1, per-point displacement records and a
 * base point. KCreateMark::CreateMark then builds one mark ending per installed size. The fixture
 * saves the process-wide KSystemVariable before each test and restores it after, so whatever a
 * test leaves there does not reach the next.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/testing/installed_factory.h"
#include "core/testing/pixel_canvas.h"
#include "graded_piece_fixture.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/ktestoutput.h"

namespace {

using grading_test::InstalledSizes;

// Keeps the process-wide file header as it was before each test.
class KGradedLayerTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = *KGlobalData::GetSysVariable(); }
    void TearDown() override { *KGlobalData::GetSysVariable() = m_saved; }

    // Save must return 1; the bytes serve both for reloading and for comparing the reloaded
    // layer's own save.
    static std::string Saved(const KLayer& layer) {
        KFile file;
        EXPECT_EQ(layer.Save(&file), 1);
        return file.Bytes();
    }

    KSystemVariable m_saved;
};

// The sample layer's pieces graded by points (a corner of each moves 4 to
// the right and 2 down per size), every piece graded in 4 sizes.
TEST_F(KGradedLayerTest, GradedLayerSavesAndReloadsToTheSameBytes) {
    InstalledFactory factory;
    InstalledSizes sizes(4, 1);
    KLayer layer;
    BuildSampleLayer(layer, 12, 3);
    // CreateAll runs before grading so the pieces' points exist for the records to refer to.
    layer.CreateAll(nullptr);
    KPatternGroup* group = layer.GetAtPatternGroup(0);
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KPattern* piece = layer.GetAtPattern(i);
        piece->GetMarkData().SetMarkMethod(1);
        auto record = std::make_unique<KMPointData>();
        // Point 2 moves (4, -2) per size while base point 0 stays put.
        record->SetPoint(piece->GetAtPoint(2));
        *record->GetDataX() = grading_test::Length("4", 4);
        *record->GetDataY() = grading_test::Length("-2", -2);
        piece->GetMarkData().AddMPointData(std::move(record));
        piece->GetMarkData().SetBasePoint(piece->GetAtPoint(0));
        KCreateMark(group, piece).CreateMark();
        ASSERT_EQ(piece->GetMarkData().GetMarkEndingCount(), 4) << i;
    }
    const std::string bytes = Saved(layer);
    KFile file(bytes);
    KLayer loaded;
    ASSERT_EQ(loaded.Load(&file), 1);
    ASSERT_EQ(loaded.GetPatternCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const KMarkData& data = loaded.GetAtPattern(i)->GetMarkData();
        ASSERT_EQ(data.GetMarkEndingCount(), 4) << i;
        // The fourth ending is named S3, and its coarse outline's x coordinates equal the
        // original's.
        EXPECT_EQ(data.GetAtMarkEnding(3)->GetSizeName(), "S3");
        EXPECT_EQ(data.GetAtMarkEnding(3)->GetCoarseOutline().m_x,
                  layer.GetAtPattern(i)->GetMarkData().GetAtMarkEnding(3)->GetCoarseOutline().m_x);
    }
    EXPECT_EQ(Saved(loaded), bytes);
}

// Without a piece the lock is any visible piece's: a hidden locked piece
// does not count.
TEST_F(KGradedLayerTest, IsLockedWithoutPieceLooksAtVisiblePiecesOnly) {
    InstalledFactory factory;
    KLayer layer;
    BuildSampleLayer(layer, 2, 2);
    KPattern* first = layer.GetAtPattern(0);
    KPattern* second = layer.GetAtPattern(1);
    struct Case {
        const char* name;
        int firstLocked, firstVisible, secondLocked, answer;
    } cases[] = {
        {"nothing locked", 0, 1, 0, 0},
        {"hidden locked piece", 1, 0, 0, 0},
        {"visible locked piece", 0, 0, 1, 1},
        {"both", 1, 1, 1, 1},
    };
    // The second piece is always visible, so only the first piece's visibility decides whether its
    // lock counts.
    for (const Case& c : cases) {
        first->GetMarkData().SetLocked(c.firstLocked);
        first->SetVisible(c.firstVisible);
        second->GetMarkData().SetLocked(c.secondLocked);
        second->SetVisible(1);
        EXPECT_EQ(KCreateMark::IsLocked(&layer, nullptr), c.answer) << c.name;
    }
    // Without a layer, nothing is locked.
    EXPECT_EQ(KCreateMark::IsLocked(nullptr, nullptr), 0);
}

// The fixture piece with seam allowance graded in five sizes and drawn one
// over the other, each size in its own colour, for a person to look at.
TEST_F(KGradedLayerTest, GradedNestPicture) {
    InstalledSizes sizes(5, 2);
    GradedPiece p;
    // Seam allowance is built before grading, so each ending has both a clean and a coarse outline
    // to draw.
    KSewCreate::CreateSewStructPAT(&p.piece);
    p.piece.GetMarkData().SetMarkMethod(1);
    p.Grade(p.T, 6, -2);
    p.Grade(p.B, 6, 4);
    p.Grade(p.C1, 2, -2);
    p.Grade(p.C2, 4, -2);
    p.piece.GetMarkData().SetBasePoint(p.H);
    p.piece.GetSiLiuLineInfo().SetLine(50, 10, 50, 50);
    KCreateMark(nullptr, &p.piece).CreateMark();
    const KMarkData& data = p.piece.GetMarkData();
    ASSERT_EQ(data.GetMarkEndingCount(), 5);

    // One colour per size; since later sizes are drawn over earlier ones, each colour must still
    // show more than 100 pixels.
    const KColorRef colours[] = {0x0000FF, 0x008000, 0x000000, 0xC08000, 0xFF0000};
    PixelCanvas canvas(520, 420, 3.0);
    for (int i = 0; i < 5; ++i) {
        KMarkEnding* piece = data.GetAtMarkEnding(i);
        for (const KPolygon* outline : {&piece->GetCleanOutline(), &piece->GetCoarseOutline()}) {
            KPolygon moved = *outline;
            moved.Move(30, 40);  // onto the picture
            moved.SetLineColor(colours[i]);
            moved.Draw(&canvas.dc);
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(canvas.Count(colours[i]), 100) << "size " << i << " shows";
    }
    // The picture is saved for a person to look at; the assertions above check only that every
    // size shows.
    const auto path = TestOutputDir() / "graded_nest.png";
    EXPECT_TRUE(canvas.surface.GetImage().save(QString::fromStdString(path.string())));
}

}  // namespace
