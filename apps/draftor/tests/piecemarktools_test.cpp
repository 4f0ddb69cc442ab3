// The piece annotation tools in the real main window under the offscreen
// platform: a button makes each tool current (put on a bar by the user where
// no bar has it), and the Delete and Ctrl+A keys reach the current tool.
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/view/draftorbarcontrols.h"
#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/values/klenunit.h"
#include "core/testing/kviewdriver.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/piece/ktoolflagline.h"
#include "drafttools/piece/ktoolnet.h"
#include "drafttools/piece/ktoolpatflag.h"
#include "drafttools/piece/ktoolpatmeasure.h"
#include "drafttools/piece/ktoolpatshrink.h"
#include "drafttools/piece/ktoolpatzhikou.h"
#include "drafttools/piece/ktoolsymbol.h"
#include "frame/document/kdocument.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/ksymboldata.h"

// Adds nothing to DraftorWindowWorld, so these tests get that world's real main window, document,
// view and prompt recorder as they stand.
class DraftorPieceMarkTools : public DraftorWindowWorld {};

TEST_F(DraftorPieceMarkTools, ButtonsMakeTheAnnotationToolsCurrentAndKeysReachThem) {
    // Each entry gives a command id, the bar the button is looked for on, and a check that the
    // current tool is of the listed class. PressToolButtons presses them under the 标注 group and
    // hands each entry to the lambda.
    const DraftorToolButton buttons[] = {
        {KToolPATFlag::kCommandId, kPieceBar, IsTool<KToolPATFlag>},
        {KToolPATMeasure::kCommandId, kGradingBar, IsTool<KToolPATMeasure>},
        {KToolFlagLine::kCommandId, 0, IsTool<KToolFlagLine>},
        {KToolSymbol::kCommandId, kSymbolBar, IsTool<KToolSymbol>},
        {KToolNet::kCommandId, 0, IsTool<KToolNet>},
        {KToolPATShrink::kCommandId, 0, IsTool<KToolPATShrink>},
        {KToolPATZhikou::kCommandId, 0, IsTool<KToolPATZhikou>},
    };
    // A free point with a parameter source is in the frame before any tool is current, so the
    // Ctrl+A and Delete keys have something to remove. The lambda expects FindPoint to give 0 for
    // it afterwards.
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    Frame().AddSource(new KBParamPointSource(point));
    // QTest keys go to the active window, so the window must be active before any button is
    // pressed.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    PressToolButtons(QStringLiteral("标注"), buttons, [&](const DraftorToolButton& button) {
        // The keys go to the tool, which, outside a piece, keeps the point.
        TypeSelectAllAndDelete(point);
        EXPECT_EQ(Frame().FindPoint(point), 0) << button.id;
        // No tool may raise a question through the prompt while it handles the keys.
        EXPECT_TRUE(m_prompt.Questions().empty()) << button.id;
    });
}

namespace {

// The symbol bar's two combos as the view reads them: the shape's index
// and the size's text.
class SymbolCombos : public DraftorBarControls {
public:
    // Answers only for the symbol type id, with the index field. Every other id gets nullopt.
    std::optional<int> GetComboIndex(unsigned id) const override {
        return id == DraftorView::kCmdSymbolType ? std::optional(index) : std::nullopt;
    }
    // Answers only for the symbol size id, with the size field as typed.
    std::optional<std::string> GetComboText(unsigned id) const override {
        return id == DraftorView::kCmdSymbolSize ? std::optional(size) : std::nullopt;
    }
    // The remaining reads report no control and the writes do nothing. This leaves only the two
    // combos for the view to see.
    std::optional<std::string> GetComboItemText(unsigned, int) const override { return std::nullopt; }
    bool SelectComboText(unsigned, const std::string&) override { return false; }
    std::optional<KColorRef> GetButtonColor(unsigned) const override { return std::nullopt; }
    std::optional<Font> GetFont(unsigned) const override { return std::nullopt; }
    std::optional<FontSize> GetFontSize(unsigned) const override { return std::nullopt; }
    void SetFontSizes(unsigned, const std::string&, int) override {}
    void FocusView() override {}

    // Position in the shape table that the view takes when it handles the symbol type command. For
    // example, 1 picks the second shape, "钮".
    int index = 0;
    // Size text the view takes when it handles the symbol size command. The test expects it to be
    // converted in by the current length unit.
    std::string size;
};

}  // namespace

TEST_F(DraftorPieceMarkTools, TheSymbolCombosChooseTheShapeAndSizeAClickPlaces) {
    // Two shapes, each 6 by 2 with its centre at (3, 1) and one line across it from (0, 1) to (6,
    // 1). They differ only by name.
    KShapeTable shapes;
    for (const char* name : {"扣", "钮"}) {
        auto shape = std::make_unique<KIShape>();
        shape->SetName(name);
        shape->SetSize(6, 2);
        shape->SetCenter(3, 1);
        auto line = std::make_unique<KShape_line>();
        line->GetCorners() = KShapeCorners{0, 1, 6, 1};
        shape->AddEntity(std::move(line));
        shapes.AddShape(std::move(shape));
    }
    // The global table is put back at the end because `shapes` is a local that dies with the test.
    KShapeTable* previous = KGlobalData::GetShapeTable();
    KGlobalData::SetShapeTable(&shapes);
    // The pieces where the fresh view looks.
    const KToolLayer pieces = KToolLayer::Build(*m_doc->GetLayer(), 8000, 6500);
    KPattern* piece = pieces.rectangle;
    // The rectangle piece is made the selected frame. The anchor is a point on it where the click
    // lands.
    m_doc->GetLayer()->SetSelFrame(piece);
    KPoint* anchor = KToolLayer::Point(*piece, 8450, 6660);
    SymbolCombos combos;
    m_view->SetBarControls(&combos);
    KViewDriver driver(*m_view);

    // The symbol tool is made current first. Then the fields are set before each OnCommand,
    // because the view reads the combos through these controls when the command runs.
    m_window->FindAction(KToolSymbol::kCommandId)->trigger();
    combos.index = 1;
    combos.size = "15";
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdSymbolType));
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdSymbolSize));
    // One click at the anchor places exactly one symbol: shape "钮" from index 1, the anchor point
    // itself, and size 15 converted in by the current unit, or 15 as is when there is no unit.
    driver.click(anchor->x, anchor->y);
    ASSERT_EQ(piece->GetPatternData().GetSymbolDataCount(), 1);
    const KSymbolData* symbol = piece->GetPatternData().GetAtSymbolData(0);
    EXPECT_EQ(symbol->GetShapeName(), "钮");
    EXPECT_EQ(symbol->GetAnchor(), anchor);
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    EXPECT_DOUBLE_EQ(symbol->GetSize(), unit ? unit->ConvertIn(15) : 15);
    // The view is given no controls again before `combos`, a local, is destroyed.
    m_view->SetBarControls(nullptr);
    KGlobalData::SetShapeTable(previous);
}
