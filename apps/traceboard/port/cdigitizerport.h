#pragma once

#include <memory>
#include <string>

#include "apps/traceboard/port/cdigitizerportowner.h"

class KDigitLineReader;

// The tablet's serial port: opened exclusive and raw, never written. A reader
// thread waits on the port and hands every byte to the owner on the GUI
// thread. Bytes are posted, so the reader never waits for the GUI thread and
// shutting down while the GUI thread is busy cannot deadlock.
//
// Failures after the device opened show the box "WARNING:  <step> Failed with
// the following error: ..." on the GUI thread; a device that does not open
// answers 0 without one.
class CDigitizerPort {
public:
    static constexpr const char* kErrorCaption = "Application Error";

    explicit CDigitizerPort(CGuiPoster poster);
    CDigitizerPort(const CDigitizerPort&) = delete;
    CDigitizerPort& operator=(const CDigitizerPort&) = delete;
    ~CDigitizerPort();

    // "COM<port>" through the port map with the line given; a running reader
    // ends first. eventMask and bufferSize have no counterpart here (the
    // owner takes bytes only). 1 when the port is open, else 0.
    int Open(CDigitizerPortOwner* owner, int port, int baud, char parity, int dataBits,
             int stopBits, unsigned eventMask, unsigned bufferSize);
    // Nothing to start: the reader runs once the port opened. 1 while open.
    int StartReader();
    // True while the reader runs: a hang-up or read error ends it.
    bool IsOpen() const;
    // Wakes the reader and joins it; bytes posted but not delivered yet are
    // dropped.
    void SignalShutdown();

    // The box's text.
    static std::string ErrorText(const std::string& step, const std::string& reason, int port);

private:
    struct Session;

    CGuiPoster m_poster;
    std::unique_ptr<KDigitLineReader> m_reader;
    // Tasks posted by a reader hold it weakly: those of an ended session are
    // dropped when they run.
    std::shared_ptr<Session> m_session;
};
