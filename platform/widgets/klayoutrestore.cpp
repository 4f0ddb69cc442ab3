#include "platform/widgets/klayoutrestore.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <cstdio>

#include <signal.h>

#include "platform/widgets/kscreenfit.h"

namespace {
// Holds the process id of the start that tries the layout.
const QString kTrialKey = QStringLiteral("LayoutOnTrial");

bool IsRunning(qint64 pid) {
    return pid == QCoreApplication::applicationPid() ||
           (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM));
}

void Drop(QSettings& settings, const QString& stateKey, const QString& geometryKey, const char* why) {
    settings.remove(stateKey);
    if (!geometryKey.isEmpty()) {
        settings.remove(geometryKey);
    }
    settings.remove(kTrialKey);
    settings.sync();
    std::fprintf(stderr, "%s: %s; the default layout is used instead\n",
                 qPrintable(QCoreApplication::applicationName()), why);
}
}  // namespace

bool KLayoutRestore::Restore(QMainWindow& window, QSettings& settings, const QString& stateKey,
                             const QString& geometryKey) {
    const QByteArray state = settings.value(stateKey).toByteArray();
    const QByteArray geometry = geometryKey.isEmpty() ? QByteArray() : settings.value(geometryKey).toByteArray();
    if (state.isEmpty() && geometry.isEmpty()) {
        return false;
    }
    // A start still running with the layout on trial, this one or another
    // at once, did not die with it.
    bool readPid = false;
    const qint64 trying = settings.value(kTrialKey).toLongLong(&readPid);
    if (settings.contains(kTrialKey) && !(readPid && IsRunning(trying))) {
        Drop(settings, stateKey, geometryKey, "the last start ended with the saved window layout");
        return false;
    }
    // On the disk before the restore: the restore may not come back.
    settings.setValue(kTrialKey, QCoreApplication::applicationPid());
    settings.sync();
    const bool taken = (geometry.isEmpty() || window.restoreGeometry(geometry)) &&
                       (state.isEmpty() || window.restoreState(state));
    if (!taken) {
        Drop(settings, stateKey, geometryKey, "the saved window layout was refused");
        return false;
    }
    new KLayoutRestore(window, settings);
    return true;
}

void KLayoutRestore::Save(const QMainWindow& window, QSettings& settings, const QString& stateKey,
                          const QString& geometryKey) {
    // The floating bars and panes kept where the user sees them, whatever
    // place or size Qt last read for them.
    for (QObject* child : window.children()) {
        auto* floating = qobject_cast<QWidget*>(child);
        if (floating && floating->isWindow() && floating->isVisible() &&
            (qobject_cast<QDockWidget*>(floating) || qobject_cast<QToolBar*>(floating))) {
            KScreenFit::Learn(*floating);
        }
    }
    if (!geometryKey.isEmpty()) {
        settings.setValue(geometryKey, window.saveGeometry());
    }
    settings.setValue(stateKey, window.saveState());
    settings.remove(kTrialKey);
}

KLayoutRestore::KLayoutRestore(QMainWindow& window, const QSettings& settings)
    : QObject(&window), m_file(settings.fileName()), m_format(settings.format()), m_group(settings.group()) {
    if (window.isVisible()) {
        StartTrialTimer();
    } else {
        window.installEventFilter(this);
    }
}

bool KLayoutRestore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        StartTrialTimer();
    }
    return QObject::eventFilter(watched, event);
}

void KLayoutRestore::StartTrialTimer() {
    if (m_timing) {
        return;
    }
    m_timing = true;
    parent()->removeEventFilter(this);
    // Past the show, the window manager's answer to it and the layouts that
    // follow: a layout that outlives them does not stop a start.
    QTimer::singleShot(kTrialMs, this, &KLayoutRestore::EndTrial);
}

void KLayoutRestore::EndTrial() {
    QSettings settings(m_file, m_format);
    settings.beginGroup(m_group);
    // Not when another start has taken the trial over since.
    if (settings.value(kTrialKey).toLongLong() == QCoreApplication::applicationPid()) {
        settings.remove(kTrialKey);
    }
    deleteLater();
}
