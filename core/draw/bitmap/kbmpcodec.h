#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

// The BMP file format with a 40-byte information header: reading every depth
// of 1, 4, 8, 16, 24 and 32 bits per pixel (bit fields only for 16 and 32,
// run-length compression refused) into a 32-bit image, and writing an image
// at any of those depths. A file is checked whole before a pixel is taken:
// nothing is read past its end.
namespace KBmpCodec {

constexpr uint16_t kFileType = 0x4D42;  // "BM"
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPlainCompression = 0;
constexpr int kBitFields = 3;
// Larger sides are refused: a picture that size is no background or tile.
constexpr int kMaxSide = 32768;
// Pixels per metre written when no screen tells its resolution (96 per inch).
constexpr int32_t kDefaultPixelsPerMetre = 3780;

struct Header {
    uint32_t size = kInfoHeaderSize;
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = kPlainCompression;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

bool IsValidDepth(int bits);
// Bytes of one pixel row: ((bits × width + 31) ÷ 32) × 4.
int64_t ScanWidth(int64_t width, int bits);
// Masks (12 bytes) for 16 and 32 bits; else 4 bytes a colour: the used-colour
// count when set, else 2, 16 or 256 for 1, 4 or 8 bits, else none.
int64_t ColorTableSize(const Header& header);
int64_t PixelSize(const Header& header);

// The header at the start of an information block (at least 40 bytes).
Header ReadHeader(std::string_view info);
std::string HeaderBytes(const Header& header);

// Reads a whole BMP file: the information block (header and colour table)
// and the pixels as a 32-bit image. False, leaving both untouched, for
// anything but a well-formed, complete file of a supported kind.
bool Decode(std::string_view file, std::string& info, QImage& image);

// The information block and pixel rows (bottom-up) of the image at the
// given depth. Indexed depths take the image's own colours when they fit,
// else the nearest colours of a fixed palette. False for an unknown depth.
bool Encode(const QImage& image, int bits, int32_t xPelsPerMeter, int32_t yPelsPerMeter,
            std::string& info, std::string& pixels);

// The pixel rows of the image laid out as an indexed information block (1, 4
// or 8 bits, plain) says, in its row order: each colour becomes the first entry of
// the block's colour table that holds it, so a file read and written again
// keeps its header, colour table and pixel bytes. False when the block is not
// indexed, its size is not the image's, or a colour is missing from its
// table.
bool EncodeIndexed(const QImage& image, std::string_view info, std::string& pixels);

// The 14-byte file header, the information block and the pixels.
std::string FileBytes(std::string_view info, std::string_view pixels);

}  // namespace KBmpCodec
