// The older marker-file converter: a file named on the command line is
// converted without a window (messages on standard error, exit status 1 on
// failure); otherwise the converter dialog.
#include <QApplication>

#include <clocale>

#include "platform/widgets/kqttranslations.h"
#include "apps/layport/convert/kstderrprompt.h"
#include "apps/layport/convert/layportconverter.h"
#include "apps/layport/widgets/layportdlg.h"
#include "platform/system/kheappolicy.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"

int main(int argc, char* argv[]) {
    KHeapPolicy::KeepFreedMemory();
    if (argc > 1) {
        std::setlocale(LC_NUMERIC, "C");
        KStderrPrompt prompt;
        return LayportConverter::ConvertCommandLineFile(argv[1]);
    }
    QApplication application(argc, argv);
    // Qt takes the user's locale; number texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    const auto qtTexts = KQtTranslations::Install();
    KApplicationTitle::Set(QString::fromUtf8(LayportConverter::kAppTitle));
    KMessageBoxPrompt prompt;
    KPrompt::Install(&prompt);
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);
    KFirstPaintExit firstPaintExit;
    LayportDlg dialog;
    KDialogRunner::Exec(dialog);
    KFileChooser::Install(nullptr);
    KPrompt::Install(nullptr);
    return 0;
}
