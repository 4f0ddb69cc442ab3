/*
 * Extends a name space with a chain of further name spaces. Each factory asks the base first and,
 * when that yields nothing, tries the chained ones in the order they were added, returning the
 * first non-null result. The chain owns its members and ignores null additions.
 */
#include "core/model/registry/kchainnamespace.h"

#include "core/draw/style/kobjectproperty.h"
#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"

KChainNameSpace::KChainNameSpace() = default;
KChainNameSpace::~KChainNameSpace() = default;

void KChainNameSpace::AddNameSpace(std::unique_ptr<KNameSpace> next) {
    if (next) {
        m_chain.push_back(std::move(next));
    }
}

template <typename R>
R KChainNameSpace::Chained(R (KNameSpace::*create)(int), int id) const {
    for (const auto& next : m_chain) {
        // One template serves every factory through a pointer to member; for id 7, if the first
        // space returns null and the second makes an object, the second's object is returned and
        // later spaces are not asked.
        if (R made = (next.get()->*create)(id)) {
            return made;
        }
    }
    return nullptr;
}

std::unique_ptr<KObject> KChainNameSpace::CreateObject(int id) {
    // The qualified call runs the base's own factory rather than this one, so it does not recurse.
    if (std::unique_ptr<KObject> made = KNameSpace::CreateObject(id)) {
        return made;
    }
    return Chained(&KNameSpace::CreateObject, id);
}

std::unique_ptr<KSource> KChainNameSpace::CreateSource(int id) {
    if (std::unique_ptr<KSource> made = KNameSpace::CreateSource(id)) {
        return made;
    }
    return Chained(&KNameSpace::CreateSource, id);
}

std::unique_ptr<KDataObject> KChainNameSpace::CreateData(int id) {
    if (std::unique_ptr<KDataObject> made = KNameSpace::CreateData(id)) {
        return made;
    }
    return Chained(&KNameSpace::CreateData, id);
}

std::unique_ptr<KObjectProperty> KChainNameSpace::CreateObjectProperty(int id) {
    if (std::unique_ptr<KObjectProperty> made = KNameSpace::CreateObjectProperty(id)) {
        return made;
    }
    return Chained(&KNameSpace::CreateObjectProperty, id);
}

void* KChainNameSpace::Create(int id) {
    void* made = KNameSpace::Create(id);
    return made ? made : Chained(&KNameSpace::Create, id);
}
