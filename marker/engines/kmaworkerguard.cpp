#include "marker/engines/kmaworkerguard.h"

#include <new>
#include <string>

#include "marker/engines/kmautomarksink.h"
#include "platform/ui/kcommandguard.h"

bool KMAWorkerGuard::Run(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void KMAWorkerGuard::PutBack(KMAutoMarkSink& sink, const std::function<void()>& putBack) noexcept {
    try {
        // The sink keeps a copy of the work it hands over.
        sink.Apply([putBack] {
            putBack();
            KCommandGuard::TellOutOfMemory(std::string());  // under the program's name
        });
    } catch (const std::bad_alloc&) {
        // Not even room to hand the work over: the run still ends here.
    }
}
