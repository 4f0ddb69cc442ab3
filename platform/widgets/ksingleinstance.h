#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running copy of a program per user takes the files that later starts
// of the same program hand over (a double click in the file manager while
// the program runs). The channel is a local socket in the user's runtime
// folder, named after the program and the user, open to the user alone. A
// request carries one absolute file path and nothing else: the receiver
// only ever opens it through the program's own open.
class KSingleInstance : public QObject {
public:
    // How long a start waits for the running copy before it opens the file
    // itself.
    static constexpr int kTimeoutMs = 5000;
    // A path longer than this is no path (a damaged or foreign request).
    static constexpr quint32 kMaxRequestBytes = 64 * 1024;

    explicit KSingleInstance(const QString& program);
    ~KSingleInstance() override;
    KSingleInstance(const KSingleInstance&) = delete;
    KSingleInstance& operator=(const KSingleInstance&) = delete;

    // The socket's full path.
    const QString& GetServerName() const { return m_serverName; }

    // Hands the file to the running copy; true when it took it.
    bool Send(const QString& absolutePath, int timeoutMs = kTimeoutMs) const;

    // Takes the requests of later starts from now on, each path handed to
    // open after the sender has its answer; false when the channel cannot
    // be made (another copy listens, or the folder cannot be written).
    bool Listen(std::function<void(const QString& path)> open);

private:
    void Accept();
    // Reads a whole request once it arrived; a malformed one closes the
    // connection unanswered.
    void Read(QLocalSocket* socket);

    QString m_serverName;
    std::function<void(const QString&)> m_open;
    std::unique_ptr<QLocalServer> m_server;
};
