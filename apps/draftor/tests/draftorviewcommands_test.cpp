// The view's commands in the Draftor test world with scripted toolbar
// controls and recording tools, and grading all pieces at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/undo/draftorundomanage.h"
#include "apps/draftor/view/draftorbarcontrols.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/view/kgradeallwnd.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/testing/kviewdriver.h"
#include "frame/command/kcommand.h"
#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A tool that records the format values and commands it is given.
class FormatProbe : public KProbeTool {
public:
    // Each setter records its name and value through Record and reports success to the view.
    int SetLType(int32_t value) override { return Record("ltype", value); }
    int SetLColor(int32_t value) override { return Record("lcolor", value); }
    int SetLCut(int32_t value) override { return Record("lcut", value); }
    // Only the command id is kept; the other two arguments are dropped.
    int Command(unsigned command, unsigned, int32_t) override {
        return Record("command", static_cast<int32_t>(command));
    }
    void Copy() override { Record("copy", 0); }
    void Paste() override { Record("paste", 0); }
    // canCopy is returned as it stands, so a test can turn on the enabled state of the copy
    // command. CanPaste always answers 0.
    int CanCopy() override { return canCopy; }
    int CanPaste() override { return 0; }

    std::vector<std::pair<std::string, int32_t>> given;
    int canCopy = 0;

private:
    // Appends in call order, so a test can check how many calls arrived and which came last.
    // Always returns 1.
    int Record(const char* what, int32_t value) {
        given.emplace_back(what, value);
        return 1;
    }
};

std::unique_ptr<KTool> MakeFormatProbe(KDocument*, KScrollView*) {
    return std::make_unique<FormatProbe>();
}

// Every row makes a FormatProbe and none has a forward link. So whichever tool is current after a
// command, it can be cast to FormatProbe.
const DraftorToolRow kRows[] = {
    {5018, "选择", "FormatProbe", 0, MakeFormatProbe},
    {5301, "放码观察器", "FormatProbe", 0, MakeFormatProbe},
    {5302, "点放码", "FormatProbe", 0, MakeFormatProbe},
    {5303, "线放码", "FormatProbe", 0, MakeFormatProbe},
    {32952, "放码修改", "FormatProbe", 0, MakeFormatProbe},
};

// Toolbar controls as a script: what each id shows, and what was asked.
class ScriptedControls : public DraftorBarControls {
public:
    // Ids missing from the maps read as no value, the same as a control that shows nothing.
    std::optional<int> GetComboIndex(unsigned id) const override { return Find(indices, id); }
    std::optional<std::string> GetComboText(unsigned id) const override {
        return Find(texts, id);
    }
    std::optional<std::string> GetComboItemText(unsigned, int) const override { return std::nullopt; }
    // Every request is recorded. selectable decides the answer, so a test can make a face unknown
    // to the combo.
    bool SelectComboText(unsigned id, const std::string& text) override {
        selected.emplace_back(id, text);
        return selectable;
    }
    std::optional<KColorRef> GetButtonColor(unsigned id) const override {
        return Find(colors, id);
    }
    std::optional<Font> GetFont(unsigned) const override { return font; }
    std::optional<FontSize> GetFontSize(unsigned) const override { return size; }
    void SetFontSizes(unsigned, const std::string& face, int twips) override {
        sizeLists.emplace_back(face, twips);
    }
    void FocusView() override { ++focused; }

    std::map<unsigned, int> indices;
    std::map<unsigned, std::string> texts;
    std::map<unsigned, KColorRef> colors;
    std::optional<Font> font;
    std::optional<FontSize> size;
    bool selectable = true;
    std::vector<std::pair<unsigned, std::string>> selected;
    std::vector<std::pair<std::string, int>> sizeLists;
    int focused = 0;

private:
    // Looks up one id in any of the maps and copies the found value into an optional.
    template <class Map>
    static std::optional<typename Map::mapped_type> Find(const Map& map, unsigned id) {
        const auto found = map.find(id);
        return found == map.end() ? std::nullopt : std::optional(found->second);
    }
};

}  // namespace

