#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "apps/draftor/tests/draftortestworld.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"
#include "pattern/testing/kmeasuredchain.h"

namespace {

// FNV-1a: the recorded figures stand for files of a few hundred kilobytes.
uint64_t Digest(const std::string& bytes, uint64_t hash = 14695981039346656037ull) {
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

// Every point of the data frame and the piece's clean and cut outlines, as
// raw doubles.
uint64_t GeometryDigest(const KLayer& layer) {
    std::string bytes;
    auto add = [&bytes](double value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes.append(raw, sizeof raw);
    };
    const KFrame* data = layer.GetDataFrame();
    for (int i = 0; i < data->GetPointCount(); ++i) {
        add(data->GetAtPoint(i)->x);
        add(data->GetAtPoint(i)->y);
    }
    const KPattern* piece = layer.GetAtPattern(0);
    for (const KPolygon* outline : {piece->GetCleanOutline(), piece->GetCoarseOutline()}) {
        for (size_t i = 0; outline && i < outline->m_x.size(); ++i) {
            add(outline->m_x[i]);
            add(outline->m_y[i]);
        }
    }
    return Digest(bytes);
}

class DraftorMeasuredChain : public DraftorTestWorld {};

// A chain of 2,000 points whose lengths are formulas over the measurements of
// the segments before them, with a name listed twice and a size-table row
// that shares a measurement's name: the recompute places the points and saves
// the bytes recorded before the named values were looked up through an index
// and updated one measurement at a time. Loading the saved layer and
// recomputing again gives the same bytes.
TEST_F(DraftorMeasuredChain, RecomputeGivesTheRecordedPointsAndBytes) {
    OneSizeRow("W", "40");
    auto* shadow = new KMeasureData("W", kDataLength);  // the size row, listed first, wins
    shadow->GetData().SetUserValue(1000);
    m_doc->GetLayer()->GetDataFrame()->AddMeasureData(shadow);

    BuildMeasuredChain(*m_doc->GetLayer(), 2000);
    KDocument::CreateAll(nullptr);
    const KLayer& layer = *m_doc->GetLayer();
    const KFrame* data = layer.GetDataFrame();
    ASSERT_EQ(data->GetPointCount(), 2003);  // with the piece's three corners
    // Values are typed in centimetres. The first corner is made of
    // constants; the second reads the first "L1", 13 cm long.
    EXPECT_DOUBLE_EQ(data->GetAtPoint(1)->x, 120);
    EXPECT_DOUBLE_EQ(data->GetAtPoint(1)->y, -50);
    EXPECT_DOUBLE_EQ(data->GetAtPoint(2)->x, 120 + (13 * 0.625 + 3.5) * 10);
    const KPolygon* cut = layer.GetAtPattern(0)->GetCoarseOutline();
    ASSERT_NE(cut, nullptr);
    EXPECT_GE(cut->m_x.size(), 4u);
    const std::string saved = Saved(layer);
    EXPECT_EQ(GeometryDigest(layer), 13916588441668347907ull);
    // The piece's record lists its clean outline only: the coarse outline
    // made for its seam belongs to the data frame alone.
    EXPECT_EQ(saved.size(), 687256u);
    EXPECT_EQ(Digest(saved), 1400258152949937568ull);

    KFile file(saved);
    auto reloaded = std::make_unique<KLayer>();
    ASSERT_EQ(reloaded->Load(&file), 1);
    m_doc->SetLayer(std::move(reloaded));
    KDocument::CreateAll(nullptr);
    EXPECT_EQ(Saved(*m_doc->GetLayer()), saved);
}

}  // namespace
