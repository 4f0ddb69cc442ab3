#pragma once

#include <memory>

#include <QImage>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/testing/ktablefile.h"
#include "platform/surface/kbrush.h"
#include "platform/surface/kpen.h"
#include "platform/surface/ksurface.h"

// What a document does with loaded tables besides keeping them: draws every
// object in each of its ways (smooth and plain, with each pen style, at the
// default scale, zoomed far in and with hit testing), recomputes every rule
// that says it is valid and draws again. Shared by the fuzz target of the
// tables and the sanitizer tests; it checks nothing itself: the sanitizers and
// the fuzzer's time limit do.
namespace exercise_tables {

inline const QImage& Tile() {
    static const QImage tile = [] {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(qRgb(0, 128, 0));
        return image;
    }();
    return tile;
}

// Contexts over one small surface: the default view, a view zoomed far in on
// a point away from the origin, and a view that tests visibility.
inline void DrawObjects(const KTableFile::Tables& tables, KSurface& surface) {
    constexpr int kStyles[] = {KPen::kSolid, KPen::kDash, KPen::kDashDot};
    for (int view = 0; view < 3; ++view) {
        KDC dc(&surface);
        if (view == 1) {
            dc.SetScale(4000);
            dc.Attach(&surface);
            dc.SetParamer(-150, -120, dc.GetRatio());
        }
        if (view == 2) {
            dc.SetViewRect({4, 4, surface.GetWidth() - 4, surface.GetHeight() - 4});
        }
        for (int style : kStyles) {
            dc.SelectObject(KPen{style, view + 1, KRgb(30, 60, 90)});
            dc.SelectObject(KBrush{KBrush::kHatched, KRgb(0, 0, 255), KBrush::kCross});
            dc.SetDrawMode(style % 2);
            for (const auto& object : tables.objects) {
                object->Draw(&dc);
                object->DrawSelect(&dc);
                object->DrawUnActive(&dc);
                object->DrawDelete(&dc);
            }
        }
        // Outlines filled each way: brush, tiles, hatches.
        const KBrush brush{KBrush::kSolid, KRgb(200, 0, 0)};
        for (const auto& object : tables.objects) {
            if (const auto* outline = dynamic_cast<const KPolygon*>(object.get())) {
                const int n = KPointList::Count(outline->m_x, outline->m_y);
                dc.FillPolygon(outline->m_x.data(), outline->m_y.data(), n, &brush,
                               KSurface::kWinding);
                dc.FillPolygon(outline->m_x.data(), outline->m_y.data(), n, &Tile(), 0);
                dc.FillPolygon(outline->m_x.data(), outline->m_y.data(), n, &Tile(), 1);
                for (double angle : {0.0, 0.7, 1.5707963267948966, -2.0}) {
                    dc.FillPolygon(outline->m_x.data(), outline->m_y.data(), n, angle, &brush);
                }
            }
        }
    }
}

inline void Exercise(const KTableFile::Tables& tables) {
    KSurface surface(96, 72);
    DrawObjects(tables, surface);
    KDC dc(&surface);
    for (const auto& rule : tables.rules) {
        if (rule->IsValidate()) {
            rule->Create();
            rule->CreateData();
            rule->Draw(&dc);
            rule->DrawSelect(&dc);
        }
    }
    for (const auto& object : tables.objects) {
        object->Create();
        object->CreateData();
    }
    DrawObjects(tables, surface);
}

}  // namespace exercise_tables
