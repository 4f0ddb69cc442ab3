/*
 * Opens and saves files with Qt's file dialog, given the classic "caption|patterns|...||" filter
 * string. ChooseOpen and ChooseSave set up the dialog, with filters set through SetFilters before
 * any suggested name, and share Run, which executes the dialog and returns the first chosen path
 * and its filter's 1-based index. On success that index is stored with SetChosenFilter, never
 * below 1. ConvertFilter turns the classic string into Qt name filters; AnyCaseFilter rewrites a
 * classic string's patterns so they match in either case.
 */
#include "platform/widgets/kqtfilechooser.h"

#include <QFileDialog>

#include "platform/widgets/kdialogowner.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// The filters go in before any suggested name: a save dialog given filters
// afterwards puts the filter's pattern in place of the name's extension.
QStringList SetFilters(QFileDialog& dialog, const std::string& filter,
                       const std::string& defaultExtension) {
    const QStringList filters = KQtFileChooser::ConvertFilter(filter);
    // An empty result leaves Qt's default filter in place.
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // The suffix Qt adds when the typed name has none.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    return filters;
}

}  // namespace

bool KQtFileChooser::Run(QFileDialog& dialog, const QStringList& filters, std::string& path,
                         int& chosenFilter) {
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
        return false;
    }
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no path, or an empty one, counts as cancelled.
    if (files.isEmpty() || files.front().isEmpty()) {
        return false;
    }
    path = files.front().toStdString();
    // With no filters the answer is 1. Otherwise it is the chosen filter's place plus one: "All
    // Files (*)" second in the list gives 2, and a filter not in the list gives 0.
    chosenFilter = filters.isEmpty() ? 1 : static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool KQtFileChooser::ChooseOpen(const std::string& title, const std::string& filter,
                                const std::string& defaultExtension, const std::string& startFolder,
                                std::string& path) {
    QFileDialog dialog(KDialogOwner::Get());
    if (!title.empty()) {
        dialog.setWindowTitle(QString::fromStdString(title));
    }
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!startFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(startFolder));
    }
    const QStringList filters = SetFilters(dialog, filter, defaultExtension);
    // A cancelled dialog leaves the stored filter unchanged.
    int chosen = 1;
    const bool answered = Run(dialog, filters, path, chosen);
    if (answered) {
        SetChosenFilter(chosen < 1 ? 1 : chosen);
    }
    return answered;
}

bool KQtFileChooser::ChooseSave(const std::string& filter, const std::string& defaultExtension,
                                const std::string& startFolder, const std::string& suggestedName,
                                std::string& path) {
    QFileDialog dialog(KDialogOwner::Get());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Filters before the directory and the name, as SetFilters requires.
    const QStringList filters = SetFilters(dialog, filter, defaultExtension);
    if (!startFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(startFolder));
    }
    if (!suggestedName.empty()) {
        dialog.selectFile(QString::fromStdString(suggestedName));
    }
    int chosen = 1;
    const bool answered = Run(dialog, filters, path, chosen);
    if (answered) {
        SetChosenFilter(chosen < 1 ? 1 : chosen);
    }
    return answered;
}

QStringList KQtFileChooser::ConvertFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in caption/pattern pairs; a lone trailing part has no pattern and is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Splitting "a|b||" gives "a", "b", "", "": the empty pair ends the list, so nothing after
        // "||" is read.
        if (caption.isEmpty() && patterns.isEmpty()) {
            break;  // the closing "||"
        }
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // Qt's "*" also matches names without a dot, which "*.*" would not.
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        // The caption's own pattern list, if any, gives way to the real one.
        const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
        // Only a caption that has words before its brackets loses them: "PLT Files (*.plt)"
        // becomes "PLT Files", then "PLT Files (*.plt)" again with the pair's patterns; a caption
        // that is only "(...)" stays whole.
        if (open > 0 && caption.endsWith(QLatin1Char(')'))) {
            caption = caption.left(open).trimmed();
        }
        filters.push_back(QStringLiteral("%1 (%2)").arg(caption, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

std::string KQtFileChooser::AnyCaseFilter(const std::string& filter) {
    std::string result;
    // Each '|' moves to the next field, so "Kpd|*.KPD||" has caption "Kpd" at field 0 and pattern
    // "*.KPD" at field 1.
    size_t field = 0;  // even fields are captions, odd ones patterns
    for (const char c : filter) {
        if (c == '|') {
            ++field;
            result += c;
            continue;
        }
        // ASCII letters only: the bytes of other characters stay as they are.
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (field % 2 == 1 && (lower || upper)) {
            // 'K' becomes "[kK]" and 'd' becomes "[dD]": the lower-case letter first, then its
            // upper-case partner.
            const char small = lower ? c : static_cast<char>(c - 'A' + 'a');
            result += '[';
            result += small;
            result += static_cast<char>(small - 'a' + 'A');
            result += ']';
        } else {
            result += c;
        }
    }
    return result;
}