// SetUp gives the view its document before the driver wraps it and the first update runs. The bar
// controls and pane sink are attached afterwards, and the undo registry is cleared last.
class DraftorViewCommands : public DraftorTestWorld {
protected:
    void SetUp() override {
        DraftorTestWorld::SetUp();
        m_view = std::make_unique<DraftorView>(kRows);
        m_view->SetDocument(m_doc.get());
        m_driver = std::make_unique<KViewDriver>(*m_view);
        m_view->OnInitialUpdate();
        m_view->SetBarControls(&controls);
        m_view->SetPaneSink([this](const KCommand& c) { paneCommands.push_back(c.Command); });
        KUndoManage::RemoveAll();
    }
    // The driver, built on the view, is dropped before the view, and both are dropped before the
    // world tears down the document.
    void TearDown() override {
        m_driver.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }

    KLayer& Layer() { return *m_doc->GetLayer(); }
    // Both casts hold because every row in kRows makes a FormatProbe.
    FormatProbe& Tool(unsigned id) {
        return *static_cast<FormatProbe*>(m_view->GetToolCommands().FindTool(id)->GetTool());
    }
    FormatProbe& Current() {
        return *static_cast<FormatProbe*>(m_view->GetToolCommands().GetCurrTool());
    }
    // Maps the current tool back to its command id through the pointer overload of FindTool.
    unsigned CurrentId() {
        KToolCommands& tools = m_view->GetToolCommands();
        return tools.FindTool(tools.GetCurrTool())->GetID();
    }
    // Counts the undo entries of the process's undo manager. Each command that changes the
    // document is expected to add exactly one.
    int Snapshots() { return m_process->GetUndoManage().GetUndoCount(); }
    // A selected text in the design frame.
    KText* SelectText() {
        // The new text goes into the design frame and is made the layer's selected object.
        auto* text = new KText();
        Frame().AddText(text);
        Layer().SetSelObject(text);
        return text;
    }
    // Two pieces of the tool layer, both with seams, in the first group.
    KToolLayer PiecesInGroup() {
        KToolLayer built = KToolLayer::Build(Layer());
        if (Layer().GetPatternGroupCount() == 0) {
            auto group = std::make_unique<KPatternGroup>();
            group->SetName("主体");
            Layer().AddPatternGroup(std::move(group));
        }
        Layer().GetAtPatternGroup(0)->AddPattern(built.rectangle);
        Layer().GetAtPatternGroup(0)->AddPattern(built.curved);
        return built;
    }

    ScriptedControls controls;
    std::vector<KCommandEnum> paneCommands;
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<KViewDriver> m_driver;
};

// Each case starts from the select tool, sets the layer's mark method and runs Grade. Method 0
// leads to 5301 with the button disabled and unchecked. Method 3 returns to 5018, enabled but
// unchecked. Methods 1, 2 and 4 reach 5302 or 5303 with the button enabled and checked.
TEST_F(DraftorViewCommands, GradeMakesTheToolOfTheMethodCurrent) {
    const struct {
        int method;
        unsigned tool;
        bool enabled;
        bool checked;
    } cases[] = {
        {0, 5301, false, false}, {1, 5302, true, true}, {2, 5303, true, true},
        {3, 5018, true, false},  {4, 5302, true, true},
    };
    for (const auto& c : cases) {
        m_view->OnToolCommand(5018);
        Layer().SetMarkMethod(c.method);
        ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdGrade));
        EXPECT_EQ(CurrentId(), c.tool) << c.method;
        const DraftorCommandState state = m_view->GetCommandState(DraftorView::kCmdGrade);
        EXPECT_EQ(state.enabled, c.enabled) << c.method;
        EXPECT_EQ(state.checked, c.checked) << c.method;
    }
}

