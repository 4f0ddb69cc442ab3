#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/testing/klaterstart.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/ksingleinstance.h"

namespace {
// A program name of this test alone: ctest runs tests side by side.
QString TestProgram(const char* name) {
    return QStringLiteral("test-%1-%2").arg(QString::fromLatin1(name)).arg(getpid());
}

class SingleInstance : public KWidgetTest {};
}  // namespace

TEST_F(SingleInstance, ALaterStartHandsItsFileToTheRunningCopyAndNothingElse) {
    KSingleInstance running(TestProgram("files"));
    std::vector<QString> opened;
    ASSERT_TRUE(running.Listen([&opened](const QString& path) { opened.push_back(path); }));
    // The socket is the user's alone.
    const QFileInfo socket(running.GetServerName());
    EXPECT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                      QFile::WriteOther),
              QFile::Permissions());

    const KSingleInstance later(TestProgram("files"));
    const QString path = QStringLiteral("/tmp/款式 a.kpd");
    EXPECT_TRUE(HandOverFromLaterStart(later, path));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], path);

    // A relative path, an oversized length and a cut request open nothing
    // and get no answer.
    EXPECT_FALSE(HandOverFromLaterStart(later, QStringLiteral("a.kpd")));
    const QByteArray foreign[] = {QByteArray("\xff\xff\xff\xff/x", 6), QByteArray("\0\0\0\x09/tmp", 8),
                                  QByteArray("\0\0\0\0", 4)};
    for (const QByteArray& request : foreign) {
        QLocalSocket raw;
        raw.connectToServer(running.GetServerName());
        ASSERT_TRUE(raw.waitForConnected(1000));
        raw.write(request);
        raw.flush();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(raw.bytesAvailable(), 0);
    }
    EXPECT_EQ(opened.size(), 1u);

    // A second copy cannot listen beside the running one.
    KSingleInstance second(TestProgram("files"));
    EXPECT_FALSE(second.Listen([](const QString&) {}));
}

TEST_F(SingleInstance, WithNoCopyRunningTheStartOpensItselfAndTakesOverALeftSocket) {
    KSingleInstance channel(TestProgram("left"));
    EXPECT_FALSE(channel.Send(QStringLiteral("/tmp/a.kmd"), 1000));
    // A copy that crashed left its socket file behind.
    {
        QFile left(channel.GetServerName());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    std::vector<QString> opened;
    ASSERT_TRUE(channel.Listen([&opened](const QString& path) { opened.push_back(path); }));
    const KSingleInstance later(TestProgram("left"));
    EXPECT_TRUE(HandOverFromLaterStart(later, QStringLiteral("/tmp/a.kmd")));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("/tmp/a.kmd")});
}
