/*
 * Reads and writes BMP files whose information header is 40 bytes, converting between their bytes
 * and 32-bit QImage pixels. Little-endian helpers read and write header fields. Decode checks the
 * header, colour-table size, data offset and row count against the file length before it touches a
 * pixel. It then maps each stored pixel through the palette, through bit-field masks via Channel,
 * or from raw BGR bytes. Encode chooses a palette with Indexed for depths up to 8 bits, or writes
 * fixed masks for 16 and 32. EncodeIndexed reuses an existing table, and FileBytes puts the
 * 14-byte file header in front of the result.
 */
#include "core/draw/bitmap/kbmpcodec.h"

#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace KBmpCodec {

namespace {

// Little-endian 32-bit read; the caller must have checked that bytes at, at+1, at+2 and at+3
// exist.
uint32_t Read32(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Little-endian 16-bit read; needs two bytes from at onwards.
uint16_t Read16(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Appends value low byte first, for example 0x4D42 as 42 4D as 00 00 in the 32-bit form.
void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void Put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    // A zero mask leaves width 0, so Of returns 0 for that channel. For 0x7C00, shift is 10 and
    // width is 5 (the run of ones after the shift).
    explicit Channel(uint32_t mask) {
        if (mask == 0) {
            return;
        }
        shift = std::countr_zero(mask);
        width = std::countr_one(mask >> shift);
        bits = mask;
    }
    // Widths of 8 or more keep the top 8 bits. Narrower widths scale to the full range: with 5
    // bits, 31 maps to 31*255/31 = 255 and 16 maps to 16*255/31 = 131.
    int Of(uint32_t pixel) const {
        if (width == 0) {
            return 0;
        }
        uint32_t value = (pixel & bits) >> shift;
        // Clears bits above the first run of ones, which keeps only the low run when a mask has
        // gaps; the 32-bit case avoids shifting 1u by 32.
        value &= (width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1);
        if (width >= 8) {
            return static_cast<int>(value >> (width - 8));
        }
        return static_cast<int>(value * 255 / ((1u << width) - 1));
    }
    uint32_t bits = 0;
    int shift = 0;
    int width = 0;
};

// Encode writes these masks to 16-bit files. Decode instead uses the 5-5-5 set below when a 16-bit
// file has no masks of its own.
constexpr uint32_t kMasks16[3] = {0xF800, 0x07E0, 0x001F};  // 5-6-5
constexpr uint32_t kMasks16Plain[3] = {0x7C00, 0x03E0, 0x001F};
constexpr uint32_t kMasks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// The 16 colours of the fixed palette for 4 bits, and the two for 1 bit.
const QList<QRgb>& FixedPalette16() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

// The image as indexes into a palette of at most 2^bits colours: its own
// colours when they fit, else through an indexed image over a fixed palette
// (8 bits: the palette Qt picks).
void Indexed(const QImage& rgb, int bits, QList<QRgb>& palette, std::vector<uint8_t>& indexes) {
    // limit is 2, 16 or 256 entries; seen gives each new colour the next index in the order
    // colours first appear.
    const size_t limit = size_t{1} << bits;
    std::unordered_map<QRgb, uint8_t> seen;
    palette.clear();
    indexes.assign(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()), 0);
    bool fits = true;
    for (int y = 0; y < rgb.height() && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Alpha is forced to 0xFF so colours that differ only in alpha share one palette
            // entry.
            QRgb colour = line[x] | 0xFF000000u;
            auto found = seen.find(colour);
            if (found == seen.end()) {
                // Once limit colours have been seen, one more distinct colour abandons the scan;
                // the indexes written so far are replaced below.
                if (seen.size() == limit) {
                    fits = false;
                    break;
                }
                found = seen.emplace(colour, static_cast<uint8_t>(seen.size())).first;
                palette.push_back(colour);
            }
            indexes[static_cast<size_t>(y) * static_cast<size_t>(rgb.width()) + static_cast<size_t>(x)] =
                found->second;
        }
    }
    if (fits) {
        return;
    }
    QImage converted;
    if (bits == 8) {
        // Qt chooses an 8-bit palette itself. ThresholdDither maps each pixel to a palette colour
        // without dithering.
        converted = rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    } else {
        const QList<QRgb> fixed =
            bits == 4 ? FixedPalette16() : QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        // With 4 bits the 16 fixed colours are used, and with 1 bit just black and white.
        converted = rgb.convertToFormat(QImage::Format_Indexed8, fixed, Qt::ThresholdDither);
    }
    palette = converted.colorTable();
    for (int y = 0; y < converted.height(); ++y) {
        const uchar* line = converted.constScanLine(y);
        // Copies exactly width bytes per row, because the indexed image's rows are padded to a
        // multiple of 4 bytes while indexes is packed.
        std::memcpy(&indexes[static_cast<size_t>(y) * static_cast<size_t>(rgb.width())], line,
                    static_cast<size_t>(rgb.width()));
    }
}

}  // namespace

