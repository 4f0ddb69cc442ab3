// Feeds arbitrary bytes to the readers of the object, value and rule tables
// through the chained factory with the rule library, then runs what every
// rule does with what it loaded: validity, computation and its inverse,
// drags and the construction lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/testing/ktablefile.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "rules/library/ksnamespace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KReadData data;
    KTableFile::Tables tables;
    KTableFile::Load(&in, factory, data, tables);  // what loaded before a failure is used too

    KSurface surface(64, 64);
    KDC dc(&surface);
    dc.SetScale(0.5);
    dc.Attach(&surface);
    for (const auto& rule : tables.rules) {
        rule->IsValidate();
        rule->Create();
        rule->CreateData();
        rule->Draging(0, 0);
        rule->Draging(3.5, -2);
        rule->DrawSelect(&dc);
    }
    return 0;
}
