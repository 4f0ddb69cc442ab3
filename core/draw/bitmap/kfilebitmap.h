#pragma once

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <string>

#include "platform/surface/kdevicetypes.h"

class KSurface;

// The library's bitmap: a 32-bit image that draws onto a surface (and tiles
// piece outlines as the bitmap of KDC::FillPolygon) together with the BMP
// information block describing its pixels (40-byte header and colour
// table), so it loads from and saves to BMP files, the clipboard and Qt
// resources at any depth of 1, 4, 8, 16, 24 or 32 bits per pixel.
//
// Every operation answers 0 (or null) on failure and leaves the bitmap as it
// was. Rectangles are in device pixels, right and bottom exclusive.
class KFileBitmap {
public:
    // Where the bitmap came from.
    static constexpr int kFromFile = 1;
    static constexpr int kFromResource = 2;
    static constexpr int kFromBitmap = 3;
    static constexpr int kFromClipboard = 4;
    static constexpr int kCreated = 5;

    KFileBitmap() = default;
    KFileBitmap(const KFileBitmap& other) { *this = other; }
    virtual ~KFileBitmap();
    KFileBitmap& operator=(const KFileBitmap& other);
    // Takes a copy of the image; nothing for a null image.
    KFileBitmap& operator=(const QImage& image);

    int IsValid() const { return m_valid; }
    // The image as the platform bitmap: null while empty, so an empty bitmap
    // given to KDC::FillPolygon fills nothing.
    operator const QImage*() const { return m_valid ? &m_image : nullptr; }
    const QImage& GetImage() const { return m_image; }
    int GetImageType() const { return m_imageType; }
    uint32_t GetInAddInfo() const { return m_addInfo; }
    KDeviceSize Size() const { return {Width(), Height()}; }
    KDeviceRect Rect() const { return {0, 0, Width(), Height()}; }
    int Width() const { return m_valid ? m_image.width() : 0; }
    int Height() const { return m_valid ? m_image.height() : 0; }
    int ScanWidth() const;
    int BitsPerPixel() const;
    const std::string& GetFileName() const { return m_fileName; }
    int SetFileName(const std::string& name);
    // The information block: 40-byte header and colour table; empty while empty.
    const std::string& GetInfo() const { return m_info; }
    static int GetVersion() { return 576; }

    void Clear();
    // Takes the image over (type 3, a 32-bit header); 0 for a null image.
    int Attach(const QImage& image);
    // Hands the image out and empties the bitmap; null while empty.
    QImage Detach();

    int LoadFromFile(const std::string& path);
    // A resource by number: its decimal name.
    int LoadFromResourceID(unsigned id);
    // A BMP file among the program's Qt resources (":/name" or "name").
    int LoadFromResourceName(const std::string& name);
    int LoadFromClipboard();
    // A copy of src or of the part of it, moved to start inside src and cut
    // to its size.
    int LoadFromObject(const KFileBitmap& src, const KDeviceRect* part = nullptr);
    int LoadFromImage(const QImage& image, const KDeviceRect* part = nullptr);
    // A bitmap of the size with the given 32-bit rows (top-down, 4 bytes a
    // pixel), black without; the header says the requested depth.
    int Create(int width, int height, int bits, const void* pixels = nullptr);
    int Create(KDeviceSize size, int bits, const void* pixels = nullptr) {
        return Create(size.cx, size.cy, bits, pixels);
    }
    // Create at the surface's depth (32 bits; the screen's without one).
    int CreateCompatible(int width, int height, const KSurface* surface, const void* pixels = nullptr);

    // Writes a BMP file: as the bitmap is (bits 0) or converted to the depth,
    // which then becomes the bitmap's own. No path: the file name kept.
    int Save(const std::string& path = std::string(), int bits = 0);
    int SaveToClipboard() const;
    // The information block followed by the pixels, as the clipboard holds a
    // device-independent bitmap; empty on failure.
    std::string GetHDib() const;

    bool operator==(const KFileBitmap& other) const;
    bool operator!=(const KFileBitmap& other) const { return !(*this == other); }

    // Drawing onto a surface; each answers 1 also when empty or invisible.
    int Draw(KSurface& dc, const KDeviceRect* dest = nullptr, const KDeviceRect* src = nullptr) const;
    int DrawTile(KSurface& dc, const KDeviceRect* rect) const;
    int DrawCenter(KSurface& dc, const KDeviceRect* rect) const;
    // invert 0: key-coloured pixels leave the destination as it is;
    // invert != 0: only the key-coloured pixels are drawn.
    int DrawTransparentInRect(KSurface& dc, KColorRef key, const KDeviceRect* dest = nullptr,
                              const KDeviceRect* src = nullptr, int invert = 0) const;
    int DrawTransparentInPoint(KSurface& dc, KColorRef key, int x, int y,
                               const KDeviceRect* src = nullptr, int invert = 0) const;
    int DrawTranCenter(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert = 0) const;
    int DrawTranTile(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert = 0) const;

    // Editing the pixels.
    int CopyFromObject(const KFileBitmap& src, const KDeviceRect* dest = nullptr,
                       const KDeviceRect* srcPart = nullptr);
    int CopyTran(const KFileBitmap& src, KColorRef key, const KDeviceRect* dest = nullptr,
                 const KDeviceRect* srcPart = nullptr, int invert = 0);
    int CopyTran(const KFileBitmap& src, KColorRef key, int x, int y,
                 const KDeviceRect* srcPart = nullptr, int invert = 0);
    int CopyTranCenter(const KFileBitmap& src, const KDeviceRect* area, KColorRef key, int invert = 0);
    int CopyTranTile(const KFileBitmap& src, const KDeviceRect* area, KColorRef key, int invert = 0);
    int Fill(KColorRef color, const KDeviceRect* rect = nullptr);
    int ReSetColor(KColorRef from, KColorRef to, const KDeviceRect* rect = nullptr);

    // Every pixel whose colour differs from the given one; empty when none.
    QRegion ExportRegion(KColorRef color) const;

    static int IsFileExist(const std::string& path);
    static int PasteAvailable();

private:
    // Replaces everything held by the new bitmap in one step.
    void ClearAndSetData(int type, uint32_t addInfo, const std::string& name, std::string info,
                         QImage image);
    int LoadFromBytes(const std::string& bytes, int type, uint32_t addInfo, const std::string& name);
    // The information block and pixels at the bitmap's own depth: the stored
    // block when an indexed one still holds every colour, else a new one.
    bool EncodeAsStored(std::string& info, std::string& pixels) const;
    // A header for an image the library makes, at the given depth.
    static std::string MakeInfo(int width, int height, int bits);
    template <class Drawing>
    int EditPixels(Drawing draw);
    // Lays the bitmap into the area, one copy centred or tiles from the top
    // left, and hands each piece to place as the part of the area it covers
    // and where that part starts in the bitmap. 0 without an area or with an
    // empty one, 1 otherwise (nothing placed while not valid).
    template <class Place>
    int LayInto(const KDeviceRect* rect, bool tiled, Place place) const;
    int DrawLaid(KSurface& dc, const KDeviceRect* rect, bool tiled) const;
    int DrawTranLaid(KSurface& dc, const KDeviceRect* rect, KColorRef key, int invert,
                     bool tiled) const;
    int CopyTranLaid(const KFileBitmap& src, const KDeviceRect* area, KColorRef key, int invert,
                     bool tiled);

    int m_valid = 0;
    int m_imageType = 0;
    uint32_t m_addInfo = 0;
    std::string m_fileName;
    std::string m_info;
    QImage m_image;  // Format_RGB32 while valid
};
