/*
 * Keeps a text's reference point, angle, string, colour and stored font, and works out everything
 * shown from them at draw time. TurnedFont builds a drawing font from the stored record, with the
 * angle as escapement. HalfExtent measures in whatever font the context holds, so GetPositon and
 * Draw select the turned font first. GetPositon's turned corners feed picking, the box test and
 * the selection outline.
 */
#include "core/model/geometry/ktext.h"

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "platform/surface/ksurface.h"
#include "platform/text/kcodepage.h"

// The font record is written byte for byte as the stored files hold it:
// little-endian numbers, which is the layout in memory here.
static_assert(std::endian::native == std::endian::little);

namespace {
// Font angles are in tenths of a degree.
constexpr double kTenthsPerDegree = 10.0;
constexpr double kTenthsPerTurn = 3600.0;

// The font's turn in tenths of a degree. An angle beyond what an int holds
// is taken modulo whole turns, which turns the text alike; one that is not a
// number leaves the text level.
int EscapementOf(double degrees) {
    // The cast below truncates toward zero: 12.34 degrees is 123.4 tenths and then 123.
    const double tenths = degrees * kTenthsPerDegree;
    if (std::isnan(tenths)) {
        return 0;
    }
    if (std::fabs(tenths) < static_cast<double>(std::numeric_limits<int>::max())) {
        return static_cast<int>(tenths);
    }
    // Example: 1e9 degrees is 1e10 tenths, past the int range, and fmod by 3600 leaves 2800; an
    // infinite angle gives 0.
    return std::isfinite(tenths) ? static_cast<int>(std::fmod(tenths, kTenthsPerTurn)) : 0;
}
}  // namespace

KText::KText() : m_font(KLogFont::SystemFont()) {}

KText::KText(const KText& other)
    : KObject(),
      m_x(other.m_x),
      m_y(other.m_y),
      m_angle(other.m_angle),
      m_text(other.m_text),
      m_color(other.m_color),
      m_font(other.m_font) {}

KText& KText::operator=(const KText& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    m_angle = other.m_angle;
    m_text = other.m_text;
    m_color = other.m_color;
    m_font = other.m_font;
    return *this;
}

KText::~KText() = default;

// A source that is not a text copies only the base part, and a copy onto itself stops after the
// base call.
KObject& KText::Copy(const KObject& other) {
    KObject::Copy(other);
    if (auto* text = dynamic_cast<const KText*>(&other); text && text != this) {
        *this = *text;
    }
    return *this;
}

void KText::Move(double dx, double dy) {
    m_x += dx;
    m_y += dy;
}

void KText::Rotate(double, double, double angle) {
    m_angle += KMath::Angle(angle);
}

void KText::Rect(double& left, double& top, double& right, double& bottom) const {
    left = top = right = bottom = 0;
}

// Only the four corners are tested, so a click on the middle of an edge or inside the box does not
// pick the text.
bool KText::PtIsOn(KDC* dc, double x, double y, double tolerance) const {
    std::array<KPoint, 4> corners;
    GetPositon(dc, corners);
    for (const KPoint& corner : corners) {
        if (corner.PtIsOn(dc, x, y, tolerance)) {
            return true;
        }
    }
    return false;
}

int KText::PtIsIn(double, double) const { return 0; }

// The corners come in the order 0 to 3 around the box, so the polygon is the turned rectangle
// itself.
bool KText::PtIsIn(KDC* dc, double x, double y) const {
    std::array<KPoint, 4> corners;
    GetPositon(dc, corners);
    KPolygon box;
    for (const KPoint& corner : corners) {
        box.m_x.push_back(corner.x);
        box.m_y.push_back(corner.y);
    }
    return box.PtIsIn(x, y) != 0;
}

void KText::GetCenter(double* x, double* y) const {
    *x = m_x;
    *y = m_y;
}

void KText::SetCenter(double x, double y) {
    m_x = x;
    m_y = y;
}

KFont KText::TurnedFont() const {
    KFont font;
    // The face name is a fixed array that need not end in a NUL; strnlen stops at the array's
    // size.
    const std::string_view face(m_font.faceName.data(),
                                strnlen(m_font.faceName.data(), m_font.faceName.size()));
    KCodePage::GbkToUtf8(std::string(face), font.family);
    font.height = m_font.height;
    font.weight = m_font.weight;
    font.italic = m_font.italic != 0;
    font.underline = m_font.underline != 0;
    font.escapement = EscapementOf(m_angle);
    return font;
}

