/*
 * Holds one bitmap as 32-bit QImage pixels together with the BMP information block (header and
 * colour table) that describes how it is saved. ClearAndSetData is where every load path stores
 * its result: files, resources and byte strings go through KBmpCodec::Decode, while clipboard
 * images, attached images and created bitmaps get a block built by MakeInfo. Saving re-encodes the
 * pixels, keeping the stored table when EncodeIndexed accepts them. Drawing sends stretched, keyed
 * or laid-out parts to a KSurface. Copy and fill operations draw into the bitmap itself by
 * selecting m_image into a temporary surface through EditPixels. Nearly every method returns 0 or
 * does nothing while m_valid is 0.
 */
#include "core/draw/bitmap/kfilebitmap.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/draw/bitmap/kbmpcodec.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

// Gives an opaque QRgb, so pixels compared with it must mask off alpha.
QRgb ToRgb(KColorRef color) {
    return qRgb(KRedOf(color), KGreenOf(color), KBlueOf(color));
}

// Rectangles with zero or negative extent are empty.
bool IsEmptyRect(const KDeviceRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Orders the edges, for example {10,5,2,1} becomes {2,1,10,5}.
KDeviceRect Normalised(KDeviceRect r) {
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.top > r.bottom) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

// Rectangles with no overlap produce an inverted result, which IsEmptyRect treats as empty.
KDeviceRect Intersect(const KDeviceRect& a, const KDeviceRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Pixels per metre of the screen, from its size in pixels and millimetres;
// the 96-per-inch figure without a screen.
std::pair<int32_t, int32_t> ScreenPixelsPerMetre() {
    // Screens can only be queried inside a QGuiApplication. A physical size under 1 mm is taken as
    // unknown, and then the default is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize pixels = screen->size();
            const QSizeF mm = screen->physicalSize();
            if (mm.width() >= 1 && mm.height() >= 1) {
                // 1920 pixels across 508 mm gives 1920*1000/508 = 3779. Millimetres are truncated
                // to whole numbers first.
                return {static_cast<int32_t>(pixels.width() * 1000 / static_cast<int>(mm.width())),
                        static_cast<int32_t>(pixels.height() * 1000 / static_cast<int>(mm.height()))};
            }
        }
    }
    return {KBmpCodec::kDefaultPixelsPerMetre, KBmpCodec::kDefaultPixelsPerMetre};
}

QClipboard* Clipboard() {
    // Without a GUI application there is no clipboard, so callers must handle nullptr.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

// The src part stretched to the destination's size, with key-coloured pixels
// made transparent (invert 0) or all others (invert != 0); no key: opaque.
QImage StretchedPart(const QImage& image, const KDeviceRect& src, const KDeviceRect& dest,
                     const KColorRef* key, int invert) {
    QImage part = image.copy(src.left, src.top, src.right - src.left, src.bottom - src.top);
    const int width = dest.right - dest.left;
    const int height = dest.bottom - dest.top;
    if (part.isNull() || width <= 0 || height <= 0) {
        return {};
    }
    if (part.width() != width || part.height() != height) {
        // Scaling ignores aspect ratio and uses fast nearest-pixel sampling.
        part = part.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (!key) {
        return part;
    }
    part = part.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = ToRgb(*key) & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            // Alpha is ignored in the comparison. Cleared pixels become 0, which is fully
            // transparent in ARGB32.
            const bool keyed = (line[x] & 0xFFFFFF) == keyRgb;
            if (keyed == (invert == 0)) {
                line[x] = 0;
            }
        }
    }
    return part;
}

bool Visible(const KSurface& dc, const KDeviceRect& dest) {
    // Tests the normalised destination against the surface's clip box, so nothing outside the clip
    // is prepared.
    return !IsEmptyRect(Intersect(Normalised(dest), dc.GetClipBox()));
}

}  // namespace

KFileBitmap::~KFileBitmap() {
    Clear();
}

KFileBitmap& KFileBitmap::operator=(const KFileBitmap& other) {
    // Self-assignment and an invalid source both leave this bitmap unchanged. The pixels are
    // deep-copied, the file name is dropped and the type becomes kFromBitmap.
    if (this != &other && other.m_valid) {
        ClearAndSetData(kFromBitmap, 0, std::string(), other.m_info, other.m_image.copy());
    }
    return *this;
}

