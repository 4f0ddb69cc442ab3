#pragma once

#include <QDialog>

#include "apps/draftor/dialogs/kpattablepresenter.h"

class QLineEdit;
class COutlinePreviewWnd;
class KPATGridCtrl;

// "裁片编辑" (224): the style name (1006), the group grid (3), the piece
// grid (4) and the piece picture (5) over KPATTablePresenter. Moving to
// another group row writes the pieces first; OK writes pieces and groups;
// Cancel writes nothing more (the caller's undo puts back what was written).
class KPATTableDlg : public QDialog {
public:
    KPATTableDlg(KLayer& layer, QWidget* parent = nullptr);

    // Through the installed dialog runner.
    int DoModal();
    void accept() override;

    KPATGridCtrl* GetGroupGrid() const { return m_groups; }
    KPATGridCtrl* GetPieceGrid() const { return m_pieces; }
    COutlinePreviewWnd* GetPicture() const { return m_picture; }

private:
    int CurrentGroupRow() const;
    void BuildPieces();
    void BuildPicture();
    void WritePieces();

    KPATTablePresenter m_presenter;
    QLineEdit* m_styleName = nullptr;  // children
    KPATGridCtrl* m_groups = nullptr;
    KPATGridCtrl* m_pieces = nullptr;
    COutlinePreviewWnd* m_picture = nullptr;
};
