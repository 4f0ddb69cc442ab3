#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "marker/model/maker/kmakerui.h"

class KMaker;

// The marker dialogs over Qt: each prompt builds its dialog over the
// presenter and runs it through KDialogRunner; the entry points' sheets
// answer Cancel without a dialog while an automatic run is active (its worker reads the bed without a lock).
// Cursor ids become pictures drawn here, on the view's window.
class KMakerQtUi : public KMakerUi {
public:
    // Both windows are not owned and may be null.
    explicit KMakerQtUi(QWidget* cursorWindow = nullptr, QWidget* dialogParent = nullptr)
        : m_cursorWindow(cursorWindow), m_dialogParent(dialogParent) {}

    void SetCursorWindow(QWidget* window) { m_cursorWindow = window; }

    bool RunSystemSheet() override;
    bool RunBedSheet(KMBed* bed, int page) override;
    bool RunPieceSetting() override;
    bool RunStripeDialog() override;
    bool RunImportDialog() override;
    bool RunUpdateDialog() override;
    bool RunBackBedDialog() override;

    bool RunTextDlg(KMTextPresenter& presenter) override;
    bool RunCopyModeDlg(KCopyModePresenter& presenter) override;
    bool RunRotateTip(KRotateTipPresenter& presenter) override;
    bool RunHemDlg(KHemPresenter& presenter) override;
    bool RunAuxLineDlg(KAuxLinePresenter& presenter) override;
    bool RunMeasureList(KMeasureListPresenter& presenter) override;
    void SetCursorId(unsigned id) override;
    bool AskPassword(std::string& password) override;
    // Runs before the update dialog changes pieces the current tool may
    // point into (the view's tool lets go).
    void SetBeforeModelChange(std::function<void()> callback) {
        m_beforeModelChange = std::move(callback);
    }

    // The picture of a cursor id: our own drawing for the marker tools' ids,
    // the arrow for the others.
    static QCursor CursorFor(unsigned id);

private:
    // An entry point's sheet: refused without a dialog while a run is active.
    static bool RunSheet(const std::function<bool()>& run);

    QPointer<QWidget> m_cursorWindow;
    QPointer<QWidget> m_dialogParent;
    std::function<void()> m_beforeModelChange;
};
