// The plot manager: the application, the plotting server registered beside
// the program, the document and the main window, maximised.
#include <QApplication>

#include <clocale>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/widgets/cmainframe.h"
#include "apps/plotdesk/widgets/plotdeskicon.h"
#include "apps/plotdesk/widgets/plotdeskshell.h"
#include "platform/component/kcommodule.h"
#include "platform/system/kheappolicy.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kqttranslations.h"
#include "platform/widgets/kshellstart.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    QApplication application(argc, argv);
    // Qt takes the user's locale; number texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    KApplicationTitle::Set(QString::fromUtf8(PlotdeskTitles::kAppTitle));
    QApplication::setWindowIcon(PlotdeskIcon::Program());
    // A file opened while the program runs goes to the running copy.
    KShellStart start(QStringLiteral("Plotdesk"), KCommandLineInfo::Parse(argc, argv));
    if (start.HandOver()) return 0;

    KMessageBoxPrompt prompt;
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);

    // A registration to an existing file is left alone; a missing server
    // shows up as the frame's "绘图机初始化失败!".
    KComModule::EnsureRegistered(PlotdeskTitles::kPlotQueueProgId,
                                 KComModule::BesideProgram("libvzplot.so"));
    KFirstPaintExit firstPaintExit;
    int result = 0;
    {
        PlotdeskDoc document;
        CMainFrame frame(document);
        document.OnNewDocument();
        result = start.Run(PlotdeskShell::Actions(frame));
        if (result == KShellStart::kRun) result = QApplication::exec();
    }
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return result;
}
