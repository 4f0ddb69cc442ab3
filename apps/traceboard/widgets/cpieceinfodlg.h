#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "apps/traceboard/dialogs/cpieceinfopresenter.h"

class KDLayer;
class KDPattern;

// "裁片信息": the name, count, direction, type and group of a piece, and
// "运用到全部". Controls carry their ids as object names.
class CPieceInfoDlg : public QDialog {
public:
    CPieceInfoDlg(KDLayer& layer, KDPattern& piece, std::vector<std::string>& groups,
                  QWidget* parent = nullptr);

    // A count that is not a whole number says so and keeps the dialog open.
    void accept() override;

    // The dialog through the dialog runner; true after OK.
    static bool Run(KDLayer& layer, KDPattern& piece, std::vector<std::string>& groups,
                    QWidget* parent);

private:
    CPieceInfoPresenter m_presenter;
};
