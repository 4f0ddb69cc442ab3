/*
 * Checks importing graded pattern files onto a marker bed, and updating imported pieces from a
 * newer file, through the import and update presenters and their Qt dialogs. A fixture installs a
 * six-size global size table, a test maker with an undo manager and a scripted ui. It writes
 * pattern files with a graded-layer builder and restores the global state on tear down. Tests call
 * the presenter steps in the dialog's order: read a path, adjust group and size selections, then
 * OK. They then inspect the bed's files, groups, patterns and per-size pieces, with saved marker
 * bytes, undo snapshots and prompt messages confirming what each OK changed or refused.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/installed_factory.h"
#include "marker/dialogs/kimportpatternpresenter.h"
#include "marker/dialogs/kupdatepatternpresenter.h"
#include "marker/import/kmsourcedefaults.h"
#include "marker/model/convert/convertmarkending.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/source/kmfile.h"
#include "marker/testing/kmgradedpattern.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/testing/kscriptedmakerui.h"
#include "marker/widgets/kmakerqtui.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/file/kfile.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// The sizes S0 to S5 in the global table; an imported pattern gets one piece for each selected
// size.
constexpr int kSizes = 6;

// Graded pattern files written into the test's folder, and a controller
// whose selected bed receives them, with an undo manager and a scripted ui.
class KPatternImportTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        // The global system variable is copied here so that TearDown can put back anything a test
        // changes, such as the password.
        m_savedHeader = *KGlobalData::GetSysVariable();
        KLenUnitTable* lengths = m_sizeTable.GetUnitTable()->GetLenUnitTable();
        lengths->SetCurrLenUnit(lengths->GetAt(0));
        for (int i = 0; i < kSizes; ++i) {
            m_sizeTable.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        // S1 becomes the current size column, the base that the graded sizes step from.
        m_sizeTable.GetSizeGroup().SetCurrCol(1);
        // The global table points at this member, so TearDown clears the pointer before the member
        // is destroyed.
        KGlobalData::SetSysSizeTable(&m_sizeTable);
        m_maker = std::make_unique<KMTestMaker>("vzlay-pattern-import");
        // One folder per test name keeps files of the same name from different tests apart.
        m_dir = TestOutputDir() / "vzlay-pattern-import" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_undo = std::make_unique<KMUndoManage>(Maker());
        Maker().SetUndoManage(m_undo.get());
        auto ui = std::make_unique<KScriptedMakerUi>();
        // A raw pointer is kept after ownership moves to the maker, so tests can still push
        // password answers.
        m_ui = ui.get();
        Maker().SetMakerUi(std::move(ui));
    }
    void TearDown() override {
        // The maker drops its undo manager before it is destroyed; the manager, a member, outlives
        // it.
        if (m_maker) Maker().SetUndoManage(nullptr);
        m_maker.reset();
        KGlobalData::SetSysSizeTable(nullptr);
        *KGlobalData::GetSysVariable() = m_savedHeader;
    }

    KMaker& Maker() { return *m_maker->maker; }
    KMBed& Bed() { return m_maker->Bed(); }

    // A pattern file of pieces cut counts[i] times, graded over every size
    // with the top right corner moved by dx a size step; tweak edits the
    // layer before it is written.
    std::string WritePattern(const std::string& name, const std::vector<int>& counts,
                             double dx = 4.3, const std::function<void(KLayer&)>& tweak = {}) {
        KLayer layer;
        BuildGradedLayer(layer, counts, dx);
        if (tweak) tweak(layer);
        KFile file;
        // Writing with the fixture's size table puts the sizes S0 to S5 into the file.
        EXPECT_TRUE(KPatternEnvelope::Write(file, layer, &m_sizeTable));
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(file.SaveAs(path));
        return path;
    }

    // Imports the file with every group and size selected.
    void Import(const std::string& path) {
        KImportPatternPresenter import(Maker());
        import.ReadPath(path);
        // A failed read leaves no file, and the assertion returns before OK is tried.
        ASSERT_TRUE(import.GetFile().HasFile());
        ASSERT_TRUE(import.OnOK());
    }

    std::string SavedMarker() {
        KFile file;
        EXPECT_TRUE(Maker().GetLayer()->Save(&file));
        return file.Bytes();
    }

    // The marker file of the layer loads and saves again to the same bytes.
    void ExpectReloadsIdentical() {
        // Save, load and save again: equal bytes mean the load loses or changes nothing the save
        // wrote.
        const std::string saved = SavedMarker();
        KMLayer reloaded;
        KFile bytes(saved);
        ASSERT_TRUE(reloaded.Load(&bytes));
        KFile again;
        ASSERT_TRUE(reloaded.Save(&again));
        EXPECT_EQ(again.Bytes(), saved);
    }

    KSystemVariable m_savedHeader;
    KSizeTable m_sizeTable;
    InstalledFactory m_factory;
    std::unique_ptr<KMTestMaker> m_maker;
    std::unique_ptr<KMUndoManage> m_undo;
    KScriptedMakerUi* m_ui = nullptr;
    std::filesystem::path m_dir;
};

// A source file of one pattern with the given number of sizes.
std::unique_ptr<KMFile> SourceFile(int id, int sizes) {
    auto file = std::make_unique<KMFile>();
    file->SetFileID(id);
    file->SetName("旧款");
    auto group = std::make_unique<KMPatternGroup>();
    auto pattern = std::make_unique<KMPattern>();
    // Empty pieces, one per size; their number decides which colour rows a later import starts
    // from.
    for (int k = 0; k < sizes; ++k) pattern->Add(std::make_unique<KMMarkEnding>());
    group->Add(std::move(pattern));
    file->Add(std::move(group));
    return file;
}

TEST_F(KPatternImportTest, ImportBuildsPiecesWithCountsColoursAndGrain) {
    // A file with id 4 and five sizes already lies on the bed before the import.
    Bed().AddFile(SourceFile(4, 5));
    const std::string path = WritePattern("款式A.KPD", {3, 1, 0});
    KScriptedFileChooser chooser;
    chooser.QueuePath(path);
    KImportPatternPresenter import(Maker());
    ASSERT_TRUE(import.OnRead());
    // The chooser request is checked as sent: the pattern filter, the default extension, and the
    // system's pattern folder.
    EXPECT_EQ(chooser.Requests()[0].filter, "打板文件(*.KPD)|*.KPD|All Files (*.*)|*.*||");
    EXPECT_EQ(chooser.Requests()[0].defaultExtension, "*.KPD");
    EXPECT_EQ(chooser.Requests()[0].startFolder, Maker().GetSystemVar()->GetKpdFilePath());
    EXPECT_EQ(import.GetPath(), path);
    // A freshly read file offers one group and every size, all selected.
    ASSERT_EQ(import.m_groups.size(), 1u);
    EXPECT_EQ(import.m_groups[0].text, "主体");
    ASSERT_EQ(import.m_sizes.size(), static_cast<size_t>(kSizes));
    for (const KListEntry& size : import.m_sizes) EXPECT_TRUE(size.selected);
    ASSERT_TRUE(import.OnOK());

    ASSERT_EQ(Bed().GetFile().size(), 2u);
    const KMFile& file = *Bed().GetFile()[1];
    // The new file takes the id one past the existing file's 4.
    EXPECT_EQ(file.GetFileID(), 5);
    // The name is the file name without its extension.
    EXPECT_EQ(file.GetName(), "款式A");
    ASSERT_EQ(file.GetCount(), 1);
    const KMPatternGroup& group = *file.GetAt(0);
    EXPECT_EQ(group.GetName(), "主体");
    ASSERT_EQ(group.GetCount(), 3);
    struct Expected {
        int left, right, shown;
    };
    // A count of 3 gives two left cuts and one right, a count of 1 one left cut, and 0 none; shown
    // equals the count.
    const Expected cuts[] = {{2, 1, 3}, {1, 0, 1}, {0, 0, 0}};
    for (int p = 0; p < 3; ++p) {
        const KMPattern& pattern = *group.GetAt(p);
        EXPECT_EQ(pattern.GetName(), "片" + std::to_string(p));
        ASSERT_EQ(pattern.GetCount(), kSizes);
        for (int k = 0; k < kSizes; ++k) {
            const KMMarkEnding& piece = *pattern.GetAt(k);
            EXPECT_EQ(piece.GetLDouble(), cuts[p].left) << p;
            EXPECT_EQ(piece.GetRDouble(), cuts[p].right) << p;
            EXPECT_EQ(piece.GetLRVDouble(), cuts[p].shown) << p;
            EXPECT_EQ(piece.GetPATCount(), 1);
            EXPECT_EQ(piece.GetStyleName(), "款式A");
            EXPECT_EQ(piece.GetSizeName(), "S" + std::to_string(k));
            EXPECT_EQ(piece.GetGroupName(), "主体");
            // Five sizes on the bed: rows 5, 6, ... and row 0 after row 9.
            EXPECT_EQ(piece.GetFillColor(), DefaultPATColor((5 + k) % 10)) << k;
            // The flipped colour takes row 5 + k, with no wrap after 9 as the fill colour has.
            EXPECT_EQ(piece.GetRevFillColor(), DefaultPATRevColor(5 + k)) << k;
            // Turned onto its grain: the grain line runs along x.
            const KMComline& grain = piece.GetSiliuLine();
            ASSERT_EQ(grain.GetPointCount(), 2);
            EXPECT_NEAR(grain.y[0], grain.y[1], 2);
            // The grain line's ends share nearly one y and lie far apart in x, so the piece was
            // turned onto its grain.
            EXPECT_GT(std::abs(grain.x[1] - grain.x[0]), 15000);
        }
    }
    EXPECT_EQ(group.GetAt(0)->GetAt(0)->GetFillColor(), 0xE4E1FF);  // 255, 225, 228
    EXPECT_EQ(group.GetAt(0)->GetAt(5)->GetFillColor(), 0x4080E1);  // 225, 128, 64

    // The bed held a file: the import took a snapshot; undo restores the bed.
    ExpectReloadsIdentical();
    // The bed held a file before the import, so one undo is available and brings the bed back to
    // that single file.
    ASSERT_TRUE(m_undo->_CanUndo());
    m_undo->_Undo();
    EXPECT_EQ(Maker().GetLayer()->GetSelBed()->GetFile().size(), 1u);
}

// The sample pattern offered to a new user imports: its fabric group holds
// both pieces, graded in the four sizes of its own table, each size apart.
TEST_F(KPatternImportTest, TheSampleImportsItsFabricPiecesInFourSizes) {
    // The source folder comes from an environment variable, and the sample lives in its samples
    // folder.
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    KImportPatternPresenter import(Maker());
    import.ReadPath((std::filesystem::path(source) / "samples" / "sample.kpd").string());
    ASSERT_TRUE(import.GetFile().HasFile());
    std::vector<std::string> sizes;
    for (const KListEntry& size : import.m_sizes) sizes.push_back(size.text);
    // The sizes come from the sample's own size table, not from the fixture's six.
    EXPECT_EQ(sizes, (std::vector<std::string>{"S", "M", "L", "XL"}));
    ASSERT_TRUE(import.OnOK());

    ASSERT_EQ(Bed().GetFile().size(), 1u);
    const KMFile& file = *Bed().GetFile()[0];
    const KMPatternGroup* fabric = nullptr;
    for (int g = 0; g < file.GetCount(); ++g) {
        // The group is found by its name; if two groups share it, the last one is kept.
        if (file.GetAt(g)->GetName() == "面料") fabric = file.GetAt(g);
    }
    ASSERT_NE(fabric, nullptr);
    ASSERT_EQ(fabric->GetCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const KMPattern& pattern = *fabric->GetAt(p);
        ASSERT_EQ(pattern.GetCount(), 4) << pattern.GetName();
        double area = 0;
        for (int k = 0; k < 4; ++k) {
            const KMMarkEnding& piece = *pattern.GetAt(k);
            EXPECT_EQ(piece.GetSizeName(), sizes[static_cast<size_t>(k)]);
            EXPECT_EQ(piece.GetGroupName(), "面料");
            const double grown = piece.GetOuterOutline().m_area;
            // Each size's outer area must exceed the one before, so the four sizes are ordered and
            // distinct.
            EXPECT_GT(grown, area) << pattern.GetName() << " size " << k;
            area = grown;
        }
    }
}

TEST_F(KPatternImportTest, ImportWithoutSizesOrGroupsAndTheGrainlessTurn) {
    // Two pieces, each cut twice; the tweak clears the second piece's grain line in every size.
    const std::string path = WritePattern("b.v2.KPD", {2, 2}, 4.3, [](KLayer& layer) {
        // The second piece loses its grain line in every size.
        const KMarkData& grading = layer.GetAtPattern(1)->GetMarkData();
        for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
            grading.GetAtMarkEnding(k)->GetSiliuLine() = KComline();
        }
    });
    KImportPatternPresenter none(Maker());
    none.ReadPath(path);
    // With no size selected, the pattern is still created but holds no pieces.
    for (KListEntry& size : none.m_sizes) size.selected = false;
    ASSERT_TRUE(none.OnOK());
    // The first import onto an empty bed takes no snapshot.
    EXPECT_FALSE(m_undo->_CanUndo());
    const KMFile& empty = *Bed().GetFile()[0];
    // Only the last extension is cut from "b.v2.KPD".
    EXPECT_EQ(empty.GetName(), "b.v2");
    // The first file on an empty bed gets id 1, and the next one gets 2.
    EXPECT_EQ(empty.GetFileID(), 1);
    ASSERT_EQ(empty.GetCount(), 1);
    ASSERT_EQ(empty.GetAt(0)->GetCount(), 2);
    EXPECT_EQ(empty.GetAt(0)->GetAt(0)->GetCount(), 0);

    KImportPatternPresenter noGroup(Maker());
    noGroup.ReadPath(path);
    // Unselecting the only group gives a file with no groups.
    noGroup.m_groups[0].selected = false;
    ASSERT_TRUE(noGroup.OnOK());
    ASSERT_EQ(Bed().GetFile().size(), 2u);
    EXPECT_EQ(Bed().GetFile()[1]->GetCount(), 0);
    EXPECT_EQ(Bed().GetFile()[1]->GetFileID(), 2);

    // Without a two-point grain line the piece turns a whole 6.28318530716
    // about its centre: the same outline as the one built by hand.
    KImportPatternPresenter sizes(Maker());
    sizes.ReadPath(path);
    ASSERT_TRUE(sizes.OnOK());
    // Bed file 2, group 0, pattern 1 (the grainless one), size 0.
    const KMMarkEnding& imported = *Bed().GetFile()[2]->GetAt(0)->GetAt(1)->GetAt(0);
    EXPECT_EQ(imported.GetSiliuLine().GetPointCount(), 0);
    KMMarkEnding byHand;
    // The graded piece comes from the presenter's loaded file, so both outlines start from the
    // same data.
    KMarkEnding* graded = sizes.GetFile().GetLayer()->GetAtPattern(1)->GetMarkData().GetAtMarkEnding(0);
    ConvertMarkEnding(&byHand, graded);
    KMOutline& outer = byHand.GetOuterOutline();
    // The centre is read from the rectangle set up before _Zero; the angle matches the import's,
    // so the outlines compare exactly rather than within a tolerance.
    outer._InitRect();
    byHand._Zero();
    byHand._Rotate((outer.m_left + outer.m_right) / 2, (outer.m_top + outer.m_bottom) / 2,
                   6.28318530716);
    EXPECT_EQ(imported.GetOuterOutline().x, byHand.GetOuterOutline().x);
    EXPECT_EQ(imported.GetOuterOutline().y, byHand.GetOuterOutline().y);
}

TEST_F(KPatternImportTest, IncompleteGradingAndBadFilesImportNothing) {
    KRecordingPrompt prompt;
    struct Case {
        const char* what;
        std::function<void(KLayer&)> tweak;
        const char* message;
    };
    // Each case spoils the grading so that OK refuses with its message and leaves the bed empty.
    const Case cases[] = {
        {"4 and 5 graded pieces",
         [](KLayer& layer) {
             KMarkData& grading = layer.GetAtPattern(1)->GetMarkData();
             // Copying its first graded piece gives pattern 1 one more graded piece than pattern
             // 0.
             grading.AddMarkEnding(std::make_unique<KMarkEnding>(*grading.GetAtMarkEnding(0)));
         },
         "纸样文件放码不完整,请重新放码!"},
        {"no graded piece",
         [](KLayer& layer) { layer.GetAtPattern(0)->GetMarkData().RemoveAllEnding(); },
         "纸样文件没有放码或放码错误,请重新放码!"},
    };
    for (const Case& c : cases) {
        // Each case reuses the name "bad.KPD", so the file is overwritten.
        const std::string path = WritePattern("bad.KPD", {1, 1}, 4.3, c.tweak);
        KImportPatternPresenter import(Maker());
        // Groups not selected are checked all the same.
        import.ReadPath(path);
        for (KListEntry& group : import.m_groups) group.selected = false;
        EXPECT_FALSE(import.OnOK()) << c.what;
        ASSERT_FALSE(prompt.Messages().empty());
        EXPECT_EQ(prompt.Messages().back(), c.message) << c.what;
        // Grading messages carry an empty caption.
        EXPECT_EQ(prompt.Captions().back(), "");
        EXPECT_TRUE(Bed().GetFile().empty());
    }

    // A hidden piece is not checked.
    const std::string hidden = WritePattern("hidden.KPD", {1, 1}, 4.3, [](KLayer& layer) {
        layer.GetAtPattern(1)->GetMarkData().RemoveAllEnding();
        // The hidden pattern has no grading at all, yet the import succeeds, and its group holds
        // only the visible pattern.
        layer.GetAtPattern(1)->SetVisible(0);
    });
    Import(hidden);
    EXPECT_EQ(Bed().GetFile()[0]->GetAt(0)->GetCount(), 1);
    // Removing the file lets the checks below start from an empty bed again.
    Bed().RemoveAtFile(0);

    // A truncated file: the damage is said and the dialog holds no file.
    const std::string good = WritePattern("good.KPD", {1});
    KFile whole;
    ASSERT_TRUE(whole.Open(good));
    // Keeps the first two thirds of the bytes: a file of 900 bytes keeps 600.
    KFile cut(whole.Bytes().substr(0, whole.Bytes().size() * 2 / 3));
    const std::string truncated = (m_dir / "cut.KPD").string();
    ASSERT_TRUE(cut.SaveAs(truncated));
    // Reading the good file first shows that a failed read drops the file read before it and
    // clears its groups.
    KImportPatternPresenter import(Maker());
    import.ReadPath(good);
    import.ReadPath(truncated);
    EXPECT_FALSE(import.GetFile().HasFile());
    EXPECT_TRUE(import.m_groups.empty());
    EXPECT_EQ(prompt.Messages().back(), "文件可能被损坏,读取失败!");
    EXPECT_FALSE(import.OnOK());
    // OK with no file loaded prompts the user to choose one.
    EXPECT_EQ(prompt.Messages().back(), "请选择文件!");

    // A protected file: a wrong or cancelled password refuses it, the right
    // one opens it.
    ASSERT_TRUE(KFilePassword::Set(*KGlobalData::GetSysVariable(), "秘密1"));
    const std::string locked = WritePattern("locked.KPD", {1});
    KFilePassword::Set(*KGlobalData::GetSysVariable(), "");
    // The three answers are used one per read: a wrong password, a cancel, then the right
    // password.
    m_ui->PushPassword(true, "秘密2");
    m_ui->PushPassword(false);
    m_ui->PushPassword(true, "秘密1");
    import.ReadPath(locked);
    EXPECT_FALSE(import.GetFile().HasFile());
    import.ReadPath(locked);
    EXPECT_FALSE(import.GetFile().HasFile());
    import.ReadPath(locked);
    EXPECT_TRUE(import.GetFile().HasFile());
    // Reading a file, locked or not, leaves the bed untouched.
    EXPECT_TRUE(Bed().GetFile().empty());
}

// A bed holding one imported file with one piece placed and flipped colour
// set by hand.
class KPatternUpdateTest : public KPatternImportTest {
protected:
    void SetUp() override {
        KPatternImportTest::SetUp();
        if (IsSkipped()) return;
        // Counts {2, 1}: pattern 0 is cut twice, one left and one right, as the update test checks
        // later.
        Import(WritePattern("old.KPD", {2, 1}));
        // The first file's group 0, pattern 0, size S0.
        source = Bed().GetFile()[0]->GetAt(0)->GetAt(0)->GetAt(0);
        // A hand-set flipped colour that the update must keep.
        source->SetRevFillColor(0x123456);
        auto group = std::make_unique<KMArrange>();
        // The arrange holds a copy of the source piece and a link back to it.
        group->Add(std::make_unique<KMMarkEnding>(*source));
        group->SetSrcMarkEnding(source);
        // Moving the arrange far from the origin lets the later left-edge check show that its
        // placement was kept.
        group->_Move(300000, 200000);
        group->_InitRect();
        placed = group.get();
        Bed().AddArrange(std::move(group));
    }

    KMMarkEnding* source = nullptr;
    KMArrange* placed = nullptr;
};

TEST_F(KPatternUpdateTest, UpdateReplacesGeometryKeepingSettingsAndPlacement) {
    KUpdatePatternPresenter update(Maker());
    update.OnInit();
    // The update lists bed files by name; the first one is chosen, with its group selected and
    // every size listed.
    ASSERT_EQ(update.m_files, std::vector<std::string>{"old"});
    EXPECT_EQ(update.m_chosenFile, 0);
    ASSERT_EQ(update.m_currentGroups.size(), 1u);
    EXPECT_TRUE(update.m_currentGroups[0].selected);
    ASSERT_EQ(update.m_currentSizes.size(), static_cast<size_t>(kSizes));

    // Size 0 is a step below the base size: a wider step makes it narrower.
    update.ReadPath(WritePattern("new.KPD", {2, 1}, 30));
    ASSERT_EQ(update.m_groups.size(), 1u);
    EXPECT_TRUE(update.m_groups[0].selected);
    // The grain ran along y: the turned piece's height is the pattern's width.
    const int32_t oldWidth = source->GetOuterOutline().m_bottom - source->GetOuterOutline().m_top;
    const int32_t placedLeft = placed->GetAt(0)->GetOuterOutline().m_left;
    int beforeChange = 0;
    // A second presenter takes a callback, and one successful OK invokes it once.
    KUpdatePatternPresenter counted(Maker(), [&] { ++beforeChange; });
    counted.OnInit();
    counted.ReadPath(update.GetPath());
    ASSERT_TRUE(counted.OnOK());
    EXPECT_EQ(beforeChange, 1);

    // The same pointer is still in place, so the update changed the piece rather than replacing
    // it.
    EXPECT_EQ(Bed().GetFile()[0]->GetAt(0)->GetAt(0)->GetAt(0), source);
    const KMOutline& outer = source->GetOuterOutline();
    EXPECT_NE(outer.m_bottom - outer.m_top, oldWidth);
    // The outline is the one the new file imports.
    KPattern* newPiece = counted.GetFile().GetLayer()->GetAtPattern(0);
    // The expected outline is built with BuildPiece from the new file's first graded piece.
    const auto expected = KImportPatternPresenter::BuildPiece(
        *newPiece->GetMarkData().GetAtMarkEnding(0), *newPiece, "new", 0);
    EXPECT_EQ(outer.x, expected->GetOuterOutline().x);
    EXPECT_EQ(outer.y, expected->GetOuterOutline().y);
    EXPECT_EQ(source->GetRevFillColor(), 0x123456);
    EXPECT_EQ(source->GetStyleName(), "old");
    // A cut count of 2 gave one left and one right cut, and the update keeps them.
    EXPECT_EQ(source->GetLDouble(), 1);
    EXPECT_EQ(source->GetRDouble(), 1);
    // The placed copy follows its source where it lay.
    EXPECT_EQ(placed->GetSrcMarkEnding(), source);
    const KMOutline& placedOuter = placed->GetAt(0)->GetOuterOutline();
    EXPECT_EQ(placedOuter.m_bottom - placedOuter.m_top, outer.m_bottom - outer.m_top);
    // The tolerance allows for the changed shape while the copy stays where it was placed.
    EXPECT_NEAR(placedOuter.m_left, placedLeft, 13000);

    ExpectReloadsIdentical();
    // One undo brings back the old width, so the update took a snapshot.
    m_undo->_Undo();
    const KMMarkEnding* restored =
        Maker().GetLayer()->GetSelBed()->GetFile()[0]->GetAt(0)->GetAt(0)->GetAt(0);
    EXPECT_EQ(restored->GetOuterOutline().m_bottom - restored->GetOuterOutline().m_top, oldWidth);
}

TEST_F(KPatternUpdateTest, MissingPiecesAskAndValidationKeepsTheDialog) {
    KRecordingPrompt prompt;
    KUpdatePatternPresenter update(Maker());
    update.OnInit();
    // Renaming pattern 1 leaves the old pattern 1 without a match in each of the six sizes.
    const std::string renamed = WritePattern("renamed.KPD", {2, 1}, 30, [](KLayer& layer) {
        layer.GetAtPattern(1)->SetName("别的");
    });

    // Validation, in order.
    struct Step {
        std::function<void(KUpdatePatternPresenter&)> change;
        const char* message;
        const char* caption;
    };
    // Each step clears the previous fault and adds the next one, so the messages come in the
    // presenter's order: file, group, sizes, then pattern file.
    const Step steps[] = {
        {[](KUpdatePatternPresenter& u) { u.ChooseFile(-1); }, "请选择需要更新的文件!", "更新"},
        {[](KUpdatePatternPresenter& u) {
             u.ChooseFile(0);
             u.m_currentGroups[0].selected = false;
         },
         "请选择需要更新的面料组!", "更新"},
        {[](KUpdatePatternPresenter& u) {
             u.ChooseFile(0);
             for (KListEntry& size : u.m_currentSizes) size.selected = false;
         },
         "请选择需要更新的号型!", "更新"},
        {[](KUpdatePatternPresenter& u) { u.ChooseFile(0); }, "请选择纸样文件!", ""},
    };
    for (const Step& step : steps) {
        step.change(update);
        EXPECT_FALSE(update.OnOK());
        ASSERT_FALSE(prompt.Messages().empty());
        EXPECT_EQ(prompt.Messages().back(), step.message);
        EXPECT_EQ(prompt.Captions().back(), step.caption);
    }

    const std::string before = SavedMarker();
    update.ReadPath(renamed);
    // Answering no still makes OK return true, yet the marker bytes are unchanged and no undo
    // snapshot is taken.
    prompt.QueueAnswer(false);
    EXPECT_TRUE(update.OnOK());
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0], "有 " + std::to_string(kSizes) + "个裁片没找到对应更新裁片!是否更新?");
    EXPECT_EQ(SavedMarker(), before);
    EXPECT_FALSE(m_undo->_CanUndo());

    // A cut group counts as well.
    placed->SetUUID(KMArrange::CreateUUID());
    prompt.QueueAnswer(false);
    EXPECT_TRUE(update.OnOK());
    EXPECT_EQ(prompt.Questions()[1], "有 " + std::to_string(kSizes) +
                                         "个裁片没找到对应更新裁片,1个排片未正确更新,"
                                         "请更新后重排未更新排片!是否更新?");
}

TEST_F(KPatternUpdateTest, DialogsOffscreenByControlIds) {
    KScriptedDialogRunner runner;
    KScriptedFileChooser chooser;
    KRecordingPrompt prompt;
    KMakerQtUi ui;
    const std::string path = WritePattern("second.KPD", {1, 1});
    chooser.QueuePath(path);
    runner.Queue([&](QDialog& d) {
        // The import dialog's id is 10000; button 10001 opens the file chooser, which returns the
        // queued path.
        EXPECT_EQ(GetControlId(&d), 10000);
        QTest::mouseClick(FindControl<QPushButton>(&d, 10001), Qt::LeftButton);
        // List 10003 holds the file's sizes, all selected after the read.
        auto* sizes = FindControl<QListWidget>(&d, 10003);
        ASSERT_EQ(sizes->count(), kSizes);
        EXPECT_TRUE(sizes->item(0)->isSelected());
        // A click toggles: sizes 0 and 1 leave the selection.
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {},
                          sizes->visualItemRect(sizes->item(0)).center());
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {},
                          sizes->visualItemRect(sizes->item(1)).center());
        EXPECT_FALSE(sizes->item(0)->isSelected());
        EXPECT_TRUE(sizes->item(2)->isSelected());
        EXPECT_TRUE(d.grab().save(QString::fromStdString(
            (TestOutputDir() / "marker_import_pattern_dialog.png").string())));
        QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(ui.RunImportDialog());
    EXPECT_EQ(runner.Titles().back(), "导入");
    ASSERT_EQ(Bed().GetFile().size(), 2u);
    // With S0 and S1 unselected, four pieces remain, and the first is S2.
    EXPECT_EQ(Bed().GetFile()[1]->GetAt(0)->GetAt(0)->GetCount(), kSizes - 2);
    EXPECT_EQ(Bed().GetFile()[1]->GetAt(0)->GetAt(0)->GetAt(0)->GetSizeName(), "S2");

    chooser.QueuePath(path);
    runner.Queue([&](QDialog& d) {
        // The update dialog's id is 10028; combo box 10040 lists the bed's two files.
        EXPECT_EQ(GetControlId(&d), 10028);
        auto* files = FindControl<QComboBox>(&d, 10040);
        ASSERT_EQ(files->count(), 2);
        EXPECT_EQ(files->currentIndex(), 0);
        EXPECT_EQ(FindControl<QListWidget>(&d, 10005)->count(), kSizes);
        // The second file: its four sizes; the pattern file's S0 and S1 stay
        // unselected.
        files->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the script emits it to switch files the way
        // a user's pick would.
        emit files->activated(1);
        // The second file was imported with four sizes, so list 10005 shrinks to four.
        EXPECT_EQ(FindControl<QListWidget>(&d, 10005)->count(), kSizes - 2);
        QTest::mouseClick(FindControl<QPushButton>(&d, 10001), Qt::LeftButton);
        auto* sizes = FindControl<QListWidget>(&d, 10003);
        ASSERT_EQ(sizes->count(), kSizes);
        EXPECT_FALSE(sizes->item(1)->isSelected());
        EXPECT_TRUE(sizes->item(2)->isSelected());
        // In this dialog, line edit 10000 shows the path the chooser returned.
        EXPECT_EQ(FindControl<QLineEdit>(&d, 10000)->text().toStdString(), path);
        EXPECT_TRUE(d.grab().save(QString::fromStdString(
            (TestOutputDir() / "marker_update_pattern_dialog.png").string())));
        QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(ui.RunUpdateDialog());
    EXPECT_EQ(runner.Titles().back(), "更新");
    // Every piece found a match in the new file, so no question was asked.
    EXPECT_TRUE(prompt.Questions().empty());
}

TEST_F(KPatternImportTest, QtPasswordQuestionIsMasked) {
    KScriptedDialogRunner runner;
    KMakerQtUi ui;
    runner.Queue([](QDialog& d) {
        // The password dialog is driven through its only line edit, found by type.
        auto* edit = d.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, "abc1");
        d.accept();
    });
    std::string password;
    EXPECT_TRUE(ui.AskPassword(password));
    EXPECT_EQ(password, "abc1");
    runner.Queue([](QDialog& d) { d.reject(); });
    std::string cancelled;
    // Rejecting returns false and leaves the string empty.
    EXPECT_FALSE(ui.AskPassword(cancelled));
    EXPECT_EQ(cancelled, "");
}

}  // namespace
