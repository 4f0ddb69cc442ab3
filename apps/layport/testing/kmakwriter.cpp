/*
 * Builds the bytes of a version 13 marker file from nested test data, in the order the reader
 * takes them. It writes the signature and header and no materials, then for each marker its head,
 * sources, styles, pieces, information records and size groups. Fields the test data does not
 * carry get fixed values: integer runs count up from 0, texts are empty and counts are zero. With
 * no placed pieces and current marker 0, the result exercises the style and piece reading paths.
 */
#include "apps/layport/testing/kmakwriter.h"

#include "platform/file/kfile.h"

namespace kmakwriter {

namespace {

constexpr double kVersion = 13.0;
constexpr int kHeaderWords = 15;
// A line record without a head.
constexpr int kBareLine = 3;

void WriteLine(KFile& file, const Points& points) {
    file.WriteInt(kBareLine);
    file.WriteInt(static_cast<int32_t>(points.size()));
    for (const auto& [x, y] : points) {
        file.WriteDouble(x);
        file.WriteDouble(y);
    }
}

void WriteLines(KFile& file, const std::vector<Points>& lines) {
    file.WriteInt(static_cast<int32_t>(lines.size()));
    for (const Points& line : lines) WriteLine(file, line);
}

void WriteIndexes(KFile& file, const std::vector<int>& indexes) {
    file.WriteInt(static_cast<int32_t>(indexes.size()));
    for (int index : indexes) file.WriteInt(index);
}

void WritePiece(KFile& file, const Piece& piece) {
    file.WriteText(piece.name);
    // Writes a, b, c and d as 0 to 3, then e as 1.0. Version 13 is at least 11, so the reader
    // takes all five.
    for (int i = 0; i < 4; ++i) file.WriteInt(i);
    file.WriteDouble(1.0);
    WriteLine(file, piece.coarse);
    WriteLine(file, piece.clean);
    WriteLine(file, piece.grain);
    WriteLines(file, piece.inner);
    WriteLines(file, piece.marks);
    // Version 13 is at or above both piece gates, so the reader expects the text list and both
    // counts of the extra record.
    file.WriteInt(0);  // texts
    file.WriteInt(0);  // extra values
    file.WriteInt(0);  // extra items
}

void WriteStyle(KFile& file, const Style& style) {
    file.WriteText(style.name);
    file.WriteInt(static_cast<int32_t>(style.pieces.size()));
    for (const Piece& piece : style.pieces) WritePiece(file, piece);
    file.WriteInt(static_cast<int32_t>(style.infos.size()));
    for (const Info& info : style.infos) {
        file.WriteInt(0);
        file.WriteInt(info.direction);
        file.WriteText("");
        file.WriteText("");
        file.WriteInt(info.count);
        WriteIndexes(file, info.pieces);
    }
    file.WriteInt(static_cast<int32_t>(style.groups.size()));
    for (const Group& group : style.groups) {
        file.WriteText(group.name);
        file.WriteInt(static_cast<int32_t>(group.sizes.size()));
        for (const Size& size : group.sizes) {
            file.WriteText(size.name);
            // Writes three size values, since version 13 is above the gate that adds the third.
            for (int i = 0; i < 3; ++i) file.WriteInt(i);
            WriteIndexes(file, size.pieces);
        }
    }
}

}  // namespace

std::string Write(const std::vector<std::vector<Source>>& markers) {
    KFile file;
    file.WriteBytes("MARK");
    file.WriteDouble(kVersion);
    // The reader takes a unit index here because version 13 is at least kUnitIndex.
    file.WriteInt(0);  // unit
    for (int i = 0; i < kHeaderWords; ++i) file.WriteInt(i);
    file.WriteInt(0);  // materials
    file.WriteInt(static_cast<int32_t>(markers.size()));
    for (const std::vector<Source>& sources : markers) {
        file.WriteText("唛架");
        file.WriteInt(0);
        file.WriteDouble(1000.0);
        file.WriteInt(1);
        file.WriteInt(-1);  // no material
        file.WriteInt(static_cast<int32_t>(sources.size()));
        for (const Source& source : sources) {
            file.WriteText(source.name);
            file.WriteInt(static_cast<int32_t>(source.styles.size()));
            for (const Style& style : source.styles) WriteStyle(file, style);
        }
        file.WriteInt(0);  // placed pieces
        file.WriteInt(1);  // two empty lists, each counted one more
        file.WriteInt(1);
    }
    file.WriteInt(0);  // the current marker
    return file.Bytes();
}

}  // namespace kmakwriter
