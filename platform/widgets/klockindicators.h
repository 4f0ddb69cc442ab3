#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "platform/widgets/klockstatesource.h"

class QLabel;
class QStatusBar;
class QTimer;
class QWidget;

// The status bar's lock-key panes: each shows its text ("CAP", "NUM",
// "SCRL") while its lock is on and stays empty while it is off or the state
// cannot be read. They follow the lock keys as they are pressed, the window
// coming to the front, and, where the display tells the state, a short poll
// for changes made while another program had the keyboard.
class KLockIndicators : public QObject {
public:
    enum class Lock { kCaps, kNum, kScroll };
    // The panes' object names, the framework's indicator ids.
    static constexpr unsigned kCapsId = 59137;
    static constexpr unsigned kNumId = 59138;
    static constexpr unsigned kScrollId = 59139;
    static constexpr int kPollMilliseconds = 500;

    // Adds a pane for each lock, in order, at the bar's right end; the state
    // comes from the display.
    KLockIndicators(QStatusBar& bar, const std::vector<Lock>& locks);
    ~KLockIndicators() override;

    // In place of the display's (tests script one); the panes follow at once.
    void SetSource(std::unique_ptr<KLockStateSource> source);
    // Reads the state and shows it.
    void Refresh();
    // Null for a lock the bar has no pane for.
    QLabel* FindPane(Lock lock) const;
    static QString TextOf(Lock lock);
    // The window's indicators, null where it has none.
    static KLockIndicators* Find(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<KLockStateSource> m_source;
    std::vector<std::pair<Lock, QLabel*>> m_panes;
    QTimer* m_poll = nullptr;
};
