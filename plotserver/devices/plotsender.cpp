/*
 * Sends a plot's spool files to a port on its own thread and reports progress to a display. Start
 * opens the serial port, or the device of a COM or LPT name, and starts the loop for the kind.
 * Copy writes each file whole and then waits for the next page. Port writes lines in pieces.
 * Serial writes pieces, or single bytes against the modem lines when the handshake is hardware.
 * m_run stops every loop, and m_mutex guards the pause and the shown texts. Finish deletes the
 * spool files; Fail keeps them and restores the play state.
 */
#include "plotserver/devices/plotsender.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/serial/kportmap.h"
#include "platform/ui/kprompt.h"
#include "plotserver/interfaces/iiprintfile.h"
#include "plotserver/output/plotjob.h"

namespace {

using std::chrono::milliseconds;

// Copy send: progress steps shown after each file.
constexpr int kCopyStepMs = 50;
// Port send: pause after each piece.
constexpr int kPortPieceMs = 10;
// Serial byte mode: CTS waits, and the pause after each 32768 bytes.
constexpr int kSerialStepMs = 250;
// 120 steps of 250 ms wait up to 30 s before CTS is read again, and 90 steps pause for 22.5 s.
constexpr int kCtsWaitSteps = 120;
constexpr int kBlockPauseSteps = 90;
constexpr size_t kBlockBytes = 32768;

// The lines of a spool file without their ends; a last line without an end
// counts too.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = bytes.size();
        size_t length = end - start;
        // A CR before the LF goes too, so "a\r\nb" gives "a" and "b". "a\n" gives only "a", and an
        // empty file gives no lines.
        if (!last && length > 0 && bytes[end - 1] == '\r') --length;
        lines.push_back(bytes.substr(start, length));
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool PlotSender::ChooseKind(int32_t outputKind, int32_t port, Kind& kind) {
    if (outputKind == 0) {
        // Output kind 0 sends COM1 to COM4 byte-wise over the serial port and any other port as a
        // device. Any other kind copies to ports 1 to 7 and refuses the rest.
        kind = port >= 1 && port <= 4 ? Kind::Serial : Kind::Port;
        return true;
    }
    if (port >= 1 && port <= 7) {
        kind = Kind::Copy;
        return true;
    }
    return false;
}

std::string PlotSender::PortName(int32_t port) {
    if (port >= 1 && port <= 4) return "COM" + std::to_string(port);
    if (port >= 5 && port <= 7) return "LPT" + std::to_string(port - 4);
    return {};
}

PlotSender::PlotSender(Kind kind, const PortSetting& setting, IIPrintFile* file, Display display,
                       KClock& clock)
    : m_kind(kind), m_setting(setting), m_file(file), m_display(std::move(display)), m_clock(clock) {
    // The reference is held for the sender's life and given back in the destructor.
    if (m_file) m_file->AddRef();
}

PlotSender::~PlotSender() {
    Stop();
    // The worker is joined before the serial port closes and the file is released, as the worker
    // uses both.
    Wait();
    m_serial.Close();
    if (m_file) m_file->Release();
}

void PlotSender::AddFile(std::shared_ptr<PlotJob> job, std::string spoolFile) {
    m_files.push_back({std::move(job), std::move(spoolFile)});
}

bool PlotSender::GetFile(int index, std::shared_ptr<PlotJob>& job, std::string& spoolFile) const {
    if (index < 0 || index >= GetFileCount()) return false;
    job = m_files[static_cast<size_t>(index)].job;
    spoolFile = m_files[static_cast<size_t>(index)].spoolFile;
    return true;
}

bool PlotSender::Start() {
    // A finished thread stays joinable until Wait, so a sender cannot start again before that.
    if (m_run || m_thread.joinable()) return false;
    if (m_file) m_file->get_PlayState(&m_stateBefore);
    if (m_kind == Kind::Serial) {
        m_serial.SetOwner([this](uint32_t events) {
            // Received bytes are read and dropped, then the next notice may come.
            if (!(events & SerialPort::kReceivedCharacter)) return;
            char discard[100];
            m_serial.Read(discard, sizeof discard);
            m_serial.SetFlowEvent();
        });
        if (!m_serial.Init(&m_setting)) {
            Fail(kInitFailed);
            return false;
        }
        if (!m_serial.Open()) {
            Fail(kPortFailed);
            return false;
        }
    } else {
        const std::string name = PortName(m_setting.Port);
        if (name.empty() || !m_device.Open(KPortMap::Resolve(name))) {
            Fail(kPortFailed);
            return false;
        }
    }
    SetPlayState(2);
    {
        std::lock_guard lock(m_mutex);
        m_pause = false;
    }
    m_run = true;
    m_thread = std::thread([this] {
        switch (m_kind) {
            case Kind::Copy: SendCopy(); break;
            case Kind::Port: SendPort(); break;
            case Kind::Serial: SendSerial(); break;
        }
    });
    return true;
}

void PlotSender::Command(int id) {
    if (id == kStopCommand) {
        // Stop also clears the pause and wakes the copy loop, which then sees m_run false and ends
        // through Finish. Ids other than these two are ignored.
        m_run = false;
        {
            std::lock_guard lock(m_mutex);
            m_pause = false;
        }
        m_pauseChanged.notify_all();
    } else if (id == kNextPageCommand) {
        {
            std::lock_guard lock(m_mutex);
            m_pause = false;
        }
        m_pauseChanged.notify_all();
    }
}

void PlotSender::Wait() {
    // Joining from the worker itself would throw, so a call from there does nothing.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool PlotSender::IsWaitingForNextPage() const {
    std::lock_guard lock(m_mutex);
    return m_pause;
}

std::string PlotSender::GetPercentText() const {
    std::lock_guard lock(m_mutex);
    return m_percentText;
}

std::string PlotSender::GetJobNameText() const {
    std::lock_guard lock(m_mutex);
    return m_jobNameText;
}

void PlotSender::Tell(int command) {
    if (m_display.command) m_display.command(command);
}

void PlotSender::SetPlayState(int32_t state) {
    if (m_file) m_file->put_PlayState(state);
}

void PlotSender::Fail(const std::string& text) {
    // This runs on the worker from a send loop, or on the caller of Start.
    m_run = false;
    m_device.Close();
    m_serial.Close();
    // The spool files stay: the plot was not made.
    SetPlayState(m_stateBefore);
    if (m_display.message) {
        m_display.message(text);
    } else {
        KPrompt::Message(text);
    }
    Tell(kDestroy);
}

void PlotSender::Finish() {
    m_device.Close();
    // A stopped send also ends here, so its spool files are deleted as well.
    RemoveSpoolFiles();
    m_run = false;
    Tell(kDestroy);
    SetPlayState(0);
}

void PlotSender::RemoveSpoolFiles() {
    for (const Entry& entry : m_files) {
        std::error_code error;
        std::filesystem::remove(entry.spoolFile, error);
    }
}

void PlotSender::ShowFile(const Entry& entry, int refresh) {
    {
        std::lock_guard lock(m_mutex);
        m_jobNameText = entry.job ? entry.job->GetName() : std::string();
    }
    if (m_display.progressRange) m_display.progressRange(0, 100);
    Tell(refresh);
}

void PlotSender::ShowProgress(int percent, int refresh) {
    {
        std::lock_guard lock(m_mutex);
        m_percentText = std::to_string(percent) + "%";
    }
    if (m_display.progress) m_display.progress(percent);
    Tell(refresh);
}

void PlotSender::WaitSteps(int steps, int stepMs) {
    // Short steps let a stop end the wait within one step.
    for (int i = 0; i < steps && m_run; ++i) m_clock.Sleep(milliseconds(stepMs));
}

bool PlotSender::ReadSpoolFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

void PlotSender::SendCopy() {
    for (size_t i = 0; i < m_files.size(); ++i) {
        {
            std::unique_lock lock(m_mutex);
            // The first file never waits, because Start cleared the pause.
            m_pauseChanged.wait(lock, [this] { return !m_pause || !m_run; });
        }
        if (!m_run) break;
        ShowFile(m_files[i], kRefresh);
        std::string bytes;
        // An unreadable file is skipped silently, and the pause after it still comes.
        if (ReadSpoolFile(m_files[i].spoolFile, bytes)) {
            if (!m_run) break;
            if (!m_device.Write(bytes.data(), bytes.size())) return Fail(kPortFailed);
            // Progress is paced, not measured: 100 steps of 50 ms take 5 s for any file size.
            for (int step = 1; step <= 100; ++step) {
                ShowProgress(step, kRefresh);
                m_clock.Sleep(milliseconds(kCopyStepMs));
            }
        }
        // Each file but the last is followed by a wait for the next page command.
        if (i + 1 < m_files.size()) {
            std::lock_guard lock(m_mutex);
            m_pause = true;
        }
    }
    Finish();
}

void PlotSender::SendPort() {
    for (size_t i = 0; i < m_files.size() && m_run; ++i) {
        ShowFile(m_files[i], kRefresh);
        std::string bytes;
        if (!ReadSpoolFile(m_files[i].spoolFile, bytes)) continue;
        const size_t length = bytes.size();
        size_t count = 0;
        for (const std::string& line : LinesOf(bytes)) {
            if (!m_run) break;
            // n / 500 + 1 pieces, the last n % 500 bytes and maybe empty.
            for (size_t at = 0; at <= line.size() && m_run; at += kPieceBytes) {
                const size_t piece = std::min(kPieceBytes, line.size() - at);
                if (piece > 0 && !m_device.Write(line.data() + at, piece)) return Fail(kPortFailed);
                count += piece;
                // Line ends are not counted, so "ab\ncd\n" stops at 4 * 100 / 6 = 66% until the
                // 100 below. Length is never 0 here, because an empty file has no lines.
                ShowProgress(static_cast<int>(count * 100 / length), kRefresh);
                m_clock.Sleep(milliseconds(kPortPieceMs));
                if (piece < kPieceBytes) break;
            }
        }
        ShowProgress(100, kRefresh);
    }
    Finish();
}

bool PlotSender::SendSerialBytes(const std::string& line, size_t& sentInFile) {
    KModemLines& lines = m_serial.ModemLines();
    for (const char byte : line) {
        while (true) {
            // A stop counts as success, so the caller breaks instead of failing.
            if (!m_run) return true;
            uint32_t status = 0;
            // A failed read counts as CTS off and waits up to 30 s.
            if (!lines.GetModemStatus(status)) status = 0;
            if (!(status & KModemLines::kCtsOn)) {
                WaitSteps(kCtsWaitSteps, kSerialStepMs);
                continue;
            }
            const KModemLines::State state = lines.ClearErrors();
            if (!(status & KModemLines::kDsrOn) ||
                (state.errors & (KModemLines::kTransmitFull | KModemLines::kInputOverflow)) ||
                state.immediatePending || state.outputQueue > 0) {
                // DSR off, an error, or queued output makes the loop retry at once, without a
                // sleep.
                continue;
            }
            if (m_serial.Write(&byte, 1) != 1) return false;
            // The count is tested before it grows, so the 22.5 s pause follows bytes 32769, 65537
            // and so on of the file.
            if (sentInFile > 0 && sentInFile % kBlockBytes == 0) WaitSteps(kBlockPauseSteps, kSerialStepMs);
            ++sentInFile;
            break;
        }
    }
    return true;
}

void PlotSender::SendSerial() {
    // Handshake 2 or 3 takes the byte path; any other value sends pieces with no modem checks.
    const bool hardware = m_setting.Handshake == 2 || m_setting.Handshake == 3;
    for (size_t i = 0; i < m_files.size() && m_run; ++i) {
        ShowFile(m_files[i], kRefresh);
        std::string bytes;
        if (!ReadSpoolFile(m_files[i].spoolFile, bytes)) continue;
        if (!m_run) break;
        const double length = static_cast<double>(bytes.size());
        size_t sent = 0;
        size_t sentInFile = 0;
        auto show = [&] { ShowProgress(static_cast<int>(sent * 100.0 / length), kSerialRefresh); };
        for (const std::string& line : LinesOf(bytes)) {
            if (!m_run) break;
            if (hardware) {
                if (!SendSerialBytes(line, sentInFile)) return Fail(kPortFailed);
                if (!m_run) break;
                sent += line.size();
                show();
                continue;
            }
            for (size_t at = 0; at < line.size() && m_run; at += kPieceBytes) {
                const size_t piece = std::min(kPieceBytes, line.size() - at);
                // A short write fails the send and keeps the spool files.
                if (m_serial.Write(line.data() + at, piece) != piece) return Fail(kPortFailed);
                sent += piece;
                show();
            }
        }
    }
    Finish();
}
