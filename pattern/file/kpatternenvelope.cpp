#include "pattern/file/kpatternenvelope.h"

#include <cstdint>

#include "core/model/sizetable/ksizetable.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

bool KPatternEnvelope::Write(KFile& file, const KLayer& layer, const KSizeTable* sizeTable) {
    const size_t layerMark = file.BeginBlock();
    const bool layerSaved = layer.Save(&file) == 1;
    file.EndBlock(layerMark, KFile::BlockLength::kWithLengthWord);

    const size_t tableMark = file.BeginBlock();
    bool tableSaved = false;
    if (sizeTable) {
        tableSaved = sizeTable->Save(&file);
    } else {
        const KSizeTable empty;
        tableSaved = empty.Save(&file);
    }
    file.EndBlock(tableMark, KFile::BlockLength::kWithLengthWord);
    return layerSaved && tableSaved && file.ok();
}

bool KPatternEnvelope::Read(KFile& file, KLayer& layer, KSizeTable& sizeTable,
                           const std::string& password) {
    int32_t ignored = 0;
    if (!file.ReadInt(ignored) || layer.Load(&file, password) != 1) {
        return false;
    }
    return file.ReadInt(ignored) && sizeTable.Load(&file);
}
