// Feeds arbitrary bytes to the pattern-file reader; on every curve of a layer
// that loads, linked copies are made and edits carried along the links
// (toggle, drag, insert and delete of a free point), and each piece's clean
// outline is split, turned and given a dart. The layer is then recomputed,
// drawn and saved, and what was saved must load again.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/kdartcorrection.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/outlines/kpolygonsplit.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksavedlayerloads.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "rules/library/ksnamespace.h"

namespace {

// Enough to reach every path without letting one input run for long.
constexpr int kMaxCurves = 12;
constexpr int kMaxPieces = 4;

// Whether every curve of the data frame has its rule in the data frame's
// rule list. The deletion follows listed rules only, so in a damaged file
// that holds a curve with an unlisted rule it leaves that rule pointing at
// the deleted points: the delete is not tried there.
bool EveryCurveRuleListed(const KFrame& data) {
    std::unordered_set<const KSource*> listed;
    for (int i = 0; i < data.GetSourceCount(); ++i) {
        listed.insert(data.GetAtSource(i));
    }
    for (int i = 0; i < data.GetPolylineCount(); ++i) {
        const KPolyline* curve = data.GetAtPolyline(i);
        if (curve && curve->GetSource() && !listed.contains(curve->GetSource())) {
            return false;
        }
    }
    return true;
}

KPoint* AddPoint(KFrame* frame, double x, double y) {
    auto* point = new KPoint(x, y);  // the frame (or its data frame) owns it
    frame->AddPoint(point);
    return point;
}

// The outline and dart helpers on a piece's clean outline: a dart cut into
// its first edge, splits of its elements and of its polygon, its direction.
void ExerciseOutline(KPattern* piece) {
    KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
    const KSource* rule = outline ? outline->GetSource() : nullptr;
    const size_t vertices = outline ? std::min(outline->m_x.size(), outline->m_y.size()) : 0;
    if (!rule || vertices < 3) {
        return;
    }
    std::vector<KObject*> elements;
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        elements.push_back(rule->GetAtSrc(i));
    }
    KPolygon filled;
    FillPolygonFromOutline(&filled, elements);
    std::vector<KObject*> part;
    std::vector<KObject*> rest;
    const int n = rule->GetSrcCount();
    SplitOutlineSources(outline, 0, n / 2, part, rest);
    GetOutlinePartSources(outline, 0, n / 2, n - 1, part);

    const KPolygon shape(*outline);
    double cx = 0;
    double cy = 0;
    shape.GetCenter(&cx, &cy);
    double x1 = cx - 1, y1 = cy - 0.5, x2 = cx + 1, y2 = cy + 0.5;
    KPolygon first;
    KPolygon second;
    SplitPolygonByLine(first, second, shape, x1, y1, x2, y2);
    KPolyline cut;
    cut.m_x = {cx - 1, cx, cx + 1};
    cut.m_y = {cy, cy + 0.3, cy};
    SplitPolygonByCurve(first, second, shape, cut);

    // A dart on the first edge, its legs meeting at the centre.
    const double ex = shape.m_x[1] - shape.m_x[0];
    const double ey = shape.m_y[1] - shape.m_y[0];
    KPoint* a = AddPoint(piece, shape.m_x[0] + ex / 3, shape.m_y[0] + ey / 3);
    KPoint* c = AddPoint(piece, shape.m_x[0] + 2 * ex / 3, shape.m_y[0] + 2 * ey / 3);
    KPoint* b = AddPoint(piece, cx, cy);
    KPoint* d = AddPoint(piece, cx, cy);
    KObject* previous = nullptr;
    KObject* next = nullptr;
    FindOutlineNeighbours(outline, a, previous, next);
    KDartOutputs made{};
    if (FindDartSideCurves(piece, a, b, c, d, made)) {
        ReplaceOutlineAtDart(piece, KPoint::Cast(made[0]), b, a, c, made[3], made[4], nullptr,
                             nullptr);
    }
    NormalizeOutlineDirection(outline);
}

void Exercise(KLayer& layer) {
    KFrame* data = layer.GetDataFrame();
    KFrame* target = layer.GetFrameCount() > 0 ? layer.GetAtFrame(0) : data;
    std::vector<KPolyline*> curves;
    for (int i = 0; i < data->GetPolylineCount() && static_cast<int>(curves.size()) < kMaxCurves;
         ++i) {
        KPolyline* curve = data->GetAtPolyline(i);
        if (curve && dynamic_cast<KCurveSource*>(curve->GetSource())) {
            curves.push_back(curve);
        }
    }
    auto* centre = new KPoint(35, -20);  // the target frame owns them
    auto* other = new KPoint(80, 45);
    target->AddPoint(centre);
    target->AddPoint(other);
    for (KPolyline* curve : curves) {
        CreateMirrorCurve(data, target, curve, centre).AddTo(target);
        CreateSymCurve(data, target, curve, centre, other).AddTo(target);
        CreateRotateTransCurve(data, target, curve, centre, other, centre).AddTo(target);
        CreateLinkCopyCurve(target, curve).AddTo(target);
        CreateLikeCurve(target, curve, centre, other, other, centre).AddTo(target);
    }
    // A deletion takes with it whatever depends on the points it deletes,
    // curves among them: each curve is looked up again.
    const bool deletable = EveryCurveRuleListed(*data);
    const int count = std::min(data->GetPolylineCount(), kMaxCurves);
    for (int i = 0; i < count; ++i) {
        KPolyline* curve = data->GetAtPolyline(i);
        if (!curve || !dynamic_cast<KCurveSource*>(curve->GetSource())) {
            continue;
        }
        ToggleCurvePointType(data, curve, 1);
        UpdateCurveFreePoint(data, curve, 1);
        ChangeCurveBesizerW(data, curve, 1, 10, 10);
        if (KPoint* added = InsertCurveFreePoint(&layer, curve, 1, -1, 12, 7)) {
            UpdateCurveFreePoint(data, curve, 1);
            if (deletable && !DeleteCurveFreePoint(&layer, curve, added)) {
                std::abort();  // a point just inserted is a free point
            }
        }
    }
    for (int i = 0; i < data->GetPolylineCount(); ++i) {
        GetNearCurveKeyPoint(data->GetAtPolyline(i), 0, 0);
        FindCurvePointIndex(data->GetAtPolyline(i), centre);
    }
    const int pieces = std::min(layer.GetPatternCount(), kMaxPieces);
    for (int i = 0; i < pieces; ++i) {
        ExerciseOutline(layer.GetAtPattern(i));
    }
    layer.CreateAll(nullptr);
    KSurface surface(64, 64);
    KDC dc(&surface);
    dc.Attach(&surface);
    for (int kind : {1, 2, 3, 4}) {
        data->Draw(&dc, kind);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KPNameSpace>());
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KLayer layer;
    if (layer.Load(&in) != 1) {
        return 0;
    }
    Exercise(layer);
    AbortUnlessSavedLayerLoads(layer);
    return 0;
}
