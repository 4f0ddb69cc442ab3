/*
 * Holds the shape library as an ordered list of owned shapes and reads and writes it in two forms:
 * a binary block behind the "Shape" tag and a text file of bracketed shapes. The index methods
 * refuse out-of-range positions and hand an unplaced shape back to the caller. The selection is
 * stored separately from the list, and GetCurSel falls back to a valid index. Both loaders empty
 * the list first. LoadText also sets the selection to the first shape when it read any.
 */
#include "core/draw/shape/kshapetable.h"

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "platform/text/kcodepage.h"

namespace {

constexpr const char* kBlockTag = "Shape";
// The tag is read back with this length, which is the character count of kBlockTag, so change both
// together.
constexpr int kBlockTagLength = 5;
constexpr double kBlockVersion = 1.0;

}  // namespace

KShapeTable::~KShapeTable() {
    m_curSel = -1;
}

KIShape* KShapeTable::GetAtShape(int index) const {
    if (index < 0 || index >= GetShapeCount()) {
        return nullptr;
    }
    return m_shapes[static_cast<size_t>(index)].get();
}

KIShape* KShapeTable::GetAtShape(const std::string& name) const {
    for (const auto& shape : m_shapes) {
        if (shape->GetName() == name) {
            return shape.get();
        }
    }
    return nullptr;
}

void KShapeTable::AddShape(std::unique_ptr<KIShape> shape) {
    if (shape) {
        m_shapes.push_back(std::move(shape));
    }
}

std::unique_ptr<KIShape> KShapeTable::InsertAtShape(int index, std::unique_ptr<KIShape> shape) {
    // An index equal to the count is refused too, so appending goes through AddShape.
    if (!shape || index < 0 || index >= GetShapeCount()) {
        return shape;
    }
    m_shapes.insert(m_shapes.begin() + index, std::move(shape));
    return nullptr;
}

std::unique_ptr<KIShape> KShapeTable::SetAtShape(int index, std::unique_ptr<KIShape> shape) {
    if (!shape || index < 0 || index >= GetShapeCount()) {
        return shape;
    }
    // After the swap, shape holds the one that was stored, which goes back to the caller.
    std::swap(m_shapes[static_cast<size_t>(index)], shape);
    return shape;
}

std::unique_ptr<KIShape> KShapeTable::RemoveAtShape(int index) {
    if (index < 0 || index >= GetShapeCount()) {
        return nullptr;
    }
    std::unique_ptr<KIShape> shape = std::move(m_shapes[static_cast<size_t>(index)]);
    m_shapes.erase(m_shapes.begin() + index);
    return shape;
}

int KShapeTable::GetCurSel() const {
    if (m_curSel >= 0 && m_curSel < GetShapeCount()) {
        return m_curSel;
    }
    // A stale or unset selection reads as 0 while shapes exist, so callers can index with it
    // without a check.
    return m_shapes.empty() ? -1 : 0;
}

bool KShapeTable::Save(KFile* file) const {
    KString::WriteString(file, kBlockTag);
    file->WriteDouble(kBlockVersion);
    file->WriteInt(static_cast<int32_t>(m_shapes.size()));
    for (const auto& shape : m_shapes) {
        shape->Save(file);
    }
    return file->ok();
}

int KShapeTable::Load(KFile* file) {
    // Emptying comes before the tag check, so a wrong tag leaves an empty table rather than the
    // old shapes.
    Empty();
    std::string tag;
    if (!KString::ReadString(file, kBlockTagLength, tag) || tag != kBlockTag) {
        return 0;
    }
    double version = 0;
    int32_t count = 0;
    file->ReadDouble(version);
    // The minimum record size bounds the count by what the rest of the file can hold, so a damaged
    // count fails here instead of looping.
    if (!file->ReadCount(count, KIShape::kMinimumRecordBytes)) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto shape = std::make_unique<KIShape>();
        // A shape that fails is dropped with its pointer, and the shapes read before it stay in
        // the table.
        if (!shape->Load(file, version)) {
            return 0;
        }
        m_shapes.push_back(std::move(shape));
    }
    return 1;
}

bool KShapeTable::SaveText(std::string& bytes) const {
    std::string text;
    for (const auto& shape : m_shapes) {
        // A comma ends the name on reading and a line break ends its line:
        // such a shape would come back as another.
        if (shape->GetName().find_first_of(",\r\n") != std::string::npos ||
            shape->GetMemo().find_first_of("\r\n") != std::string::npos) {
            return false;
        }
        text += shape->SaveText();
    }
    std::string gbk;
    if (!KCodePage::Utf8ToGbk(text, gbk)) {
        return false;
    }
    // Lines end in CR LF, as the text file has always been written.
    bytes.clear();
    // The extra sixteenth is a guess at room for the inserted CRs, so most files need no
    // reallocation.
    bytes.reserve(gbk.size() + gbk.size() / 16);
    for (char c : gbk) {
        // For example, "a\nb" becomes "a\r\nb".
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return true;
}

bool KShapeTable::LoadText(std::string_view bytes) {
    Empty();
    // The shape being built between a "[" line and its "]" line; null while outside one.
    std::unique_ptr<KIShape> open;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        // Splitting on LF leaves the CR of a CRLF ending in place, and the trim removes it with
        // other blanks.
        std::string_view raw = KShapeText::Trim(bytes.substr(start, end - start));
        start = end + 1;
        std::string line;
        if (raw.empty()) {
            continue;
        }
        // Lines are parsed as UTF-8: a GBK trail byte may look like "]" or ",".
        // A line that is not GBK fails the whole file rather than losing a
        // shape or an entity without a word.
        if (!KCodePage::GbkToUtf8(raw, line)) {
            Empty();
            return false;
        }
        if (line == "[") {
            // A second "[" before "]" replaces the shape read so far.
            open = std::make_unique<KIShape>();
            continue;
        }
        // Lines outside a bracket pair are ignored.
        if (!open) {
            continue;
        }
        if (line == "]") {
            AddShape(std::move(open));
            continue;
        }
        std::string keyword = KShapeText::LineKeyword(line);
        if (keyword == "NAME") {
            open->ReadNameLine(line);
        } else if (keyword == "MEMO") {
            open->ReadMemoLine(line);
        } else {
            std::unique_ptr<KShape_entity> entity =
                KShape_entity::CreateEntity(KShape_entity::IdOfKeyword(keyword));
            // An unknown keyword gives no entity, and a malformed line gives one that is
            // discarded, so both only skip the line.
            if (entity && entity->LoadText(line)) {
                open->AddEntity(std::move(entity));
            }
        }
    }
    // A final shape without its "]" is still kept, and AddShape ignores the null left by a closed
    // one.
    AddShape(std::move(open));
    if (!m_shapes.empty()) {
        // An empty file leaves the selection at whatever it was before.
        m_curSel = 0;
    }
    return true;
}

bool KShapeTable::SaveTextFile(const std::filesystem::path& path) const {
    std::string bytes;
    // Short-circuit: no file is written when the text cannot be made.
    return SaveText(bytes) && SaveFileAtomically(path, bytes);
}

bool KShapeTable::LoadTextFile(const std::filesystem::path& path) {
    KFile file;
    if (!file.Open(path)) {
        return false;
    }
    return LoadText(file.Bytes());
}
