// Feeds arbitrary bytes to the pattern-file reader (through the chained
// factory with the rule library); a layer that loads is recomputed and saved,
// and its saved block must load again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksavedlayerloads.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KLayer layer;
    if (layer.Load(&in) != 1) {
        return 0;
    }
    layer.CreateAll(nullptr);
    AbortUnlessSavedLayerLoads(layer);
    return 0;
}
