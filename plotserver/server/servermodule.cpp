/*
 * Keeps the module lock count in a single atomic counter and forwards the server's own object
 * creation to the component runtime, with no outer object and kOwnCreationContext.
 */
#include "plotserver/server/servermodule.h"

#include <atomic>

#include "platform/component/kcomruntime.h"

namespace {

std::atomic<int32_t> g_lockCount{0};

}  // namespace

namespace ServerModule {

void Lock() { g_lockCount.fetch_add(1); }
void Unlock() { g_lockCount.fetch_sub(1); }
int32_t LockCount() { return g_lockCount.load(); }

HRESULT CreateThroughRuntime(const KGuid& clsid, const KGuid& iid, void** object) {
    return CoCreateInstance(clsid, nullptr, kOwnCreationContext, iid, object);
}

}  // namespace ServerModule
