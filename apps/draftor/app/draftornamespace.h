#pragma once

#include <memory>

#include "pattern/file/kpnamespace.h"
#include "rules/library/ksnamespace.h"

// The program's factory for loading and cloning: the rule library's factory,
// then the pattern library's, then a second rule-library factory. Each
// creation answers the first of them that knows the id, null when none does.
class DraftorNameSpace : public KSNameSpace {
public:
    DraftorNameSpace();
    ~DraftorNameSpace() override;

    std::unique_ptr<KObject> CreateObject(int id) override;
    std::unique_ptr<KSource> CreateSource(int id) override;
    std::unique_ptr<KDataObject> CreateData(int id) override;
    void* Create(int id) override;

private:
    KPNameSpace m_patternNameSpace;
    KSNameSpace m_ruleNameSpace;
};
