// Feeds arbitrary bytes to the tables reader (through the chained factory
// with the rule library) and then to the frame record over those tables;
// what loads is recomputed, measured and drawn as a thumbnail, and its record
// must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/model/base/kreaddata.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/testing/ktablefile.h"
#include "pattern/model/kframe.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

namespace {

// A frame over tables the fuzzer owns: it lists and never deletes.
class ListingFrame : public KFrame {
public:
    ~ListingFrame() override {
        static KFrame nobody;
        SetDataFrame(&nobody);
    }
};

std::string Record(const KFrame& frame, KReadData& data) {
    KFile file;
    frame.Save(&file, &data);
    return file.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KReadData data;
    KTableFile::Tables tables;
    if (!KTableFile::Load(&in, factory, data, tables)) {
        return 0;
    }
    ListingFrame frame;
    if (!frame.Load(&in, &data)) {
        return 0;
    }
    frame.CreateAll(nullptr);
    double l = 0, t = 0, r = 0, b = 0;
    frame.Rect(l, t, r, b);
    frame.CreateBitmap(48, 32);

    const std::string once = Record(frame, data);
    KFile again(once);
    ListingFrame reloaded;
    if (!reloaded.Load(&again, &data) || Record(reloaded, data) != once) {
        std::abort();
    }
    return 0;
}
