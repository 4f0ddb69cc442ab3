#pragma once

#include <atomic>
#include <functional>

#include "platform/serial/kmodemlines.h"

// Modem lines a test drives: fixed values, and a hook run at every status
// read (with the count of reads so far) that may change them.
class KFakeModemLines : public KModemLines {
public:
    bool GetModemStatus(uint32_t& status) override {
        const int reads = ++m_reads;
        if (m_onStatusRead) m_onStatusRead(reads);
        status = modemStatus;
        return true;
    }
    State ClearErrors() override {
        State state;
        state.errors = errors.exchange(0);
        state.outputQueue = outputQueue;
        state.immediatePending = immediatePending;
        return state;
    }
    // Set before the lines are used.
    void OnStatusRead(std::function<void(int)> hook) { m_onStatusRead = std::move(hook); }
    int StatusReads() const { return m_reads; }

    std::atomic<uint32_t> modemStatus = kCtsOn | kDsrOn;
    std::atomic<uint32_t> errors = 0;
    std::atomic<size_t> outputQueue = 0;
    std::atomic<bool> immediatePending = false;

private:
    std::atomic<int> m_reads = 0;
    std::function<void(int)> m_onStatusRead;
};