bool IsValidDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72+31)/32*4 = 12 bytes, and
// width 10 at 1 bit gives 4 bytes.
int64_t ScanWidth(int64_t width, int bits) {
    return ((bits * width + 31) / 32) * 4;
}

int64_t ColorTableSize(const Header& header) {
    // Files of 16 and 32 bits always reserve room for three masks, even under plain compression,
    // so a 24-bit file with clrUsed set is the only non-indexed case with a colour table.
    if (header.bitCount == 16 || header.bitCount == 32) {
        return 12;
    }
    if (header.clrUsed != 0) {
        return 4 * static_cast<int64_t>(header.clrUsed);
    }
    switch (header.bitCount) {
        case 1: return 4 * 2;
        case 4: return 4 * 16;
        case 8: return 4 * 256;
        default: return 0;
    }
}

int64_t PixelSize(const Header& header) {
    // A negative height only means rows are stored top-down, so its magnitude is the row count;
    // widening to 64 bits lets INT32_MIN negate without overflow.
    int64_t height = header.height < 0 ? -static_cast<int64_t>(header.height) : header.height;
    return height * ScanWidth(header.width, header.bitCount);
}

// Needs at least 40 bytes; the fields sit at fixed offsets in file order.
Header ReadHeader(std::string_view info) {
    Header h;
    h.size = Read32(info, 0);
    h.width = static_cast<int32_t>(Read32(info, 4));
    h.height = static_cast<int32_t>(Read32(info, 8));
    h.planes = Read16(info, 12);
    h.bitCount = Read16(info, 14);
    h.compression = Read32(info, 16);
    h.sizeImage = Read32(info, 20);
    h.xPelsPerMeter = static_cast<int32_t>(Read32(info, 24));
    h.yPelsPerMeter = static_cast<int32_t>(Read32(info, 28));
    h.clrUsed = Read32(info, 32);
    h.clrImportant = Read32(info, 36);
    return h;
}

// Writes the same 40-byte layout that ReadHeader reads, so a round trip returns the header
// unchanged.
std::string HeaderBytes(const Header& h) {
    std::string out;
    Put32(out, h.size);
    Put32(out, static_cast<uint32_t>(h.width));
    Put32(out, static_cast<uint32_t>(h.height));
    Put16(out, h.planes);
    Put16(out, h.bitCount);
    Put32(out, h.compression);
    Put32(out, h.sizeImage);
    Put32(out, static_cast<uint32_t>(h.xPelsPerMeter));
    Put32(out, static_cast<uint32_t>(h.yPelsPerMeter));
    Put32(out, h.clrUsed);
    Put32(out, h.clrImportant);
    return out;
}

