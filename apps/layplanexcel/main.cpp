// The spreadsheet-output program Layplan starts: reads the two files of the
// export from the folder given (its own folder without one) and shows the
// marker with a save choice; "--output <path>" writes the workbook without
// a window.
#include <QApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>

#include "apps/layplanexcel/app/layplanexcelfiles.h"
#include "apps/layplanexcel/widgets/clayplanexcelwnd.h"
#include "apps/layplanexcel/widgets/layplanexcelpicture.h"
#include "platform/system/kheappolicy.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kqttranslations.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    QApplication application(argc, argv);
    // Set after QApplication, which on Unix takes the locale from the environment, so that numbers
    // use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    KMessageBoxPrompt prompt;
    // The prompt and the chooser are installed before anything can prompt, and uninstalled at the
    // end before these locals are destroyed.
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);
    QString folder = QCoreApplication::applicationDirPath();
    QString output;
    const QStringList arguments = QApplication::arguments();
    // "--output" consumes the argument after it. Any other argument becomes the folder, so the
    // last one wins, and a trailing "--output" with nothing after it is taken as the folder.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--output") && i + 1 < arguments.size()) {
            output = arguments[++i];
        } else {
            folder = arguments[i];
        }
    }
    int result = 0;
    LayplanExcelFiles files;
    if (!files.Load(folder.toStdString())) {
        // Without --output the damage is shown as a message; with it, the text goes to stderr, and
        // either way the exit status is 1.
        if (output.isEmpty()) {
            KPrompt::Message(LayplanExcelFiles::kDamaged);
        } else {
            std::fprintf(stderr, "%s\n", LayplanExcelFiles::kDamaged);
        }
        result = 1;
    } else if (!output.isEmpty()) {
        // Writing the workbook gives exit status 0 on success and 1 on failure, with no window.
        result = files.WriteWorkbook(output.toStdString(), MarkerPicturePng(files.GetPolylines())) ? 0 : 1;
    } else {
        KFirstPaintExit firstPaintExit;
        CLayplanExcelWnd window(files);
        window.show();
        result = QApplication::exec();
    }
    // Uninstalled before return so neither global still points at the locals going out of scope.
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return result;
}
