#pragma once

#include <memory>
#include <vector>

#include "core/model/registry/knamespace.h"

// The factory a program installs when it links libraries that extend the
// built-in one: every creation asks the built-in ids first, then each added
// factory in the order added, and answers the first instance made (null when
// no factory knows the id). The chain owns the factories added to it.
class KChainNameSpace : public KNameSpace {
public:
    KChainNameSpace();
    ~KChainNameSpace() override;

    // Appends a factory to ask after those already chained; null is ignored.
    void AddNameSpace(std::unique_ptr<KNameSpace> next);
    int GetNameSpaceCount() const { return static_cast<int>(m_chain.size()); }

    std::unique_ptr<KObject> CreateObject(int id) override;
    std::unique_ptr<KSource> CreateSource(int id) override;
    std::unique_ptr<KDataObject> CreateData(int id) override;
    std::unique_ptr<KObjectProperty> CreateObjectProperty(int id) override;
    void* Create(int id) override;

private:
    // The first answer of the chained factories (the built-in one is asked
    // by each operation itself, without virtual dispatch).
    template <typename R>
    R Chained(R (KNameSpace::*create)(int), int id) const;

    std::vector<std::unique_ptr<KNameSpace>> m_chain;
};
