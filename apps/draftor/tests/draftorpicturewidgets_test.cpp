/*
 * Exercises the widgets that show pictures and the main window's start-up picture and skin, each
 * through its real Qt widget. CStyleBitmapWnd::FitRect is checked on its own first, then the style
 * pane, the outline preview and the colour dialog are driven directly with pixel reads and mouse
 * clicks. DraftorSplashAndSkin builds a DraftorView from the one-row kRows table and a CMainFrame
 * on it, shown and exposed before any key or click is sent. Files the window looks for are written
 * under SysData before Open is called, because the window reads them while it is built. SavePng
 * leaves a screenshot of each widget in the test output folder.
 */
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <array>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cbitmapvisualmanager.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/coutlinepreviewwnd.h"
#include "apps/draftor/widgets/csetcolordlg.h"
#include "apps/draftor/widgets/csplashwnd.h"
#include "apps/draftor/widgets/cstylebitmapbar.h"
#include "apps/draftor/widgets/cstylebitmapwnd.h"
#include "apps/draftor/widgets/draftorshellcommand.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/tools/ktool.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/ksoundplayer.h"

namespace {
// Tool factory for the single row of kRows; the view needs at least one row to build its tool
// list, and a plain KTool is enough for these tests.
std::unique_ptr<KTool> MakePlain(KDocument*, KScrollView*) {
    return std::make_unique<KTool>();
}
// The id 5018 in this row is the id other tests look the fallback tool up by, so a view built from
// this table still has that tool.
constexpr std::array<DraftorToolRow, 1> kRows = {{{5018, "选择", "KTool", 0, MakePlain}}};

// Grabs the widget as it is painted now and fails the test if the PNG cannot be written into
// TestOutputDir.
void SavePng(QWidget& widget, const char* name) {
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((TestOutputDir() / name).string())));
}

// Four corners in y-down order: top-left, top-right, bottom-right, bottom-left. The first point is
// not repeated, so the polygon is left open; the preview test relies on SetOutlines closing it.
KPolygon Box(double left, double top, double width, double height) {
    KPolygon box;
    box.m_x = {left, left + width, left + width, left};
    box.m_y = {top, top, top + height, top + height};
    return box;
}

// What a sound kit would be asked.
class RecordingSound : public KSoundPlayer {
public:
    // Records each path it is asked to loop and always reports success, so a test can count how
    // many times the splash sound started.
    bool PlayLoop(const std::string& path) override {
        played.push_back(path);
        return true;
    }
    // Counts stops, so a test can tell whether closing the splash stopped the sound.
    void Stop() override { ++stops; }
    std::vector<std::string> played;
    int stops = 0;
};
}  // namespace

class DraftorPictureWidgets : public KWidgetTest {};

