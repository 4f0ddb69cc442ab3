#pragma once

#include <QObject>
#include <QSettings>
#include <QString>

class QEvent;
class QMainWindow;

// A main window's saved layout (its state, and its geometry where the
// program keeps one), restored so that no saved layout can stop the program
// from starting.
// A layout the window refuses is dropped. A restored layout is on trial
// from before its restore until the window has shown and run a while with
// it, or until the layout is saved at a close: a start that finds the layout
// still on trial (the start before died with it) drops it. Dropping removes
// the layout's keys from the settings, keeping every other, says so in one
// line on standard error, and leaves the window at its default layout.
class KLayoutRestore : public QObject {
public:
    // The keys lie in the settings' current group; no geometry key for a
    // program that keeps only the state.
    // Whether the window took the saved layout; false with none saved too.
    static bool Restore(QMainWindow& window, QSettings& settings, const QString& stateKey,
                        const QString& geometryKey = {});
    // The window's layout written and off trial.
    static void Save(const QMainWindow& window, QSettings& settings, const QString& stateKey,
                     const QString& geometryKey = {});

    // How long the window runs with a restored layout after its first show
    // before the layout is off trial.
    static constexpr int kTrialMs = 5000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On trial for the window, a child of it until the trial ends.
    KLayoutRestore(QMainWindow& window, const QSettings& settings);
    void StartTrialTimer();
    void EndTrial();

    QString m_file;
    QSettings::Format m_format;
    QString m_group;
    bool m_timing = false;
};
