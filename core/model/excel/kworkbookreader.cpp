// The reading half of KWorkbook: the zip container through minizip over the
// bytes in memory, the parts through QXmlStreamReader.
#include "core/model/excel/kworkbook.h"
#include "core/model/excel/kworkbookalignment.h"

#include <minizip/unzip.h>

#include <QString>
#include <QXmlStreamReader>

#include <charconv>
#include <cstring>
#include <memory>

namespace {

// A part larger than this is refused, so a small file cannot inflate into
// an unbounded one.
constexpr uLong kMaxPartBytes = 64u << 20;

// The file minizip reads through the callbacks below; position is the read cursor and stays within
// bytes, because SeekMemory refuses any move past the end.
struct MemoryFile {
    std::string_view bytes;
    ZPOS64_T position = 0;
};

// The name is ignored, and opaque is the Archive's MemoryFile, so every other callback gets that
// MemoryFile as its stream.
voidpf OpenMemory(voidpf opaque, const void*, int) {
    return opaque;
}

// Copies at most what is left after the cursor, so at the end it returns 0, which minizip takes as
// the end of the data.
uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    const ZPOS64_T left = file->bytes.size() - file->position;
    const uLong count = static_cast<uLong>(std::min<ZPOS64_T>(size, left));
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return count;
}

// Reports nothing written, since the archive is only ever opened for reading.
uLong WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryFile*>(stream)->position;
}

// The offset is checked against what remains after the base, so the cursor never passes the end.
// For example, with 100 bytes and the cursor at 90, a SEEK_CUR of 20 exceeds the 10 left and fails
// with -1.
long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = file->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = file->bytes.size(); break;
        default: return -1;
    }
    if (offset > file->bytes.size() - base) {
        return -1;
    }
    file->position = base + offset;
    return 0;
}

// Nothing to release, because the bytes belong to the caller.
int CloseMemory(voidpf, voidpf) {
    return 0;
}

int ErrorMemory(voidpf, voidpf) {
    return 0;
}

// Lets unique_ptr hand the zip handle back to unzClose.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// A zip archive read from the caller's bytes, which are not copied and must outlive it. minizip
// holds the address of m_file, so an Archive must stay where it was built.
class Archive {
public:
    explicit Archive(std::string_view bytes) : m_file{bytes, 0} {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = OpenMemory;
        functions.zread_file = ReadMemory;
        functions.zwrite_file = WriteMemory;
        functions.ztell64_file = TellMemory;
        functions.zseek64_file = SeekMemory;
        functions.zclose_file = CloseMemory;
        functions.zerror_file = ErrorMemory;
        functions.opaque = &m_file;
        // The empty name reaches OpenMemory, which ignores it. A null handle means the bytes are
        // not a readable zip, and IsOpen then reports false.
        m_zip.reset(unzOpen2_64("", &functions));
    }
    bool IsOpen() const { return m_zip != nullptr; }

    // The part's bytes; false when it is missing, too large or corrupt.
    bool Part(const std::string& name, std::string& bytes) {
        // Case-sensitive lookup of the exact part name.
        if (!m_zip || unzLocateFile(m_zip.get(), name.c_str(), 1) != UNZ_OK) {
            return false;
        }
        unz_file_info64 info{};
        // The declared size is refused before any inflating. That size comes from the archive
        // itself, so the read loop checks the real size again.
        if (unzGetCurrentFileInfo64(m_zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > kMaxPartBytes || unzOpenCurrentFile(m_zip.get()) != UNZ_OK) {
            return false;
        }
        std::string out;
        char buffer[16384];
        int read = 0;
        // unzReadCurrentFile gives a byte count while data remains, 0 at the end and a negative
        // value on an error, which leaves read below zero.
        while ((read = unzReadCurrentFile(m_zip.get(), buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<size_t>(read));
            // Catches an entry that inflates past its declared size; read = -1 marks the part as
            // failed.
            if (out.size() > kMaxPartBytes) {
                read = -1;
                break;
            }
        }
        // Runs even after a failed read, so the entry is closed before the next Part locates
        // another.
        const bool closed = unzCloseCurrentFile(m_zip.get()) == UNZ_OK;  // checks the CRC
        if (read < 0 || !closed) {
            return false;
        }
        // bytes is written only on success, so a failed part leaves the caller's string as it was.
        bytes = std::move(out);
        return true;
    }

private:
    MemoryFile m_file;
    std::unique_ptr<void, ZipCloser> m_zip;
};

// Looks up the attribute by its local name; a missing attribute gives an empty string.
std::string Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString().toStdString();
}

bool IsElement(const QXmlStreamReader& xml, const char* name) {
    return xml.isStartElement() && xml.name() == QLatin1String(name);
}

// The text of the element the reader stands on, without phonetic runs.
std::string RichText(QXmlStreamReader& xml) {
    std::string text;
    // depth starts at 1 for the element the reader stands on, so the loop ends on its matching end
    // tag. phonetic counts open rPh elements so that their text is skipped:
    // <si><t>A</t><rPh><t>x</t></rPh></si> gives "A".
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("rPh")) {
                ++phonetic;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            }
        } else if (xml.isCharacters() && phonetic == 0) {
            text += xml.text().toString().toStdString();
        }
    }
    return text;
}