KFileBitmap& KFileBitmap::operator=(const QImage& image) {
    // A null image leaves this bitmap unchanged instead of clearing it.
    if (!image.isNull()) {
        Attach(image);
    }
    return *this;
}

int KFileBitmap::ScanWidth() const {
    return m_valid ? static_cast<int>(KBmpCodec::ScanWidth(Width(), BitsPerPixel())) : 0;
}

int KFileBitmap::BitsPerPixel() const {
    // Parses the stored block on every call; bitCount is the depth saving uses when bits is 0.
    return m_valid ? KBmpCodec::ReadHeader(m_info).bitCount : 0;
}

int KFileBitmap::SetFileName(const std::string& name) {
    // A name can only be attached to a valid bitmap.
    if (!m_valid) {
        return 0;
    }
    m_fileName = name;
    return 1;
}

void KFileBitmap::Clear() {
    // Clearing an invalid bitmap does nothing, which is why Detach marks the bitmap valid first.
    if (!m_valid) {
        return;
    }
    m_fileName.clear();
    m_info.clear();
    m_image = QImage();
    m_addInfo = 0;
    m_imageType = 0;
    m_valid = 0;
}

void KFileBitmap::ClearAndSetData(int type, uint32_t addInfo, const std::string& name,
                                  std::string info, QImage image) {
    // Every member is overwritten, so no Clear is needed first. The conversion lets every pixel
    // loop treat scan lines as QRgb words.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_info = std::move(info);
    m_imageType = type;
    m_addInfo = addInfo;
    m_fileName = name;
    m_valid = 1;
}

// Builds the header for a bitmap that has no file, with positive height (bottom-up), the screen's
// resolution and a zero-filled table of the size ColorTableSize gives. At 8 bits that is 1024 zero
// bytes, so the stored palette is all black until the bitmap is saved at an explicit depth.
std::string KFileBitmap::MakeInfo(int width, int height, int bits) {
    KBmpCodec::Header h;
    h.width = width;
    h.height = height;
    h.bitCount = static_cast<uint16_t>(bits);
    h.compression = (bits == 16 || bits == 32) ? KBmpCodec::kBitFields : KBmpCodec::kPlainCompression;
    const auto [x, y] = ScreenPixelsPerMetre();
    h.xPelsPerMeter = x;
    h.yPelsPerMeter = y;
    h.sizeImage = static_cast<uint32_t>(KBmpCodec::PixelSize(h));
    return KBmpCodec::HeaderBytes(h) + std::string(static_cast<size_t>(KBmpCodec::ColorTableSize(h)), '\0');
}

int KFileBitmap::Attach(const QImage& image) {
    if (image.isNull()) {
        return 0;
    }
    ClearAndSetData(kFromBitmap, 0, std::string(), MakeInfo(image.width(), image.height(), 32), image);
    return 1;
}

QImage KFileBitmap::Detach() {
    if (!m_valid) {
        return {};
    }
    // The image is moved out before Clear resets the other members.
    QImage image = std::move(m_image);
    m_valid = 1;  // Clear() runs only while valid
    Clear();
    return image;
}

int KFileBitmap::LoadFromBytes(const std::string& bytes, int type, uint32_t addInfo,
                               const std::string& name) {
    std::string info;
    QImage image;
    // A failed decode leaves the current contents untouched.
    if (!KBmpCodec::Decode(bytes, info, image)) {
        return 0;
    }
    ClearAndSetData(type, addInfo, name, std::move(info), std::move(image));
    return 1;
}

int KFileBitmap::LoadFromFile(const std::string& path) {
    KFile file;
    if (path.empty() || !file.Open(path)) {
        return 0;
    }
    return LoadFromBytes(file.Bytes(), kFromFile, 0, path);
}

int KFileBitmap::LoadFromResourceID(unsigned id) {
    // The id is looked up as its decimal text, for example 7 becomes the resource ":/7".
    return LoadFromResourceName(std::to_string(id));
}

int KFileBitmap::LoadFromResourceName(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    // Names that do not already start with ':' get the resource prefix, so "logo.bmp" opens
    // ":/logo.bmp".
    QFile resource(QString::fromStdString(name.front() == ':' ? name : ":/" + name));
    if (!resource.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray bytes = resource.readAll();
    // A number names the resource by id: kept as additional information.
    uint32_t id = 0;
    // Up to five digits with a value of at most 65535 count as an id: "70000" is stored as a name
    // with addInfo 0.
    bool numbered = !name.empty() && name.size() <= 5 &&
                    std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numbered) {
        id = static_cast<uint32_t>(std::stoul(name));
        numbered = id <= 65535;
    }
    return LoadFromBytes(bytes.toStdString(), kFromResource, numbered ? id : 0,
                         numbered ? std::string() : name);
}

