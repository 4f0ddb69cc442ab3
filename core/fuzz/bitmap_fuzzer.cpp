// Feeds arbitrary bytes to the BMP reader, then draws, exports and saves in
// memory what was read and checks that it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/draw/bitmap/kbmpcodec.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/surface/ksurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string info;
    QImage image;
    if (!KBmpCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size), info, image)) {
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
