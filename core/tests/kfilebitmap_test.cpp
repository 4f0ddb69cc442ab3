/*
 * Tests for KFileBitmap and the KBmpCodec helpers it relies on: refusing malformed BMP files while
 * keeping what was held, sizes derived from headers, round trips at every depth, byte-exact
 * resaving of loaded files, cropping, drawing onto surfaces, pixel edits, regions and the
 * clipboard. Small helpers build striped images, hand-packed file bytes and little-endian field
 * edits. Each test writes its files under the shared test output directory and reads them back.
 * Results can depend on earlier tests: whether a GUI application, and so a screen, exists changes
 * the expected resolution, and the clipboard test creates the GUI application itself.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <filesystem>
#include <string>
#include <vector>

#include "core/draw/bitmap/kbmpcodec.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/draw/kdc.h"
#include "core/testing/gui_test_application.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

namespace {

constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kGreen = KRgb(0, 255, 0);
constexpr KColorRef kBlue = KRgb(0, 0, 255);

// Unpacks the channels of a KColorRef into Qt's QRgb, which qRgb makes fully opaque, so
// expectations can be compared with QImage::pixel.
QRgb Rgb(KColorRef c) {
    return qRgb(KRedOf(c), KGreenOf(c), KBlueOf(c));
}

// Every file lands in the shared output directory with a "kfilebitmap_" prefix, so reruns
// overwrite the same files.
std::string Path(const std::string& name) {
    return (TestOutputDir() / ("kfilebitmap_" + name)).string();
}

// A small picture of the given colours in vertical stripes.
QImage Stripes(int width, int height, std::initializer_list<KColorRef> colours) {
    QImage image(width, height, QImage::Format_RGB32);
    const std::vector<KColorRef> list(colours);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Column x takes colour x modulo the count: three colours on width 3 give red, green,
            // blue columns; two colours on width 13 alternate, starting with the first.
            image.setPixel(x, y, Rgb(list[static_cast<size_t>(x) % list.size()]));
        }
    }
    return image;
}

// A valid 2 × 2, 24-bit file: bottom row first.
std::string SmallBmp() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    std::string info, pixels;
    // Encode fills the info header and pixels separately and FileBytes prepends the 14-byte file
    // header: 54 header bytes plus two rows of 6 bytes, each padded to 8, give 70 bytes.
    EXPECT_TRUE(KBmpCodec::Encode(image, 24, 3780, 3780, info, pixels));
    return KBmpCodec::FileBytes(info, pixels);
}

// Writes value little-endian over four bytes starting at offset at; the string must already be
// long enough, since operator[] does no growing.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void Put16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

TEST(KFileBitmap, RefusesMalformedFilesAndKeepsWhatItHeld) {
    const std::string good = SmallBmp();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case copies the valid file and changes one field, or two for the colour-count case, so
    // only that field can cause the refusal.
    auto edited = [&](auto edit) {
        std::string bytes = good;
        edit(bytes);
        return bytes;
    };
    // Offsets follow the standard BMP layout: 10 pixel offset, 14 info header size, 18 width, 22
    // height, 28 bit count, 30 compression, 46 colours used. 53 bytes is one short of the 54
    // header bytes, and "rows missing" keeps 69 of the 70 bytes.
    const Case cases[] = {
        {"53 bytes", good.substr(0, 53)},
        {"wrong type", edited([](std::string& b) { b[0] = 'X'; })},
        {"header of 12", edited([](std::string& b) { Put32(b, 14, 12); })},
        {"offset not 54 + table", edited([](std::string& b) { Put32(b, 10, 58); })},
        {"run-length compressed", edited([](std::string& b) { Put32(b, 30, 1); })},
        {"bit fields at 24 bits", edited([](std::string& b) { Put32(b, 30, 3); })},
        {"unknown depth", edited([](std::string& b) { Put16(b, 28, 7); })},
        {"rows missing", good.substr(0, good.size() - 1)},
        {"zero width", edited([](std::string& b) { Put32(b, 18, 0); })},
        {"zero height", edited([](std::string& b) { Put32(b, 22, 0); })},
        {"wider than 32768", edited([](std::string& b) { Put32(b, 18, 32769); })},
        {"colours beyond the depth", edited([](std::string& b) {
             // At 8 bits a table holds at most 256 entries, so 257 is refused.
             Put16(b, 28, 8);
             Put32(b, 46, 257);
         })},
        {"empty", std::string()},
    };
    // Loading the valid file first lets every refused load be checked for leaving the name, width
    // and pixels as they were.
    KFileBitmap bitmap;
    ASSERT_TRUE(SaveFileAtomically(Path("good.bmp"), good));
    ASSERT_EQ(bitmap.LoadFromFile(Path("good.bmp")), 1);
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveFileAtomically(Path("bad.bmp"), c.bytes)) << c.what;
        EXPECT_EQ(bitmap.LoadFromFile(Path("bad.bmp")), 0) << c.what;
        EXPECT_EQ(bitmap.GetFileName(), Path("good.bmp")) << c.what;
        EXPECT_EQ(bitmap.Width(), 2) << c.what;
    }
    // A missing file is refused too; afterwards type and pixels still come from the first load,
    // red at (0, 0) and white at (1, 1) as SmallBmp set them.
    EXPECT_EQ(bitmap.LoadFromFile(Path("missing.bmp")), 0);
    EXPECT_EQ(bitmap.GetImageType(), KFileBitmap::kFromFile);
    EXPECT_EQ(bitmap.GetImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.GetImage().pixel(1, 1), qRgb(255, 255, 255));
}

TEST(KFileBitmap, SizesFollowTheHeader) {
    struct Case {
        int bits;
        uint32_t used;
        int64_t table;
    };
    // Table sizes in bytes at four per entry: 1 bit gives 2 entries = 8, 4 bits 16 = 64, 8 bits
    // 256 = 1024, a colours-used count of 3 gives 12, 16 and 32 bits give 12 and 24 bits none.
    const Case cases[] = {{1, 0, 8},   {4, 0, 64}, {8, 0, 1024}, {8, 3, 12},
                          {16, 0, 12}, {24, 0, 0}, {32, 0, 12}};
    for (const Case& c : cases) {
        KBmpCodec::Header h;
        h.bitCount = static_cast<uint16_t>(c.bits);
        h.clrUsed = c.used;
        EXPECT_EQ(KBmpCodec::ColorTableSize(h), c.table) << c.bits;
    }
    // Rows round up to a multiple of 4 bytes: 3 pixels × 3 bytes = 9 becomes 12; 33 pixels at 1
    // bit need 5 bytes, which become 8.
    EXPECT_EQ(KBmpCodec::ScanWidth(3, 24), 12);
    EXPECT_EQ(KBmpCodec::ScanWidth(33, 1), 8);
    EXPECT_EQ(KFileBitmap::GetVersion(), 576);

    // A default-constructed bitmap reports zero for every size, converts to a null QImage pointer
    // and refuses a file name.
    KFileBitmap empty;
    EXPECT_EQ(empty.Width() + empty.Height() + empty.ScanWidth() + empty.BitsPerPixel(), 0);
    EXPECT_EQ(static_cast<const QImage*>(empty), nullptr);
    EXPECT_EQ(empty.SetFileName("x"), 0);
    // 5 pixels × 3 bytes = 15, padded to 16.
    ASSERT_EQ(empty.Create(5, 3, 24), 1);
    EXPECT_EQ(empty.ScanWidth(), 16);
    EXPECT_EQ(empty.GetImageType(), KFileBitmap::kCreated);
    // The header says the screen's pixels per metre; without a screen 96 per
    // inch. Whether this process has a screen depends on the tests before.
    int32_t expected = 3780;
    // qobject_cast yields null when the application is not a QGuiApplication, so primaryScreen is
    // only asked for when a GUI application exists.
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    if (screen && screen->physicalSize().width() >= 1) {
        // Pixel width × 1000 / physical width in millimetres; for example 1920 pixels over 508 mm
        // gives 3779.
        expected = static_cast<int32_t>(screen->size().width() * 1000 /
                                        static_cast<int>(screen->physicalSize().width()));
    }
    EXPECT_EQ(KBmpCodec::ReadHeader(empty.GetInfo()).xPelsPerMeter, expected);
    // Zero width and a depth of 12 are both refused.
    EXPECT_EQ(empty.Create(0, 3, 24), 0);
    EXPECT_EQ(empty.Create(3, 3, 12), 0);
    EXPECT_EQ(empty.Create(3, 3, 0x10000 | 8), 1);  // only the low 16 bits count
    EXPECT_EQ(empty.BitsPerPixel(), 8);
}

TEST(KFileBitmap, EveryDepthRoundTrips) {
    // Black and white survive every depth exactly; four colours all but 1 bit.
    const QImage two = Stripes(13, 5, {kColorBlack, kColorWhite});
    const QImage four = Stripes(13, 5, {kRed, kGreen, kBlue, kColorWhite});
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        // Use the two-colour image at the depths where four colours would not come back exactly.
        const QImage& source = bits == 1 || bits == 16 ? two : four;
        KFileBitmap bitmap;
        ASSERT_EQ(bitmap.Attach(source), 1);
        const std::string path = Path("depth" + std::to_string(bits) + ".bmp");
        ASSERT_EQ(bitmap.Save(path, bits), 1) << bits;
        EXPECT_EQ(bitmap.BitsPerPixel(), bits);
        KFile file;
        ASSERT_TRUE(file.Open(path));
        KBmpCodec::Header h;
        h.width = 13;
        h.height = 5;
        h.bitCount = static_cast<uint16_t>(bits);
        // The file holds 54 header bytes, the table and padded rows: 13 × 5 at 24 bits gives 39
        // bytes rounded to 40, times 5 = 200, plus 54 = 254.
        EXPECT_EQ(file.GetLength(),
                  static_cast<size_t>(KBmpCodec::PixelSize(h) + KBmpCodec::ColorTableSize(h) + 54))
            << bits;
        KFileBitmap loaded;
        ASSERT_EQ(loaded.LoadFromFile(path), 1) << bits;
        EXPECT_EQ(loaded.BitsPerPixel(), bits);
        // The source is normalised to RGB32 because the loaded image is compared with it for exact
        // equality.
        EXPECT_EQ(loaded.GetImage(), source.convertToFormat(QImage::Format_RGB32)) << bits;
        EXPECT_TRUE(loaded == bitmap) << bits;
    }
}

// A file as another program writes it: the given colour table (blue, green,
// red, 0 each) and pixel (x, y) holding entry (x + 2y) % used, packed by hand.
std::string IndexedFixture(int bits, int width, int height, uint32_t clrUsed,
                           const std::vector<QRgb>& table, int used) {
    KBmpCodec::Header h;
    h.width = width;
    h.height = height;
    h.bitCount = static_cast<uint16_t>(bits);
    h.xPelsPerMeter = 2835;
    h.yPelsPerMeter = 2835;
    h.clrUsed = clrUsed;
    // sizeImage is the padded row width times the number of rows, as PixelSize computes it.
    h.sizeImage = static_cast<uint32_t>(KBmpCodec::PixelSize(h));
    std::string info = KBmpCodec::HeaderBytes(h);
    for (QRgb c : table) {
        // Table entries go on file as blue, green, red, zero.
        info += {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                 static_cast<char>(qRed(c)), '\0'};
    }
    const int rows = height < 0 ? -height : height;
    const size_t scan = static_cast<size_t>(KBmpCodec::ScanWidth(width, bits));
    std::string pixels(scan * static_cast<size_t>(rows), '\0');
    for (int row = 0; row < rows; ++row) {
        // Bottom-up files store the last image row first, so file row 0 holds y = rows − 1;
        // top-down files store y = row.
        const int y = height < 0 ? row : rows - 1 - row;
        for (int x = 0; x < width; ++x) {
            // For example with used = 3, pixel (1, 1) gets entry (1 + 2) % 3 = 0.
            const unsigned index = static_cast<unsigned>((x + 2 * y) % used);
            if (bits == 24) {
                const QRgb c = table[index];
                pixels[row * scan + 3 * x] = static_cast<char>(qBlue(c));
                pixels[row * scan + 3 * x + 1] = static_cast<char>(qGreen(c));
                pixels[row * scan + 3 * x + 2] = static_cast<char>(qRed(c));
                continue;
            }
            const int perByte = 8 / bits;
            // The leftmost pixel takes the highest bits: at 4 bits, two per byte, x = 0 shifts by
            // 4 and x = 1 by 0; at 1 bit x = 0 shifts by 7.
            const int shift = bits * (perByte - 1 - x % perByte);
            // OR-ing works only because the buffer starts zeroed; padding bytes stay zero.
            pixels[row * scan + static_cast<size_t>(x / perByte)] |= static_cast<char>(index << shift);
        }
    }
    if (bits == 24) {
        // The table still supplied the 24-bit pixel colours above, but only the info header goes
        // on file.
        info.resize(KBmpCodec::kInfoHeaderSize);  // 24 bits: no table on file
    }
    return KBmpCodec::FileBytes(info, pixels);
}

// A colour table of n entries in an order no writer of ours would pick.
std::vector<QRgb> Greys(int n) {
    std::vector<QRgb> table;
    for (int i = 0; i < n; ++i) {
        // Since 37 shares no factor with 256, levels differ for every i below 256, so entries are
        // distinct and descend out of sorted order: i = 1 gives (218, 142, 1).
        const int level = 255 - (i * 37) % 256;
        table.push_back(qRgb(level, (level * 3) % 256, i));
    }
    return table;
}

TEST(KFileBitmap, SavingAsLoadedKeepsEveryByte) {
    struct Case {
        const char* name;
        int bits, width, height;
        uint32_t clrUsed;
        int tableSize, used;
    };
    // 11 pixels at 1 bit fill 2 bytes padded to 4; the 4-bit cases have 16 entries with 3 used, or
    // a 5-entry table set by colours used; then a full 256-entry table with 200 used, a top-down
    // 8-bit file and a 24-bit file with no table.
    const Case cases[] = {
        {"1bit-reversed", 1, 11, 3, 0, 2, 2},
        {"4bit-unused-entries", 4, 5, 3, 0, 16, 3},
        {"4bit-short-table", 4, 3, 2, 5, 5, 5},
        {"8bit-full-table", 8, 7, 4, 0, 256, 200},
        {"8bit-top-down", 8, 3, -3, 12, 12, 9},
        {"24bit", 24, 5, 2, 0, 7, 7},
    };
    for (const Case& c : cases) {
        const std::string original =
            IndexedFixture(c.bits, c.width, c.height, c.clrUsed, Greys(c.tableSize), c.used);
        const std::string path = Path(std::string("asloaded-") + c.name + ".bmp");
        ASSERT_TRUE(SaveFileAtomically(path, original)) << c.name;
        KFileBitmap bitmap;
        ASSERT_EQ(bitmap.LoadFromFile(path), 1) << c.name;
        const std::string again = Path(std::string("asloaded-") + c.name + "-saved.bmp");
        // Depth 0 saves at the loaded depth; the bytes must match exactly, keeping table order,
        // unused entries, row order and resolution.
        ASSERT_EQ(bitmap.Save(again, 0), 1) << c.name;
        KFile saved;
        ASSERT_TRUE(saved.Open(again)) << c.name;
        EXPECT_EQ(saved.Bytes(), original) << c.name;
        // GetHDib holds the file minus its 14-byte file header: info, table and pixels.
        EXPECT_EQ(bitmap.GetHDib(), original.substr(KBmpCodec::kFileHeaderSize)) << c.name;
    }
}

// A colour the stored table lacks (an edited pixel) gets a table of its own.
TEST(KFileBitmap, ColoursOutsideTheStoredTableGetANewTable) {
    // Greys(16) has no pure red, so the red pixel below cannot be stored with the loaded table.
    const std::string original = IndexedFixture(4, 3, 2, 0, Greys(16), 2);
    const std::string path = Path("asloaded-edited.bmp");
    ASSERT_TRUE(SaveFileAtomically(path, original));
    KFileBitmap bitmap;
    ASSERT_EQ(bitmap.LoadFromFile(path), 1);
    const KDeviceRect corner{0, 0, 1, 1};
    ASSERT_EQ(bitmap.Fill(kRed, &corner), 1);
    ASSERT_EQ(bitmap.Save(path, 0), 1);
    KFileBitmap reloaded;
    ASSERT_EQ(reloaded.LoadFromFile(path), 1);
    // Depth stays 4 and every pixel, red included, comes back; the table itself is not compared.
    EXPECT_EQ(reloaded.BitsPerPixel(), 4);
    EXPECT_EQ(reloaded.GetImage(), bitmap.GetImage());
}

TEST(KFileBitmap, TopDownRowsAndBitFieldsAreRead) {
    // A 1 × 2, 16-bit file with 5-5-5 masks, stored top-down.
    KBmpCodec::Header h;
    h.width = 1;
    h.height = -2;
    h.bitCount = 16;
    h.compression = KBmpCodec::kBitFields;
    std::string info = KBmpCodec::HeaderBytes(h);
    // Each 5-bit channel at its maximum of 31 reads as 255; each 2-byte pixel row is padded to 4
    // bytes.
    for (uint32_t mask : {0x7C00u, 0x03E0u, 0x001Fu}) {
        std::string word(4, '\0');
        Put32(word, 0, mask);
        info += word;
    }
    const std::string pixels("\x00\x7C\x00\x00\x1F\x00\x00\x00", 8);  // red row, then blue
    KFileBitmap bitmap;
    ASSERT_TRUE(SaveFileAtomically(Path("topdown.bmp"), KBmpCodec::FileBytes(info, pixels)));
    ASSERT_EQ(bitmap.LoadFromFile(Path("topdown.bmp")), 1);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.GetImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.GetImage().pixel(0, 1), qRgb(0, 0, 255));
}

TEST(KFileBitmap, SavesLargeAndConvertedFiles) {
    KFileBitmap bitmap;
    // With no image there is nothing to save.
    EXPECT_EQ(bitmap.Save(Path("empty.bmp")), 0);
    // 256 × 128 at 32 bits: exactly four pieces of 32768 bytes of pixels.
    ASSERT_EQ(bitmap.Create(256, 128, 32), 1);
    bitmap.Fill(kRed, nullptr);
    ASSERT_EQ(bitmap.Save(Path("large.bmp")), 1);
    // The file adds 12 mask bytes and 54 header bytes to the pixels, and a successful save adopts
    // the path as the file name.
    EXPECT_EQ(std::filesystem::file_size(Path("large.bmp")), 4u * 32768u + 12u + 54u);
    EXPECT_EQ(bitmap.GetFileName(), Path("large.bmp"));

    // Converting to 8 bits makes 8 bits the bitmap's depth; without a path
    // the file name is used.
    ASSERT_EQ(bitmap.Create(20, 10, 24), 1);
    EXPECT_EQ(bitmap.Save(), 0);
    ASSERT_EQ(bitmap.Save(Path("eight.bmp"), 8), 1);
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
    // Depth 5 is refused; Save with no arguments then uses eight.bmp.
    EXPECT_EQ(bitmap.Save(std::string(), 5), 0);
    EXPECT_EQ(bitmap.Save(), 1);
    KFileBitmap loaded;
    ASSERT_EQ(loaded.LoadFromFile(Path("eight.bmp")), 1);
    EXPECT_EQ(loaded.BitsPerPixel(), 8);
    // An 8-bit file carries a full 256-entry table.
    EXPECT_EQ(KBmpCodec::ColorTableSize(KBmpCodec::ReadHeader(loaded.GetInfo())), 1024);

    // A save that cannot be written fails and keeps the name.
    EXPECT_EQ(bitmap.Save((TestOutputDir() / "no-such-folder" / "x.bmp").string(), 24), 0);
    EXPECT_EQ(bitmap.GetFileName(), Path("eight.bmp"));
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
}

TEST(KFileBitmap, LoadFromObjectMovesAndCutsThePart) {
    KFileBitmap source;
    QImage image(12, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            image.setPixel(x, y, qRgb(x * 20, y * 20, 0));
        }
    }
    ASSERT_EQ(source.Attach(image), 1);
    KFileBitmap part;
    const KDeviceRect outside{-5, -5, 10, 10};
    ASSERT_EQ(part.LoadFromObject(source, &outside), 1);
    EXPECT_EQ(part.Size(), (KDeviceSize{12, 12}));  // (0, 0, 15, 15) cut to 12 × 12
    EXPECT_EQ(KBmpCodec::ReadHeader(part.GetInfo()).width, 12);
    EXPECT_EQ(part.GetImageType(), KFileBitmap::kFromBitmap);
    const KDeviceRect inside{2, 3, 6, 5};
    // Rectangles are left, top, right, bottom: (2, 3, 6, 5) gives 4 × 2 starting at source pixel
    // (2, 3).
    ASSERT_EQ(part.LoadFromObject(source, &inside), 1);
    EXPECT_EQ(part.Size(), (KDeviceSize{4, 2}));
    EXPECT_EQ(part.GetImage().pixel(0, 0), image.pixel(2, 3));
    KFileBitmap empty;
    // An empty source is refused and the previous part, 4 wide, remains.
    EXPECT_EQ(part.LoadFromObject(empty), 0);
    EXPECT_EQ(part.Width(), 4);

    KFileBitmap copy;
    copy = source;
    EXPECT_TRUE(copy == source);
    // Filling the copy leaves the source unchanged, so the two compare unequal.
    copy.Fill(kBlue, &inside);
    EXPECT_TRUE(copy != source);
    // Detach hands out the image and leaves the bitmap invalid.
    QImage taken = copy.Detach();
    EXPECT_EQ(copy.IsValid(), 0);
    EXPECT_EQ(taken.size(), QSize(12, 12));
}

TEST(KFileBitmap, DrawsTilesCentresAndTransparentCopies) {
    KFileBitmap tile;
    ASSERT_EQ(tile.Attach(Stripes(3, 2, {kRed, kGreen, kBlue})), 1);
    KSurface surface(20, 20);
    KFileBitmap empty;
    const KDeviceRect area{2, 2, 10, 7};
    const KDeviceRect flat{5, 5, 5, 9};
    // A null rectangle is refused, an empty bitmap succeeds without drawing, and a zero-width
    // rectangle is refused.
    EXPECT_EQ(tile.DrawTile(surface, nullptr), 0);
    EXPECT_EQ(empty.DrawTile(surface, &area), 1);
    EXPECT_EQ(surface.GetPixel(2, 2), kColorWhite);
    EXPECT_EQ(tile.DrawTile(surface, &flat), 0);
    ASSERT_EQ(tile.DrawTile(surface, &area), 1);
    EXPECT_EQ(surface.GetPixel(2, 2), kRed);
    // 3 × 2 tiles start at (2, 2): x = 5 begins the second tile column and y = 4 the second tile
    // row.
    EXPECT_EQ(surface.GetPixel(5, 4), kRed);   // second column of tiles, second row
    // Offset (7, 4) maps to source column 7 % 3 = 1, green, row 4 % 2 = 0.
    EXPECT_EQ(surface.GetPixel(9, 6), kGreen);
    EXPECT_EQ(surface.GetPixel(10, 6), kColorWhite);  // clipped to the rectangle
    EXPECT_EQ(surface.GetPixel(9, 7), kColorWhite);

    KSurface centred(20, 20);
    const KDeviceRect box{0, 0, 10, 10};
    ASSERT_EQ(tile.DrawCenter(centred, &box), 1);
    // The 3 × 2 picture starts at the box centre minus half its size with integer halving: 5 − 3/2
    // = 4 and 5 − 2/2 = 4.
    EXPECT_EQ(centred.GetPixel(4, 4), kRed);  // top-left at (5 - 1, 5 - 1)
    EXPECT_EQ(centred.GetPixel(3, 4), kColorWhite);

    // Stretched: each source pixel becomes 2 × 2.
    KSurface stretched(20, 20);
    const KDeviceRect big{0, 0, 6, 4};
    ASSERT_EQ(tile.Draw(stretched, &big), 1);
    // Doubling maps (1, 3) to source (0, 1), red, and (2, 0) to source (1, 0), green.
    EXPECT_EQ(stretched.GetPixel(1, 3), kRed);
    EXPECT_EQ(stretched.GetPixel(2, 0), kGreen);
    const KDeviceRect beyond{30, 30, 40, 40};
    // A rectangle entirely off the surface still reports success.
    EXPECT_EQ(tile.Draw(stretched, &beyond), 1);  // invisible

    // Key red: invert 0 keeps the destination under red, invert 1 draws red only.
    KSurface keep(10, 10, kColorBlack);
    ASSERT_EQ(tile.DrawTransparentInPoint(keep, kRed, 1, 1), 1);
    EXPECT_EQ(keep.GetPixel(1, 1), kColorBlack);
    // Drawn at (1, 1), destination (1, 1) takes source column 0, red, and (2, 1) column 1, green.
    EXPECT_EQ(keep.GetPixel(2, 1), kGreen);
    KSurface only(10, 10, kColorBlack);
    ASSERT_EQ(tile.DrawTransparentInPoint(only, kRed, 1, 1, nullptr, 1), 1);
    EXPECT_EQ(only.GetPixel(1, 1), kRed);
    EXPECT_EQ(only.GetPixel(2, 1), kColorBlack);
}

TEST(KFileBitmap, EditsPixelsAndExportsRegions) {
    KFileBitmap bitmap;
    ASSERT_EQ(bitmap.Create(8, 4, 24), 1);
    // With no rectangle the whole bitmap is filled.
    bitmap.Fill(kColorWhite);
    const KDeviceRect block{1, 1, 4, 3};
    ASSERT_EQ(bitmap.Fill(kRed, &block), 1);
    const QRegion region = bitmap.ExportRegion(kColorWhite);
    // The region covers pixels that differ from the key, so with white as key it equals the 3 × 2
    // red block.
    EXPECT_TRUE(region.xored(QRegion(1, 1, 3, 2)).isEmpty());
    EXPECT_TRUE(bitmap.ExportRegion(kRed).contains(QPoint(0, 0)));
    EXPECT_FALSE(bitmap.ExportRegion(kRed).contains(QPoint(1, 1)));  // red, not blue, is the key

    // Every red pixel becomes green; white ones stay.
    ASSERT_EQ(bitmap.ReSetColor(kRed, kGreen), 1);
    EXPECT_EQ(bitmap.GetImage().pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(bitmap.GetImage().pixel(0, 0), qRgb(255, 255, 255));

    KFileBitmap stamp;
    ASSERT_EQ(stamp.Attach(Stripes(2, 1, {kBlue, kColorWhite})), 1);
    ASSERT_EQ(bitmap.CopyTran(stamp, kColorWhite, 5, 0), 1);
    EXPECT_EQ(bitmap.GetImage().pixel(5, 0), qRgb(0, 0, 255));
    // With no rectangle the stamp tiles the whole bitmap from (0, 0): x = 6 is an even offset,
    // blue, while x = 7 is the white key and keeps the white beneath.
    ASSERT_EQ(bitmap.CopyTranTile(stamp, nullptr, kColorWhite), 1);
    EXPECT_EQ(bitmap.GetImage().pixel(6, 3), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.GetImage().pixel(7, 3), qRgb(255, 255, 255));
}

TEST(KFileBitmap, TilesAPolygonFill) {
    KFileBitmap tile;
    ASSERT_EQ(tile.Attach(Stripes(2, 2, {kRed, kBlue})), 1);
    KSurface surface(100, 100);
    KDC dc(&surface);
    const double x[] = {0, 200, 200, 0};
    const double y[] = {0, 0, 200, 200};
    // The polygon overruns the 100 × 100 surface; only the appearance of both tile colours along
    // one row is checked, not their positions.
    dc.FillPolygon(x, y, 4, tile, 0);
    int red = 0, blue = 0;
    for (int i = 10; i < 40; ++i) {
        red += surface.GetPixel(i, 20) == kRed;
        blue += surface.GetPixel(i, 20) == kBlue;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

TEST(KFileBitmap, ClipboardRoundTrip) {
    KFileBitmap bitmap;
    // With no image and no GUI application yet, saving to the clipboard fails.
    EXPECT_EQ(bitmap.SaveToClipboard(), 0);
    EnsureGuiApplication();
    ASSERT_EQ(bitmap.Attach(Stripes(4, 3, {kRed, kGreen})), 1);
    ASSERT_EQ(bitmap.SaveToClipboard(), 1);
    EXPECT_EQ(KFileBitmap::PasteAvailable(), 1);
    KFileBitmap pasted;
    ASSERT_EQ(pasted.LoadFromClipboard(), 1);
    EXPECT_EQ(pasted.GetImageType(), KFileBitmap::kFromClipboard);
    EXPECT_TRUE(pasted == bitmap);
    // 40 header bytes, 12 mask bytes and 4 bytes for each of the 12 pixels, so the attached image
    // is held at 32 bits.
    EXPECT_EQ(bitmap.GetHDib().size(), 40u + 12u + 4u * 4u * 3u);
    EXPECT_EQ(pasted.LoadFromResourceName("no-such-picture"), 0);
}
