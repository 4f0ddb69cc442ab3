#pragma once

#include <filesystem>
#include <string>

class KFile;
class KLayer;
class KSizeTable;

// The pattern file (and autosave file) around the layer block and the size
// table's block: a length word before each, back-patched with the bytes from
// the word to the end of its block (so it counts its own four bytes). Readers
// skip the words and rely on the blocks' own structure.
class KPatternEnvelope {
public:
    // Writes the envelope at the file's position. False when either block
    // could not be written; a null size table writes an empty one.
    static bool Write(KFile& file, const KLayer& layer, const KSizeTable* sizeTable);
    // Writes the envelope to path in one atomic step, sending the layer block
    // out in pieces as it is built (its length word is written last); a
    // failed save leaves any previous file as it was.
    static bool SaveAs(const std::filesystem::path& path, const KLayer& layer,
                       const KSizeTable* sizeTable);
    // Reads both blocks into the given (scratch) layer and size table. False
    // when either block is damaged or the password does not open the file;
    // the caller then keeps its own layer and table.
    static bool Read(KFile& file, KLayer& layer, KSizeTable& sizeTable,
                     const std::string& password);
};
