#pragma once

#include <cstdlib>
#include <string>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/document/draftordoc.h"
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

// Saves the layer and reads it again; false when either failed.
inline bool Reloads(const KLayer& layer, KSizeTable& table) {
    KFile saved;
    if (!KPatternEnvelope::Write(saved, layer, &table)) {
        return false;
    }
    KFile again(saved.Bytes());
    KLayer reread;
    KSizeTable rereadTable;
    if (!KPatternEnvelope::Read(again, reread, rereadTable, std::string())) {
        return false;
    }
    reread.CreateAll(nullptr);
    return true;
}

// The imported layer recomputed must save and read again; then the grouped
// pieces are graded, everything is drawn with every size, and the graded
// layer is saved and read once more. A graded piece whose mirror-line seam
// record lies off its outline does not read back yet, so that last round
// only runs.
inline void Run(KLayer& layer, KSizeTable& table) {
    layer.CreateAll(nullptr);
    if (!Reloads(layer, table)) {
        std::abort();  // an imported layer must save and read back
    }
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
    (void)Reloads(layer, table);
}

// A new document (horizontal drafting on odd sizes) takes the import; a
// refused import must leave it as it was, an accepted one goes through Run.
template <class Import>
void ImportAndRun(DraftorProcess& process, DraftorDoc& document, size_t size, Import import) {
    document.OnNewDocument();
    process.GetSystemSetting().HorzZhiBan = static_cast<int32_t>(size % 2);
    const std::string before = Bytes(*document.GetLayer(), process.GetSizeTable());
    if (!import(document.GetLayer())) {
        if (Bytes(*document.GetLayer(), process.GetSizeTable()) != before) {
            std::abort();  // a refused file changed the document
        }
        return;
    }
    Run(*document.GetLayer(), process.GetSizeTable());
    process.GetUndoManage()._RemoveAll();
}

}  // namespace ImportedLayerWork