int KFileBitmap::LoadFromClipboard() {
    // PasteAvailable returns 0 without a clipboard, so Clipboard() below is not null.
    if (!PasteAvailable()) {
        return 0;
    }
    const QImage image = Clipboard()->image();
    if (image.isNull()) {
        return 0;
    }
    ClearAndSetData(kFromClipboard, 0, std::string(), MakeInfo(image.width(), image.height(), 32), image);
    return 1;
}

int KFileBitmap::LoadFromObject(const KFileBitmap& src, const KDeviceRect* part) {
    if (!src.m_valid) {
        return 0;
    }
    KDeviceRect r = part ? *part : src.Rect();
    // A part that starts outside the source keeps its size but moves to the origin: {-5,-5,10,10}
    // becomes {0,0,15,15}, which is then clipped to the source size.
    if (r.left < 0 || r.top < 0 || r.left >= src.Width() || r.top >= src.Height()) {
        r = {0, 0, r.right - r.left, r.bottom - r.top};
    }
    r.right = std::min(r.right, src.Width());
    r.bottom = std::min(r.bottom, src.Height());
    if (IsEmptyRect(r)) {
        return 0;
    }
    // The source's depth, resolution and colour table are kept, and only the size fields follow
    // the part.
    KBmpCodec::Header h = KBmpCodec::ReadHeader(src.m_info);
    h.width = r.right - r.left;
    h.height = r.bottom - r.top;
    h.sizeImage = static_cast<uint32_t>(KBmpCodec::PixelSize(h));
    std::string info = KBmpCodec::HeaderBytes(h) + src.m_info.substr(KBmpCodec::kInfoHeaderSize);
    ClearAndSetData(kFromBitmap, 0, std::string(), std::move(info),
                    src.m_image.copy(r.left, r.top, h.width, h.height));
    return 1;
}

int KFileBitmap::LoadFromImage(const QImage& image, const KDeviceRect* part) {
    KFileBitmap wrapped;
    // Attach gives the image a 32-bit block, so the part copied from it is saved at 32 bits by
    // default.
    if (!wrapped.Attach(image)) {
        return 0;
    }
    return LoadFromObject(wrapped, part);
}

