#pragma once

#include <cstdint>
#include <functional>

// A command of the marker library to the program's main window: the model
// tells the windows what changed (23 after the placed groups changed, 2
// after a marker was loaded). The main window installs its sink; sending
// calls it synchronously on the sender's thread, and without one nothing
// happens. The design program's command channel is another class.
class KCommand {
public:
    using Sink = std::function<void(const KCommand&)>;
    // Commands sent with SendUCommand are numbered from here.
    static constexpr uint32_t kUserBase = 100;
    // Tells the main window that the placed groups changed.
    static constexpr uint32_t kCmdPlacementsChanged = 23;

    KCommand() = default;
    explicit KCommand(uint32_t command);
    KCommand(uint32_t command, uint32_t value);
    KCommand(uint32_t command, void* window, uint32_t value, long longValue);
    KCommand(const KCommand& other) = default;
    KCommand& operator=(const KCommand& other) = default;
    virtual ~KCommand();

    uint32_t GetCommand() const { return m_command; }
    void* GetWindow() const { return m_window; }
    uint32_t GetValue() const { return m_value; }
    long GetLongValue() const { return m_longValue; }

    static void SendCommand(uint32_t command, uint32_t value);
    // The command plus kUserBase.
    static void SendUCommand(uint32_t command, uint32_t value);
    // The main window's handler; an empty one removes it.
    static void SetMainWindowSink(Sink sink);

private:
    uint32_t m_command = 0;
    void* m_window = nullptr;
    uint32_t m_value = 0;
    long m_longValue = 0;
};
