// The pattern-design program: the application, then the process-wide objects
// in their order, the document, its view and the main window; torn down in
// the reverse order.
#include <QApplication>
#include <QStringList>

#include "apps/draftor/app/draftorstartup.h"

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/document/draftordoc.h"
#include "platform/component/kcommodule.h"
#include "platform/system/kheappolicy.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kdeferrediconstyle.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqttranslations.h"
#include "platform/widgets/kshellstart.h"
#include "platform/widgets/kqtwaitcursor.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftoricon.h"
#include "apps/draftor/widgets/draftorshellcommand.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "core/widgets/view/kviewwidget.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    QApplication application(argc, argv);
    // The bars' overflow buttons read their icons when one first shows.
    QApplication::setStyle(new KDeferredIconStyle());
    // Qt takes the user's locale; number texts of files and values must not.
    DraftorStartup::ResetNumericLocale();
    const auto qtTexts = KQtTranslations::Install();
    KApplicationTitle::Set(QString::fromUtf8(DraftorTitles::kAppTitle));
    QApplication::setWindowIcon(DraftorIcon::Program());

    // A file opened while the program runs goes to the running copy.
    KShellStart start(QStringLiteral("Draftor"), KCommandLineInfo::Parse(argc, argv));
    if (start.HandOver()) return 0;

    DraftorProcess process(KProgramFolder::Get());
    KMessageBoxPrompt prompt;
    KQtWaitCursor waitCursor;
    KPrompt::Install(&prompt);
    DraftorUiService ui;
    // The plotting server beside the program, before the document creates
    // its plot queue; without it the output commands say it is missing.
    KComModule::EnsureRegistered("Vzplot.IPrintManage", KComModule::BesideProgram("libvzplot.so"));
    // The DXF component beside the program; without it the DXF commands
    // have nothing to work with and the import is not offered.
    KComModule::EnsureRegistered("Vzdxf.DxfFile", KComModule::BesideProgram("libvzdxf.so"));

    DraftorDoc document;
    document.OnNewDocument();
    DraftorView view;
    CMainFrame frame(document, view);
    // The tools' cursors show over the view; their floating windows stay
    // above the main window.
    ui.SetCursorWindow(frame.GetViewWidget()->viewport());
    // After the window read the settings file that names them.
    DraftorStartup::MakeSettingFolders(process.GetSystemSetting(), KProgramFolder::Get());

    DraftorShellCommand shell(frame, start.GetInfo().showSplash);
    int result = start.Run(shell.Actions());
    if (result == KShellStart::kRun) result = QApplication::exec();
    KPrompt::Install(nullptr);
    return result;
}
