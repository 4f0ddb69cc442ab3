/*
 * A single-pixel element with its own grid point, which adds two numbers to the common record and
 * to the text form.
 */
#include "core/draw/shape/kshape_point.h"

#include <cstdio>

#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr size_t kTextFields = 3;  // POINT, x, y

}  // namespace

void KShape_point::SetPoint(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

// Only the pen colour is used; the pen's width and style do not change the single pixel that is
// set.
void KShape_point::Draw(KSurface* dc, int x, int y, double scale) const {
    dc->SetPixel(ToDevice(m_x, x, scale), ToDevice(m_y, y, scale),
                 static_cast<KColorRef>(GetPenColor()));
}

bool KShape_point::Save(KFile* file) const {
    KShape_entity::Save(file);
    file->WriteInt(m_x);
    file->WriteInt(m_y);
    return file->ok();
}

// The base read is not checked by itself; the final ok() covers all seven fields.
bool KShape_point::Load(KFile* file, double version) {
    KShape_entity::Load(file, version);
    file->ReadInt(m_x);
    file->ReadInt(m_y);
    return file->ok();
}

// Example: point (3, 4) with the default pen gives "<POINT,3,4><PEN,0,0,1><BRUSH,-1,0> ".
std::string KShape_point::SaveText() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<POINT,%d,%d>", m_x, m_y);
    return buffer + PenText();
}

bool KShape_point::LoadText(const std::string& line) {
    return ReadText(line, "POINT", kTextFields, [this](const KShapeText::Fields& fields) {
        SetPoint(KShapeText::FieldValue(fields, 1), KShapeText::FieldValue(fields, 2));
    });
}
