#pragma once

#include <memory>

#include "core/model/registry/knamespace.h"

// The factory of the rule library: an empty rule of a library class by its
// factory id, for the file loader and the copy machinery. The built-in ids
// are answered by the base first.
class KSNameSpace : public KNameSpace {
public:
    std::unique_ptr<KSource> CreateSource(int id) override;
};
