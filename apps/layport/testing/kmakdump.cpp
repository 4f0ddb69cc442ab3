/*
 * Turns a loaded marker document into text, one record per line. It writes the header and each
 * material, then each marker with its sources, styles, pieces, information records, groups and
 * sizes, and last its placed pieces. References held as pointers are written as indexes into their
 * owning lists, found by linear search. Two loads of the same file therefore give the same text
 * wherever the objects lie in memory.
 */
#include "apps/layport/testing/kmakdump.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "apps/layport/mak/kmakdoc.h"

namespace {

// Doubles as "%.17g" writes them, whatever the locale.
std::string Num(double value) {
    // Seventeen significant digits are enough to read the same double back. The 64-char buffer
    // holds the longest such text, sign and exponent included.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value,
                                      std::chars_format::general, 17);
    return std::string(text, result.ptr);
}

// Integers share the Num name, so each field is written by the overload of its own type.
std::string Num(int32_t value) {
    return std::to_string(value);
}

// Searches by address in list order. A pointer to no entry of the list gives "none", and the
// position found is written in decimal.
template <class Record>
std::string IndexOf(const std::vector<std::unique_ptr<Record>>& list, const Record* record) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == record) {
            return std::to_string(i);
        }
    }
    return "none";
}

// For example, references to the third and first records give "[2,0]", and no references give
// "[]".
template <class Record>
std::string Indexes(const std::vector<std::unique_ptr<Record>>& list,
                    const std::vector<const Record*>& references) {
    std::string out;
    for (const Record* record : references) {
        out += (out.empty() ? "" : ",") + IndexOf(list, record);
    }
    return "[" + out + "]";
}

// Writes the line's name and three head values, then its points as x,y pairs joined by semicolons,
// for example "[0,0;1,2.5]".
void DumpLine(const char* kind, const KMakLine& line, std::string& out) {
    out += std::string(kind) + " " + line.GetName() + " " + Num(line.GetP()) + " " +
           Num(line.GetQ()) + " " + Num(line.GetR()) + " [";
    bool first = true;
    for (const KMakLine::Point& point : line.GetPoints()) {
        out += (first ? "" : ";") + Num(point.x) + "," + Num(point.y);
        first = false;
    }
    out += "]\n";
}

// Every field is written, including those the file's version did not read; these show their start
// values.
void DumpPiece(const KMakPiece& piece, std::string& out) {
    out += "piece " + piece.GetName() + " " + Num(piece.GetA()) + " " + Num(piece.GetB()) + " " +
           Num(piece.GetC()) + " " + Num(piece.GetD()) + " " + Num(piece.GetE()) + "\n";
    DumpLine("coarse", piece.GetCoarseLine(), out);
    DumpLine("clean", piece.GetCleanLine(), out);
    DumpLine("grain", piece.GetGrainLine(), out);
    for (const auto& line : piece.GetInnerMarks()) DumpLine("inner", *line, out);
    for (const auto& line : piece.GetMarkLines()) DumpLine("markline", *line, out);
    for (const auto& text : piece.GetTexts()) {
        const auto& v = text->GetValues();
        out += "text " + Num(v[0]) + " " + Num(v[1]) + " " + Num(v[2]) + " " + text->GetText() +
               " " + Num(text->GetValue()) + " font";
        for (uint8_t byte : text->GetFont()) out += " " + std::to_string(byte);
        out += "\n";
    }
    const KMakPieceExtra& extra = piece.GetExtra();
    out += "extra [";
    for (size_t i = 0; i < extra.GetValues().size(); ++i) {
        out += (i ? "," : "") + Num(extra.GetValues()[i]);
    }
    out += "] [";
    for (size_t i = 0; i < extra.GetItems().size(); ++i) {
        const auto& item = extra.GetItems()[i];
        out += (i ? ";" : "") + Num(item[0]) + "," + Num(item[1]) + "," + Num(item[2]);
    }
    out += "]\n";
}

