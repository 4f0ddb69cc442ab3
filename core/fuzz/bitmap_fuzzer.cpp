// Feeds arbitrary bytes to the BMP reader, then draws, exports and saves in
// memory what was read and checks that it reads back. A mutated file rarely
// keeps its 14-byte file header consistent (pixel offset, type), so an input
// the reader refuses is tried once more with that header rebuilt from the
// information block: most inputs then reach the pixel decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/draw/bitmap/kbmpcodec.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/surface/ksurface.h"

namespace {

bool DecodeWithFileHeaderRebuilt(std::string_view file, std::string& info, QImage& image) {
    if (KBmpCodec::Decode(file, info, image)) {
        return true;
    }
    const size_t headers = KBmpCodec::kFileHeaderSize + KBmpCodec::kInfoHeaderSize;
    if (file.size() < headers) {
        return false;
    }
    const std::string_view block = file.substr(KBmpCodec::kFileHeaderSize);
    const int64_t table = KBmpCodec::ColorTableSize(KBmpCodec::ReadHeader(block));
    if (table < 0 || static_cast<uint64_t>(table) > block.size() - KBmpCodec::kInfoHeaderSize) {
        return false;
    }
    const size_t infoSize = KBmpCodec::kInfoHeaderSize + static_cast<size_t>(table);
    const std::string rebuilt =
        KBmpCodec::FileBytes(block.substr(0, infoSize), block.substr(infoSize));
    return KBmpCodec::Decode(rebuilt, info, image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string info;
    QImage image;
    if (!DecodeWithFileHeaderRebuilt(std::string_view(reinterpret_cast<const char*>(data), size),
                                     info, image)) {
        return 0;
    }
    KFileBitmap bitmap;
    if (!bitmap.Attach(image)) {
        std::abort();
    }
    KSurface surface(64, 64);
    const KDeviceRect area{0, 0, 64, 64};
    bitmap.DrawTile(surface, &area);
    bitmap.DrawTransparentInRect(surface, kColorWhite, &area);
    bitmap.ExportRegion(kColorBlack);
    // An indexed file written with the header and colour table it was read
    // with reads back to the same picture.
    std::string asStored;
    if (KBmpCodec::EncodeIndexed(image, info, asStored)) {
        QImage reread;
        std::string rereadInfo;
        if (!KBmpCodec::Decode(KBmpCodec::FileBytes(info, asStored), rereadInfo, reread) ||
            reread != image) {
            std::abort();
        }
    }
    std::string pixels;
    if (!KBmpCodec::Encode(image, KBmpCodec::ReadHeader(info).bitCount, 0, 0, info, pixels)) {
        std::abort();
    }
    QImage again;
    std::string againInfo;
    if (!KBmpCodec::Decode(KBmpCodec::FileBytes(info, pixels), againInfo, again) || again.size() != image.size()) {
        std::abort();
    }
    return 0;
}
