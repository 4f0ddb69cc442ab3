#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/draw/kdc2.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/kframe.h"
#include "platform/file/kfile.h"
#include <vector>

// What the import tests check of a layer pieces were imported into.

// Every piece of the layer with every graded size overlaid, fitted into a
// picture for a person to look at; the pieces' box when nothing is graded.
inline void WriteImportedPiecesPng(const KLayer& layer, const std::string& name) {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        double pl = 0, pt = 0, pr = 0, pb = 0;
        layer.GetAtPattern(i)->Rect(pl, pt, pr, pb);
        l = std::min(l, pl), t = std::min(t, pt), r = std::max(r, pr), b = std::max(b, pb);
    }
    if (l > r || t > b) {
        return;
    }
    constexpr int kSide = 800;
    constexpr int kMargin = 20;
    const double scale = (kSide - 2 * kMargin) / std::max({r - l, b - t, 1.0});
    KSurface surface(kSide, kSide);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(kMargin - l * scale, kMargin - t * scale, scale);
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        const KPattern& piece = *layer.GetAtPattern(i);
        piece.DrawCleanOutline(&dc);
        piece.DrawCoarseOutline(&dc);
        const KMarkData& grading = piece.GetMarkData();
        for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
            grading.GetAtMarkEnding(k)->Draw(&dc, true, true, true, true, false);
        }
    }
    const std::string path = (TestOutputDir() / name).string();
    EXPECT_TRUE(surface.SavePng(path)) << path;
}

// The layer saved and read again gives the same bytes, and the reread
// layer's rules recompute every point of its data frame to where it lies.
inline void ExpectReloadsIdentically(const KLayer& layer, const KSizeTable& sizeTable) {
    KFile saved;
    ASSERT_TRUE(KPatternEnvelope::Write(saved, layer, &sizeTable));
    KFile in(saved.Bytes());
    KLayer reread;
    KSizeTable table;
    ASSERT_TRUE(KPatternEnvelope::Read(in, reread, table, std::string()));
    KFile again;
    ASSERT_TRUE(KPatternEnvelope::Write(again, reread, &table));
    EXPECT_EQ(again.Bytes(), saved.Bytes());
    const KFrame& data = *reread.GetDataFrame();
    std::vector<double> before;
    for (int i = 0; i < data.GetPointCount(); ++i) {
        before.push_back(data.GetAtPoint(i)->x);
        before.push_back(data.GetAtPoint(i)->y);
    }
    reread.CreateAll(nullptr);
    for (int i = 0; i < data.GetPointCount(); ++i) {
        EXPECT_NEAR(data.GetAtPoint(i)->x, before[2 * i], 1e-9) << i;
        EXPECT_NEAR(data.GetAtPoint(i)->y, before[2 * i + 1], 1e-9) << i;
    }
}