// Combo index 3 is stored as method 4 on the layer and on the mark data of both pieces. Then 5301
// becomes current and receives command 13, and focus goes back to the view once.
TEST_F(DraftorViewCommands, GradeTypeIndexThreeStoresFourEverywhere) {
    KToolLayer pieces = KToolLayer::Build(Layer());
    controls.indices[DraftorView::kCmdGradeType] = 3;
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdGradeType));
    EXPECT_EQ(Layer().GetMarkMethod(), 4);
    EXPECT_EQ(pieces.rectangle->GetMarkData().GetMarkMethod(), 4);
    EXPECT_EQ(pieces.curved->GetMarkData().GetMarkMethod(), 4);
    EXPECT_EQ(CurrentId(), 5301u);
    ASSERT_FALSE(Current().given.empty());
    EXPECT_EQ(Current().given.back(), std::make_pair(std::string("command"), 13));
    EXPECT_EQ(controls.focused, 1);

    // Without a selection, or without the combo, nothing happens.
    controls.indices[DraftorView::kCmdGradeType] = -1;
    // Index -1 means nothing is selected, so the method stays 4.
    m_view->OnCommand(DraftorView::kCmdGradeType);
    EXPECT_EQ(Layer().GetMarkMethod(), 4);
    // With no controls the command is disabled, and running it does not ask for focus again.
    m_view->SetBarControls(nullptr);
    EXPECT_FALSE(m_view->GetCommandState(DraftorView::kCmdGradeType).enabled);
    m_view->OnCommand(DraftorView::kCmdGradeType);
    EXPECT_EQ(controls.focused, 1);
}

// Each format command reads its control, adds one undo snapshot, sets the selected line and
// forwards exactly one call to the current tool. Line type index 2 reaches the tool as 2, and cut
// type index 1 also reaches it as 2.
TEST_F(DraftorViewCommands, FormatCommandsTakeOneSnapshotAndReachObjectsAndTool) {
    auto* line = new KLine(0, 0, 10, 10);
    Frame().AddLine(line);
    Layer().SetSelObject(line);
    controls.indices[DraftorView::kCmdLineType] = 2;
    controls.indices[DraftorView::kCmdCutType] = 1;
    controls.colors[DraftorView::kCmdLineColor] = 0x00FF00;
    const struct {
        unsigned id;
        const char* given;
        int32_t value;
    } cases[] = {
        {DraftorView::kCmdLineType, "ltype", 2},
        {DraftorView::kCmdCutType, "lcut", 2},
        {DraftorView::kCmdLineColor, "lcolor", 0x00FF00},
    };
    for (const auto& c : cases) {
        const int before = Snapshots();
        Current().given.clear();
        ASSERT_TRUE(m_view->OnCommand(c.id));
        EXPECT_EQ(Snapshots(), before + 1) << c.id;
        ASSERT_EQ(Current().given.size(), 1u) << c.id;
        EXPECT_EQ(Current().given[0], std::make_pair(std::string(c.given), c.value)) << c.id;
    }
    EXPECT_EQ(line->GetLineType(), 2);
    EXPECT_EQ(line->GetLineColor(), 0x00FF00);

    // Cut type index 0 reaches the tool as 0.
    controls.indices[DraftorView::kCmdCutType] = 0;
    m_view->OnCommand(DraftorView::kCmdCutType);
    EXPECT_EQ(Current().given.back(), std::make_pair(std::string("lcut"), 0));
}

// Without a selected text the colour command takes no snapshot. With one it takes a single
// snapshot and sets the text's colour.
TEST_F(DraftorViewCommands, TextColourNeedsASelectedText) {
    controls.colors[DraftorView::kCmdTextColor] = 0x0000FF;
    m_view->OnCommand(DraftorView::kCmdTextColor);
    EXPECT_EQ(Snapshots(), 0);
    KText* text = SelectText();
    m_view->OnCommand(DraftorView::kCmdTextColor);
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_EQ(text->GetTxtColor(), 0x0000FF);
}

