#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/kclock.h"
#include "plotserver/devices/portdevice.h"
#include "plotserver/devices/serialport.h"
#include "plotserver/settings/poltobject.h"

class IIPrintFile;
class PlotJob;

// Sends spool files to the plotter's port on a worker thread: through the
// serial port, written to the port device in pieces, or copied whole onto the
// device file by file. It holds a reference to the plot file and shares the
// page job, so nothing is freed under it; it sets the plot file's PlayState
// to 2 once the port is reached and to 0 at the end, and deletes the spool
// files after a complete or stopped send; a failed send keeps them. Run and
// pause flags are its own.
// The display (a send dialog) learns of progress through callbacks, called on
// the worker thread.
class PlotSender {
public:
    enum class Kind { Serial, Port, Copy };

    // Commands of the send dialogs.
    static constexpr int kRefresh = 113;
    static constexpr int kSerialRefresh = 3034;
    static constexpr int kStopCommand = 3037;
    static constexpr int kDestroy = 3038;
    static constexpr int kNextPageCommand = 3043;
    static constexpr const char* kPortFailed = "端口被占用或设置错误!";
    static constexpr const char* kInitFailed = "端口初始化错误!";
    // Piece size of port and serial writes.
    static constexpr size_t kPieceBytes = 500;

    struct Display {
        std::function<void(int command)> command;
        std::function<void(int low, int high)> progressRange;
        std::function<void(int position)> progress;
        // A failure the user must see; the installed KPrompt when unset.
        std::function<void(const std::string& text)> message;
    };

    // The send of a profile's output kind and port; false when there is none.
    static bool ChooseKind(int32_t outputKind, int32_t port, Kind& kind);
    // "COM1".."COM4" for ports 1-4, "LPT1".."LPT3" for 5-7; empty for others,
    // which have no device.
    static std::string PortName(int32_t port);

    PlotSender(Kind kind, const PortSetting& setting, IIPrintFile* file, Display display = {},
               KClock& clock = KClock::System());
    // Stops the send and waits for its thread.
    ~PlotSender();
    PlotSender(const PlotSender&) = delete;
    PlotSender& operator=(const PlotSender&) = delete;

    void AddFile(std::shared_ptr<PlotJob> job, std::string spoolFile);
    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    bool GetFile(int index, std::shared_ptr<PlotJob>& job, std::string& spoolFile) const;

    // Reaches the port and starts the thread. False (after the message) when
    // the port cannot be reached. A send that fails, at the start or on the
    // way, keeps its spool files, gives the print file back the PlayState it
    // had and tells the window to go.
    bool Start();
    // The dialog's commands: 3037 stops, 3043 goes on to the next page.
    void Command(int id);
    void Stop() { Command(kStopCommand); }
    void NextPage() { Command(kNextPageCommand); }
    // Waits for the thread to end.
    void Wait();
    bool IsRunning() const { return m_run; }
    bool IsWaitingForNextPage() const;
    // The texts the dialog shows: "n%" and the plot's name.
    std::string GetPercentText() const;
    std::string GetJobNameText() const;

    // The serial send's port (tests give it fake modem lines before Start).
    SerialPort& GetSerialPort() { return m_serial; }

private:
    struct Entry {
        std::shared_ptr<PlotJob> job;
        std::string spoolFile;
    };

    void SendCopy();
    void SendPort();
    void SendSerial();
    bool SendSerialBytes(const std::string& line, size_t& sentInFile);
    // Per file: the name shown, progress 0-100 and a refresh.
    void ShowFile(const Entry& entry, int refresh);
    void ShowProgress(int percent, int refresh);
    void Tell(int command);
    void Fail(const std::string& text);
    void Finish();
    void RemoveSpoolFiles();
    void SetPlayState(int32_t state);
    // Waits in steps of the given length while the send runs.
    void WaitSteps(int steps, int stepMs);
    static bool ReadSpoolFile(const std::string& path, std::string& bytes);

    const Kind m_kind;
    const PortSetting m_setting;
    IIPrintFile* m_file = nullptr;  // one reference held
    int32_t m_stateBefore = 0;      // its PlayState when the send started
    Display m_display;
    KClock& m_clock;
    std::vector<Entry> m_files;

    SerialPort m_serial;
    PortDevice m_device;

    std::atomic<bool> m_run = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_pauseChanged;
    bool m_pause = false;
    std::string m_percentText;
    std::string m_jobNameText;
    std::thread m_thread;
};
