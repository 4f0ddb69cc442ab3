#include "core/model/values/kdataobject.h"

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kuniquespace.h"

KDataObject::~KDataObject() = default;

KDataObject& KDataObject::Copy(const KDataObject&) {
    return *this;
}

KDataObject* KDataObject::Clone(KReadCopyData*) const {
    KNameSpace* factory = KGlobalData::GetNameSpace();
    std::unique_ptr<KDataObject> clone = factory ? factory->CreateData(GetDataID()) : nullptr;
    if (clone) {
        clone->Copy(*this);
    }
    return clone.release();
}

void KDataObject::CreateUniqueIndex() {
    m_uniqueIndex = KUniqueSpace::CreateUnique();
}
