#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

// Rectangular pieces for the output layout: a piece of w by h mm at (x, y)
// with a grain line across it, graded (when sizes are given) into sizes whose
// coarse outlines grow 10 mm each way per size from 10 mm outside the piece
// and whose clean outlines grow 3 mm each way, so that no two edges meet.
class OutputWorld : public DraftorTestWorld {
protected:
    struct PieceSpec {
        std::string name;
        double x = 0, y = 0, w = 100, h = 50;
        bool graded = true;
        // Grain from (x + w/4, y + h/2) at this angle in degrees.
        double grainDegrees = 0;
    };

    KLayer& Layer() { return *m_doc->GetLayer(); }
    KOutputLayout& Layout() { return m_doc->GetOutputLayout(); }
    // Selects everything and builds the items, as the first opening of the
    // layout dialog does; arranged when asked.
    void BuildLayout(bool arrange) {
        Layout().InitDefault();
        Layout().CreateItems();
        Layout().SetBuilt(true);
        if (arrange) {
            Layout().AutoArrange();
        }
    }

    static void Rectangle(KPolygon& outline, double x, double y, double w, double h) {
        outline.m_x = {x, x + w, x + w, x};
        outline.m_y = {y, y, y + h, y + h};
    }

    // The current size group's columns become these names.
    void SetSizes(const std::vector<std::string>& names) {
        KSizeGroup* group = KGlobalData::GetSysSizeTable()->GetCurrGroup();
        while (group->GetColCount() > 0) {
            group->DeleteCol(0);
        }
        for (const std::string& name : names) {
            KSizeCol col;
            col.SetColName(name);
            group->AddCol(col);
        }
        m_sizes = names;
    }

    // A piece of the layer, in the group of that index (none for -1).
    KPattern* AddPiece(const PieceSpec& spec, int group = 0) {
        KLayer& layer = Layer();
        auto owned = std::make_unique<KPattern>();
        KPattern* piece = owned.get();
        piece->SetFrameTYPE(1);
        piece->SetName(spec.name);
        piece->SetDataFrame(layer.GetDataFrame());
        auto* clean = new KPolygon();
        Rectangle(*clean, spec.x, spec.y, spec.w, spec.h);
        piece->AddOutline(clean);
        piece->SetCleanOutline(clean);
        const double gx = spec.x + spec.w / 4, gy = spec.y + spec.h / 2;
        const double turn = spec.grainDegrees * 3.14159265358979 / 180;
        piece->GetSiLiuLineInfo().SetLine(gx, gy, gx + 40 * std::cos(turn), gy - 40 * std::sin(turn));
        if (spec.graded) {
            auto* coarse = new KPolygon();
            Rectangle(*coarse, spec.x - 10, spec.y - 10, spec.w + 20, spec.h + 20);
            piece->AddOutline(coarse);
            piece->SetCoarseOutline(coarse);
            for (size_t k = 0; k < m_sizes.size(); ++k) {
                auto size = std::make_unique<KMarkEnding>();
                size->SetName(spec.name);
                size->SetSizeName(m_sizes[k]);
                const double grow = 10.0 * static_cast<double>(k);
                Rectangle(size->GetCoarseOutline(), spec.x - 10 - grow, spec.y - 10,
                          spec.w + 20 + 2 * grow, spec.h + 20);
                Rectangle(size->GetCleanOutline(), spec.x - 0.3 * grow, spec.y, spec.w + 0.6 * grow,
                          spec.h);
                size->GetSiliuLine().m_x = {gx, gx + 40 * std::cos(turn)};
                size->GetSiliuLine().m_y = {gy, gy - 40 * std::sin(turn)};
                piece->GetMarkData().AddMarkEnding(std::move(size));
            }
        }
        layer.AddPattern(std::move(owned));
        if (group >= 0) {
            layer.GetAtPatternGroup(group)->AddPattern(piece);
        }
        return piece;
    }

    std::vector<std::string> m_sizes;
};
