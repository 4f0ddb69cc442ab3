/*
 * Creates elements from shape ids and text keywords, and supplies what all elements share: drawing
 * their segments, the five common binary fields, and the pen and brush items of the text form.
 * Draw asks the virtual AppendSegments for point pairs and strokes each pair with the element's
 * pen, so a subclass only has to give its segments. The point and corner elements write and read
 * these common fields first, before their own. ReadText walks the items of a text line and hands
 * the keyword item to a callback from the subclass.
 */
#include "core/draw/shape/kshape_entity.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "core/draw/shape/kshape_box.h"
#include "core/draw/shape/kshape_ellipse.h"
#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshape_point.h"
#include "core/draw/shape/kshape_polygon.h"
#include "core/draw/shape/kshape_polyline.h"
#include "core/draw/kpixellines.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kcomline.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr size_t kPenFields = 4;    // PEN, colour, style, width
constexpr size_t kBrushFields = 3;  // BRUSH, first, second

}  // namespace

KShape_entity::~KShape_entity() = default;

// The cases follow the binary format's id constants; 0 and any other value give null, which
// KIShape::Load treats as a failed file.
std::unique_ptr<KShape_entity> KShape_entity::CreateEntity(int id) {
    switch (id) {
    case kPointId: return std::make_unique<KShape_point>();
    case kLineId: return std::make_unique<KShape_line>();
    case kPolylineId: return std::make_unique<KShape_Polyline>();
    case kPolygonId: return std::make_unique<KShape_Polygon>();
    case kBoxId: return std::make_unique<KShape_box>();
    case kEllipseId: return std::make_unique<KShape_ellipse>();
    default: return nullptr;
    }
}

int KShape_entity::IdOfKeyword(const std::string& keyword) {
    // Matching is exact and case-sensitive: "box" gives 0, which CreateEntity turns into null.
    static const std::pair<const char*, int> kKeywords[] = {
        {"POINT", kPointId}, {"LINE", kLineId}, {"POLYLINE", kPolylineId},
        {"POLYGON", kPolygonId}, {"BOX", kBoxId}, {"ELLIPSE", kEllipseId}};
    for (const auto& [name, id] : kKeywords) {
        if (keyword == name) {
            return id;
        }
    }
    return kEntityId;
}

void KShape_entity::Draw(KSurface* dc, int x, int y, double scale) const {
    std::vector<double> xs;
    std::vector<double> ys;
    // Segments arrive as point pairs: a box gives 8 points and so 4 strokes.
    AppendSegments(xs, ys);
    // With no segments the pen is never selected, so the device is left as it was.
    if (xs.empty()) {
        return;
    }
    KPen pen;
    pen.style = m_penStyle;
    pen.width = m_penWidth;
    pen.color = static_cast<KColorRef>(m_penColor);
    // The previous pen is kept and selected back after the loop, so the caller's pen is restored
    // when the call returns.
    KPen previous = dc->SelectObject(pen);
    // Stepping by two while i + 1 < size drops a trailing odd point instead of reading past the
    // end.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        dc->MoveTo(ToDevice(xs[i], x, scale), ToDevice(ys[i], y, scale));
        dc->LineTo(ToDevice(xs[i + 1], x, scale), ToDevice(ys[i + 1], y, scale));
    }
    dc->SelectObject(previous);
}

void KShape_entity::CreateComline(KComline& line) const {
    AppendSegments(line.m_x, line.m_y);
}

void KShape_entity::AppendSegments(std::vector<double>&, std::vector<double>&) const {}

// Example: grid 3, scale 0.5 and origin 10 give 11.5, truncated to pixel 11.
int KShape_entity::ToDevice(double grid, int origin, double scale) {
    return PixelTrunc(scale * grid + origin);
}

bool KShape_entity::Save(KFile* file) const {
    // The order style, width, colour, brush1, brush2 is the record layout and must match Load; the
    // text form orders the pen as colour, style, width instead.
    file->WriteInt(m_penStyle);
    file->WriteInt(m_penWidth);
    file->WriteInt(m_penColor);
    file->WriteInt(m_brush1);
    file->WriteInt(m_brush2);
    return file->ok();
}

// The version is not used for the common fields. Single reads are not checked: the file's state
// after all five decides the result.
bool KShape_entity::Load(KFile* file, double) {
    file->ReadInt(m_penStyle);
    file->ReadInt(m_penWidth);
    file->ReadInt(m_penColor);
    file->ReadInt(m_brush1);
    file->ReadInt(m_brush2);
    return file->ok();
}

std::string KShape_entity::SaveText() const {
    return {};
}

bool KShape_entity::LoadText(const std::string&) {
    return true;
}

void KShape_entity::SetPen(int32_t style, int32_t width, int32_t color) {
    m_penStyle = style;
    m_penWidth = width;
    m_penColor = color;
}

void KShape_entity::SetBrush(int32_t first, int32_t second) {
    m_brush1 = first;
    m_brush2 = second;
}

// With the default fields this gives "<PEN,0,0,1><BRUSH,-1,0> ", and the trailing space is part of
// every element line.
std::string KShape_entity::PenText() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "<PEN,%d,%d,%d><BRUSH,%d,%d> ", m_penColor, m_penStyle,
                  m_penWidth, m_brush1, m_brush2);
    return buffer;
}

bool KShape_entity::ReadText(const std::string& line, const char* keyword, size_t minFields,
                             const std::function<void(const KShapeText::Fields&)>& geometry) {
    // Items apply in line order, so a later PEN or BRUSH item overrides an earlier one, and a
    // second keyword item calls the geometry callback again.
    for (const KShapeText::Fields& fields : KShapeText::SplitItems(line)) {
        const std::string& name = fields.front();
        if (name == keyword) {
            // Too few geometry fields reject the line, but PEN or BRUSH items before it have
            // already been applied.
            if (fields.size() < minFields) {
                return false;
            }
            geometry(fields);
        } else if (name == "PEN" && fields.size() >= kPenFields) {
            m_penColor = KShapeText::FieldValue(fields, 1);
            m_penStyle = KShapeText::FieldValue(fields, 2);
            m_penWidth = KShapeText::FieldValue(fields, 3);
        } else if (name == "BRUSH" && fields.size() >= kBrushFields) {
            m_brush1 = KShapeText::FieldValue(fields, 1);
            m_brush2 = KShapeText::FieldValue(fields, 2);
        }
    }
    // A line without the keyword item is accepted and leaves the geometry as it was.
    return true;
}
