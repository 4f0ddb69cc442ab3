/*
 * Frames a layer and a size table as a pattern file, each block after a length word that counts
 * itself. Write builds both blocks in one KFile. SaveAs sends the layer block through
 * KPatternFile::SaveStreaming to an atomic writer in pieces, then fixes the layer's word, on disk
 * if pieces already went out. Read skips both words and loads the blocks in order.
 */
#include "pattern/file/kpatternenvelope.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/klayer.h"
#include "platform/file/katomicfilewriter.h"
#include "platform/file/kfile.h"

namespace {

// A null table still writes an empty table block, so Read always finds one after the layer.
bool WriteSizeTable(KFile& file, const KSizeTable* sizeTable) {
    const size_t tableMark = file.BeginBlock();
    bool tableSaved = false;
    if (sizeTable) {
        tableSaved = sizeTable->Save(&file);
    } else {
        const KSizeTable empty;
        tableSaved = empty.Save(&file);
    }
    file.EndBlock(tableMark, KFile::BlockLength::kWithLengthWord);
    return tableSaved && file.ok();
}

}  // namespace

bool KPatternEnvelope::Write(KFile& file, const KLayer& layer, const KSizeTable* sizeTable) {
    const size_t layerMark = file.BeginBlock();
    const bool layerSaved = layer.Save(&file) == 1;
    file.EndBlock(layerMark, KFile::BlockLength::kWithLengthWord);
    const bool tableSaved = WriteSizeTable(file, sizeTable);
    return layerSaved && tableSaved && file.ok();
}

bool KPatternEnvelope::SaveAs(const std::filesystem::path& path, const KLayer& layer,
                              const KSizeTable* sizeTable) {
    KAtomicFileWriter out(path);
    if (!out.ok()) {
        return false;
    }
    KFile piece;
    size_t sent = 0;
    const size_t layerMark = piece.BeginBlock();
    try {
        if (!KPatternFile::SaveStreaming(layer, piece, out, sent)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        throw;  // not a failed write: the command tells the user (the writer
                // removes what it wrote either way)
    } catch (...) {
        return false;  // the writer removes what it wrote
    }
    // The word counts itself; while nothing was sent it is still in piece.
    const size_t layerBytes = sent + piece.GetLength() - layerMark;
    // The word is an int32, so a longer layer block cannot be recorded and the save stops before
    // Commit.
    if (layerBytes > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    // The piece began at the file's start, so layerMark is also the word's offset in the file;
    // once pieces went out, the word is on disk and is overwritten there.
    if (sent == 0) {
        piece.EndBlock(layerMark, KFile::BlockLength::kWithLengthWord);
    } else {
        const auto word = static_cast<int32_t>(layerBytes);
        char bytes[sizeof word];
        std::memcpy(bytes, &word, sizeof word);
        if (!out.WriteAt(layerMark, std::string_view(bytes, sizeof bytes))) {
            return false;
        }
    }
    return WriteSizeTable(piece, sizeTable) && out.Write(piece.Written()) && out.Commit();
}

bool KPatternEnvelope::Read(KFile& file, KLayer& layer, KSizeTable& sizeTable,
                           const std::string& password) {
    // The length words are read and dropped; each block finds its own end.
    int32_t ignored = 0;
    if (!file.ReadInt(ignored) || layer.Load(&file, password) != 1) {
        return false;
    }
    return file.ReadInt(ignored) && sizeTable.Load(&file);
}
