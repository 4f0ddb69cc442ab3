// The component's classes stay in this file: their variant type must not
// meet the size table's.
#include "apps/draftor/fuzz/dxfseeds.h"

#include "dxfserver/testing/dxfdirectfactories.h"

bool WriteDxfSeeds(const std::filesystem::path& folder) {
    const std::filesystem::path seeds = folder / "dxfimport";
    std::filesystem::create_directories(seeds);
    IDxfFile* file = DxfSample::MakeFile(DxfSample::kDirect);
    const bool ok = SUCCEEDED(file->Save((seeds / "sample.dxf").string().c_str(), 0, 0)) &&
                    SUCCEEDED(file->Save((seeds / "sample.bdxf").string().c_str(), 0, 0));
    file->Release();
    return ok;
}