int KFileBitmap::Create(int width, int height, int bits, const void* pixels) {
    // Only the low 16 bits are read as the depth, the same width as the header's bitCount field.
    bits &= 0xFFFF;
    if (width <= 0 || height <= 0 || width > KBmpCodec::kMaxSide || height > KBmpCodec::kMaxSide ||
        !KBmpCodec::IsValidDepth(bits)) {
        return 0;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return 0;
    }
    image.fill(Qt::black);
    if (pixels) {
        const auto* rows = static_cast<const uchar*>(pixels);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Pixels are read as packed 4-byte blue-green-red-x values, top row first with no
                // row padding, whatever bits is: (x 2, y 1) at width 4 is at byte (4+2)*4 = 24.
                const uchar* p = rows + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                line[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    ClearAndSetData(kCreated, 0, std::string(), MakeInfo(width, height, bits), std::move(image));
    return 1;
}

int KFileBitmap::CreateCompatible(int width, int height, const KSurface*, const void* pixels) {
    // Surfaces, like the screen here, hold 32 bits a pixel.
    return Create(width, height, 32, pixels);
}

int KFileBitmap::Save(const std::string& path, int bits) {
    if (!m_valid) {
        return 0;
    }
    const std::string target = path.empty() ? m_fileName : path;
    if (target.empty()) {
        return 0;
    }
    const KBmpCodec::Header h = KBmpCodec::ReadHeader(m_info);
    // With bits 0 the bitmap is saved in its stored format; otherwise it is re-encoded at the
    // requested depth.
    const int depth = bits == 0 ? h.bitCount : bits;
    if (!KBmpCodec::IsValidDepth(depth)) {
        return 0;
    }
    std::string info;
    std::string pixels;
    const bool encoded = bits == 0 ? EncodeAsStored(info, pixels)
                                   : KBmpCodec::Encode(m_image, depth, h.xPelsPerMeter,
                                                       h.yPelsPerMeter, info, pixels);
    // Nothing is changed unless both encoding and writing succeed.
    if (!encoded || !SaveFileAtomically(target, KBmpCodec::FileBytes(info, pixels))) {
        return 0;
    }
    m_fileName = target;
    // After an explicit depth the new block becomes the stored one, so later saves with bits 0 use
    // that depth.
    if (bits != 0) {
        m_info = std::move(info);
    }
    return 1;
}

bool KFileBitmap::EncodeAsStored(std::string& info, std::string& pixels) const {
    // An indexed bitmap keeps the header and colour table it was read with
    // while its colours are all in that table.
    if (KBmpCodec::EncodeIndexed(m_image, m_info, pixels)) {
        info = m_info;
        return true;
    }
    const KBmpCodec::Header h = KBmpCodec::ReadHeader(m_info);
    // The fallback keeps the stored depth and resolution but builds a new colour table from the
    // pixels.
    return KBmpCodec::Encode(m_image, h.bitCount, h.xPelsPerMeter, h.yPelsPerMeter, info, pixels);
}

// Returns the information block followed by the pixels, without the 14-byte file header; it is
// empty for an invalid bitmap or a failed encode.
std::string KFileBitmap::GetHDib() const {
    if (!m_valid) {
        return {};
    }
    std::string info;
    std::string pixels;
    if (!EncodeAsStored(info, pixels)) {
        return {};
    }
    return info + pixels;
}

int KFileBitmap::SaveToClipboard() const {
    QClipboard* clipboard = Clipboard();
    if (!m_valid || !clipboard) {
        return 0;
    }
    // The clipboard is cleared first, so only the image is offered.
    clipboard->clear();
    clipboard->setImage(m_image);
    return 1;
}

bool KFileBitmap::operator==(const KFileBitmap& other) const {
    if (!m_valid || !other.m_valid) {
        return false;
    }
    if (this == &other) {
        return true;
    }
    // Different header sizes or pixel sizes make the bitmaps unequal without encoding.
    if (KBmpCodec::ReadHeader(m_info).size != KBmpCodec::ReadHeader(other.m_info).size ||
        m_image.size() != other.m_image.size()) {
        return false;
    }
    // Both read in this bitmap's format.
    const KBmpCodec::Header h = KBmpCodec::ReadHeader(m_info);
    std::string info, mine, theirs;
    // Pixels are compared after encoding at this bitmap's depth, so colours that depth cannot tell
    // apart count as equal: at 16 bits, red 248 and red 255 both become 31. Resolution is passed
    // as 0, so only the pixel bytes decide. info is only scratch space.
    return KBmpCodec::Encode(m_image, h.bitCount, 0, 0, info, mine) &&
           KBmpCodec::Encode(other.m_image, h.bitCount, 0, 0, info, theirs) && mine == theirs;
}

int KFileBitmap::Draw(KSurface& dc, const KDeviceRect* dest, const KDeviceRect* src) const {
    if (!m_valid) {
        // Returns 1 whether or not anything was drawn, including for an invalid bitmap.
        return 1;
    }
    const KDeviceRect to = dest ? *dest : Rect();
    if (!Visible(dc, to)) {
        return 1;
    }
    // The source part, by default the whole bitmap, is stretched to the destination's size.
    const QImage part = StretchedPart(m_image, src ? *src : Rect(), to, nullptr, 0);
    if (!part.isNull()) {
        dc.BitBlt(to.left, to.top, part.width(), part.height(), part, 0, 0);
    }
    return 1;
}

template <class Place>
int KFileBitmap::LayInto(const KDeviceRect* rect, bool tiled, Place place) const {
    // A missing rectangle or an empty area returns 0. An invalid bitmap returns 1 without placing
    // anything.
    if (!rect) {
        return 0;
    }
    if (!m_valid) {
        return 1;
    }
    const KDeviceRect area = Normalised(*rect);
    if (IsEmptyRect(area)) {
        return 0;
    }
    if (tiled) {
        // Tiles start at the area's top-left and step by the bitmap's size. In {0,0,100,50} a
        // 40x30 bitmap sits at x 0, 40 and 80 and y 0 and 30, and the last tile is cut to
        // {80,30,100,50}.
        for (int top = area.top; top < area.bottom; top += Height()) {
            for (int left = area.left; left < area.right; left += Width()) {
                place(Intersect({left, top, left + Width(), top + Height()}, area), left, top);
            }
        }
    } else {
        // The bitmap is centred on the area: in {0,0,100,50} a 40x30 bitmap starts at (30,10). A
        // bitmap larger than the area is cut to the area.
        const int left = (area.left + area.right) / 2 - Width() / 2;
        const int top = (area.top + area.bottom) / 2 - Height() / 2;
        const KDeviceRect cut = Intersect({left, top, left + Width(), top + Height()}, area);
        if (!IsEmptyRect(cut)) {
            place(cut, left, top);
        }
    }
    return 1;
}

int KFileBitmap::DrawLaid(KSurface& dc, const KDeviceRect* rect, bool tiled) const {
    // place receives the visible cut and the tile origin, so the source offset is the cut minus
    // the origin and no scaling happens.
    return LayInto(rect, tiled, [&](const KDeviceRect& cut, int left, int top) {
        dc.BitBlt(cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top, m_image,
                  cut.left - left, cut.top - top);
    });
}

int KFileBitmap::DrawTile(KSurface& dc, const KDeviceRect* rect) const {
    return DrawLaid(dc, rect, true);
}

int KFileBitmap::DrawCenter(KSurface& dc, const KDeviceRect* rect) const {
    return DrawLaid(dc, rect, false);
}

int KFileBitmap::DrawTransparentInRect(KSurface& dc, KColorRef key, const KDeviceRect* dest,
                                       const KDeviceRect* src, int invert) const {
    if (!m_valid) {
        return 1;
    }
    const KDeviceRect to = dest ? *dest : Rect();
    if (!Visible(dc, to)) {
        return 1;
    }
    const QImage part = StretchedPart(m_image, src ? *src : Rect(), to, &key, invert);
    if (!part.isNull()) {
        // The keyed part carries alpha, so it goes through DrawImage instead of BitBlt.
        dc.DrawImage(to.left, to.top, part);
    }
    return 1;
}

int KFileBitmap::DrawTransparentInPoint(KSurface& dc, KColorRef key, int x, int y,
                                        const KDeviceRect* src, int invert) const {
    // The destination has the bitmap's own size, so a smaller src part is stretched up to it.
    const KDeviceRect dest{x, y, x + Width(), y + Height()};
    return DrawTransparentInRect(dc, key, &dest, src, invert);
}

int KFileBitmap::DrawTranLaid(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert,
                              bool tiled) const {
    return LayInto(rect, tiled, [&](const KDeviceRect& cut, int left, int top) {
        // The source rectangle is the cut expressed in bitmap coordinates and has the same size as
        // the cut, so the part is not stretched.
        const KDeviceRect src{cut.left - left, cut.top - top, cut.right - left, cut.bottom - top};
        DrawTransparentInRect(dc, key, &cut, &src, invert);
    });
}

int KFileBitmap::DrawTranCenter(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert) const {
    return DrawTranLaid(dc, rect, key, invert, false);
}

int KFileBitmap::DrawTranTile(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert) const {
    return DrawTranLaid(dc, rect, key, invert, true);
}

// Runs a drawing on a surface that holds this bitmap's pixels, as selecting
// the bitmap into a memory context does, and keeps what was drawn.
template <class Drawing>
int KFileBitmap::EditPixels(Drawing draw) {
    if (!m_valid) {
        return 0;
    }
    KSurface surface(1, 1);
    // SelectBitmap returns the image it replaces, so selecting the 1x1 placeholder afterwards
    // gives back the edited pixels.
    surface.SelectBitmap(m_image);
    const int result = draw(surface);
    m_image = surface.SelectBitmap(QImage(1, 1, QImage::Format_RGB32));
    return result;
}

int KFileBitmap::CopyFromObject(const KFileBitmap& src, const KDeviceRect* dest,
                                const KDeviceRect* srcPart) {
    if (!src.m_valid) {
        return 0;
    }
    // The copy keeps drawing correct when src is this bitmap, whose m_image is held by the surface
    // while the drawing runs.
    const KFileBitmap copy(src);  // src may be this bitmap
    return EditPixels([&](KSurface& dc) { return copy.Draw(dc, dest, srcPart); });
}

int KFileBitmap::CopyTran(const KFileBitmap& src, KColorRef key, const KDeviceRect* dest,
                          const KDeviceRect* srcPart, int invert) {
    if (!src.m_valid) {
        return 0;
    }
    const KFileBitmap copy(src);
    return EditPixels(
        [&](KSurface& dc) { return copy.DrawTransparentInRect(dc, key, dest, srcPart, invert); });
}

int KFileBitmap::CopyTran(const KFileBitmap& src, KColorRef key, int x, int y,
                          const KDeviceRect* srcPart, int invert) {
    // The destination at (x, y) has the source's full size.
    const KDeviceRect dest{x, y, x + src.Width(), y + src.Height()};
    return CopyTran(src, key, &dest, srcPart, invert);
}

int KFileBitmap::CopyTranLaid(const KFileBitmap& src, const KDeviceRect* area, KColorRef key,
                              int invert, bool tiled) {
    if (!src.m_valid || !m_valid) {
        return 0;
    }
    // With no area given, the whole of this bitmap is covered.
    const KDeviceRect r = Normalised(area ? *area : Rect());
    if (IsEmptyRect(r)) {
        return 0;
    }
    const KFileBitmap copy(src);
    return EditPixels(
        [&](KSurface& dc) { return copy.DrawTranLaid(dc, &r, key, invert, tiled); });
}

int KFileBitmap::CopyTranCenter(const KFileBitmap& src, const KDeviceRect* area, KColorRef key,
                                int invert) {
    return CopyTranLaid(src, area, key, invert, false);
}

int KFileBitmap::CopyTranTile(const KFileBitmap& src, const KDeviceRect* area, KColorRef key,
                              int invert) {
    return CopyTranLaid(src, area, key, invert, true);
}

int KFileBitmap::Fill(KColorRef color, const KDeviceRect* rect) {
    const KDeviceRect r = rect ? *rect : Rect();
    return EditPixels([&](KSurface& dc) {
        // EditPixels returns 0 for an invalid bitmap, so no separate check is needed here.
        return dc.FillRect(r, KBrush{KBrush::kSolid, color}) ? 1 : 0;
    });
}

int KFileBitmap::ReSetColor(KColorRef from, KColorRef to, const KDeviceRect* rect) {
    if (!m_valid) {
        return 0;
    }
    // The copy is taken before the fill. Filling the rectangle with to and then drawing the copy
    // over it, keyed on from, lets only the former from pixels show the new colour: from red to
    // blue turns red pixels blue and restores all others.
    const KFileBitmap copy(*this);
    const KDeviceRect r = rect ? *rect : Rect();
    if (!Fill(to, &r)) {
        return 0;
    }
    return CopyTran(copy, from, &r, &r, 0);
}

QRegion KFileBitmap::ExportRegion(KColorRef color) const {
    QRegion region;
    if (!m_valid) {
        return region;
    }
    // Rows go into the region in batches: one union per 2000 rectangles keeps
    // a picture of many runs from costing a union per run.
    constexpr size_t kBatch = 2000;
    std::vector<QRect> rects;
    rects.reserve(kBatch);
    auto flush = [&] {
        if (!rects.empty()) {
            QRegion batch;
            batch.setRects(rects.data(), static_cast<int>(rects.size()));
            region += batch;
            rects.clear();
        }
    };
    // The colour as a pixel word (blue in the low byte), so a red key matches
    // red pixels, not blue ones.
    const uint32_t wanted = ToRgb(color) & 0xFFFFFF;
    // The region covers the pixels that do not match the colour, one rectangle per run in each
    // row. In a row of key, key, other, other, other, key, this gives QRect(2, y, 3, 1).
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(m_image.constScanLine(y));
        int x = 0;
        while (x < m_image.width()) {
            while (x < m_image.width() && (line[x] & 0xFFFFFF) == wanted) {
                ++x;
            }
            const int start = x;
            while (x < m_image.width() && (line[x] & 0xFFFFFF) != wanted) {
                ++x;
            }
            if (x > start) {
                rects.emplace_back(start, y, x - start, 1);
                if (rects.size() == kBatch) {
                    flush();
                }
            }
        }
    }
    // Adds whatever is left over from the last partial batch.
    flush();
    return region;
}

int KFileBitmap::IsFileExist(const std::string& path) {
    // Opening in "r+b" mode needs both read and write access, so a read-only file reports 0.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) {
        return 0;
    }
    std::fclose(file);
    return 1;
}

int KFileBitmap::PasteAvailable() {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) {
        return 0;
    }
    const QMimeData* data = clipboard->mimeData();
    // Reports 1 only when the clipboard's data contains an image.
    return data && data->hasImage() ? 1 : 0;
}
