#pragma once

#include <QObject>

// A program's start-up seam for tests: with the variable named by kVariable
// set, the program ends itself with status 0 once its first window (a main
// window or a dialog, not a start-up picture or a floating bar) has painted,
// without asking any window to close: every event loop entered from then on
// while this object lives ends at once. Without the variable it does nothing.
class KFirstPaintExit : public QObject {
public:
    static constexpr const char* kVariable = "VZ_EXIT_AFTER_FIRST_PAINT";

    KFirstPaintExit();
    ~KFirstPaintExit() override;
    KFirstPaintExit(const KFirstPaintExit&) = delete;
    KFirstPaintExit& operator=(const KFirstPaintExit&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExitEveryLoop();

    bool m_watching = false;
};