void DumpStyle(const KMakStyle& style, std::string& out) {
    const auto& pieces = style.GetPieces();
    out += "style " + style.GetName() + " pieces " + std::to_string(pieces.size()) + " infos " +
           std::to_string(style.GetPieceInfos().size()) + " groups " +
           std::to_string(style.GetGroups().size()) + "\n";
    // Each piece is followed by the index of the information record FindPieceInfo picks for it, or
    // "none".
    for (const auto& piece : pieces) {
        DumpPiece(*piece, out);
        out += "info-of-piece " + IndexOf(style.GetPieceInfos(), style.FindPieceInfo(piece.get())) +
               "\n";
    }
    for (const auto& info : style.GetPieceInfos()) {
        out += "info " + Num(info->GetValue()) + " " + Num(info->GetDirection()) + " " +
               info->GetText1() + "|" + info->GetText2() + " " + Num(info->GetPieceCount()) + " " +
               Indexes(pieces, info->GetPieces()) + "\n";
    }
    // Size indexes resolve against this style's own piece list, so they match the order of the
    // piece lines written above.
    for (const auto& group : style.GetGroups()) {
        out += "group " + group->GetName() + " sizes " + std::to_string(group->GetSizes().size()) +
               "\n";
        for (const auto& size : group->GetSizes()) {
            out += "size " + size->GetName() + " " + Num(size->GetValue1()) + " " +
                   Num(size->GetValue2()) + " " + Num(size->GetValue3()) + " " +
                   Indexes(pieces, size->GetPieces()) + "\n";
        }
    }
}

// A placed piece's source piece as source:piece of the marker's first styles.
std::string SourcePieceOf(const KMakMarker& marker, const KMakPiece* piece) {
    // Searches each source's first style, in source order, and the first match gives "s:p".
    // "elsewhere" marks a pointer found in no first style.
    if (!piece) return "none";
    const auto& sources = marker.GetSources();
    for (size_t s = 0; s < sources.size(); ++s) {
        const auto& styles = sources[s]->GetStyles();
        if (!styles.empty()) {
            const std::string p = IndexOf(styles.front()->GetPieces(), piece);
            if (p != "none") return std::to_string(s) + ":" + p;
        }
    }
    return "elsewhere";
}

// Writes values in the same bracketed, comma-joined form as Indexes.
std::string Doubles(const std::vector<double>& values) {
    std::string out;
    for (double value : values) out += (out.empty() ? "" : ",") + Num(value);
    return "[" + out + "]";
}

}  // namespace

std::string DumpMakDoc(const KMakDoc& doc) {
    // The first line holds the version, the current unit's name and every header word.
    std::string out = "mak " + Num(doc.GetVersion()) + " unit " + doc.GetCurrentUnit().name +
                      " header";
    for (int32_t word : doc.GetHeaderWords()) out += " " + Num(word);
    out += "\n";
    for (const auto& material : doc.GetMaterials()) {
        const auto& v = material->GetValues();
        const auto& w = material->GetFurtherValues();
        // Each material's two pair lists are written as first,second pairs joined by semicolons,
        // each list in its own brackets.
        out += "material " + material->GetName() + "|" + material->GetKind() + " " + Num(v[0]) +
               " " + Num(v[1]) + " " + Num(v[2]) + " " + Num(material->GetFourthValue()) + " " +
               Num(w[0]) + " " + Num(w[1]) + " " + Num(w[2]) + " " + Num(w[3]) + " [";
        for (size_t i = 0; i < material->GetPairs1().size(); ++i) {
            const auto& pair = material->GetPairs1()[i];
            out += (i ? ";" : "") + Num(pair.first) + "," + Num(pair.second);
        }
        out += "] [";
        for (size_t i = 0; i < material->GetPairs2().size(); ++i) {
            const auto& pair = material->GetPairs2()[i];
            out += (i ? ";" : "") + Num(pair.first) + "," + Num(pair.second);
        }
        out += "]\n";
    }
    for (const auto& marker : doc.GetMarkers()) {
        // The marker's material is written as its index in the document's materials, or "none".
        out += "marker " + marker->GetName() + " " + Num(marker->GetValue1()) + " " +
               Num(marker->GetValue2()) + " " + Num(marker->GetValue3()) + " material " +
               IndexOf(doc.GetMaterials(), marker->GetMaterial()) + " " +
               Doubles(marker->GetList1()) + " " + Doubles(marker->GetList2()) + "\n";
        for (const auto& source : marker->GetSources()) {
            out += "source " + source->GetName() + " styles " +
                   std::to_string(source->GetStyles().size()) + "\n";
            for (const auto& style : source->GetStyles()) DumpStyle(*style, out);
        }
        for (const auto& placed : marker->GetPlaced()) {
            const auto& v = placed->GetValues();
            out += "placed " + placed->GetText() + " " + Num(placed->GetValue()) + " " +
                   Num(placed->GetF()) + " " + Num(placed->GetG()) + " " + Num(v[0]) + " " +
                   Num(v[1]) + " " + Num(v[2]) + " " + Num(v[3]) + " " + Num(v[4]) + " from " +
                   SourcePieceOf(*marker, placed->GetSourcePiece()) + "\n";
            DumpPiece(placed->GetPiece(), out);
        }
    }
    // Writes "none" when there is no current marker or it is not among the document's markers.
    out += "current " + IndexOf(doc.GetMarkers(), doc.GetCurrentMarker()) + "\n";
    return out;
}
