#include "platform/widgets/ksingleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

#include <utility>

namespace {
// A request: the path's byte count as four bytes, most significant first,
// then its UTF-8 bytes; the answer: one byte.
constexpr int kLengthBytes = 4;
constexpr char kTaken = 1;

QByteArray Request(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    QByteArray request(kLengthBytes, '\0');
    const auto length = static_cast<quint32>(bytes.size());
    for (int i = 0; i < kLengthBytes; ++i) {
        request[i] = static_cast<char>((length >> (8 * (kLengthBytes - 1 - i))) & 0xff);
    }
    return request + bytes;
}

quint32 RequestLength(const QByteArray& head) {
    quint32 length = 0;
    for (int i = 0; i < kLengthBytes; ++i) {
        length = (length << 8) | static_cast<unsigned char>(head[i]);
    }
    return length;
}

bool WriteAll(QLocalSocket& socket, const QByteArray& bytes, int timeoutMs) {
    if (socket.write(bytes) != bytes.size()) return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    }
    return true;
}
}  // namespace

KSingleInstance::KSingleInstance(const QString& program) {
    // The runtime folder is the user's own (mode 0700); the user id in the
    // name keeps users apart where it is not.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    m_serverName = QDir(folder).filePath(QStringLiteral("vzsuite-%1-%2").arg(program).arg(getuid()));
}

KSingleInstance::~KSingleInstance() = default;

bool KSingleInstance::Send(const QString& absolutePath, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!WriteAll(socket, Request(absolutePath), timeoutMs)) return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool KSingleInstance::Listen(std::function<void(const QString& path)> open) {
    // A socket that answers belongs to a running copy. One that does not was
    // left by a copy that ended without removing it, and is taken over
    // (listening replaces the file either way, so the answer decides).
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(m_serverName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return false;
    }
    m_open = std::move(open);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    return true;
}

void KSingleInstance::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        Read(socket);
    }
}

void KSingleInstance::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kLengthBytes) return;
    const quint32 length = RequestLength(socket->peek(kLengthBytes));
    if (length == 0 || length > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kLengthBytes + static_cast<qint64>(length)) return;
    socket->skip(kLengthBytes);
    const QByteArray bytes = socket->read(length);
    const QString path = QString::fromUtf8(bytes);
    // Only a whole absolute path is opened; anything else is no request of
    // ours.
    if (path.toUtf8() != bytes || !QFileInfo(path).isAbsolute() || path.contains(QChar(0))) {
        socket->abort();
        return;
    }
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    // Opened after the sender has its answer: the open may ask the user.
    QTimer::singleShot(0, this, [this, path] {
        if (m_open) m_open(path);
    });
}
