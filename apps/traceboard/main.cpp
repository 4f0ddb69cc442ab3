// The digitizer-input program: the application and the process-wide objects,
// the document and the main window; torn down in the reverse order.
#include <QApplication>

#include <clocale>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "apps/traceboard/widgets/traceboardguiposter.h"
#include "apps/traceboard/widgets/traceboardicon.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/widgets/kdigitsettingdlg.h"
#include "platform/system/kcommandlineinfo.h"
#include "platform/system/kheappolicy.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kqttranslations.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    QApplication application(argc, argv);
    // Qt takes the user's locale; number texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    KApplicationTitle::Set(QString::fromUtf8(TraceboardTitles::kAppTitle));
    QApplication::setWindowIcon(TraceboardIcon::Program());

    CHXRInputManagerApp process;
    KMessageBoxPrompt prompt;
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);

    KDigitManager::InstallEditor(&KDigitSettingDlg::EditDIGIT);
    KFirstPaintExit firstPaintExit;

    CHXRInputManagerDoc document(process.GetBaseDoc());
    // The view outlives the window that shows it.
    CHXRInputManagerView view(process, TraceboardGuiPoster());
    CMainFrame frame(document);
    frame.InstallView(view);
    // Shown first, so the board is fitted into the window's real size. A
    // file named on the command line opens, otherwise a new document; a
    // file that does not open ends the program.
    frame.showMaximized();
    const KCommandLineInfo command = KCommandLineInfo::Parse(argc, argv);
    const bool started = command.fileName.empty() ? frame.NewDocument()
                                                  : frame.OpenFile(QString::fromStdString(command.fileName));
    const int result = started ? QApplication::exec() : 1;
    KDigitManager::InstallEditor(nullptr);
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return result;
}
