/*
 * Holds a symbol shape's header (name, memo, size and centre) and its owned list of elements, and
 * passes drawing, segment collection and storage on to each element in list order. The binary
 * record is the header, an element count, then each element as its id followed by its own block.
 * Load reads the same order and rebuilds each element through KShape_entity::CreateEntity. Text
 * output wraps the NAME line, an optional MEMO line and one line per element in "[" and "]"; only
 * the two header lines are parsed here.
 */
#include "core/draw/shape/kishape.h"

#include <cstdio>

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kcomline.h"
#include "platform/surface/ksurface.h"

namespace {

// Element records start with the id; the smallest is a polyline without
// vertices: id, five common fields, a zero count.
constexpr size_t kMinimumElementBytes = 4 + 5 * 4 + 4;
// Largest side of a shape's picture. Symbols are a few dozen pixels; the
// bound keeps a mistyped size in "Shape.txt" from asking for gigabytes.
constexpr int32_t kLargestPicture = 2048;

}  // namespace

KIShape::~KIShape() = default;

void KIShape::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void KIShape::GetSize(int& width, int& height) const {
    width = m_width;
    height = m_height;
}

void KIShape::SetCenter(int x, int y) {
    m_centerX = x;
    m_centerY = y;
}

void KIShape::GetCenter(int& x, int& y) const {
    x = m_centerX;
    y = m_centerY;
}

// Null for an index outside 0 to count-1; the element stays owned by the shape, and the pointer
// lasts until Empty or destruction.
KShape_entity* KIShape::GetAtEntity(int index) const {
    if (index < 0 || index >= GetEntityCount()) {
        return nullptr;
    }
    return m_entities[static_cast<size_t>(index)].get();
}

// A null element is dropped, so every stored element can be drawn and saved without a check.
void KIShape::AddEntity(std::unique_ptr<KShape_entity> entity) {
    if (entity) {
        m_entities.push_back(std::move(entity));
    }
}

void KIShape::Draw(KSurface* dc, int x, int y, double scale) const {
    for (const auto& entity : m_entities) {
        entity->Draw(dc, x, y, scale);
    }
}

void KIShape::CreateComline(KComline& line) const {
    AppendSegments(line.m_x, line.m_y);
}

void KIShape::AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const {
    for (const auto& entity : m_entities) {
        entity->AppendSegments(xs, ys);
    }
}

// The surface argument is not used; the picture is drawn on its own white surface of the stored
// size, and copy() gives the result its own pixels apart from that local surface, which ends here.
QImage KIShape::CreateBitmap(const KSurface*) const {
    if (m_width <= 0 || m_height <= 0 || m_width > kLargestPicture || m_height > kLargestPicture) {
        return QImage();
    }
    KSurface picture(m_width, m_height, kColorWhite);
    Draw(&picture, 0, 0, 1.0);
    return picture.GetImage().copy();
}

bool KIShape::Save(KFile* file) const {
    KString::WriteString(file, m_name);
    KString::WriteString(file, m_memo);
    file->WriteInt(m_width);
    file->WriteInt(m_height);
    file->WriteInt(m_centerX);
    file->WriteInt(m_centerY);
    // The count comes before the elements, and Load reads it back before any element id.
    file->WriteInt(static_cast<int32_t>(m_entities.size()));
    for (const auto& entity : m_entities) {
        // Each element is prefixed with its shape id so that Load can create the right class
        // before reading its block.
        file->WriteInt(entity->GetShapeID());
        entity->Save(file);
    }
    return file->ok();
}

// Elements are appended to any already present, and a failure part way leaves the elements read so
// far in the list.
bool KIShape::Load(KFile* file, double version) {
    KString::ReadString(file, m_name);
    KString::ReadString(file, m_memo);
    file->ReadInt(m_width);
    file->ReadInt(m_height);
    file->ReadInt(m_centerX);
    file->ReadInt(m_centerY);
    int32_t count = 0;
    // The count is read together with the smallest element record size; false ends the load before
    // any element is read.
    if (!file->ReadCount(count, kMinimumElementBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!file->ReadInt(id)) {
            return false;
        }
        std::unique_ptr<KShape_entity> entity = KShape_entity::CreateEntity(id);
        // An unknown id gives no element, and the file is marked failed because without the class
        // the size of its block, and so the place where the next record starts, is unknown.
        if (!entity) {
            file->SetFailed();
            return false;
        }
        if (!entity->Load(file, version)) {
            return false;
        }
        m_entities.push_back(std::move(entity));
    }
    return file->ok();
}

// Example: name "ARROW", size 20 by 10, centre (10, 5) and no memo start the text with
// "[\n<NAME,ARROW,20,10,10,5>\n". Elements whose text is empty add no line.
std::string KIShape::SaveText() const {
    char buffer[64];
    // 64 bytes hold the four numbers, their commas and the line end for any int32 values.
    std::snprintf(buffer, sizeof buffer, ",%d,%d,%d,%d>\n", m_width, m_height, m_centerX,
                  m_centerY);
    std::string text = "[\n<NAME," + m_name + buffer;
    if (!m_memo.empty()) {
        text += "<MEMO," + m_memo + ">\n";
    }
    for (const auto& entity : m_entities) {
        std::string line = entity->SaveText();
        if (!line.empty()) {
            text += line + "\n";
        }
    }
    text += "]\n";
    return text;
}

// Trace: "<NAME,ARROW,20,10,10,5>" gives the name ARROW, width 20, height 10 and centre (10, 5).
// With no comma nothing changes; with only one comma just the name is cleared.
void KIShape::ReadNameLine(const std::string& line) {
    size_t first = line.find(',');
    if (first == std::string::npos) {
        return;
    }
    size_t second = line.find(',', first + 1);
    if (second == std::string::npos) {
        m_name.clear();
        return;
    }
    m_name = line.substr(first + 1, second - first - 1);
    int32_t* fields[] = {&m_width, &m_height, &m_centerX, &m_centerY};
    size_t start = second + 1;
    for (size_t i = 0; i < std::size(fields); ++i) {
        bool last = i + 1 == std::size(fields);
        // Only the last number may end at ">" as well as ","; in "<NAME,A,20,10>" the width
        // becomes 20, the search for the height's comma fails, and height and centre keep their
        // values.
        size_t end = last ? line.find_first_of(",>", start) : line.find(',', start);
        if (end == std::string::npos) {
            return;
        }
        *fields[i] = KShapeText::ToInt(std::string_view(line).substr(start, end - start));
        start = end + 1;
    }
}

void KIShape::ReadMemoLine(const std::string& line) {
    size_t first = line.find(',');
    if (first == std::string::npos) {
        return;
    }
    // Commas after the first stay in the memo, so "<MEMO,a,b>" gives "a,b"; a line with no comma
    // leaves the memo as it was.
    std::string memo = line.substr(first + 1);
    if (!memo.empty() && memo.back() == '>') {
        memo.pop_back();
    }
    m_memo = memo;
}
