// The marker-making program: the application, then the process-wide objects
// in their order, the document and the main window; torn down in the
// reverse order.
#include <QApplication>

#include <clocale>
#include <memory>

#include "platform/widgets/kqttranslations.h"
#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/app/layplantitles.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/widgets/layplanicon.h"
#include "apps/layplan/widgets/layplanshell.h"
#include "marker/engines/kmaplayer.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/component/kcommodule.h"
#include "platform/system/kheappolicy.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kshellstart.h"
#include "platform/widgets/kqtwaitcursor.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    QApplication application(argc, argv);
    // Qt takes the user's locale; number texts of files must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    KApplicationTitle::Set(QString::fromUtf8(LayplanTitles::kAppTitle));
    QApplication::setWindowIcon(LayplanIcon::Program());
    // A file opened while the program runs goes to the running copy.
    KShellStart start(QStringLiteral("Layplan"), KCommandLineInfo::Parse(argc, argv));
    if (start.HandOver()) return 0;

    KMessageBoxPrompt prompt;
    KQtWaitCursor waitCursor;
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);

    // The plot server beside the program is registered before the
    // controller, so that plotting works on a fresh machine.
    if (!KComModule::EnsureRegistered(LayplanTitles::kPlotQueueProgId,
                                      KComModule::BesideProgram("libvzplot.so"))) {
        KPrompt::Message(LayplanTitles::kPlotServerMissing, LayplanTitles::kAppTitle,
                         KPrompt::IconEnum::Warning);
    }
    // The DXF component beside the program too, for the DXF import; without
    // it the import says the file object cannot be created.
    KComModule::EnsureRegistered("Vzdxf.DxfFile", KComModule::BesideProgram("libvzdxf.so"));
    KFirstPaintExit firstPaintExit;
    int result = 0;
    {
        LayplanProcess process(KProgramFolder::Get());
        LayplanDoc document(process.GetMaker(), KProgramFolder::Get());
        CMainFrame frame(document, LayplanShell::FrameOptions(start.GetInfo()));
        process.GetMaker().SetMakerUi(std::make_unique<KMakerQtUi>(&frame, &frame));
        LayplanView view(process.GetMaker(), document);
        auto* viewWindow = new CLayplanViewWnd(view, frame);  // the frame's centre
        document.SetPlayingHook([] { return KMAPlayer::IsPlaying(); });
        document.SetRefreshHook([&view] { view.Refresh(); });
        document.OnNewDocument();
        result = start.Run(LayplanShell::Actions(frame, *viewWindow));
        if (result == KShellStart::kRun) result = QApplication::exec();
        // A run still going is stopped before the view and the window go.
        KMAPlayer::Stop();
        document.SetRefreshHook({});
        delete viewWindow;
    }
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return result;
}