// 9, 40000 and -1 twips lie outside 20 to 32760, so the font keeps height 30 and no snapshot is
// taken. 250 twips is accepted: it gives height 12 and width 0 and takes one snapshot.
TEST_F(DraftorViewCommands, FontSizeTakesOnlySizesFromTwentyTo32760Twips) {
    KText* text = SelectText();
    KLogFont font = *text->GetFont();
    font.height = 30;
    font.width = 7;
    text->SetFont(font);
    for (const int twips : {9, 40000, -1}) {
        controls.size = DraftorBarControls::FontSize{twips, 200};
        m_view->OnCommand(DraftorView::kCmdFontSize);
        EXPECT_EQ(text->GetFont()->height, 30) << twips;
    }
    EXPECT_EQ(Snapshots(), 0);
    controls.size = DraftorBarControls::FontSize{250, 200};
    m_view->OnCommand(DraftorView::kCmdFontSize);
    EXPECT_EQ(text->GetFont()->height, 12);
    EXPECT_EQ(text->GetFont()->width, 0);
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(DraftorViewCommands, FontNameRebuildsTheSizesAndSetsTheFaceOfSelectedTexts) {
    controls.texts[DraftorView::kCmdFontName] = "宋体";
    controls.font = DraftorBarControls::Font{"宋体", 1, 0};
    const struct {
        int twips;
        int listed;
    } sizes[] = {{-1, 400}, {-2, 200}, {5, 200}, {40000, 200}, {240, 240}};
    for (const auto& c : sizes) {
        controls.size = DraftorBarControls::FontSize{c.twips, 200};
        controls.sizeLists.clear();
        m_view->OnCommand(DraftorView::kCmdFontName);
        ASSERT_EQ(controls.sizeLists.size(), 1u) << c.twips;
        EXPECT_EQ(controls.sizeLists[0], std::make_pair(std::string("宋体"), c.listed)) << c.twips;
    }
    // With no selected text the face change rebuilds the size list but records no snapshot.
    EXPECT_EQ(Snapshots(), 0);

    KText* text = SelectText();
    m_view->OnCommand(DraftorView::kCmdFontName);
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_STREQ(text->GetFont()->faceName.data(), "\xCB\xCE\xCC\xE5");  // GBK
    // The charset comes from the font the controls report.
    EXPECT_EQ(text->GetFont()->charSet, 1);

    // A face the combo does not know changes nothing.
    controls.selectable = false;
    controls.sizeLists.clear();
    m_view->OnCommand(DraftorView::kCmdFontName);
    EXPECT_TRUE(controls.sizeLists.empty());
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(DraftorViewCommands, RefreshReportsEachMissingNameOnce) {
    // The simple-data list is rebuilt from the size table's rows: W only.
    KSizeGroup& sizes = m_process->GetSizeTable().GetSizeGroup();
    sizes.AddCol(KSizeCol("M"));
    sizes.SetCurrCol(0);
    sizes.AddRow(KSizeRow("W"));
    sizes.SetData(0L, 0L, "40");
    for (const char* formula : {"W+L", "L*2+W"}) {
        auto* value = new KData("长度", kDataLength);
        value->SetData(formula);
        Layer().GetDataFrame()->AddData(value);
    }
    // L appears in both formulas but is reported once, with the app title as caption.
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdRefreshData));
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], "变量 'L'   没找到!");
    EXPECT_EQ(m_prompt.Captions()[0], DraftorTitles::kAppTitle);

    // Once L exists as a row, a second refresh adds no message.
    sizes.AddRow(KSizeRow("L"));
    m_view->OnCommand(DraftorView::kCmdRefreshData);
    EXPECT_EQ(m_prompt.Messages().size(), 1u);
}

