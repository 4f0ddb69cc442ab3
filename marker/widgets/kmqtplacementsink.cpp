#include "marker/widgets/kmqtplacementsink.h"

#include <QThread>

#include <exception>
#include <new>
#include <utility>

#include "marker/engines/kmautomarkinfo.h"
#include "marker/view/kmscrollview.h"

void KMQtPlacementSink::OnAutoMarkUpdate(const KMAutoMarkInfo& info) {
    const KMAutoMarkInfo copy = info;
    RunThere([this, copy] { m_view.OnAutoMarkUpdate(copy); });
}

void KMQtPlacementSink::Apply(const std::function<void()>& work) {
    RunThere([this, work] {
        work();
        m_view.EraseBkgnd();
        m_view.ShowNow();
    });
}

void KMQtPlacementSink::RunThere(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_released) return;
    const uint64_t ticket = ++m_posted;
    const uint64_t generation = m_generation;
    // Posted under the lock, so the tickets run in their order.
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work), ticket, generation] {
            {
                std::lock_guard<std::mutex> held(m_mutex);
                if (m_released || generation != m_generation) return;
            }
            // Released only from this thread, so the work runs whole. Running
            // out of memory goes back to the waiting worker, whose run it
            // ends: it must not leave through the event loop.
            std::exception_ptr failed;
            try {
                work();
            } catch (const std::bad_alloc&) {
                failed = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> held(m_mutex);
                m_finished = ticket;
                m_failed = failed;
            }
            m_wake.notify_all();
        },
        Qt::QueuedConnection);
    m_wake.wait(lock, [&] { return m_finished >= ticket || m_released || generation != m_generation; });
    if (m_failed && m_finished == ticket) {
        const std::exception_ptr failed = std::exchange(m_failed, nullptr);
        lock.unlock();
        std::rethrow_exception(failed);
    }
}

void KMQtPlacementSink::Release() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        ++m_generation;
    }
    m_wake.notify_all();
}

void KMQtPlacementSink::Rearm() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = false;
}