// The halves come from integer division: an extent of 41 by 17 gives 20 and 8.
void KText::HalfExtent(KDC* dc, int& halfWidth, int& halfHeight) const {
    const KDeviceSize extent = dc->GetTextExtent(m_text);
    halfWidth = extent.cx / 2;
    halfHeight = extent.cy / 2;
}

void KText::GetPositon(KDC* dc, std::array<KPoint, 4>& corners) const {
    // The extent depends on the selected font, so the turned font is in place only while
    // measuring, and the caller's font is back before the corners are worked out.
    const KFont previous = dc->SelectObject(TurnedFont());
    int hw = 0, hh = 0;
    HalfExtent(dc, hw, hh);
    dc->SelectObject(previous);
    // An unturned box centred on the reference point, with the corners in the header's order; each
    // corner is then turned about the reference point.
    const double cornerX[4] = {m_x - hw, m_x + hw, m_x + hw, m_x - hw};
    const double cornerY[4] = {m_y - hh, m_y - hh, m_y + hh, m_y + hh};
    const double turn = KMath::Radian(m_angle);
    for (int i = 0; i < 4; ++i) {
        KMath::Rotate(corners[i].x, corners[i].y, cornerX[i], cornerY[i], m_x, m_y, turn);
    }
}

void KText::Draw(KDC* dc) const {
    const KFont previousFont = dc->SelectObject(TurnedFont());
    const int previousMode = dc->SetBkMode(KSurface::kTransparent);
    const KColorRef previousColor = dc->SetTextColor(static_cast<KColorRef>(m_color));
    int hw = 0, hh = 0;
    HalfExtent(dc, hw, hh);
    double sx = 0, sy = 0;
    // The start is corner 0 of GetPositon's box, the top left turned about the reference point, so
    // the drawn text lines up with its picking box.
    KMath::Rotate(sx, sy, m_x - hw, m_y - hh, m_x, m_y, KMath::Radian(m_angle));
    // The text starts on a whole world unit (truncated toward zero).
    dc->TextOut(std::trunc(sx), std::trunc(sy), m_text);
    // The context is put back in the reverse order of the changes above.
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
    dc->SelectObject(previousFont);
}

void KText::DrawSelect(KDC* dc) const {
    Draw(dc);
    std::array<KPoint, 4> corners;
    GetPositon(dc, corners);
    for (int i = 0; i < 4; ++i) {
        const KPoint& from = corners[i];
        // Wrapping with % 4 joins corner 3 back to corner 0 and closes the outline.
        const KPoint& to = corners[(i + 1) % 4];
        dc->DrawLine(from.x, from.y, to.x, to.y, KDC::kCapNone, KDC::kCapNone);
    }
}

bool KText::Save(KFile* file, KReadData*) const {
    file->WriteDouble(m_x);
    file->WriteDouble(m_y);
    file->WriteDouble(m_angle);
    KString::WriteString(file, m_text);
    file->WriteInt(m_color);
    // The font goes out as its bytes in memory, which the little-endian check at the top ties to
    // the stored layout.
    file->WriteBytes(&m_font, sizeof m_font);
    return file->ok();
}

bool KText::Load(KFile* file, KReadData*) {
    double x = 0, y = 0, angle = 0;
    std::string text;
    int32_t color = 0;
    KLogFont font;
    file->ReadDouble(x);
    file->ReadDouble(y);
    file->ReadDouble(angle);
    KString::ReadString(file, text);
    file->ReadInt(color);
    file->ReadBytes(&font, sizeof font);
    // Every field is read into locals first, so a short record or a rejected face name leaves this
    // text as it was.
    if (!file->ok()) {
        return false;
    }
    // A face name that is not GBK would draw in some other font unnoticed.
    std::string face;
    if (!KCodePage::GbkToUtf8(std::string_view(font.faceName.data(),
                                               strnlen(font.faceName.data(), font.faceName.size())),
                              face)) {
        // Marking the file failed lets callers that check the file's state see the rejection too.
        file->SetFailed();
        return false;
    }
    m_x = x;
    m_y = y;
    m_angle = angle;
    m_text = text;
    m_color = color;
    // The converted name is used only to check the bytes; the stored font keeps them as read,
    // still in GBK.
    m_font = font;
    return true;
}
