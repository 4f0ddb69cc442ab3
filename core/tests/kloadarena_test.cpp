#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/model/base/kloadarena.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/values/kdata.h"

namespace {

// Items made while a scope is open live on after the arena and its scope are
// gone, whoever deletes them and in whatever order; the sanitizers check the
// memory. Enough items to fill several blocks.
TEST(KLoadArena, ItemsOutliveTheArenaAndGoInAnyOrder) {
    std::vector<std::unique_ptr<KPoint>> points;
    std::vector<std::unique_ptr<KSource>> rules;
    std::vector<std::unique_ptr<KData>> values;
    {
        KLoadArena arena;
        KLoadArena::Scope scope(arena);
        for (int i = 0; i < 20000; ++i) {
            points.push_back(std::make_unique<KPoint>(i, -i));
            auto rule = std::make_unique<KBParamPointSource>(points.back().get());
            rule->SetParamPoint(i > 0 ? points[static_cast<size_t>(i - 1)].get() : nullptr);
            rules.push_back(std::move(rule));
            values.push_back(std::make_unique<KData>("L" + std::to_string(i), kDataLength));
        }
        points.resize(15000);  // some go while the arena still fills its block
    }
    for (size_t i = 0; i < rules.size(); i += 2) {
        rules[i].reset();
    }
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i]->x, static_cast<double>(i));
        ASSERT_EQ(points[i]->y, -static_cast<double>(i));
    }
    EXPECT_EQ(values[19999]->GetDataName(), "L19999");
    // The rest goes on another thread, as an undo history may take it.
    std::thread other([&] {
        rules.clear();
        values.clear();
        points.clear();
    });
    other.join();
}

// Without a scope, and after a nested scope closes, items come from the heap
// and are deleted the same way.
TEST(KLoadArena, ScopesNestAndHeapItemsStayUsable) {
    KLoadArena outer;
    KLoadArena inner;
    std::unique_ptr<KPoint> heap = std::make_unique<KPoint>(1, 2);
    std::unique_ptr<KPoint> fromOuter;
    std::unique_ptr<KPoint> fromInner;
    {
        KLoadArena::Scope first(outer);
        {
            KLoadArena::Scope second(inner);
            fromInner = std::make_unique<KPoint>(3, 4);
        }
        fromOuter = std::make_unique<KPoint>(5, 6);
        void* large = KLoadArena::Allocate(100000);  // too large for a block
        KLoadArena::Release(large);
    }
    auto after = std::make_unique<KPoint>(7, 8);
    EXPECT_EQ(heap->x + fromInner->x + fromOuter->x + after->x, 16);
    KLoadArena::Release(nullptr);
}

// A block whose items are all gone serves the next load: the memory a large
// document gave back is already there for the one opened after it.
TEST(KLoadArena, TheNextLoadReusesBlocksGivenBack) {
    constexpr uintptr_t kHugePage = uintptr_t{2} * 1024 * 1024;
    std::vector<void*> items;
    std::set<uintptr_t> pages;
    {
        KLoadArena arena;
        KLoadArena::Scope scope(arena);
        for (int i = 0; i < 100000; ++i) {  // past the small first blocks
            items.push_back(KLoadArena::Allocate(64));
            pages.insert(reinterpret_cast<uintptr_t>(items.back()) / kHugePage);
        }
    }
    for (void* item : items) {
        KLoadArena::Release(item);
    }
    KLoadArena next;
    KLoadArena::Scope scope(next);
    auto* first = static_cast<char*>(KLoadArena::Allocate(64));
    EXPECT_EQ(pages.count(reinterpret_cast<uintptr_t>(first) / kHugePage), 1u);
    first[63] = 1;  // usable (the address sanitizer checks)
    KLoadArena::Release(first);
}

// Lists inside loaded items take their room from the arena in scope and grow
// on the heap once it is closed, freed on any thread.
TEST(KLoadArena, ListsMayGrowAfterTheLoad) {
    auto list = std::make_unique<KLoadArenaVector<int>>();
    {
        KLoadArena arena;
        KLoadArena::Scope scope(arena);
        list->assign(10, 7);
    }
    for (int i = 0; i < 10000; ++i) {
        list->push_back(i);
    }
    EXPECT_EQ((*list)[9], 7);
    EXPECT_EQ(list->back(), 9999);
    std::thread other([&] { list.reset(); });
    other.join();
}

}  // namespace
