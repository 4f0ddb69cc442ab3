/*
 * Answers each creation request from three factories in turn: the inherited one, then the pattern
 * namespace member, then the rule namespace member. The first non-null result is returned, so an
 * id known to several factories is always served by the earliest. When none knows the id, the last
 * factory's own answer is returned, which is null.
 */
#include "apps/draftor/app/draftornamespace.h"

#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"

DraftorNameSpace::DraftorNameSpace() = default;

DraftorNameSpace::~DraftorNameSpace() = default;

std::unique_ptr<KObject> DraftorNameSpace::CreateObject(int id) {
    if (auto object = KNameSpace::CreateObject(id)) {
        return object;
    }
    if (auto object = m_patternNameSpace.CreateObject(id)) {
        return object;
    }
    return m_ruleNameSpace.CreateObject(id);
}

std::unique_ptr<KSource> DraftorNameSpace::CreateSource(int id) {
    if (auto source = KSNameSpace::CreateSource(id)) {
        return source;
    }
    if (auto source = m_patternNameSpace.CreateSource(id)) {
        return source;
    }
    return m_ruleNameSpace.CreateSource(id);
}

std::unique_ptr<KDataObject> DraftorNameSpace::CreateData(int id) {
    if (auto data = KNameSpace::CreateData(id)) {
        return data;
    }
    if (auto data = m_patternNameSpace.CreateData(id)) {
        return data;
    }
    return m_ruleNameSpace.CreateData(id);
}

void* DraftorNameSpace::Create(int id) {
    if (void* made = KNameSpace::Create(id)) {
        return made;
    }
    if (void* made = m_patternNameSpace.Create(id)) {
        return made;
    }
    return m_ruleNameSpace.Create(id);
}