// The whole text must parse as a number, so "1.5x" and "" fail and the caller keeps them as text.
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// One entry per si, in document order, so a cell's shared-string index selects entries[index].
// Parse errors are not checked here; an index past the strings read fails that sheet instead.
std::vector<std::string> SharedStrings(const std::string& bytes) {
    std::vector<std::string> strings;
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!xml.atEnd()) {
        xml.readNext();
        if (IsElement(xml, "si")) {
            strings.push_back(RichText(xml));
        }
    }
    return strings;
}

// No more cell formats than this are kept; a cell naming one past them gets
// no alignment, as does one naming a format that is not there.
constexpr size_t kMaxCellFormats = 65536;

// The alignment code of each cell format (cellXfs, in order), 0 for general.
// A broken styles part gives none: its cells only lose their alignment.
std::vector<long> CellFormatAlignments(const std::string& bytes) {
    std::vector<long> codes;
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only xf elements inside cellXfs are counted. cellStyleXfs holds xf elements too, and
        // counting them would shift every index.
        if (IsElement(xml, "cellXfs")) {
            inCellFormats = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && IsElement(xml, "xf")) {
            // Stops reading at the cap without an error, so the first kMaxCellFormats formats are
            // kept.
            if (codes.size() >= kMaxCellFormats) {
                break;
            }
            codes.push_back(0);
        } else if (inCellFormats && IsElement(xml, "alignment") && !codes.empty()) {
            // An alignment belongs to the latest xf. An unknown or missing horizontal leaves its
            // 0, because WorkbookAlignmentCode writes nothing when it returns false.
            WorkbookAlignmentCode(Attribute(xml, "horizontal"), codes.back());
        }
    }
    if (xml.hasError()) {
        codes.clear();
    }
    return codes;
}

// The alignment code of the cell the reader stands on; 0 for none.
long CellAlignment(const QXmlStreamReader& xml, const std::vector<long>& formats) {
    // s indexes the cellXfs list. It must be all digits and within range, so s="2" with formats
    // {0, 0, -4108} gives -4108, while s="2x" or s="9" give 0.
    const std::string s = Attribute(xml, "s");
    size_t index = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), index);
    if (s.empty() || result.ec != std::errc() || result.ptr != s.data() + s.size() || index >= formats.size()) {
        return 0;
    }
    return formats[index];
}

// "xl/worksheets/sheet1.xml" from a relationship target.
std::string PartPath(const std::string& target) {
    // A leading '/' is relative to the package root; any other target is relative to xl/. For
    // example, "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (!target.empty() && target.front() == '/') {
        return target.substr(1);
    }
    return "xl/" + target;
}

