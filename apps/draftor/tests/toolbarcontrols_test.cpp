/*
 * Checks the main window's bar controls in a real window, read back through DraftorToolbarControls
 * the way the view reads them. The controls checked are the line and cut image combos, the colour
 * buttons, and the grading, symbol and font size combos. The fixture builds a DraftorView with one
 * plain tool row and a CMainFrame over the test document, then shows the window with the hidden
 * format bar (32780) and symbol bar (32786) opened. Each control is found on its bar by an object
 * name equal to its command id in decimal. The tests drive the widgets with QTest keys or direct
 * calls, then compare widths, item lists, pixels and the values left in the document or shape
 * table.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cbcgpformulaprop.h"
#include "apps/draftor/widgets/ccolormenubutton.h"
#include "apps/draftor/widgets/cimagecombobox.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorcolortable.h"
#include "apps/draftor/widgets/draftortoolbarcontrols.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/values/klenunit.h"
#include "core/model/tools/ktool.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// Builds a bare KTool. The document and view are ignored.
std::unique_ptr<KTool> MakePlain(KDocument*, KScrollView*) {
    return std::make_unique<KTool>();
}
// The view's only tool row: id 5018, labelled 选择, made by MakePlain.
constexpr std::array<DraftorToolRow, 1> kRows = {{{5018, "选择", "KTool", 0, MakePlain}}};

// All item texts in order, so a whole list can be compared at once.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}
}  // namespace

// The bars' controls in a real window, read back as the view reads them.
class DraftorToolbarControlsTest : public DraftorTestWorld {
protected:
    // The view is made before the window, because CMainFrame is built over it and over the
    // document.
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        m_view = std::make_unique<DraftorView>(kRows);
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(1100, 750);
        m_window->show();
        // The hidden format and symbol bars shown, as the user would.
        m_window->FindToolBar(32780)->show();
        m_window->FindToolBar(32786)->show();
    }
    // Teardown runs in the reverse order of SetUp: window, then view, then the base world.
    void TearDown() override {
        m_window.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }
    // Finds the child of type T on the bar whose object name is the id's decimal text. Gives
    // nullptr when none matches. T defaults to QComboBox.
    template <class T = QComboBox>
    T* Control(unsigned bar, unsigned id) {
        return m_window->FindToolBar(bar)->findChild<T*>(QString::number(id));
    }
    DraftorToolbarControls& Controls() { return m_window->GetBarControls(); }

    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(DraftorToolbarControlsTest, BarsCarryTheirControlsWithTheirItems) {
    auto* line = Control<CImageComboBox>(32780, 32882);
    auto* cut = Control<CImageComboBox>(32780, 32946);
    ASSERT_TRUE(line && cut);
    // The image combos' items are single spaces, because they are drawn as pictures. The line
    // combo has 4 pictures of 64×16 and a width of 90, and the cut combo has 2 pictures of 24×16
    // and a width of 45.
    EXPECT_EQ(Items(*line), QStringList(4, " "));
    EXPECT_EQ(Items(*cut), QStringList(2, " "));
    EXPECT_EQ(line->width(), 90);
    EXPECT_EQ(cut->width(), 45);
    EXPECT_EQ(line->Picture(0).size(), QSize(64, 16));
    EXPECT_EQ(cut->Picture(1).size(), QSize(24, 16));
    // Plain combos on the format bar keep their own widths: 120 for 32884 and 60 for the font size
    // combo 32885.
    EXPECT_EQ(Control(32780, 32884)->width(), 120);
    EXPECT_EQ(Control(32780, 32885)->width(), 60);

    auto* grading = Control(32784, 5304);
    ASSERT_NE(grading, nullptr);
    // The grading combo holds four methods and takes no typed text.
    EXPECT_EQ(Items(*grading), (QStringList{"自动放码", "点放码", "线放码", "自动放码+点放码"}));
    EXPECT_FALSE(grading->isEditable());
    // No shapes in the table: an empty symbol combo.
    ASSERT_NE(Control(32786, 32929), nullptr);
    EXPECT_EQ(Control(32786, 32929)->count(), 0);
    // The symbol size combo lists "1" to "20" and accepts typed sizes.
    QStringList sizes;
    for (int i = 1; i <= 20; ++i) {
        sizes << QString::number(i);
    }
    EXPECT_EQ(Items(*Control(32786, 32930)), sizes);
    EXPECT_TRUE(Control(32786, 32930)->isEditable());

    // The bar lists the controls where its buttons stood.
    EXPECT_EQ(m_window->GetBarButtons(32780), (std::vector<unsigned>{32882, 32883, 32946, 0, 32884, 32885, 32886}));

    // Colour buttons: one label, their own tooltips, 40 colours in 8 columns.
    auto* lineColor = Control<CColorMenuButton>(32780, 32883);
    // The two buttons share one label and differ only by tooltip. Colour buttons are indexed 0 to
    // 39, so index 40 gives nullptr.
    auto* textColor = Control<CColorMenuButton>(32780, 32886);
    ASSERT_TRUE(lineColor && textColor);
    EXPECT_EQ(lineColor->text(), "文本颜色");
    EXPECT_EQ(textColor->text(), "文本颜色");
    EXPECT_EQ(lineColor->toolTip(), "线颜色");
    EXPECT_EQ(textColor->toolTip(), "文字颜色");
    EXPECT_EQ(lineColor->ColorButton(39)->toolTip(), "White");
    EXPECT_EQ(lineColor->ColorButton(40), nullptr);

    // A picked colour is the command's colour; a reset makes both black.
    lineColor->Pick(16);
    // Pick takes a table index. Index 16 is Red (255, 0, 0) and reads as 0x0000FF, and index 13 is
    // Blue (0, 0, 255) and reads as 0xFF0000, so red sits in the low byte.
    textColor->Pick(13);
    EXPECT_EQ(Controls().GetButtonColor(32883), 0x0000FFu);
    EXPECT_EQ(Controls().GetButtonColor(32886), 0xFF0000u);
    // Resetting the bar rebuilds its controls. A button found afterwards shows black, and both
    // commands read 0.
    m_window->GetToolBars().Reset(32780);
    EXPECT_EQ(Controls().GetButtonColor(32883), 0u);
    EXPECT_EQ(Controls().GetButtonColor(32886), 0u);
    EXPECT_EQ(Control<CColorMenuButton>(32780, 32883)->GetColor(), QColor(Qt::black));
    // The bar's image is saved to the test output folder. Only the success of the save is checked.
    EXPECT_TRUE(m_window->FindToolBar(32780)->grab().save(
        QString::fromStdString((TestOutputDir() / "draftor_format_bar.png").string())));
}

TEST_F(DraftorToolbarControlsTest, ColourTableHoldsTheFortyNamedColours) {
    struct Row {
        const char* name;
        int red, green, blue;
    };
    // Names compare exactly, so the trailing space in "Light Green " is part of the expected name.
    const Row expected[] = {
        {"Black", 0, 0, 0},           {"Brown", 165, 42, 0},           {"Dark Olive Green", 0, 64, 64},
        {"Dark Green", 0, 85, 0},     {"Dark Teal", 0, 0, 94},         {"Dark Blue", 0, 0, 139},
        {"Indigo", 75, 0, 130},       {"Gray-80%", 40, 40, 40},        {"Dark Red", 139, 0, 0},
        {"Orange", 255, 104, 32},     {"Dark Yellow", 139, 139, 0},    {"Green", 0, 147, 0},
        {"Teal", 56, 142, 142},       {"Blue", 0, 0, 255},             {"Blue-Gray", 123, 123, 192},
        {"Gray-50%", 102, 102, 102},  {"Red", 255, 0, 0},              {"Light Orange", 255, 173, 91},
        {"Lime", 50, 205, 50},        {"Sea Green", 60, 179, 113},     {"Aqua", 51, 204, 204},
        {"Light Blue", 125, 158, 192}, {"Violet", 128, 0, 128},        {"Gray-40%", 127, 127, 127},
        {"Pink", 255, 192, 203},      {"Gold", 255, 215, 0},           {"Yellow", 255, 255, 0},
        {"Bright Green", 0, 255, 0},  {"Turquoise", 0, 255, 255},      {"Sky Blue", 0, 204, 255},
        {"Plum", 234, 128, 102},      {"Gray-25%", 192, 192, 192},     {"Rose", 255, 228, 225},
        {"Tan", 255, 254, 153},       {"Light Yellow", 255, 255, 224}, {"Light Green ", 204, 255, 204},
        {"Light Turquoise", 204, 255, 255}, {"Pale Blue", 153, 204, 255}, {"Lavender", 204, 153, 255},
        {"White", 255, 255, 255},
    };
    const auto colors = DraftorColorTable::Colors();
    ASSERT_EQ(colors.size(), std::size(expected));
    for (size_t i = 0; i < colors.size(); ++i) {
        // Failures are tagged with the index of the colour.
        SCOPED_TRACE(i);
        EXPECT_STREQ(colors[i].name, expected[i].name);
        EXPECT_EQ(colors[i].red, expected[i].red);
        EXPECT_EQ(colors[i].green, expected[i].green);
        EXPECT_EQ(colors[i].blue, expected[i].blue);
    }
}

TEST_F(DraftorToolbarControlsTest, ImageCombosTakeTheirKeys) {
    auto* line = Control<CImageComboBox>(32780, 32882);
    ASSERT_NE(line, nullptr);
    // Setting focus only takes effect in the active window, so the window is made active first.
    QApplication::setActiveWindow(m_window.get());
    line->setFocus();
    // Ctrl+Up leaves the popup shut. Plain Up opens it and leaves the choice at item 0.
    QTest::keyClick(line, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_FALSE(line->view()->isVisible());
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_TRUE(line->view()->isVisible());
    EXPECT_EQ(line->currentIndex(), 0);
    // The popup is closed so the focus checks below start from the combo itself.
    line->hidePopup();

    // Tab goes to the next control on the bar, Esc to the window.
    line->setFocus();
    // After Tab, focus must be on another widget inside the same bar.
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), line);
    EXPECT_TRUE(m_window->FindToolBar(32780)->isAncestorOf(QApplication::focusWidget()));
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), m_window.get());
}

namespace {
// Pixels of the widget as the screen shows it that pass the test.
int CountOnScreen(QWidget& widget, const std::function<bool(const QColor&)>& test) {
    // Pending events are handled first so the grab shows the latest paint. Each pixel that passes
    // adds 1 to the count.
    QCoreApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            count += test(shot.pixelColor(x, y));
        }
    }
    return count;
}
bool Red(const QColor& colour) { return colour == Qt::red; }
// Lightness runs from 0 to 255, so "dark" means below 100.
bool Dark(const QColor& colour) { return colour.lightness() < 100; }
}  // namespace

// The format bar docked upright shows its image combos as plain buttons with
// their names; back in a row they are combos showing the choice again.
TEST_F(DraftorToolbarControlsTest, ImageCombosOnAnUprightBarArePlainButtons) {
    QToolBar* bar = m_window->FindToolBar(32780);
    auto* line = Control<CImageComboBox>(32780, 32882);
    auto* cut = Control<CImageComboBox>(32780, 32946);
    ASSERT_TRUE(line && cut);
    // More than 10 pure red pixels show that the chosen picture is drawn.
    cut->setCurrentIndex(1);  // the red line
    EXPECT_GT(CountOnScreen(*cut, Red), 10);
    EXPECT_FALSE(cut->IsPlainButton());

    // Docking the bar on the left turns it vertical. The events are handled before the layout is
    // read.
    m_window->addToolBar(Qt::LeftToolBarArea, bar);
    bar->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Vertical);
    for (CImageComboBox* combo : {line, cut}) {
        EXPECT_TRUE(combo->IsPlainButton());
        EXPECT_TRUE(combo->isVisible());
        EXPECT_LE(combo->width(), bar->width());
    }
    EXPECT_LT(line->width(), 90);
    // The name instead of the chosen picture, on a flat button face.
    EXPECT_EQ(CountOnScreen(*cut, Red), 0);
    EXPECT_GT(CountOnScreen(*cut, Dark), 10);

    // Docking it back on top restores the combos, their 90 and 45 widths and the red picture.
    m_window->addToolBar(Qt::TopToolBarArea, bar);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_FALSE(cut->IsPlainButton());
    EXPECT_EQ(line->width(), 90);
    EXPECT_EQ(cut->width(), 45);
    EXPECT_GT(CountOnScreen(*cut, Red), 10);
}

TEST_F(DraftorToolbarControlsTest, CombosDriveTheViewAndNewAndOpenSetThem) {
    // The real grading combo: the last item stores method 4.
    QComboBox* grading = Control(32784, 5304);
    // setCurrentIndex alone does not emit activated, so the test emits it to act as the user.
    // Index 3 stores method 4.
    grading->setCurrentIndex(3);
    emit grading->activated(3);
    EXPECT_EQ(m_doc->GetLayer()->GetMarkMethod(), 4);

    // A typed symbol size not in the list is taken and sent; a table without
    // shapes leaves the symbol combo empty.
    KGlobalData::SetShapeTable(&m_process->GetShapeTable());
    m_window->GetToolBars().Reset(32786);
    EXPECT_EQ(Control(32786, 32929)->count(), 0);
    QLineEdit* edit = Control(32786, 32930)->lineEdit();
    edit->clear();
    // Typing "25" is read back as that text. It also sets the shape table's size to 25 converted
    // in by the current unit.
    QTest::keyClicks(edit, "25");
    EXPECT_EQ(Controls().GetComboText(32930), "25");
    EXPECT_DOUBLE_EQ(KGlobalData::GetShapeTable()->GetShapeSize(), KGlobalData::GetSysCurrLenUnit()->ConvertIn(25));

    // New shows the layer's method (which an emptied layer keeps) and the
    // default items.
    m_doc->GetLayer()->SetMarkMethod(1);
    // The document is marked unmodified before New. After New the combos show method 1, symbol
    // size "8" and font size "18".
    m_doc->SetModifiedFlag(0);
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdNew));
    EXPECT_EQ(Controls().GetComboIndex(5304), 1);
    EXPECT_EQ(Controls().GetComboText(32930), "8");
    EXPECT_EQ(Controls().GetComboText(32885), "18");

    // Open shows the stored method: 2 → item 2.
    m_doc->GetLayer()->SetMarkMethod(2);
    SaveAs("method2.kpd");
    m_doc->GetLayer()->SetMarkMethod(0);
    // The combo is put at item 0 before opening, so item 2 afterwards can only come from the file.
    Controls().SelectComboItem(5304, 0);
    ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(Path("method2.kpd").string())));
    EXPECT_EQ(Controls().GetComboIndex(5304), 2);

    // An id on two bars: selecting acts on both.
    const unsigned user = m_window->GetToolBars().NewUserBar(QStringLiteral("mine"));
    // A user bar carrying 5304 gets its own combo, so FindControls returns two.
    m_window->GetToolBars().SetButtons(user, {5304});
    auto* dragged = Control(user, 5304);
    ASSERT_NE(dragged, nullptr);
    // A combo dragged onto another bar starts empty.
    EXPECT_EQ(dragged->count(), 0);
    EXPECT_EQ(Controls().FindControls(5304).size(), 2u);
    // Resetting the grading bar gives its combo its four items again.
    m_window->GetToolBars().Reset(32784);
    EXPECT_EQ(Control(32784, 5304)->count(), 4);
}

TEST_F(DraftorToolbarControlsTest, FontSizeReportsTwipsAndItsPreviousSize) {
    QComboBox* size = Control(32780, 32885);
    // 12 is chosen, then 24. Sizes read in twips, 20 per point: 24 gives 480, and the previous
    // size 12 gives 240.
    size->setCurrentIndex(size->findText("12"));
    size->setCurrentIndex(size->findText("24"));
    const std::optional<DraftorBarControls::FontSize> read = Controls().GetFontSize(32885);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->twips, 480);
    EXPECT_EQ(read->previous, 240);
    // 200 twips is 10 points, so the combo shows "10".
    Controls().SetFontSizes(32885, "Any", 200);
    EXPECT_EQ(Controls().GetComboText(32885), "10");
}

TEST_F(DraftorToolbarControlsTest, FormulaPropertyWritesOnlyOnOk) {
    KScriptedDialogRunner runner;
    CBCGPFormulaProp property(QStringLiteral("长度"), QStringLiteral("12"), 0, QString(), kDataLength);
    QLineEdit inPlace;
    inPlace.setText(QStringLiteral("12"));
    // The rejected dialog gives false and leaves both the property and the in-place edit at "12".
    runner.QueueResult(QDialog::Rejected);
    EXPECT_FALSE(property.OnClickButton(nullptr, &inPlace));
    EXPECT_EQ(property.GetValue(), "12");
    EXPECT_EQ(inPlace.text(), "12");

    // The script types "30" into field 6104 and accepts the dialog. The property and the in-place
    // edit then both read "30". A failed ASSERT inside the script returns only from the script.
    runner.Queue([](QDialog& dialog) {
        auto* formula = dialog.findChild<QLineEdit*>(QStringLiteral("6104"));
        ASSERT_NE(formula, nullptr);
        formula->setText(QStringLiteral("30"));
        dialog.accept();
    });
    EXPECT_TRUE(property.OnClickButton(nullptr, &inPlace));
    EXPECT_EQ(property.GetValue(), "30");
    EXPECT_EQ(inPlace.text(), "30");
}
