// The program shell's windows and services: the about box with the
// program's own icon, the workbook preview the program installs.
#include <QApplication>
#include <QLabel>
#include <QStyle>

#include "apps/draftor/widgets/draftoraboutdlg.h"
#include "apps/draftor/widgets/draftoricon.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "core/model/excel/kworkbookpreview.h"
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

// KExcel's print preview reaches the program's print support while the
// program's services live.
TEST_F(DraftorShell, TheServicesInstallTheWorkbookPreview) {
    ASSERT_EQ(KWorkbookPreview::Installed(), nullptr);
    {
        DraftorUiService service;
        EXPECT_NE(KWorkbookPreview::Installed(), nullptr);
    }
    EXPECT_EQ(KWorkbookPreview::Installed(), nullptr);
}
