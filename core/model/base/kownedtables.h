#pragma once

#include <memory>
#include <vector>

#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"

// Objects, values and rules in the order of a context's three tables, owned:
// what a copy context hands out as its clones, and what a loader keeps of the
// tables it read.
struct KOwnedTables {
    std::vector<std::unique_ptr<KObject>> objects;
    std::vector<std::unique_ptr<KDataObject>> values;
    std::vector<std::unique_ptr<KSource>> rules;
};
