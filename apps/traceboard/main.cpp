// The digitizer-input program: the application and the process-wide objects,
// the document and the main window; torn down in the reverse order.
#include <QApplication>
#include <QStringList>

#include <clocale>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqttranslations.h"
#include "platform/widgets/kqtfilechooser.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt takes the user's locale; number texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    QApplication::setApplicationDisplayName(QString::fromUtf8(TraceboardTitles::kAppTitle));

    CHXRInputManagerApp process;
    KMessageBoxPrompt prompt;
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);

    CHXRInputManagerDoc document(process.GetBaseDoc());
    CMainFrame frame(document);
    // A file named on the command line opens, otherwise a new document; a
    // file that does not open ends the program.
    const QStringList arguments = QApplication::arguments();
    const bool started =
        arguments.size() > 1 ? frame.OpenFile(arguments[1]) : document.OnNewDocument();
    const int result = started ? (frame.showMaximized(), QApplication::exec()) : 1;
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return result;
}
