/*
 * Implements the plot UI in Qt widgets and installs it through a static object when the library
 * loads. Dialogs and the send window are made only while a QApplication runs, and they are
 * parented to or placed over the first visible main window. Printing reads the printer name from
 * the [Printer] section of the settings file. When no printer is found it falls back to a PDF
 * file. Each page is drawn through the request's callback on a page sized to the paper, in 0.1 mm
 * units.
 */
#include "plotserver/widgets/plotwidgetsui.h"

#include <QApplication>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/surface/kdevicecontexts.h"
#include "platform/widgets/kdialogrunner.h"
#include "plotserver/settings/programfolder.h"
#include "plotserver/widgets/plotdlg.h"
#include "plotserver/widgets/poltsetupdlg.h"
#include "plotserver/widgets/senddlg.h"

namespace {

// A plain QCoreApplication, or no application at all, gives null here, so those runs never create
// widgets.
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The file is opened on every call, so a changed setting is seen by the next print.
QString SettingValue(const char* key) {
    const QSettings settings(QString::fromStdString(PlotWidgetsUi::SettingFile().string()),
                             QSettings::IniFormat);
    return settings.value(QStringLiteral("Printer/") + QString::fromUtf8(key)).toString();
}

// Installed while the library is loaded.
struct Installer {
    PlotWidgetsUi ui;
    Installer() { PlotUi::Install(&ui); }
    // The registration is cleared only if it is still this one, so a different UI installed later
    // is not undone.
    ~Installer() {
        if (PlotUi::Installed() == &ui) PlotUi::Install(nullptr);
    }
};
const Installer installer;

}  // namespace

// A visible QMainWindow wins over the active window, so dialogs sit over the main window even when
// another top-level window has focus. With neither, the result is null and the dialog has no
// parent.
QWidget* PlotWidgetsUi::MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
    }
    return QApplication::activeWindow();
}

std::filesystem::path PlotWidgetsUi::SettingFile() { return ProgramFolder() / "SysData" / "printer.ini"; }

// For example, a documentName of "plan" with no PdfFolder set gives plan.pdf in the user's
// documents folder.
std::filesystem::path PlotWidgetsUi::PdfPath(const std::string& documentName) {
    QString folder = SettingValue("PdfFolder");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return std::filesystem::path(folder.toStdString()) / (documentName + ".pdf");
}

bool PlotWidgetsUi::RunSetupDialog(PoltSetupPresenter& presenter) {
    if (!HaveWidgets()) return false;
    PoltSetupDlg dialog(presenter, MainWindow());
    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
}

bool PlotWidgetsUi::RunPlotDialog(PlotDlgPresenter& presenter) {
    if (!HaveWidgets()) return false;
    PlotDlg dialog(presenter, MainWindow());
    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
}

void PlotWidgetsUi::OpenSendWindow(SendRequest request) {
    if (!HaveWidgets()) return;
    // The window owns itself: it goes when the send ends or is closed.
    auto* window = new SendDlg(std::move(request));
    window->show();
    window->Start();
}

bool PlotWidgetsUi::Print(const PrintRequest& request) {
    if (request.pageCount <= 0 || !request.drawPage) return false;
    const QString name = SettingValue("Name");
    QPrinter printer(QPrinter::HighResolution);
    // A name of "PDF" chooses a file and an empty name asks for the system default. Any other name
    // is looked up, and a lookup that finds nothing also falls back to a PDF file.
    bool pdf = name == QString::fromUtf8(kPdfPrinter);
    if (!pdf) {
        const QPrinterInfo chosen =
            name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
        pdf = chosen.isNull();
        if (!pdf) printer.setPrinterName(chosen.printerName());
    }
    if (pdf) {
        const std::filesystem::path path = PdfPath(request.documentName);
        std::error_code error;
        // The error_code overload does not throw when the folder cannot be made.
        std::filesystem::create_directories(path.parent_path(), error);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path.string()));
    }
    printer.setDocName(QString::fromStdString(request.documentName));
    printer.setFullPage(true);
    // A portrait page as wide as the roll and as long as the plot.
    const QPageSize paper(QSizeF(request.paperWidth, request.paperLength), QPageSize::Millimeter,
                          QString(), QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // 0.1 mm a unit, y up, the page's top left corner at the origin.
    const double unitsPerTenth = printer.resolution() / 254.0;
    for (int page = 0; page < request.pageCount; ++page) {
        // Every page after the first needs a new page. On failure the painter is ended before
        // returning.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        // The transform is rebuilt for each page because scale multiplies into the current one.
        // The negative y factor makes y grow upward.
        painter.resetTransform();
        painter.scale(unitsPerTenth, -unitsPerTenth);
        const KDeviceContexts::Scope handle(&painter);
        request.drawPage(handle.Handle(), page);
    }
    return painter.end();
}
