#pragma once

#include <memory>

#include "core/model/registry/knamespace.h"

// The pattern library's factory: rules as the base factory makes them;
// objects, values, properties and styles are the base's.
class KPNameSpace : public KNameSpace {
public:
    ~KPNameSpace() override;
    std::unique_ptr<KSource> CreateSource(int id) override;
};