// Each case is traced by keeping the picture's proportions. For 400x200 in 200x200 the scale is
// 0.5, giving 200x100 centred at y 50. For 100x200 the scale is 1, giving 100x200 at x 50. For
// 60x30 in 300x150 the scale is 5, which fills the client. A 0x0 picture gives an empty rect.
TEST_F(DraftorPictureWidgets, StylePictureFitsWithItsProportions) {
    struct Case {
        QSize client, picture;
        QRect drawn;
    };
    const Case cases[] = {
        {{200, 200}, {400, 200}, {0, 50, 200, 100}},  // wide: full width, centred down
        {{200, 200}, {100, 200}, {50, 0, 100, 200}},  // tall: full height, centred across
        {{300, 150}, {60, 30}, {0, 0, 300, 150}},     // the window's proportions fill it
        {{200, 200}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStyleBitmapWnd::FitRect(QRect(QPoint(0, 0), c.client), c.picture), c.drawn)
            << c.picture.width() << "x" << c.picture.height();
    }

    // Two files are written: a real 40x20 picture and a file whose contents are not an image, so
    // both the load path and the failure path are exercised.
    QTemporaryDir folder;
    const QString wide = folder.filePath("wide.png");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(wide));
    const QString broken = folder.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    CStyleBitmapBar pane(32776, QStringLiteral("款式图"), nullptr);
    pane.resize(202, 240);
    pane.show();
    CStyleBitmapWnd* window = pane.GetPictureWnd();
    ASSERT_NE(window, nullptr);
    // The picture window sits inside a one-pixel border: it starts at (1,1) and is two pixels
    // narrower than the pane's content widget.
    EXPECT_EQ(window->objectName(), "1");
    EXPECT_EQ(window->pos(), QPoint(1, 1));
    EXPECT_EQ(window->width(), pane.widget()->width() - 2);

    // At 200x200 the 40x20 picture scales to 200x100 and spans y 50 to 150. The centre (100,100)
    // is blue, and rows 20 and 180 lie in the white bands above and below it.
    window->resize(200, 200);
    pane.SetPicture(wide);
    QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(100, 180), QColor(Qt::white));
    SavePng(*window, "draftor_style_picture.png");

    // Resizing keeps it fitted: now taller than the picture's proportions.
    window->resize(100, 300);
    // At 100x300 the picture becomes 100x50, centred from y 125 to 175, so (50,150) is blue and
    // (50,110) is white. This shows that the fit is computed again on resize.
    shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 150), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(50, 110), QColor(Qt::white));

    // An unreadable picture removes the one before.
    pane.SetPicture(broken);
    // A failed load leaves the window with no picture at all rather than the earlier one, so it
    // paints plain white.
    EXPECT_FALSE(window->HasPicture());
    EXPECT_EQ(window->grab().toImage().pixelColor(50, 150), QColor(Qt::white));
}

TEST_F(DraftorPictureWidgets, OutlinePreviewFitsCentresAndHighlights) {
    COutlinePreviewWnd preview;
    // The window is 16 pixels larger than the 200x200 drawing area, so the margin is 8 on each
    // side. This is why the seam's left edge is expected at 8 and its vertical centre at 108.
    preview.resize(216, 216);  // 200 × 200 inside the margins
    preview.show();
    // A piece 400 mm by 200 mm: half a pixel a millimetre, centred down.
    preview.SetOutlines(Box(1000, 500, 400, 200), Box(990, 490, 420, 220));
    preview.SetLine(KPolyline());
    preview.Fit();
    double left = 0, top = 0, right = 0, bottom = 0;
    preview.GetOutline(0).Rect(left, top, right, bottom);
    // Four corners go in and five points come back, so SetOutlines repeats the first point to
    // close the polygon.
    EXPECT_EQ(preview.GetOutline(0).m_x.size(), 5u);  // closed on set
    const KPolygon& seam = preview.GetOutline(1);
    double sl = 0, st = 0, sr = 0, sb = 0;
    seam.Rect(sl, st, sr, sb);
    EXPECT_NEAR(sr - sl, 200, 1e-9);
    EXPECT_NEAR(sb - st, 220 * 200.0 / 420, 1e-9);
    EXPECT_NEAR(sl, 8, 1e-9);
    EXPECT_NEAR((st + sb) / 2, 108, 1);
    // Fitting again keeps everything in place.
    preview.Fit();
    double again = 0, dummy = 0;
    preview.GetOutline(1).Rect(again, dummy, dummy, dummy);
    EXPECT_NEAR(again, sl, 1e-9);

    QImage shot = preview.grab().toImage();
    // The centre lies inside both outlines and shows the seam outline's fill colour, so outline 1
    // is painted over outline 0.
    EXPECT_EQ(shot.pixelColor(108, 108), QColor(200, 255, 255));  // B over A
    EXPECT_EQ(shot.pixelColor(108, 20), QColor(Qt::white));

    // A click inside B but outside A flips only B.
    const QPoint inBOnly(static_cast<int>(sl) + 2, static_cast<int>((st + sb) / 2));
    QTest::mouseClick(&preview, Qt::LeftButton, {}, inBOnly);
    EXPECT_FALSE(preview.IsHighlighted(0));
    EXPECT_TRUE(preview.IsHighlighted(1));
    // A click at the centre hits both outlines. Highlight moves to outline 0 and is cleared from
    // outline 1, so only one outline is highlighted at a time.
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(108, 108));
    EXPECT_TRUE(preview.IsHighlighted(0));
    EXPECT_FALSE(preview.IsHighlighted(1));
    SavePng(preview, "draftor_outline_preview.png");

    // The clean outline passed twice: one shape in B's colour.
    preview.SetOutlines(Box(0, 0, 100, 100), Box(0, 0, 100, 100));
    EXPECT_FALSE(preview.IsHighlighted(0));
    shot = preview.grab().toImage();
    EXPECT_EQ(shot.pixelColor(108, 108), QColor(200, 255, 255));

    // Empty outlines, or a window too small to fit into: only white.
    for (const QSize size : {QSize(216, 216), QSize(16, 16)}) {
        COutlinePreviewWnd empty;
        empty.resize(size);
        if (size.width() == 16) {
            empty.SetOutlines(Box(0, 0, 100, 100), Box(0, 0, 100, 100));
        }
        shot = empty.grab().toImage();
        EXPECT_EQ(shot.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::white));
        QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() / 2));
        EXPECT_FALSE(empty.IsHighlighted(0));
    }
}

