// The program shell's windows and services: the about box with the
// program's own icon, the workbooks' way to the screen.
#include <QApplication>
#include <QLabel>
#include <QStyle>

#include "apps/draftor/widgets/draftoraboutdlg.h"
#include "apps/draftor/widgets/draftoricon.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "core/model/excel/kworkbookui.h"
#include "core/widgets/excel/kqtworkbookui.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class DraftorShell : public KWidgetTest {};

// Whether the opaque pixels of the icon are what the window shows at the
// corner (left, top).
bool Shows(const QImage& window, const QImage& icon, int left, int top) {
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 255) continue;
            ++opaque;
            if (window.pixel(left + x, top + y) != pixel) return false;
        }
    }
    return opaque > 0;
}

}  // namespace

TEST_F(DraftorShell, ShowsTheProgramsIconNotTheStyles) {
    const QImage program = DraftorIcon::Program().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    DraftorAboutDlg about;
    about.show();
    QApplication::processEvents();
    QLabel* label = about.GetIconLabel();
    ASSERT_NE(label, nullptr);
    // The dialog as shown: the label's pixmap at its left edge, centred down.
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shown.save(QString::fromStdString((TestOutputDir() / "draftor_about.png").string()));
    const int left = label->x();
    const int top = label->y() + (label->height() - 32) / 2;
    EXPECT_TRUE(Shows(shown, program, left, top));
    const QImage standard = about.style()
                                ->standardIcon(QStyle::SP_ComputerIcon)
                                .pixmap(32, 32)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(Shows(shown, standard, left, top));
}

// KExcel's print preview and clipboard reach Qt while the program's
// services live.
TEST_F(DraftorShell, TheServicesInstallTheWorkbooksScreen) {
    KWorkbookUi* const before = KWorkbookUi::Installed();
    {
        DraftorUiService service;
        EXPECT_NE(dynamic_cast<KQtWorkbookUi*>(KWorkbookUi::Installed()), nullptr);
        EXPECT_NE(KWorkbookUi::Installed(), before);
    }
    EXPECT_EQ(KWorkbookUi::Installed(), before);
}
