#pragma once

#include <memory>

#include "core/draw/kdc.h"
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

// Contexts over one small surface: the default view, a view zoomed far in on
// a point away from the origin, and a view that tests visibility.
inline void DrawObjects(const KTableFile::Tables& tables, KSurface& surface) {
    constexpr int kStyles[] = {KPen::kSolid, KPen::kDash, KPen::kDot, KPen::kDashDot};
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
