#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/widgets/flash/kflashobject.h"
#include "platform/surface/kdevicetypes.h"

class KDC;
class QTimer;

// Makes objects blink on a window so the user can find them: six rounds, an
// interval apart, each drawing every entry with the exclusive-or pen into the
// drawing context (the window's picture), then the window is repainted. The
// rounds run on a timer of the user-interface thread; destroying the manager,
// the window going away or attaching another window stops them.
//
// The last manager made is the current one that the static entry points
// reach. A manager owns its entries and so their objects.
class KFlashManage {
public:
    static constexpr int kRounds = 6;
    static constexpr int kDefaultInterval = 1000;  // milliseconds
    static constexpr KColorRef kFlashColor = 0x0000FF;  // red

    KFlashManage();
    KFlashManage(const KFlashManage&) = delete;
    KFlashManage& operator=(const KFlashManage&) = delete;
    virtual ~KFlashManage();

    // Neither is owned; the drawing context draws on the window's picture.
    void _Attach(QWidget* window, KDC* dc);
    QWidget* _GetWnd() const { return m_window.data(); }
    KDC* _GetDC() const { return m_dc; }
    int _GetObjectCount() const { return static_cast<int>(m_entries.size()); }
    // The index must be valid.
    KFlashObject* _GetAtObject(int index) const { return m_entries.at(static_cast<size_t>(index)).get(); }
    void _AddObject(std::unique_ptr<KObject> object, int unused);
    void _RemoveAll() { m_entries.clear(); }
    // Starts the rounds and returns at once; a flash already running starts
    // again from its first round.
    void _Flash();

    void SetInterval(int milliseconds) { m_interval = milliseconds; }
    int GetInterval() const { return m_interval; }
    bool IsFlashing() const;
    // Rounds drawn by the flash running or last run.
    int GetRound() const { return m_round; }

    static KFlashManage* GetCurrent();
    static void Attach(QWidget* window, KDC* dc);
    // Flash the objects alone. Without a current manager nothing happens and
    // the objects come back to the caller; otherwise nothing comes back.
    static std::unique_ptr<KObject> FlashObject(std::unique_ptr<KObject> object, int unused);
    static std::vector<std::unique_ptr<KObject>> FlashObject(std::vector<std::unique_ptr<KObject>> objects,
                                                             int unused);

private:
    void OnTimer();
    void Stop();

    int m_interval = kDefaultInterval;
    QPointer<QWidget> m_window;  // not owned
    KDC* m_dc = nullptr;         // not owned
    KColorRef m_color = kFlashColor;
    std::vector<std::unique_ptr<KFlashObject>> m_entries;
    std::unique_ptr<QTimer> m_timer;
    int m_round = 0;
};
