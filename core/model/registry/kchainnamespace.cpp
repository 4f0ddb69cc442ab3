#include "core/model/registry/kchainnamespace.h"

KChainNameSpace::KChainNameSpace() = default;
KChainNameSpace::~KChainNameSpace() = default;

void KChainNameSpace::AddNameSpace(std::unique_ptr<KNameSpace> next) {
    if (next) {
        m_chain.push_back(std::move(next));
    }
}

template <typename T>
T* KChainNameSpace::Chained(T* (KNameSpace::*create)(int), int id) const {
    for (const auto& next : m_chain) {
        if (T* made = (next.get()->*create)(id)) {
            return made;
        }
    }
    return nullptr;
}

KObject* KChainNameSpace::CreateObject(int id) {
    KObject* made = KNameSpace::CreateObject(id);
    return made ? made : Chained(&KNameSpace::CreateObject, id);
}

KSource* KChainNameSpace::CreateSource(int id) {
    KSource* made = KNameSpace::CreateSource(id);
    return made ? made : Chained(&KNameSpace::CreateSource, id);
}

KDataObject* KChainNameSpace::CreateData(int id) {
    KDataObject* made = KNameSpace::CreateData(id);
    return made ? made : Chained(&KNameSpace::CreateData, id);
}

KObjectProperty* KChainNameSpace::CreateObjectProperty(int id) {
    KObjectProperty* made = KNameSpace::CreateObjectProperty(id);
    return made ? made : Chained(&KNameSpace::CreateObjectProperty, id);
}

void* KChainNameSpace::Create(int id) {
    void* made = KNameSpace::Create(id);
    return made ? made : Chained(&KNameSpace::Create, id);
}
