#pragma once

#include <cstdlib>
#include <string>

#include "core/draw/kdc2.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

// What the import fuzz targets do with a layer pieces were imported into.
namespace ImportedLayerWork {

inline std::string Bytes(const KLayer& layer, KSizeTable& table) {
    KFile file;
    return KPatternEnvelope::Write(file, layer, &table) ? file.Bytes() : std::string();
}

// Grades the grouped pieces, draws everything with every size, recomputes,
// and saves the layer, which must read again.
inline void Run(KLayer& layer, KSizeTable& table) {
    for (int g = 0; g < layer.GetPatternGroupCount(); ++g) {
        KPatternGroup* group = layer.GetAtPatternGroup(g);
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            KCreateMark(group, group->GetAtPattern(i)).CreateMark();
        }
    }
    KSurface surface(160, 100);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(-8600 * 0.05, -7100 * 0.05, 0.05);
    const KFrame& data = *layer.GetDataFrame();
    for (const int kind : {1, 2, 3, 4, 11}) {
        data.Draw(&dc, kind);
    }
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        const KPattern& piece = *layer.GetAtPattern(i);
        piece.DrawCleanOutline(&dc);
        piece.DrawCoarseOutline(&dc);
        piece.DrawSiLiuLine(&dc);
        piece.DrawInnerFlag(&dc);
        piece.DrawOuterFlag(&dc);
        piece.DrawFlagLineData(&dc);
        const KMarkData& grading = piece.GetMarkData();
        for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
            grading.GetAtMarkEnding(k)->Draw(&dc, true, true, true, true, true);
        }
    }
    layer.CreateAll(nullptr);
    KFile saved;
    if (!KPatternEnvelope::Write(saved, layer, &table)) {
        std::abort();  // the imported layer must save
    }
    KFile again(saved.Bytes());
    KLayer reread;
    KSizeTable rereadTable;
    if (!KPatternEnvelope::Read(again, reread, rereadTable, std::string())) {
        std::abort();  // and read back
    }
    reread.CreateAll(nullptr);
}

}  // namespace ImportedLayerWork
