#include "model/rules/ksource.h"

#include "model/base/kobject.h"
#include "model/base/kreadcopydata.h"
#include "model/registry/kglobaldata.h"
#include "model/registry/knamespace.h"

KSource::KSource(KObject* dest) {
    AddDest(dest);
    if (dest) {
        dest->SetSource(this);
    }
}

KSource::~KSource() = default;

const KRuntimeClass* KSource::GetRuntimeClass() const {
    return &kRootObjectClass;
}

void KSource::DrawSelect(KDC*) {}

int KSource::Selected(int) { return 0; }

int KSource::PropertyChanged(int, int, int) { return 0; }

KObject* KSource::GetAtDest(int index) const {
    if (index < 0 || index >= GetDestCount()) {
        return nullptr;
    }
    return m_dests[static_cast<size_t>(index)];
}

KSource* KSource::Clone(KReadCopyData* copy) const {
    KNameSpace* factory = KGlobalData::GetNameSpace();
    KSource* clone = factory ? factory->CreateSource(static_cast<int>(GetSourceID())) : nullptr;
    if (!clone) {
        return nullptr;
    }
    clone->SetSourceName(m_name);
    for (KObject* dest : m_dests) {
        KObject* cloned = copy->FindCloneObject(dest);
        if (dest && !cloned) {
            delete clone;
            return nullptr;
        }
        clone->AddDest(cloned);
    }
    return clone;
}
