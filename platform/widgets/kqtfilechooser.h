#pragma once

#include <QStringList>

class QFileDialog;

#include "platform/ui/kfilechooser.h"

// The programs' file chooser: a QFileDialog run through the dialog runner.
class KQtFileChooser : public KFileChooser {
public:
    bool ChooseOpen(const std::string& title, const std::string& filter,
                    const std::string& defaultExtension, const std::string& startFolder,
                    std::string& path) override;
    bool ChooseSave(const std::string& filter, const std::string& defaultExtension,
                    const std::string& startFolder, const std::string& suggestedName,
                    std::string& path) override;

    // "PLT Files (*.plt)|*.plt|All Files (*.*)|*.*||" as Qt name filters
    // ("PLT Files (*.plt)", "All Files (*)"): each caption keeps its words and
    // shows the pair's patterns, ';' becomes a space and "*.*" matches every
    // file, with or without an extension.
    static QStringList ConvertFilter(const std::string& filter);
    // The classic filter with every pattern's letters matched in either case:
    // "Kpd|*.KPD||" becomes "Kpd|*.[kK][pP][dD]||". Captions stay.
    static std::string AnyCaseFilter(const std::string& filter);
    // Runs a prepared dialog: true with the first chosen path and the
    // 1-based index of the filter it was chosen under (0 for none).
    static bool Run(QFileDialog& dialog, const QStringList& filters, std::string& path, int& chosenFilter);
};