TEST_F(DraftorPictureWidgets, ColourDialogKeepsItsColourUnlessOk) {
    CSetColorDlg dialog;
    EXPECT_EQ(dialog.objectName(), "225");
    EXPECT_EQ(dialog.windowTitle(), "设置颜色");
    ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("1031")), nullptr);
    dialog.SetColor(QColor(10, 20, 30));
    dialog.show();
    // The control named "1" accepts the dialog, as result() shows. Accepting without choosing a
    // colour keeps the colour set beforehand.
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetColor(), QColor(10, 20, 30));
    SavePng(dialog, "draftor_set_color.png");

    dialog.show();
    // SetButtonColor changes only the pending choice. Closing through "2" discards it, while
    // closing through "1" makes it the dialog's colour.
    dialog.SetButtonColor(Qt::red);
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("2")), Qt::LeftButton);
    EXPECT_EQ(dialog.GetColor(), QColor(10, 20, 30));
    dialog.show();
    dialog.SetButtonColor(Qt::red);
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(dialog.GetColor(), QColor(Qt::red));
}

// The main window's splash and skin, from files beside the program.
class DraftorSplashAndSkin : public DraftorTestWorld {
protected:
    // SysData is made before every test so that tests can write the splash and skin files into it
    // before Open builds the window.
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        std::filesystem::create_directories(Path("SysData"));
    }
    void TearDown() override {
        // The window was built on m_doc and m_view, so it is destroyed first, and both are gone
        // before the base world tears the document down.
        m_window.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }
    // Builds the view, then the window on it, and waits until the window is exposed so that later
    // key presses and clicks reach real widgets.
    void Open() {
        m_view = std::make_unique<DraftorView>(kRows);
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(900, 600);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(DraftorSplashAndSkin, SplashClosesOnTheFirstPressOncePerRun) {
    RecordingSound sound;
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(Path("SysData/DraftorSplash.bmp").string()), "BMP"));
    {
        QFile wav(QString::fromStdString(Path("SysData/DraftorSplash.wav").string()));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    }
    // StartMusic is switched on and an empty wav is placed beside the bmp, so the splash has a
    // sound to start.
    m_process->GetSystemSetting().StartMusic = 1;
    Open();
    m_window->SetSoundPlayer(&sound);

    // Passing false shows no splash; passing true shows the bmp at its own 120x80 size and starts
    // the sound exactly once.
    m_window->ShowSplashScreen(false);
    EXPECT_EQ(m_window->GetSplash(), nullptr);
    m_window->ShowSplashScreen(true);
    CSplashWnd* splash = m_window->GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(120, 80));
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(splash->grab().toImage().pixelColor(60, 40), QColor(Qt::darkGreen));
    SavePng(*splash, "draftor_splash.png");

    // The first key closes it and goes no further.
    m_window->GetViewWidget()->setFocus();
    // Escape on the view closes the splash and stops its sound once. A later request to show it
    // does nothing, so it appears at most once per window.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Escape);
    EXPECT_EQ(m_window->GetSplash(), nullptr);
    EXPECT_EQ(sound.stops, 1);
    m_window->ShowSplashScreen(true);
    EXPECT_EQ(m_window->GetSplash(), nullptr);
}

