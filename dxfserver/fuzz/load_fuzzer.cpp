// DXF and BDXF bytes through the loader, then what a client does with what
// loaded: every piece measured, turned, given turn points, and the file
// written again in both layouts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dxfserver/server/dxffile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = DxfFile::Make<DxfFile>();
    if (!file->FromBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    int32_t count = 0;
    file->GetPieceCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        IDxfPiece* piece = nullptr;
        file->GetPiece(i, &piece);
        double l = 0, t = 0, r = 0, b = 0;
        piece->GetRect(&l, &t, &r, &b);
        piece->Rotate((l + r) * 0.5, (t + b) * 0.5, 0.5);
        piece->MakeTurnPoints(0);
        piece->Release();
    }
    file->SetUnitScale(25.4);
    std::string bytes;
    file->ToBytes(true, bytes);
    file->ToBytes(false, bytes);
    return 0;
}