TEST_F(DraftorViewCommands, UpdateStatesFollowToolsPiecesAndSwitches) {
    // The copy state follows CanCopy of the current tool, and the command reaches that tool's
    // Copy.
    EXPECT_FALSE(m_view->GetCommandState(DraftorView::kCmdCopy).enabled);
    Current().canCopy = 1;
    EXPECT_TRUE(m_view->GetCommandState(DraftorView::kCmdCopy).enabled);
    m_view->OnCommand(DraftorView::kCmdCopy);
    EXPECT_EQ(Current().given.back().first, "copy");

    // No pieces: nothing to remove or to build.
    for (const unsigned id : {DraftorView::kCmdDeleteSeam, DraftorView::kCmdDeleteAllSeams,
                              DraftorView::kCmdSeamAll, DraftorView::kCmdSeamCurrent}) {
        EXPECT_FALSE(m_view->GetCommandState(id).enabled) << id;
    }
    KToolLayer pieces = KToolLayer::Build(Layer());
    EXPECT_FALSE(m_view->GetCommandState(DraftorView::kCmdDeleteSeam).enabled);  // design frame
    // With a piece selected as the frame, deleting one seam, deleting all seams and seaming the
    // current piece are enabled. Seaming all stays disabled while every piece has seams, and
    // becomes enabled once the curved piece's seams are destroyed.
    Layer().SetSelFrame(pieces.rectangle);
    EXPECT_TRUE(m_view->GetCommandState(DraftorView::kCmdDeleteSeam).enabled);
    EXPECT_TRUE(m_view->GetCommandState(DraftorView::kCmdDeleteAllSeams).enabled);
    EXPECT_FALSE(m_view->GetCommandState(DraftorView::kCmdSeamAll).enabled);
    EXPECT_TRUE(m_view->GetCommandState(DraftorView::kCmdSeamCurrent).enabled);
    KSewCreate::DestorySewStructPAT(pieces.curved);
    EXPECT_TRUE(m_view->GetCommandState(DraftorView::kCmdSeamAll).enabled);

    // Each switch is flipped twice and must come back to the checked state it started with.
    for (const unsigned id : {DraftorView::kCmdDrawMode, DraftorView::kCmdMultiSize,
                              DraftorView::kCmdShowCleanSeam, DraftorView::kCmdFillByGroup,
                              DraftorView::kCmdTimelyMark, DraftorView::kCmdSelectMode}) {
        const bool was = m_view->GetCommandState(id).checked;
        m_view->OnCommand(id);
        EXPECT_EQ(m_view->GetCommandState(id).checked, !was) << id;
        m_view->OnCommand(id);
        EXPECT_EQ(m_view->GetCommandState(id).checked, was) << id;
    }
}

// One snapshot covers the whole deletion: the group is emptied, the first piece loses its coarse
// outline, and one SewStructChanged reaches the pane sink. A single undo restores both pieces, and
// the saved content matches the saved content from before.
TEST_F(DraftorViewCommands, DeletingAllSeamsEmptiesGroupsAndOneUndoGivesThemBack) {
    PiecesInGroup();
    const std::string before = SaveAs("before.kpd");
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdDeleteAllSeams));
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_EQ(Layer().GetAtPatternGroup(0)->GetPatternCount(), 0);
    EXPECT_EQ(Layer().GetAtPattern(0)->GetCoarseOutline(), nullptr);
    EXPECT_EQ(paneCommands, std::vector<KCommandEnum>{KCommandEnum::SewStructChanged});
    m_doc->OnEditUndo();
    EXPECT_EQ(Layer().GetAtPatternGroup(0)->GetPatternCount(), 2);
    EXPECT_NE(Layer().GetAtPattern(0)->GetCoarseOutline(), nullptr);
    EXPECT_TRUE(SaveAs("after.kpd") == before);
}

// Deleting the curved piece's seam also removes it from the group. Seaming all with the group
// selected adds it back. The three commands give three snapshots and three pane commands.
TEST_F(DraftorViewCommands, SeamsOfOneOrAllPiecesJoinTheSelectedGroup) {
    KToolLayer pieces = PiecesInGroup();
    Layer().SetSelFrame(pieces.curved);
    m_view->OnCommand(DraftorView::kCmdDeleteSeam);
    EXPECT_EQ(pieces.curved->GetCoarseOutline(), nullptr);
    EXPECT_EQ(Layer().GetAtPatternGroup(0)->FindPattern(pieces.curved), -1);
    EXPECT_EQ(Layer().GetAtPatternGroup(0)->FindPattern(pieces.rectangle), 0);

    Layer().SetSelGroup(Layer().GetAtPatternGroup(0));
    m_view->OnCommand(DraftorView::kCmdSeamAll);
    EXPECT_NE(pieces.curved->GetCoarseOutline(), nullptr);
    EXPECT_GE(Layer().GetAtPatternGroup(0)->FindPattern(pieces.curved), 0);
    m_view->OnCommand(DraftorView::kCmdSeamCurrent);
    EXPECT_EQ(Snapshots(), 3);
    EXPECT_EQ(paneCommands.size(), 3u);
}

