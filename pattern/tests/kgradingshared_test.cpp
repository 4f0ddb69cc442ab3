#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/testing/installed_factory.h"
#include "grading_test_support.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/file/kfile.h"

namespace {

using grading_test::InstalledSizes;
using grading_test::Length;

// Three side-by-side pieces cut from points of the layer's data frame: a
// piece shares its left edge with the piece before and its right edge with
// the piece after. The bottom row follows the top row through its rules, so
// moving a top point while grading moves the points below it on recompute.
// Pieces are graded by points (0), automatically (1) and by automatic points
// (2); the graded points are shared ones.
void BuildSharedLayer(KLayer& layer) {
    KFrame* data = layer.GetDataFrame();
    KPoint* top[4] = {};
    KPoint* bottom[4] = {};
    for (int i = 0; i < 4; ++i) {
        top[i] = new KPoint(100.0 * i, 0);  // the data frame owns it
        data->AddPoint(top[i]);
        data->AddSource(new KBParamPointSource(top[i]));
    }
    for (int i = 0; i < 4; ++i) {
        bottom[i] = new KPoint(100.0 * i + 5 * i, 60);
        auto* rule = new KBParamPointSource(bottom[i]);
        rule->SetParamPoint(top[i]);
        data->AddPoint(bottom[i]);
        data->AddSource(rule);
    }

    auto group = std::make_unique<KPatternGroup>();
    group->SetName("主体");
    group->SetShrink(0.5, 1);
    const int methods[3] = {1, 0, 4};
    for (int p = 0; p < 3; ++p) {
        auto owned = std::make_unique<KPattern>();
        KPattern* piece = owned.get();
        piece->SetFrameTYPE(1);
        piece->SetName("片" + std::to_string(p));
        piece->SetDataFrame(data);
        auto* outline = new KPolygon();
        piece->AddOutline(outline);
        auto* rule = new KOutlineSource(outline);
        for (KPoint* corner : {top[p], top[p + 1], bottom[p + 1], bottom[p], top[p]}) {
            rule->Add(corner);
        }
        piece->AddSource(rule);
        piece->SetCleanOutline(outline);
        piece->GetSewData().SetDefaultValue(10);
        piece->GetSiLiuLineInfo().SetLine(100.0 * p + 50, 10, 100.0 * p + 50, 50);

        KMarkData& grading = piece->GetMarkData();
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(top[p + 1]);
        record->SetType(0);
        *record->GetDataX() = Length("4", 4);
        *record->GetDataY() = Length("-2", -2);
        grading.AddMPointData(std::move(record));
        grading.SetBasePoint(top[p]);

        group->AddPattern(piece);
        layer.AddPattern(std::move(owned));
        grading.SetMarkMethod(methods[p]);  // adding takes the layer's method
        KSewCreate::CreateSewStructPAT(piece);
    }
    layer.AddPatternGroup(std::move(group));
    layer.CreateAll(nullptr);
}

// FNV-1a of the saved bytes: the recorded figure stands for a file of a few
// kilobytes.
uint64_t Digest(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string Saved(const KLayer& layer) {
    KFile file;
    EXPECT_EQ(layer.Save(&file), 1);
    return file.Bytes();
}

// Grading one piece must leave the points its neighbours stand on as they
// were, whatever part of the layer a grading step recomputes: the graded
// layer saves to the bytes recorded when every step still recomputed the
// whole data frame.
TEST(KGradingSharedPointsTest, GradingPiecesThatSharePointsSavesToTheRecordedBytes) {
    InstalledFactory factory;
    InstalledSizes sizes(3, 1);
    KLayer layer;
    BuildSharedLayer(layer);
    const std::string before = Saved(layer);
    KPatternGroup* group = layer.GetAtPatternGroup(0);
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KCreateMark(group, layer.GetAtPattern(i)).CreateMark();
        EXPECT_EQ(layer.GetAtPattern(i)->GetMarkData().GetMarkEndingCount(), 3) << i;
    }
    const std::string graded = Saved(layer);
    EXPECT_NE(graded, before);
    // The pieces graded by points differ between sizes where the graded
    // point lies, and the shared points are back where they were.
    for (int i : {0, 2}) {
        const KMarkData& data = layer.GetAtPattern(i)->GetMarkData();
        EXPECT_NE(data.GetAtMarkEnding(0)->GetCleanOutline().m_x,
                  data.GetAtMarkEnding(2)->GetCleanOutline().m_x)
            << i;
    }
    KLayer fresh;
    BuildSharedLayer(fresh);
    for (int i = 0; i < fresh.GetDataFrame()->GetPointCount(); ++i) {
        EXPECT_EQ(layer.GetDataFrame()->GetAtPoint(i)->x, fresh.GetDataFrame()->GetAtPoint(i)->x) << i;
        EXPECT_EQ(layer.GetDataFrame()->GetAtPoint(i)->y, fresh.GetDataFrame()->GetAtPoint(i)->y) << i;
    }
    // Each piece's record lists its clean outline only: the coarse outline
    // made for its seam belongs to the data frame alone.
    EXPECT_EQ(graded.size(), 8787u);
    EXPECT_EQ(Digest(graded), 4025997185561810486ull);
}

}  // namespace
