/*
 * Asks for a folder with Qt's file dialog in folder mode, owned by the current dialog owner and
 * run through the dialog runner; the folder is written only when the dialog is accepted with a
 * non-empty path.
 */
#include "platform/widgets/kqtfolderchooser.h"

#include <QFileDialog>

#include "platform/widgets/kdialogowner.h"
#include "platform/widgets/kdialogrunner.h"

bool KQtFolderChooser::ChooseFolder(const std::string& title, const std::string& startFolder,
                                    std::string& folder) {
    QFileDialog dialog(KDialogOwner::Get(), QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!startFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(startFolder));
    }
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog that returns no path counts as cancelled, and folder keeps its old value.
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return false;
    }
    folder = chosen.front().toStdString();
    return true;
}