bool Decode(std::string_view file, std::string& info, QImage& image) {
    // Needs the 14-byte file header, the 40-byte information header and the two-byte type word
    // before anything else is read.
    if (file.size() < static_cast<size_t>(kFileHeaderSize + kInfoHeaderSize) ||
        Read16(file, 0) != kFileType) {
        return false;
    }
    const uint32_t offset = Read32(file, 10);
    const Header h = ReadHeader(file.substr(kFileHeaderSize));
    const int bits = h.bitCount;
    // Only the 40-byte header is accepted; larger header variants are refused here.
    if (h.size != kInfoHeaderSize || !IsValidDepth(bits)) {
        return false;
    }
    const bool fields = bits == 16 || bits == 32;
    if (h.compression != kPlainCompression && !(fields && h.compression == kBitFields)) {
        return false;  // run-length and every other compression
    }
    // An indexed file may not declare more colours than its depth can address, for example more
    // than 16 at 4 bits.
    if (bits <= 8 && h.clrUsed > (1u << bits)) {
        return false;
    }
    if (bits == 24 && h.clrUsed > 256) {
        return false;
    }
    const int64_t tableSize = ColorTableSize(h);
    // The pixels must start right after the table: an 8-bit file with clrUsed 0 needs offset 1024
    // + 14 + 40 = 1078.
    if (offset != tableSize + kFileHeaderSize + kInfoHeaderSize) {
        return false;
    }
    const int64_t width = h.width;
    const int64_t height = h.height < 0 ? -static_cast<int64_t>(h.height) : h.height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    const int64_t scan = ScanWidth(width, bits);
    // After this check, every row read below lies within the file, since offset plus height times
    // scan fits in its length.
    if (static_cast<int64_t>(file.size()) - offset < height * scan) {
        return false;  // rows missing
    }

    QImage decoded(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (decoded.isNull()) {
        return false;
    }
    const std::string_view table = file.substr(kFileHeaderSize + kInfoHeaderSize,
                                               static_cast<size_t>(tableSize));
    const size_t colours = static_cast<size_t>(tableSize / 4);
    // An index beyond the table, such as 5 in an 8-bit file with clrUsed 2, reads as black instead
    // of from outside the table.
    auto paletteColour = [&](size_t index) -> QRgb {
        if (index >= colours) {
            return qRgb(0, 0, 0);
        }
        const auto* p = reinterpret_cast<const unsigned char*>(table.data() + 4 * index);
        return qRgb(p[2], p[1], p[0]);
    };
    const uint32_t* masks = bits == 16 ? kMasks16Plain : kMasks32;
    uint32_t fileMasks[3];
    // The file's own three masks are the 12 table bytes. Plain 16-bit files fall back to 5-5-5 and
    // plain 32-bit files to 8-8-8.
    if (fields && h.compression == kBitFields) {
        for (int i = 0; i < 3; ++i) {
            fileMasks[i] = Read32(table, 4 * static_cast<size_t>(i));
        }
        masks = fileMasks;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    for (int64_t row = 0; row < height; ++row) {
        const int64_t y = h.height < 0 ? row : height - 1 - row;
        const auto* src = reinterpret_cast<const unsigned char*>(file.data() + offset + row * scan);
        auto* line = reinterpret_cast<QRgb*>(decoded.scanLine(static_cast<int>(y)));
        for (int64_t x = 0; x < width; ++x) {
            QRgb colour = 0;
            switch (bits) {
                // The leftmost pixel is in the high bit: x = 9 reads bit 6 of byte 1.
                case 1: colour = paletteColour((src[x / 8] >> (7 - x % 8)) & 1); break;
                // Even x reads the high nibble and odd x the low one.
                case 4: colour = paletteColour((src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
                case 8: colour = paletteColour(src[x]); break;
                case 16: {
                    uint32_t p = static_cast<uint32_t>(src[2 * x] | (src[2 * x + 1] << 8));
                    colour = qRgb(red.Of(p), green.Of(p), blue.Of(p));
                    break;
                }
                // Stored order is blue, green, red.
                case 24: colour = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
                default: {
                    const unsigned char* q = src + 4 * x;
                    uint32_t p = static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
                                 (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[3]) << 24);
                    colour = qRgb(red.Of(p), green.Of(p), blue.Of(p));
                    break;
                }
            }
            line[x] = colour;
        }
    }
    // Outputs are written only here, after every check has passed, so a refused file leaves info
    // and image as they were.
    info.assign(file.substr(kFileHeaderSize, kInfoHeaderSize + static_cast<size_t>(tableSize)));
    image = std::move(decoded);
    return true;
}

bool Encode(const QImage& image, int bits, int32_t xPelsPerMeter, int32_t yPelsPerMeter,
            std::string& info, std::string& pixels) {
    if (!IsValidDepth(bits) || image.isNull()) {
        return false;
    }
    // Every depth is encoded from 32-bit pixels. The header always has positive height, so rows
    // are written bottom-up.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    Header h;
    h.width = width;
    h.height = height;
    h.bitCount = static_cast<uint16_t>(bits);
    h.compression = (bits == 16 || bits == 32) ? kBitFields : kPlainCompression;
    h.xPelsPerMeter = xPelsPerMeter;
    h.yPelsPerMeter = yPelsPerMeter;
    const int64_t pixelSize = PixelSize(h);
    // sizeImage is a 32-bit field, so a pixel block larger than that is refused.
    if (pixelSize > 0xFFFFFFFFll) {
        return false;
    }
    h.sizeImage = static_cast<uint32_t>(pixelSize);

    std::string table;
    QList<QRgb> palette;
    std::vector<uint8_t> indexes;
    if (bits <= 8) {
        Indexed(rgb, bits, palette, indexes);
        // The table always holds all 2^bits entries, padded with black, because clrUsed stays 0
        // and a reader sizes the table from the depth.
        for (int i = 0; i < (1 << bits); ++i) {
            QRgb c = i < palette.size() ? palette[i] : 0;
            table.push_back(static_cast<char>(qBlue(c)));
            table.push_back(static_cast<char>(qGreen(c)));
            table.push_back(static_cast<char>(qRed(c)));
            table.push_back(0);
        }
    } else if (bits != 24) {
        // 16-bit output is always 5-6-5 and 32-bit output 8-8-8, with the masks stored as the
        // table.
        for (uint32_t mask : bits == 16 ? kMasks16 : kMasks32) {
            Put32(table, mask);
        }
    }

    const size_t scan = static_cast<size_t>(ScanWidth(width, bits));
    // The buffer starts zeroed, so the OR operations for 1 and 4 bits begin from clear bytes and
    // row padding stays 0.
    std::string out(static_cast<size_t>(pixelSize), '\0');
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        auto* dst = reinterpret_cast<unsigned char*>(out.data() + static_cast<size_t>(row) * scan);
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const uint8_t* index = indexes.empty() ? nullptr : &indexes[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            switch (bits) {
                case 1: dst[x / 8] |= static_cast<unsigned char>((index[x] & 1) << (7 - x % 8)); break;
                case 4: dst[x / 2] |= static_cast<unsigned char>((index[x] & 0xF) << (x % 2 ? 0 : 4)); break;
                case 8: dst[x] = index[x]; break;
                case 16: {
                    // Keeps the top bits of each channel: red 255, green 128, blue 0 gives
                    // (31<<11)|(32<<5)|0 = 0xFC00.
                    uint32_t p = ((static_cast<uint32_t>(qRed(c)) >> 3) << 11) |
                                 ((static_cast<uint32_t>(qGreen(c)) >> 2) << 5) |
                                 (static_cast<uint32_t>(qBlue(c)) >> 3);
                    dst[2 * x] = static_cast<unsigned char>(p & 0xFF);
                    dst[2 * x + 1] = static_cast<unsigned char>(p >> 8);
                    break;
                }
                case 24:
                    dst[3 * x] = static_cast<unsigned char>(qBlue(c));
                    dst[3 * x + 1] = static_cast<unsigned char>(qGreen(c));
                    dst[3 * x + 2] = static_cast<unsigned char>(qRed(c));
                    break;
                default:
                    dst[4 * x] = static_cast<unsigned char>(qBlue(c));
                    dst[4 * x + 1] = static_cast<unsigned char>(qGreen(c));
                    dst[4 * x + 2] = static_cast<unsigned char>(qRed(c));
                    // The fourth byte lies outside every mask and is written as 0.
                    dst[4 * x + 3] = 0;
                    break;
            }
        }
    }
    info = HeaderBytes(h) + table;
    pixels = std::move(out);
    return true;
}

bool EncodeIndexed(const QImage& image, std::string_view info, std::string& pixels) {
    if (info.size() < static_cast<size_t>(kInfoHeaderSize) || image.isNull()) {
        return false;
    }
    const Header h = ReadHeader(info);
    const int bits = h.bitCount;
    const int64_t height = h.height < 0 ? -static_cast<int64_t>(h.height) : h.height;
    const int64_t tableSize = ColorTableSize(h);
    // Only plain indexed blocks whose size matches the image can be reused, and the colour table
    // must lie within info.
    if ((bits != 1 && bits != 4 && bits != 8) || h.compression != kPlainCompression ||
        h.width != image.width() || height != image.height() ||
        static_cast<int64_t>(info.size()) < kInfoHeaderSize + tableSize) {
        return false;
    }
    std::unordered_map<QRgb, uint8_t> index;
    const auto* table = reinterpret_cast<const unsigned char*>(info.data() + kInfoHeaderSize);
    // Filling from the last entry to the first lets earlier entries overwrite later duplicates, so
    // each colour maps to its lowest index.
    for (int64_t i = tableSize / 4 - 1; i >= 0; --i) {  // the first entry of a colour wins
        const unsigned char* entry = table + 4 * i;
        index[qRgb(entry[2], entry[1], entry[0])] = static_cast<uint8_t>(i);
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const size_t scan = static_cast<size_t>(ScanWidth(h.width, bits));
    std::string out(static_cast<size_t>(PixelSize(h)), '\0');
    for (int row = 0; row < rgb.height(); ++row) {
        // Rows follow the block's own order: top-down when its height is negative, bottom-up
        // otherwise.
        const int y = h.height < 0 ? row : rgb.height() - 1 - row;
        auto* dst = reinterpret_cast<unsigned char*>(out.data() + static_cast<size_t>(row) * scan);
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const auto found = index.find(line[x] | 0xFF000000u);
            if (found == index.end()) {
                // A colour not in the table ends encoding; pixels is left unchanged because out is
                // local.
                return false;
            }
            const unsigned value = found->second;
            switch (bits) {
                case 1: dst[x / 8] |= static_cast<unsigned char>((value & 1) << (7 - x % 8)); break;
                case 4: dst[x / 2] |= static_cast<unsigned char>((value & 0xF) << (x % 2 ? 0 : 4)); break;
                default: dst[x] = static_cast<unsigned char>(value); break;
            }
        }
    }
    pixels = std::move(out);
    return true;
}

std::string FileBytes(std::string_view info, std::string_view pixels) {
    std::string out;
    out.reserve(kFileHeaderSize + info.size() + pixels.size());
    Put16(out, kFileType);
    // The total file size: for a 24-bit image, 14 + 40 + the pixel bytes.
    Put32(out, static_cast<uint32_t>(kFileHeaderSize + info.size() + pixels.size()));
    Put16(out, 0);
    Put16(out, 0);
    // The offset of the pixels, which is 54 when info holds no table.
    Put32(out, static_cast<uint32_t>(kFileHeaderSize + info.size()));
    out.append(info);
    out.append(pixels);
    return out;
}

}  // namespace KBmpCodec
