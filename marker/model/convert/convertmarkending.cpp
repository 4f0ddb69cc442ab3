/*
 * Copies a graded pattern piece into a marker piece, scaling coordinates from millimetres to
 * integer thousandths. Outlines are closed and cleaned, and open lines keep their line and cut
 * types. The hem segment is rebuilt as a two-point line. Flags, interior lines, unite points and
 * texts are added as new owned objects, and linked pieces are converted by recursion into fresh
 * marker pieces.
 */
#include "marker/model/convert/convertmarkending.h"

#include <memory>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "marker/model/piece/kmmarkending.h"
#include "pattern/grading/kmarkending.h"

namespace {

// Example: 1.5 becomes 1500; fractions of a thousandth are cut off by KIPoint::Trunc.
int32_t Units(double millimetres) { return KIPoint::Trunc(millimetres * 1000); }

// An open line: line and cut type, then every point.
template <class Target, class Source>
void ConvertLine(Target& target, const Source& source) {
    target.m_lineType = source.GetLineType();
    target.m_cutType = source.GetCutType();
    // The shorter of the two coordinate lists sets the point count, so unpaired trailing values
    // are dropped.
    const size_t n = std::min(source.m_x.size(), source.m_y.size());
    target.x.assign(n, 0);
    target.y.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        target.x[i] = Units(source.m_x[i]);
        target.y[i] = Units(source.m_y[i]);
    }
}

// An outline closes by repeating its first point, then drops every point
// equal to the one before it.
void ConvertOutline(KMOutline& target, const KPolygon& source) {
    target.m_lineType = source.GetLineType();
    target.m_cutType = source.GetCutType();
    const size_t n = std::min(source.m_x.size(), source.m_y.size());
    target.x.clear();
    target.y.clear();
    // Indices run from 0 to n with wrap-around, so three points add 0, 1, 2, 0; an n of 0 adds
    // nothing.
    for (size_t i = 0; n > 0 && i <= n; ++i) {
        target.AddPoint(Units(source.m_x[i % n]), Units(source.m_y[i % n]));
    }
    target.Trim();
}

template <class Target, class Source>
std::unique_ptr<Target> NewLine(const Source& source) {
    auto line = std::make_unique<Target>();
    ConvertLine(*line, source);
    return line;
}

std::unique_ptr<KMText> NewText(const KText& source) {
    auto text = std::make_unique<KMText>();
    double x = 0, y = 0;
    source.GetCenter(&x, &y);
    text->SetCenter(x, y);
    text->SetAngle(source.GetAngle());
    text->SetText(source.GetText());
    text->SetTxtColor(source.GetTxtColor());
    text->SetFont(*source.GetFont());
    return text;
}

}  // namespace

void ConvertMarkEnding(KMMarkEnding* target, KMarkEnding* source) {
    ConvertOutline(target->GetCoarseOutline(), source->GetCoarseOutline());
    ConvertOutline(target->GetCleanOutline(), source->GetCleanOutline());
    ConvertLine(target->GetSiliuLine(), source->GetSiliuLine());
    target->SetHem(source->GetHem());
    target->SetHemState(source->GetHem());
    const KLine& hem = source->GetHemLine();
    // The hem's single segment goes through a scratch KComline so that ConvertLine can scale it.
    // Its line and cut types are those of that default object.
    KComline hemLine;
    hemLine.m_x = {hem.x1, hem.x2};
    hemLine.m_y = {hem.y1, hem.y2};
    ConvertLine(target->GetHemLine(), hemLine);
    for (int i = 0; i < source->GetInnerFlagCount(); ++i) {
        // Inner and outer flags become compound lines, while the other four line kinds below
        // become polylines.
        target->AddInnerFlag(NewLine<KMComline>(*source->GetAtInnerFlag(i)));
    }
    for (int i = 0; i < source->GetOuterFlagCount(); ++i) {
        target->AddOuterFlag(NewLine<KMComline>(*source->GetAtOuterFlag(i)));
    }
    for (int i = 0; i < source->GetFlagLineCount(); ++i) {
        target->AddFlagLine(NewLine<KMPolyline>(*source->GetAtFlagLine(i)));
    }
    for (int i = 0; i < source->GetFillLineCount(); ++i) {
        target->AddFillLine(NewLine<KMPolyline>(*source->GetAtFillLine(i)));
    }
    for (int i = 0; i < source->GetZhikouLineCount(); ++i) {
        target->AddZhikouLine(NewLine<KMPolyline>(*source->GetAtZhikouLine(i)));
    }
    for (int i = 0; i < source->GetNetLineCount(); ++i) {
        target->AddNetLine(NewLine<KMPolyline>(*source->GetAtNetLine(i)));
    }
    for (int i = 0; i < source->GetUniteCount(); ++i) {
        const KPoint* point = source->GetAtUnite(i);
        // Unite points are scaled to thousandths, while NewText copies text centres unscaled.
        target->AddUnite(std::make_unique<KMPoint>(Units(point->x), Units(point->y)));
    }
    for (int i = 0; i < source->GetTextCount(); ++i) {
        target->AddText(NewText(*source->GetAtText(i)));
    }
    // Each linked piece gets its own new marker piece, converted the same way, and ownership of it
    // passes to the target.
    if (KMarkEnding* linked = source->GetMarkingEnding1()) {
        auto piece = std::make_unique<KMMarkEnding>();
        ConvertMarkEnding(piece.get(), linked);
        target->SetMarkingEnding1(std::move(piece));
    }
    if (KMarkEnding* linked = source->GetMarkingEnding2()) {
        auto piece = std::make_unique<KMMarkEnding>();
        ConvertMarkEnding(piece.get(), linked);
        target->SetMarkingEnding2(std::move(piece));
    }
}