// row and col carry the current position, so a row or cell without r follows the one before it.
// Any false return leaves the sheet partly filled, and Read then discards it.
bool ReadSheet(const std::string& bytes, const std::vector<std::string>& strings, const std::vector<long>& formats,
               KWorksheet& sheet) {
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    long row = 0;
    long col = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (IsElement(xml, "row")) {
            const std::string r = Attribute(xml, "r");
            long parsed = 0;
            const auto result = std::from_chars(r.data(), r.data() + r.size(), parsed);
            // A missing or unparsable r takes the next row: r="3" followed by a row without r
            // gives 4.
            row = result.ec == std::errc() && !r.empty() ? parsed : row + 1;
            // Resets col so that an unreferenced first cell lands in column 1.
            col = 0;
            if (row < 1 || row > KWorkbook::kMaxRow) {
                return false;
            }
        } else if (IsElement(xml, "c")) {
            const std::string reference = Attribute(xml, "r");
            const std::string type = Attribute(xml, "t");
            if (reference.empty()) {
                ++col;
            } else if (!KWorkbook::ParseCellName(reference, row, col)) {
                return false;
            }
            if (row < 1 || col < 1 || col > KWorkbook::kMaxCol) {
                return false;
            }
            // Blank cells too: they hold the alignment of cells without a value.
            if (const long alignment = CellAlignment(xml, formats); alignment != 0) {
                sheet.alignments[{row, col}] = alignment;
            }
            std::string value;
            bool haveValue = false;
            // Reads up to the cell's end tag; when several v or is elements appear, the last one
            // wins.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                xml.readNext();
                if (IsElement(xml, "v")) {
                    value = xml.readElementText().toStdString();
                    haveValue = true;
                } else if (IsElement(xml, "is")) {
                    value = RichText(xml);
                    haveValue = true;
                }
            }
            // A cell without a value keeps only the alignment stored above and adds no entry to
            // cells.
            if (!haveValue) {
                continue;
            }
            KWorkbookCell cell;
            // The value is an index into the shared strings; a bad index fails the sheet.
            if (type == "s") {
                size_t index = 0;
                const auto result = std::from_chars(value.data(), value.data() + value.size(), index);
                if (result.ec != std::errc() || index >= strings.size()) {
                    return false;
                }
                cell.text = strings[index];
            } else if (type == "str" || type == "inlineStr" || type == "e") {
                cell.text = value;
            } else if (ParseNumber(value, cell.value)) {
                cell.number = true;
            } else {
                cell.text = value;
            }
            // A later cell at the same position replaces the earlier one.
            sheet.cells[{row, col}] = std::move(cell);
        } else if (IsElement(xml, "mergeCell")) {
            // ref is "first:last". A malformed or reversed range is skipped and does not fail the
            // sheet.
            const std::string ref = Attribute(xml, "ref");
            const size_t colon = ref.find(':');
            KCellRange range;
            if (colon != std::string::npos &&
                KWorkbook::ParseCellName(std::string_view(ref).substr(0, colon), range.row1, range.col1) &&
                KWorkbook::ParseCellName(std::string_view(ref).substr(colon + 1), range.row2, range.col2) &&
                range.row1 <= range.row2 && range.col1 <= range.col2) {
                sheet.merges.push_back(range);
            }
        }
    }
    return !xml.hasError();
}

}  // namespace

// The workbook part and its relationships are required. Shared strings and styles are optional and
// default to empty lists, and sheets are read in workbook order. book is assigned only when every
// sheet reads, so any failure leaves it untouched.
bool KWorkbook::Read(std::string_view bytes, KWorkbook& book) {
    Archive archive(bytes);
    std::string workbook;
    std::string relations;
    if (!archive.IsOpen() || !archive.Part("xl/workbook.xml", workbook) ||
        !archive.Part("xl/_rels/workbook.xml.rels", relations)) {
        return false;
    }
    std::map<std::string, std::string> targets;
    {
        QXmlStreamReader xml(QByteArray::fromRawData(relations.data(), static_cast<qsizetype>(relations.size())));
        while (!xml.atEnd()) {
            xml.readNext();
            if (IsElement(xml, "Relationship")) {
                // Maps each relationship id to its target; with a repeated Id, the last one wins.
                targets[Attribute(xml, "Id")] = Attribute(xml, "Target");
            }
        }
        if (xml.hasError()) {
            return false;
        }
    }
    std::string shared;
    std::vector<std::string> strings;
    // Without this part, any cell of type "s" fails its sheet.
    if (archive.Part("xl/sharedStrings.xml", shared)) {
        strings = SharedStrings(shared);
    }
    std::string styles;
    std::vector<long> formats;
    if (archive.Part("xl/styles.xml", styles)) {
        formats = CellFormatAlignments(styles);
    }
    KWorkbook result;
    QXmlStreamReader xml(QByteArray::fromRawData(workbook.data(), static_cast<qsizetype>(workbook.size())));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!IsElement(xml, "sheet")) {
            continue;
        }
        // The relationship id is r:id in the relationships namespace.
        std::string id;
        // Matches the local name "id" whatever its prefix; when several attributes match, the last
        // wins.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == QLatin1String("id")) {
                id = attribute.value().toString().toStdString();
            }
        }
        auto target = targets.find(id);
        std::string sheetBytes;
        KWorksheet sheet;
        sheet.name = Attribute(xml, "name");
        // A sheet whose relationship, part or content fails aborts the whole read.
        if (target == targets.end() || !archive.Part(PartPath(target->second), sheetBytes) ||
            !ReadSheet(sheetBytes, strings, formats, sheet)) {
            return false;
        }
        result.m_sheets.push_back(std::move(sheet));
    }
    if (xml.hasError()) {
        return false;
    }
    book = std::move(result);
    return true;
}
