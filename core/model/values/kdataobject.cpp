/*
 * Gives the value base a Copy that does nothing, cloning through a copy context's factory, and
 * fresh unique indices.
 */
#include "core/model/values/kdataobject.h"

#include "core/model/base/kreadcopydata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kuniquespace.h"

KDataObject::~KDataObject() = default;

KDataObject& KDataObject::Copy(const KDataObject&) {
    return *this;
}

std::unique_ptr<KDataObject> KDataObject::Clone(KReadCopyData* copy) const {
    KNameSpace* factory = copy ? copy->GetNameSpace() : nullptr;
    std::unique_ptr<KDataObject> clone = factory ? factory->CreateData(GetDataID()) : nullptr;
    if (clone) {
        // Copy fills the derived fields from this value, and the clone keeps its own unique index.
        clone->Copy(*this);
    }
    return clone;
}

void KDataObject::CreateUniqueIndex() {
    m_uniqueIndex = KUniqueSpace::CreateUnique();
}
