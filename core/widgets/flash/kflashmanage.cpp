/*
 * Runs a flash as timer rounds. Each timeout XOR-draws every entry into the attached context and
 * asks the window to repaint, until six rounds have passed. The static entry points reach the
 * manager made last; they replace its entries with the given objects and restart the rounds.
 */
#include "core/widgets/flash/kflashmanage.h"

#include <QTimer>

#include "core/widgets/flash/kflashcolorobject.h"

namespace {
KFlashManage* g_current = nullptr;
}

KFlashManage::KFlashManage() : m_timer(std::make_unique<QTimer>()) {
    // The timer is the connection's context, so the slot goes away with the timer when the manager
    // is destroyed.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { OnTimer(); });
    g_current = this;
}

KFlashManage::~KFlashManage() {
    m_timer->stop();
    _RemoveAll();
    g_current = nullptr;
}

void KFlashManage::_Attach(QWidget* window, KDC* dc) {
    if (window != m_window.data()) {
        // Attaching another window stops a flash in progress. Attaching the same window again
        // leaves it running.
        Stop();
    }
    m_window = window;
    m_dc = dc;
}

void KFlashManage::_AddObject(std::unique_ptr<KObject> object, int) {
    m_entries.push_back(std::make_unique<KFlashColorObject>(std::move(object), m_color));
}

void KFlashManage::_Flash() {
    m_round = 0;
    if (!m_window || !m_dc || m_entries.empty()) {
        Stop();
        return;
    }
    // With the default 1000 ms, the entries are drawn at 0, 1000, …, 5000 ms and the flash stops
    // at 6000 ms.
    m_timer->start(0);  // the first round at once
}

bool KFlashManage::IsFlashing() const { return m_timer->isActive(); }

void KFlashManage::Stop() { m_timer->stop(); }

void KFlashManage::OnTimer() {
    // QPointer clears m_window when the window is destroyed, and that ends the flash here.
    if (!m_window || !m_dc) {
        Stop();
        return;
    }
    if (m_round >= kRounds) {
        // After the last round's interval the window shows its own picture again.
        Stop();
        m_window->update();
        return;
    }
    for (const auto& entry : m_entries) {
        entry->Flash(m_dc);
    }
    ++m_round;
    m_window->update();
    m_timer->start(m_interval);
}

KFlashManage* KFlashManage::GetCurrent() { return g_current; }

void KFlashManage::Attach(QWidget* window, KDC* dc) {
    if (g_current) {
        g_current->_Attach(window, dc);
    }
}

std::unique_ptr<KObject> KFlashManage::FlashObject(std::unique_ptr<KObject> object, int unused) {
    if (!g_current) {
        return object;
    }
    g_current->_RemoveAll();
    g_current->_AddObject(std::move(object), unused);
    g_current->_Flash();
    return nullptr;
}

std::vector<std::unique_ptr<KObject>> KFlashManage::FlashObject(
    std::vector<std::unique_ptr<KObject>> objects, int unused) {
    if (!g_current) {
        return objects;
    }
    g_current->_RemoveAll();
    for (auto& object : objects) {
        g_current->_AddObject(std::move(object), unused);
    }
    g_current->_Flash();
    return {};
}