TEST_F(DraftorSplashAndSkin, SplashWithoutItsFilesUsesOurPictureAndClosesOnAClick) {
    RecordingSound sound;
    Open();
    m_window->SetSoundPlayer(&sound);
    m_window->ShowSplashScreen(true);
    ASSERT_NE(m_window->GetSplash(), nullptr);
    // With no bmp the splash takes the size of the built-in picture, and with no wav nothing is
    // played. A click on the view's viewport closes it, and since no sound was started there is
    // nothing to stop.
    EXPECT_EQ(m_window->GetSplash()->size(), CSplashWnd::BuiltInPicture().size());
    EXPECT_TRUE(sound.played.empty());
    QTest::mouseClick(m_window->GetViewWidget()->viewport(), Qt::LeftButton);
    EXPECT_EQ(m_window->GetSplash(), nullptr);
    EXPECT_EQ(sound.stops, 0);
}

// A box shown while the picture is up (a file named at start that fails to
// open) is not covered by it: the picture closes, the box's parent is the
// main window, and the box takes the first click.
TEST_F(DraftorSplashAndSkin, ABoxAtStartClosesThePictureAndTakesTheClick) {
    Open();
    m_window->ShowSplashScreen(true);
    // A QPointer is used because the splash may be deleted while the box is up; the check inside
    // the box then accepts either deletion or hiding. The splash is a child of the main window and
    // not kept on top, so it cannot cover a box parented to that window.
    QPointer<CSplashWnd> splash = m_window->GetSplash();
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->parentWidget(), m_window.get());

    KScriptedDialogRunner runner;
    KMessageBoxPrompt boxes;
    // Real message boxes replace the recording prompt for this one OpenFile call. The queued
    // script checks the box, then clicks its Ok button; m_prompt is put back afterwards.
    KPrompt::Install(&boxes);
    runner.Queue([&](QDialog& box) {
        EXPECT_EQ(static_cast<QMessageBox&>(box).text(), QString::fromUtf8(DraftorDoc::kOpenFailed));
        EXPECT_TRUE(splash.isNull() || !splash->isVisible()) << "the picture covers the box";
        EXPECT_EQ(box.parentWidget(), m_window.get());
        QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(m_window->OpenFile(QString::fromStdString(Path("missing.kpd").string())));
    KPrompt::Install(&m_prompt);
    EXPECT_EQ(runner.Pending(), 0);
    // LeftOpen reports the box as closed, which means the scripted click reached the box itself.
    EXPECT_EQ(runner.LeftOpen(), std::vector<bool>{false}) << "the click went to the picture";
    EXPECT_EQ(m_window->GetSplash(), nullptr);
}

// The picture stands on the middle of the screen at every start, wherever
// the main window stood before the window manager maximised it.
TEST_F(DraftorSplashAndSkin, SplashStandsOnTheMiddleOfTheScreenAtEveryStart) {
    const QSize size = CSplashWnd::BuiltInPicture().size();
    // Three starting geometries, one small, one off-centre and one larger than the picture. For
    // each, the splash must come out at the same place.
    for (const QRect& before : {QRect(0, 0, 640, 480), QRect(150, 90, 400, 300), QRect(5, 5, 1100, 750)}) {
        // The old window goes before its view is replaced, because each window is built on the
        // view that exists when it is made.
        m_window.reset();
        m_view = std::make_unique<DraftorView>(kRows);
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->setGeometry(before);
        DraftorShellCommand start(*m_window, true);
        start.Actions().show();
        const CSplashWnd* splash = m_window->GetSplash();
        ASSERT_NE(splash, nullptr);
        const QRect screen = m_window->screen()->availableGeometry();
        // The expected top-left is the screen's centre minus the picture's own centre, so the
        // picture is centred on the available screen area whatever geometry the window had.
        EXPECT_EQ(splash->geometry(), QRect(screen.center() - QRect(QPoint(), size).center(), size))
            << before.x() << "," << before.y();
        // The splash is hidden so that the next round's window starts without it.
        m_window->HideSplashScreen();
    }
}

TEST_F(DraftorSplashAndSkin, SkinTilesLineUpAcrossBars) {
    Open();
    // Without DraftorBackground.bmp the window has no skin. The window is then closed so the next
    // Open reads the file written below.
    EXPECT_EQ(m_window->GetSkin(), nullptr);  // no skin file: the default look
    m_window.reset();

    // Every pixel of the skin differs from its neighbours.
    QImage skin(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < skin.height(); ++y) {
        for (int x = 0; x < skin.width(); ++x) {
            skin.setPixelColor(x, y, QColor(x * 6, y * 10, 128));
        }
    }
    ASSERT_TRUE(skin.save(QString::fromStdString(Path("SysData/DraftorBackground.bmp").string()), "BMP"));
    Open();
    ASSERT_NE(m_window->GetSkin(), nullptr);
    const QImage shot = m_window->grab().toImage();
    SavePng(*m_window, "draftor_skin.png");
    // Maps a point in a bar to window coordinates and expects the skin pixel at those coordinates
    // modulo the tile size. This requires the tiling to be anchored at the window's origin, shared
    // by every bar.
    const auto expectTile = [&](const QWidget* bar, QPoint inBar) {
        const QPoint at = bar->mapTo(m_window.get(), inBar);
        EXPECT_EQ(shot.pixelColor(at), skin.pixelColor(at.x() % skin.width(), at.y() % skin.height()))
            << bar->objectName().toStdString() << " at " << at.x() << "," << at.y();
    };
    // The menu bar right of its one menu, and the status bar left of its
    // buttons.
    QMenuBar* menu = m_window->menuBar();
    expectTile(menu, QPoint(menu->width() - 5, menu->height() / 2));
    expectTile(m_window->statusBar(), QPoint(5, m_window->statusBar()->height() / 2));
}

TEST_F(DraftorSplashAndSkin, InsertStylePictureShowsTheFileOrSaysItDoesNotOpen) {
    Open();
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(Path("style.png").string())));
    // The first path does not exist, so command 32957 reports that the file failed to open, under
    // its caption, and the style pane stays empty. The command itself still returns true.
    m_ui.QueuePath(Path("missing.bmp").string());
    ASSERT_TRUE(m_window->RunCommand(32957));
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], "文件打开失败!");
    EXPECT_EQ(m_prompt.Captions()[0], "打开");
    EXPECT_FALSE(m_window->GetStylePane()->GetPictureWnd()->HasPicture());

    m_ui.QueuePath(Path("style.png").string());
    ASSERT_TRUE(m_window->RunCommand(32957));
    EXPECT_TRUE(m_window->GetStylePane()->GetPictureWnd()->HasPicture());
    // The file request opens with bmp as the default extension and a bmp-first filter, even though
    // a PNG is what gets loaded here.
    EXPECT_EQ(m_ui.FileRequests().back().defaultExtension, "bmp");
    EXPECT_EQ(m_ui.FileRequests().back().filter, "图像文件(*.bmp)|*.bmp|所有文件(*.*)|*.*||");
}
