/*
 * Checks a layer against the system size table's current group before it is written as DXF. The
 * checks pass only when that group has a current column and every visible grouped piece with both
 * outlines holds exactly one grading ending per column of the group. If either check fails, a
 * message is shown and 0 is returned before any file is touched. Otherwise the column names, the
 * current column's name and a style name taken from the file name go to WriteDxf.
 */
#include "apps/draftor/exchange/kdxfexport.h"

#include <unordered_set>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace KDxfExport {

bool IsExported(const KPattern& piece) {
    return piece.GetVisible() && piece.GetCleanOutline() && piece.GetCoarseOutline();
}

std::string StyleName(const std::string& path) {
    const size_t separator = path.rfind('/');
    const size_t point = path.rfind('.');
    // Only "/" counts as a separator. "/home/coat.dxf" gives "coat", while "/a.b/coat" (last dot
    // before last slash) or a path without a slash gives an empty style.
    if (separator == std::string::npos || point == std::string::npos || point < separator) {
        return std::string();
    }
    return path.substr(separator + 1, point - separator - 1);
}

int ExportDxf(const std::string& path, KLayer* layer) {
    if (!layer || layer->GetPatternCount() == 0) {
        return 1;
    }
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    const KSizeGroup* group = table ? table->GetCurrGroup() : nullptr;
    const KSizeCol* current = group ? group->GetCurrCol() : nullptr;
    if (!current) {
        KPrompt::Message(kNoCurrentSize, kNoCurrentSizeCaption, KPrompt::IconEnum::Information);
        return 0;
    }
    const int columns = group->GetColCount();
    // The grouped pieces gathered once, not searched for per piece.
    std::unordered_set<const KPattern*> grouped;
    for (int g = 0; g < layer->GetPatternGroupCount(); ++g) {
        const KPatternGroup& pieces = *layer->GetAtPatternGroup(g);
        for (int i = 0; i < pieces.GetPatternCount(); ++i) grouped.insert(pieces.GetAtPattern(i));
    }
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        const KPattern& piece = *layer->GetAtPattern(i);
        // Ungrouped pieces are not checked, since only grouped ones are exported.
        if (IsExported(piece) && grouped.contains(&piece) &&
            piece.GetMarkData().GetMarkEndingCount() != columns) {
            KPrompt::Message(kGradingOutOfStep, kGradingCaption, KPrompt::IconEnum::Information);
            return 0;
        }
    }
    Sizes sizes;
    sizes.sample = current->GetColName();
    for (int i = 0; i < columns; ++i) {
        sizes.columns.push_back(group->GetAtCol(i)->GetColName());
    }
    return WriteDxf(path, *layer, StyleName(path), sizes);
}

}  // namespace KDxfExport
