#pragma once

#include <filesystem>
#include <string>

class KAtomicFileWriter;
class KFile;
class KLayer;
class KNameSpace;
class KReadData;
struct KOwnedTables;
class KSystemVariable;

// The layer block of a pattern file: the 7 bytes "DRAFTOR", the 32-byte
// header (the process-wide header record with the version stamped), the
// object, value and rule tables and the layer body.
//
// Rule entries carry a length that counts its own four bytes, so a reader
// skips a rule it cannot make and always goes on at the entry's end. An
// unknown rule keeps an empty place in the rule table, so the indexes of the
// rules after it still name what they named when saved.
class KPatternFile {
public:
    static constexpr char kMagic[] = "DRAFTOR";
    static constexpr size_t kMagicSize = 7;
    static constexpr int kVersion = 11;

    // Writes the block at the file's position. The process-wide header's
    // password, when it lies in the clear, is sealed first. False when
    // anything could not be written (a text GBK cannot hold, say).
    static bool Save(const KLayer& layer, KFile* file);
    // Reads a block into a fresh layer and gives it to `layer` only when the
    // whole block was read; a file protected by a password needs the
    // matching password. On any failure `layer` stays as it was.
    static bool Load(KLayer& layer, KFile* file, const std::string& password);
    // The header of the block at the file's position (after the document's
    // length word when lengthWord); the position stays. False when the bytes
    // there are not a block's.
    static bool PeekHeader(KFile* file, bool lengthWord, KSystemVariable& header);
    // The object, value and rule tables of the context (the part file
    // carries them too): ids and records, each rule's length back-patched.
    static void WriteTables(KFile* file, KReadData& data);
    // Reads the three tables into the context; the objects and values made go
    // to tables even on failure, the rules (with their places in the context)
    // once the whole rule table was read. A rule of unknown id keeps an empty
    // place.
    static bool ReadTables(KFile* file, KNameSpace& factory, KReadData& data,
                           KOwnedTables& tables);
    // Writes the block to path in one atomic step, sending it out in pieces
    // as it is built; a failed save leaves any previous file as it was.
    static bool SaveAs(const KLayer& layer, const std::filesystem::path& path);
    // Writes the block at piece's position, sending what piece holds to out
    // whenever it has grown past a megabyte (sent counts the bytes sent);
    // what is left stays in piece for the caller to send. False when
    // anything could not be written.
    static bool SaveStreaming(const KLayer& layer, KFile& piece, KAtomicFileWriter& out,
                              size_t& sent);
};
