// Feeds arbitrary bytes to the part-file reader into a fresh layer's frame;
// a part that loads is recomputed, saved as a part again, and what was
// written must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

namespace {

int LoadInto(const std::string& bytes, KLayer& layer, KSizeTable& table) {
    layer.AddFrame(std::make_unique<KFrame>());
    KDepartment part;
    part.SetLayer(&layer);
    part.SetFrame(layer.GetAtFrame(layer.GetFrameCount() - 1));
    part.SetSizeTable(&table);
    KFile in(bytes);
    return part.LoadDepartment(&in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KLayer layer;
    KSizeTable table;
    if (LoadInto(std::string(reinterpret_cast<const char*>(bytes), size), layer, table) != 1) {
        return 0;
    }
    layer.CreateAll(nullptr);
    KDepartment part;
    part.SetLayer(&layer);
    part.SetFrame(layer.GetAtFrame(0));
    part.SetSizeTable(&table);
    part.SetDepartmentType(KDepartment::kFrameType);
    KFile out;
    if (part.SaveDepartment(&out) != 1) {
        return 0;  // an empty frame is not saved
    }
    KLayer reread;
    KSizeTable again;
    if (LoadInto(out.Bytes(), reread, again) != 1) {
        std::abort();  // what we wrote we must read
    }
    return 0;
}
