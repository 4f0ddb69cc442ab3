/*
 * Owns the tablet's serial reader and routes its bytes to the owner on the GUI thread. Open first
 * ends any running reader, resolves the port's device and checks the line settings. It then starts
 * a KDigitLineReader whose callbacks copy each chunk and post it through m_poster. Posted tasks
 * reach the owner only through a weak pointer to the current Session, so resetting m_session in
 * SignalShutdown or a reopen turns tasks already queued into no-ops. m_reader and m_session are
 * set together, and only after the reader opened.
 */
#include "apps/traceboard/port/cdigitizerport.h"

#include <filesystem>
#include <utility>

#include <termios.h>
#include <unistd.h>

#include "digitizer/device/cportsetting.h"
#include "digitizer/serial/kdigitlinereader.h"
#include "platform/serial/kportmap.h"
#include "platform/serial/kserialport.h"
#include "platform/ui/kprompt.h"

// Only the identity of this shared object matters: weak pointers to it tell posted tasks whether
// their session still stands.
struct CDigitizerPort::Session {
    CDigitizerPortOwner* owner = nullptr;
};

CDigitizerPort::CDigitizerPort(CGuiPoster poster) : m_poster(std::move(poster)) {}

CDigitizerPort::~CDigitizerPort() {
    SignalShutdown();
}

std::string CDigitizerPort::ErrorText(const std::string& step, const std::string& reason,
                                      int port) {
    return "WARNING:  " + step + " Failed with the following error: \n" + reason +
           "\nPort: " + std::to_string(port) + "\n";
}

int CDigitizerPort::Open(CDigitizerPortOwner* owner, int port, int baud, char parity,
                         int dataBits, int stopBits, unsigned /*eventMask*/,
                         unsigned /*bufferSize*/) {
    SignalShutdown();
    const std::string name = KPortMap::SerialName(port);
    const std::filesystem::path device = KPortMap::Resolve(name);
    // A device that is not there answers 0 without a word.
    if (device.empty() || ::access(device.c_str(), R_OK | W_OK) != 0) return 0;

    const KSerialLine line{baud, parity, dataBits, stopBits};
    termios attributes{};
    if (!KSerialPort::MakeTermios(line, attributes)) {
        // A line the port cannot take would deliver garbled records as if
        // they were valid: refuse it.
        KPrompt::Message(ErrorText("SetCommState()", "line settings the port cannot take", port),
                         kErrorCaption, KPrompt::IconEnum::Error);
        return 0;
    }

    auto session = std::make_shared<Session>();
    session->owner = owner;
    // The callbacks capture only this weak copy, so they never keep an ended session alive.
    const std::weak_ptr<Session> weak = session;
    auto reader = std::make_unique<KDigitLineReader>();
    const CPortSetting setting{port, baud, parity, dataBits, stopBits};
    auto onBytes = [this, weak](const char* bytes, size_t size) {
        // The chunk is copied into the task, which runs later on the GUI thread, after this
        // callback has returned.
        std::string chunk(bytes, size);
        m_poster([weak, chunk = std::move(chunk)] {
            for (const char byte : chunk) {
                // Looked up per byte: a byte's handler may close the port.
                const std::shared_ptr<Session> alive = weak.lock();
                if (!alive || !alive->owner) return;
                alive->owner->OnPortByte(byte);
            }
        });
    };
    auto onEnd = [this, weak, port](const std::string& reason) {
        const std::string text = ErrorText("ReadFile()", reason, port);
        m_poster([weak, text] {
            // A report from a session that has already ended is not shown.
            if (weak.expired()) return;
            KPrompt::Message(text, kErrorCaption, KPrompt::IconEnum::Error);
        });
    };
    // On failure neither member is set, and the earlier reader was already ended at the top, so
    // the port is left closed.
    if (!reader->OpenRaw(name, setting, onBytes, onEnd)) return 0;
    m_reader = std::move(reader);
    m_session = std::move(session);
    return 1;
}

int CDigitizerPort::StartReader() {
    return IsOpen() ? 1 : 0;
}

bool CDigitizerPort::IsOpen() const {
    return m_reader && m_reader->IsRunning();
}

void CDigitizerPort::SignalShutdown() {
    // Drop the session first, so bytes already posted go nowhere.
    m_session.reset();
    // Runs after the session reset, so anything the reader posts while closing is dropped as well.
    if (m_reader) m_reader->Close();
    m_reader.reset();
}