// Two graded pieces of three sizes, a hidden one and one without seams.
class DraftorGradeAll : public DraftorViewCommands {
protected:
    // Three size columns are added with M current. A second tool layer that is never put into a
    // group supplies a hidden rectangle and a curved piece with its seams destroyed, and grading
    // all must skip both.
    void SetUp() override {
        DraftorViewCommands::SetUp();
        KSizeGroup& sizes = m_process->GetSizeTable().GetSizeGroup();
        for (const char* name : {"S", "M", "L"}) {
            sizes.AddCol(KSizeCol(name));
        }
        sizes.SetCurrCol(1);
        graded = PiecesInGroup();
        const KToolLayer more = KToolLayer::Build(Layer());
        more.rectangle->SetVisible(0);
        KSewCreate::DestorySewStructPAT(more.curved);
        hidden = more.rectangle;
        unsewn = more.curved;
    }
    // A graded piece is expected to have one mark ending per size column, so 3 here, and 0 when it
    // was not graded.
    int Sizes(KPattern* piece) { return piece->GetMarkData().GetMarkEndingCount(); }

    KToolLayer graded;
    KPattern* hidden = nullptr;
    KPattern* unsewn = nullptr;
};

// Six frames are shown, one per size of each of the two graded pieces. No question is asked, and
// the hidden and unsewn pieces stay ungraded. The saved result is then compared with running
// KCreateMark directly on the reloaded file.
TEST_F(DraftorGradeAll, PaintsEachStepOfEachGradedPieceAndSavesAsDirectGrading) {
    const std::string before = SaveAs("before.kpd");
    ASSERT_TRUE(m_view->OnCommand(DraftorView::kCmdGradeAll));
    EXPECT_EQ(m_driver->Host().ShownFrames(), 6);
    EXPECT_EQ(Sizes(graded.rectangle), 3);
    EXPECT_EQ(Sizes(graded.curved), 3);
    EXPECT_EQ(Sizes(hidden), 0);
    EXPECT_EQ(Sizes(unsewn), 0);
    EXPECT_TRUE(m_prompt.Questions().empty());
    EXPECT_TRUE(m_view->GetShownImage().SavePng((TestOutputDir() / "draftor_grade_all.png").string()));
    const std::string all = SaveAs("all.kpd");

    // Reloading the ungraded file gives the direct run the same starting state. Only visible
    // pieces with a coarse outline are graded, matching what grading all chose.
    ASSERT_TRUE(m_doc->OpenPath(Path("before.kpd").string()));
    for (int i = 0; i < Layer().GetPatternCount(); ++i) {
        KPattern* piece = Layer().GetAtPattern(i);
        if (piece->GetVisible() && piece->GetCoarseOutline()) {
            KCreateMark(Layer().GetAtPatternGroup(Layer().FindPatternGroup(piece)), piece)
                .CreateMark();
        }
    }
    EXPECT_TRUE(SaveAs("direct.kpd") == all);
    EXPECT_FALSE(all == before);
}

// Answering no skips only the locked piece and keeps its lock, so only the three frames of the
// curved piece are shown. Answering yes grades it and clears the lock.
TEST_F(DraftorGradeAll, LockedPiecesAreGradedOnlyAfterYes) {
    graded.rectangle->GetMarkData().SetLocked(1);
    m_prompt.QueueAnswer(false);
    m_view->OnCommand(DraftorView::kCmdGradeAll);
    ASSERT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_EQ(m_prompt.Questions()[0], KGradeAllWnd::kLockedQuestion);
    EXPECT_EQ(Sizes(graded.rectangle), 0);
    EXPECT_EQ(graded.rectangle->GetMarkData().GetLocked(), 1);
    EXPECT_EQ(Sizes(graded.curved), 3);
    EXPECT_EQ(m_driver->Host().ShownFrames(), 3);

    m_prompt.QueueAnswer(true);
    m_view->OnCommand(DraftorView::kCmdGradeAll);
    EXPECT_EQ(Sizes(graded.rectangle), 3);
    EXPECT_EQ(graded.rectangle->GetMarkData().GetLocked(), 0);
}

// With the grade-modify tool current, grading all first sends it an enter and then an exit, before
// any other event.
TEST_F(DraftorGradeAll, TheEditToolEntersAndLeavesFirst) {
    m_view->OnToolCommand(DraftorView::kGradeModify);
    Current().events.clear();
    m_view->OnCommand(DraftorView::kCmdGradeAll);
    ASSERT_GE(Current().events.size(), 2u);
    EXPECT_EQ(Current().events[0].kind, "enter");
    EXPECT_EQ(Current().events[1].kind, "exit");
}
