/*
 * Keeps a process-wide map from integer handles to painters, guarded by a mutex so any thread may
 * call Register, Unregister or Find. Register hands out rising handles and stores the painter
 * without owning it.
 */
#include "platform/surface/kdevicecontexts.h"

#include <map>
#include <mutex>

namespace KDeviceContexts {

namespace {

struct Table {
    std::mutex mutex;
    std::map<int, QPainter*> painters;
    int next = 1;
};

Table& TheTable() {
    // A function-local static is built on first use, and the language makes that construction
    // thread-safe.
    static Table table;
    return table;
}

}  // namespace

int Register(QPainter* painter) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    int handle = table.next++;
    // Once the counter is not positive it restarts at 1; the loop then skips 0 and any handle
    // still registered.
    if (table.next <= 0) table.next = 1;
    while (handle == 0 || table.painters.count(handle)) handle = table.next++;
    table.painters[handle] = painter;
    return handle;
}

void Unregister(int handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.painters.erase(handle);
}

QPainter* Find(int handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.painters.find(handle);
    return found == table.painters.end() ? nullptr : found->second;
}

}  // namespace KDeviceContexts
