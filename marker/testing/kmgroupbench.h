/*
 * Test bench that places pieces on a harness's bed. The first call to Source adds one 100 mm
 * square piece in its own file. Every placed group copies that piece, swaps in the given outline
 * and gets a horizontal grain line across its middle. Box and Corner build these outlines from
 * millimetres, and the static helpers read a group's first piece and its rectangle.
 * CheckOverlapsWithShapely writes each ordered pair of groups with the tool's overlap verdict to a
 * file and has a Python shapely script check it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"

// Groups on the harness's bed in millimetres, each one piece with a grain
// line across it, copied from one source piece.
class KMGroupBench {
public:
    explicit KMGroupBench(KMToolHarness& h) : m_h(h) {}

    KMMarkEnding* Source() {
        // The source is created once; later calls return the same piece, which the bed owns.
        if (m_source) return m_source;
        auto piece = std::make_unique<KMMarkEnding>();
        piece->GetOuterOutline() = kmsample::Rect(0, 0, 100000, 100000, true);
        piece->SetLDouble(2);
        piece->SetRDouble(2);
        m_source = piece.get();
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        auto group = std::make_unique<KMPatternGroup>();
        group->Add(std::move(pattern));
        auto file = std::make_unique<KMFile>();
        file->Add(std::move(group));
        m_h.Bed().AddFile(std::move(file));
        return m_source;
    }
    KMArrange* Place(const KMOutline& outline) {
        // The piece is copied from the source, so each placed piece starts with the source's
        // settings before its outline is replaced.
        auto piece = std::make_unique<KMMarkEnding>(*Source());
        piece->GetOuterOutline() = outline;
        // The grain line runs at the outline's vertical middle, 5000 units (5 mm) in from each
        // side: a 0 to 100 mm box gets a grain line from 5 to 95 mm at y = 50 mm.
        const int32_t y = (outline.m_top + outline.m_bottom) / 2;
        piece->GetSiliuLine().AddPoint(outline.m_left + 5000, y);
        piece->GetSiliuLine().AddPoint(outline.m_right - 5000, y);
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(Source());
        group->Add(std::move(piece));
        // The group's rectangle and area caches are filled before the bed receives it.
        group->_InitRect();
        group->_InitArea();
        KMArrange* raw = group.get();
        m_h.Bed().AddArrange(std::move(group));
        return raw;
    }
    KMArrange* Box(double l, double t, double r, double b) {
        return Place(kmsample::Rect(Mm(l), Mm(t), Mm(r), Mm(b), true));
    }
    // A right triangle with its right angle at (l, t).
    KMArrange* Corner(double l, double t, double r, double b) {
        return Place(kmsample::Outline({{Mm(l), Mm(t)}, {Mm(r), Mm(t)}, {Mm(l), Mm(b)}}, true));
    }
    // The cast truncates toward zero, so 12.3456 mm becomes 12345.
    static int32_t Mm(double mm) { return static_cast<int32_t>(mm * 1000); }
    static const KMOutline& Outline(const KMArrange* g) { return g->GetAt(0)->GetOuterOutline(); }
    static void Rect(const KMArrange* g, int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
        g->_Rect(l, t, r, b);
    }
    static int32_t Left(const KMArrange* g) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        g->_Rect(l, t, r, b);
        return l;
    }
    static int32_t Top(const KMArrange* g) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        g->_Rect(l, t, r, b);
        return t;
    }
    // Every pair of placed pieces with our overlap verdict (the pieces the
    // report measures), checked by shapely; answers whether any overlap.
    bool CheckOverlapsWithShapely(const std::string& name) {
        const std::filesystem::path file = TestOutputDir() / name;
        bool any = false;
        {
            std::ofstream out(file);
            const auto& groups = m_h.Bed().GetArrange();
            std::vector<KMMarkEnding*> hits;
            for (const auto& g : groups) {
                GetMaxOverlap(m_h.Maker(), g.get(), hits);
                for (const auto& other : groups) {
                    // Pairs are ordered, so each pair is written twice, once from each side, each
                    // with its own verdict.
                    if (other == g) continue;
                    const bool ours =
                        std::find(hits.begin(), hits.end(), other->GetAt(0)) != hits.end();
                    any = any || ours;
                    kmsample::WriteOverlapCase(out, ours, g->GetAt(0)->GetOuterOutline(),
                                               other->GetAt(0)->GetOuterOutline());
                }
            }
        }
        const std::string verdict =
            kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + file.string() + "'");
        // The check passes only when the script's output starts with "OK", since rfind from
        // position 0 is a prefix test.
        EXPECT_EQ(verdict.rfind("OK", 0), 0u) << verdict;
        return any;
    }

private:
    KMToolHarness& m_h;
    KMMarkEnding* m_source = nullptr;
};
