#pragma once

#include <QImage>

#include <cstdlib>
#include <memory>

#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/surface/kdevicetypes.h"

// Square pieces for the drawing and lookup tests: a clean outline, a coarse
// outline 10 mm outside it and a vertical grain line down the middle, all
// owned by the layer's data frame.
inline KPolygon* AddSquare(KLayer& layer, double left, double top, double size) {
    auto outline = std::make_unique<KPolygon>();
    outline->m_x = {left, left + size, left + size, left};
    outline->m_y = {top, top, top + size, top + size};
    KPolygon* kept = outline.get();
    layer.GetDataFrame()->AddOutline(outline.release());
    return kept;
}

inline KPattern* AddPiece(KLayer& layer, double left, double top, double size, int group = -1) {
    auto piece = std::make_unique<KPattern>();
    piece->SetDataFrame(layer.GetDataFrame());
    piece->SetCleanOutline(AddSquare(layer, left, top, size));
    piece->SetCoarseOutline(AddSquare(layer, left - 10, top - 10, size + 20));
    piece->GetSiLiuLineInfo().SetLine(left + size / 2, top + 10, left + size / 2, top + size - 10);
    KPattern* kept = piece.get();
    layer.AddPattern(std::move(piece));
    if (KPatternGroup* g = layer.GetAtPatternGroup(group)) {
        g->AddPattern(kept);
    }
    return kept;
}

// A system setting with a colour of its own for every layer of the drawing,
// installed while it lives.
class ColourScope {
public:
    ColourScope() : m_previous(KGlobalData::GetSystemSetting()) {
        setting.ObjectColor = 0x000000;
        setting.SelectColor = 0x0000FF;
        setting.CleanOutlineColor = 0x00C000;
        setting.CoarseOutlineColor = 0xC00000;
        setting.GrainLineColor = 0x00C0C0;
        setting.MarkColor = 0xC000C0;
        KGlobalData::SetSystemSetting(&setting);
    }
    ~ColourScope() { KGlobalData::SetSystemSetting(m_previous); }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

    KSystemSetting setting;

private:
    KSystemSetting* m_previous;
};

inline QRgb RgbOf(KColorRef color) {
    return qRgb(KRedOf(color), KGreenOf(color), KBlueOf(color));
}

// Whether a pixel of the colour lies within the square of the radius about
// (x, y). Lines are drawn smoothed, so their core pixels come out a little
// lighter: each channel may differ by the tolerance.
inline bool ColourNear(const QImage& image, int x, int y, KColorRef color, int radius = 1,
                       int tolerance = 48) {
    const QRgb want = RgbOf(color);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (!image.valid(x + dx, y + dy)) {
                continue;
            }
            const QRgb got = image.pixel(x + dx, y + dy);
            if (std::abs(qRed(got) - qRed(want)) <= tolerance &&
                std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
                std::abs(qBlue(got) - qBlue(want)) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}
