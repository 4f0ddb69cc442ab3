// The naming, pattern-group, ghost-frame and fabric-estimate dialogs, driven
// by their control ids under the offscreen platform.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <utility>

#include "apps/draftor/dialogs/kestimatepresenter.h"
#include "apps/draftor/dialogs/killusionpresenter.h"
#include "apps/draftor/dialogs/knamepresenter.h"
#include "apps/draftor/dialogs/koutputselectpresenter.h"
#include "apps/draftor/dialogs/koutputsizepresenter.h"
#include "apps/draftor/dialogs/kpatterngrouppresenter.h"
#include "apps/draftor/tests/draftorpython.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "core/widgets/controls/kcolorbutton.h"
#include "apps/draftor/widgets/csetcolordlg.h"
#include "apps/draftor/widgets/draftordialogcommands.h"
#include "apps/draftor/widgets/draftorpassworddialog.h"
#include "apps/draftor/widgets/kestimatedlg.h"
#include "apps/draftor/widgets/killusiondlg.h"
#include "apps/draftor/widgets/knamedialog.h"
#include "apps/draftor/widgets/koutputselectdialog.h"
#include "apps/draftor/widgets/koutputsizedialog.h"
#include "apps/draftor/widgets/kpattabledlg.h"
#include "apps/draftor/widgets/kpatterngroupdlg.h"
#include "apps/draftor/widgets/ksysdatasetting.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/ui/kdialognumber.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/klenunit.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// Renders the widget with grab() and writes it under the test output folder. Qt picks the image
// format from the name's suffix. The result of save is not checked, so a failed write does not
// fail the test.
void SavePicture(QWidget& widget, const char* name) {
    widget.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
}

// A fatal gtest assertion in a void helper returns only from the helper, so a missing button is
// reported and the calling test carries on without the click.
void Click(QWidget& dialog, int id) {
    QPushButton* button = FindControl<QPushButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// The text is set in one piece instead of being typed key by key. The dialogs read these fields
// when a button is clicked, as the tests below show.
void Type(QWidget& dialog, int id, const QString& text) {
    QLineEdit* edit = FindControl<QLineEdit>(&dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
}

// The pentagon whose scaled copies are the graded seam outlines.
const double kPentagonX[] = {0, 400, 450, 100, -20};
// Paired by index with kPentagonX. By the shoelace formula the outline has area 137250 and
// perimeter about 1450.78, which is what the estimate reports for one copy at scale 1.
const double kPentagonY[] = {0, 0, 300, 350, 200};
}  // namespace

class DraftorDesignDialogs : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
    }
    // Every helper and test works on this one layer of the fixture's document.
    KLayer& Layer() { return *m_doc->GetLayer(); }
    // The new document's group of that name (it starts with its default
    // groups), else a new one.
    KPatternGroup* AddGroup(const std::string& name) {
        // A linear search where the first group with the name wins. Repeated calls with one name
        // return the same group, so a test can reuse its group from case to case.
        for (int i = 0; i < Layer().GetPatternGroupCount(); ++i) {
            if (Layer().GetAtPatternGroup(i)->GetName() == name) {
                return Layer().GetAtPatternGroup(i);
            }
        }
        auto group = std::make_unique<KPatternGroup>();
        group->SetName(name);
        // The raw pointer is taken before the move, since group is empty afterwards and the layer
        // then owns the group.
        KPatternGroup* kept = group.get();
        Layer().AddPatternGroup(std::move(group));
        return kept;
    }
    // A piece of the group whose graded seam outline in size i is the
    // pentagon scaled by 1 + 0.1 i, for the given number of sizes.
    KPattern* GradedPiece(KPatternGroup* group, const char* name, int count, int sizes) {
        // The piece is made in the layer's selected frame, and its count is what the estimate
        // multiplies its area and perimeter by.
        KPattern* piece = KToolLayer::Piece(Layer(), Layer().GetSelFrame(), name);
        piece->GetPatternInfo().SetPatCount(count);
        group->AddPattern(piece);
        // Adds one KMarkEnding per size, in order, so ending i goes with size column i. A table
        // with more columns than endings is the case EstimateCasesAndMessages reports as not
        // graded.
        for (int i = 0; i < sizes; ++i) {
            auto ending = std::make_unique<KMarkEnding>();
            // For example, i = 1 gives k = 1.1: area 137250 × 1.21 = 166072.5 and perimeter
            // 1450.78 × 1.1 ≈ 1595.86.
            const double k = 1 + 0.1 * i;
            for (int v = 0; v < 5; ++v) {
                ending->GetCoarseOutline().m_x.push_back(kPentagonX[v] * k);
                ending->GetCoarseOutline().m_y.push_back(kPentagonY[v] * k);
            }
            piece->GetMarkData().AddMarkEnding(std::move(ending));
        }
        return piece;
    }
    void Sizes(int count) {
        KSizeGroup& sizes = m_process->GetSizeTable().GetSizeGroup();
        for (int i = 0; i < count; ++i) {
            // Columns are named S0, S1 and so on, and are appended after any already there. The
            // first column is then made current.
            sizes.AddCol(KSizeCol("S" + std::to_string(i)));
        }
        sizes.SetCurrCol(0);
    }

    KScriptedDialogRunner m_runner;
};

TEST_F(DraftorDesignDialogs, EveryDialogFitsItsWindowWithoutOverlaps) {
    Sizes(2);
    KPatternGroup* group = AddGroup("组");
    KPattern* piece = GradedPiece(group, "前片", 1, 2);
    // Both presenters are built before the list of factories, so they outlive every dialog the
    // factories create from them.
    KOutputSizePresenter size(1500, 3000);
    KOutputSelectPresenter select(&m_process->GetSizeTable().GetSizeGroup(), &Layer(), {}, {}, {});
    // Each entry names a factory. Every dialog is made fresh for its layout check.
    ExpectSoundLayouts({
        {"CSetColorDlg", [] { return std::make_unique<CSetColorDlg>(); }},
        {"DraftorPasswordDialog", [] { return std::make_unique<DraftorPasswordDialog>(); }},
        {"KEstimateDlg",
         [&] {
             return std::make_unique<KEstimateDlg>(&Layer(), &m_process->GetSizeTable(),
                                                   KGlobalData::GetSysCurrLenUnit());
         }},
        {"KFrameNameDlg", [&] { return std::make_unique<KFrameNameDlg>(&Frame()); }},
        {"KIllusionDlg", [&] { return std::make_unique<KIllusionDlg>(&Layer(), piece); }},
        {"KLayerNameDlg", [&] { return std::make_unique<KLayerNameDlg>(&Layer()); }},
        {"KOutputSelectDialog", [&] { return std::make_unique<KOutputSelectDialog>(select); }},
        {"KOutputSizeDialog", [&] { return std::make_unique<KOutputSizeDialog>(size); }},
        {"KPATTableDlg", [&] { return std::make_unique<KPATTableDlg>(Layer()); }},
        {"KPatternGroupDlg", [&] { return std::make_unique<KPatternGroupDlg>(group); }},
    });
    KSysDataSetting sheet(m_process->GetSystemSetting());
    // One sheet is reused, switching page before each check, so every page from 0 to kPageCount -
    // 1 gets its own layout check.
    for (int page = 0; page < KSysDataSetting::kPageCount; ++page) {
        sheet.ShowPage(page);
        ExpectSoundLayout(sheet, "KSysDataSetting page " + std::to_string(page));
    }
}

TEST_F(DraftorDesignDialogs, NamesAreRefusedEmptyAndOtherwiseGiven) {
    KFrame& frame = Frame();
    frame.SetName("前片");
    Layer().SetName("衬衫");
    KFrameNameDlg frameDialog(&frame);
    KLayerNameDlg layerDialog(&Layer());
    // Each case pairs a dialog with a getter that reads the model, so the same steps check the
    // frame's name and the layer's name.
    const struct {
        KNameDialog* dialog;
        const char* picture;
        std::function<std::string()> name;
    } cases[] = {
        {&frameDialog, "draftor_frame_name.png", [&] { return frame.GetName(); }},
        {&layerDialog, "draftor_layer_name.png", [&] { return Layer().GetName(); }},
    };
    for (const auto& c : cases) {
        QDialog& dialog = *c.dialog;
        dialog.show();
        const std::string before = c.name();
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, KNamePresenter::kIdName)->text().toStdString(), before);
        SavePicture(dialog, c.picture);
        // An empty name keeps the dialog open and the model unchanged. It adds one kEmpty message
        // per dialog, two in all, which are checked after the loop.
        Type(dialog, KNamePresenter::kIdName, QString());
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(c.name(), before);
        Type(dialog, KNamePresenter::kIdName, QStringLiteral("后片"));
        Click(dialog, 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(c.name(), "后片");
    }
    const std::vector<std::string> messages = {KNamePresenter::kEmpty, KNamePresenter::kEmpty};
    EXPECT_EQ(m_prompt.Messages(), messages);
    EXPECT_EQ(m_prompt.Captions()[0], KNamePresenter::kEmptyCaption);
}

TEST_F(DraftorDesignDialogs, APatternGroupTakesNameColourAndShrinkage) {
    KPatternGroup* group = AddGroup("面料");
    group->SetShrink(1.5, 2);
    // A byte snapshot of the whole layer. Cancelling must leave every byte as it was, including
    // the shrinkage set just above.
    const std::string before = LayerBytes();
    {
        // Cancel after changing everything leaves the layer's bytes.
        KPatternGroupDlg dialog(group);
        dialog.show();
        FindControl<QComboBox>(&dialog, KPatternGroupPresenter::kIdName)->setEditText(QStringLiteral("里子"));
        Type(dialog, KPatternGroupPresenter::kIdWarp, QStringLiteral("3"));
        Click(dialog, 2);
        EXPECT_TRUE(LayerBytes() == before);
    }
    {
        // A new group cancelled is never added.
        auto fresh = std::make_unique<KPatternGroup>();
        fresh->SetColor(static_cast<long>(KRgb(192, 255, 255)));
        KPatternGroupDlg dialog(fresh.get());
        dialog.show();
        Click(dialog, 2);
        EXPECT_TRUE(LayerBytes() == before);
    }
    KPatternGroupDlg dialog(group);
    dialog.show();
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, KPatternGroupPresenter::kIdWarp)->text(), QStringLiteral("1.5"));
    auto* name = FindControl<QComboBox>(&dialog, KPatternGroupPresenter::kIdName);
    EXPECT_EQ(name->count(), 3);
    EXPECT_EQ(name->currentText(), QStringLiteral("面料"));
    SavePicture(dialog, "draftor_pattern_group.png");
    // Unlike the naming dialogs, this one accepts an empty group name: OK closes the dialog and
    // stores "".
    name->setEditText(QString());
    FindControl<KColorButton>(&dialog, KPatternGroupPresenter::kIdColor)->SetColor(KRgb(10, 20, 30));
    Type(dialog, KPatternGroupPresenter::kIdWarp, QStringLiteral("2.5"));
    Type(dialog, KPatternGroupPresenter::kIdWeft, QStringLiteral("0.5"));
    Click(dialog, 1);
    EXPECT_FALSE(dialog.isVisible());
    double warp = 0, weft = 0;
    group->GetShrink(warp, weft);
    EXPECT_EQ(group->GetName(), "");
    EXPECT_EQ(group->GetColor(), static_cast<long>(KRgb(10, 20, 30)));
    // The warp and weft typed as 2.5 and 0.5 come back exactly, replacing the 1.5 and 2 set by
    // SetShrink.
    EXPECT_EQ(warp, 2.5);
    EXPECT_EQ(weft, 0.5);
}

TEST_F(DraftorDesignDialogs, APatternGroupShrinkageThatIsNoNumberKeepsItsValueAndOkGoesOn) {
    // A refused field and the one read after it keep their values; name and
    // colour are taken and the dialog closes.
    const struct {
        const char* warp;
        const char* weft;
        double warpAfter;
        double weftAfter;
    } cases[] = {{"2.5", "百", 2.5, 2}, {"2,5", "0.5", 1.5, 2}};
    for (const auto& c : cases) {
        // On the second pass AddGroup finds the same 面料 group, so SetShrink puts it back to 1.5
        // and 2 before each case.
        KPatternGroup* group = AddGroup("面料");
        group->SetShrink(1.5, 2);
        KPatternGroupDlg dialog(group);
        dialog.show();
        FindControl<QComboBox>(&dialog, KPatternGroupPresenter::kIdName)->setEditText(QStringLiteral("衬料"));
        FindControl<KColorButton>(&dialog, KPatternGroupPresenter::kIdColor)->SetColor(KRgb(1, 2, 3));
        Type(dialog, KPatternGroupPresenter::kIdWarp, QString::fromUtf8(c.warp));
        Type(dialog, KPatternGroupPresenter::kIdWeft, QString::fromUtf8(c.weft));
        // Counting the messages first limits the check to what this one click adds.
        const size_t before = m_prompt.Messages().size();
        Click(dialog, 1);
        EXPECT_FALSE(dialog.isVisible()) << c.warp;
        ASSERT_EQ(m_prompt.Messages().size(), before + 1) << c.warp;
        EXPECT_EQ(m_prompt.Messages().back(), KDialogNumber::kRefusal);
        double warp = 0, weft = 0;
        group->GetShrink(warp, weft);
        EXPECT_EQ(warp, c.warpAfter) << c.warp;
        EXPECT_EQ(weft, c.weftAfter) << c.warp;
        EXPECT_EQ(group->GetName(), "衬料");
        EXPECT_EQ(group->GetColor(), static_cast<long>(KRgb(1, 2, 3)));
    }
}

TEST_F(DraftorDesignDialogs, GhostFramesOfOnePieceOrOfEveryPiece) {
    KToolLayer built = KToolLayer::Build(Layer());
    KPattern* child = built.curved;
    child->SetParentFrame(0, built.rectangle);  // two ghost frames: top frame and parent
    ASSERT_EQ(child->GetIllusionCount(), 2);
    Layer().SetSelFrame(child);
    DraftorView view;
    DraftorDialogCommands commands(*m_doc, view, nullptr);

    // Entry 0: every piece takes flags 0 and 1 from rows 0 and 1; row 2 has
    // nothing to set on pieces with fewer ghost frames.
    m_runner.Queue([](QDialog& dialog) {
        auto* list = FindControl<QTableWidget>(&dialog, KIllusionPresenter::kIdList);
        ASSERT_EQ(list->rowCount(), 3);
        EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("原版层"));
        EXPECT_EQ(FindControl<QComboBox>(&dialog, KIllusionPresenter::kIdChoice)->count(), 2);
        for (int i = 0; i < 3; ++i) {
            list->item(i, 0)->setCheckState(Qt::Checked);
        }
        SavePicture(dialog, "draftor_illusion.png");
        Click(dialog, 1);
    });
    commands.OnIllusion();
    // The child has two ghost frames, so it takes flags 0 and 1 while row 2 sets nothing. The
    // rectangle takes row 0 but not row 1.
    EXPECT_TRUE(child->GetIllusionAction(0));
    EXPECT_TRUE(child->GetIllusionAction(1));
    EXPECT_FALSE(child->GetIllusionAction(2));
    EXPECT_TRUE(built.rectangle->GetIllusionAction(0));
    EXPECT_FALSE(built.rectangle->GetIllusionAction(1));

    // Entry 1: the piece's own ghost frames, named.
    m_runner.Queue([](QDialog& dialog) {
        auto* choice = FindControl<QComboBox>(&dialog, KIllusionPresenter::kIdChoice);
        choice->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick. The test
        // emits it itself so the dialog switches to the piece's own list.
        emit choice->activated(1);
        auto* list = FindControl<QTableWidget>(&dialog, KIllusionPresenter::kIdList);
        ASSERT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("结构图"));
        EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("矩形"));
        EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Checked);
        // Unchecking the parent row 矩形 clears only the child's flag 1. Flag 0 and the rectangle's
        // own flag stay set, as the checks after the command show.
        list->item(1, 0)->setCheckState(Qt::Unchecked);
        Click(dialog, 1);
    });
    commands.OnIllusion();
    EXPECT_TRUE(child->GetIllusionAction(0));
    EXPECT_FALSE(child->GetIllusionAction(1));
    EXPECT_TRUE(built.rectangle->GetIllusionAction(0));
}

TEST_F(DraftorDesignDialogs, TheEstimateReportAgreesWithShapely) {
    Sizes(3);
    KPatternGroup* group = AddGroup("面料");
    // Only 前片, count 2, is in 面料, while the lining piece sits in 里子 and is left out. Size 0 counts
    // 1, size 1 counts 2 and size 2 is unticked. Area is 2 × (137250 + 2 × 166072.5) = 938790 mm²,
    // or 9387.90 cm². Perimeter is 2 × (1450.78 + 2 × 1595.86) ≈ 9285.0 mm, or 928.50 cm.
    GradedPiece(group, "前片", 2, 3);
    GradedPiece(AddGroup("里子"), "里布", 1, 3);
    const KLenUnit centimetre(1, "厘米", 1.0);
    KEstimatePresenter estimate(&Layer(), &m_process->GetSizeTable(), &centimetre);
    // The default width, shown through the centimetre unit passed in.
    EXPECT_EQ(estimate.GetFields().width, "144");
    estimate.GetSizes()[1].count = 2;
    estimate.GetSizes()[2].ticked = false;
    // Fields are width 150, utilisation 80, weight 200 and loss 5. Length is 9387.90 / (150 × 0.8)
    // = 78.23. For weight, 78.2325 cm × 150 cm = 1.1734875 m², × 200 = 234.70, and × 1.05 for the
    // loss = 246.43. The loss changes only the weight.
    ASSERT_TRUE(estimate.Compute("面料", {"150", "80", "200", "5"}));
    const std::string expected = "估计用料78.23厘米,总面积9387.90平方厘米,总周长928.50厘米,克重246.43,";
    EXPECT_EQ(estimate.GetReport(), expected);
    // The same report must come out of the Python check, with a trailing newline.
    EXPECT_EQ(RunPython(VZ_DRAFTOR_ESTIMATE_CHECK), expected + "\n");
    EXPECT_EQ(m_prompt.Captions().back(), KEstimatePresenter::kReportCaption);
}

TEST_F(DraftorDesignDialogs, EstimateCasesAndMessages) {
    Sizes(2);
    KPatternGroup* fabric = AddGroup("面料");
    GradedPiece(fabric, "前片", 1, 2);
    // A group named like the first entry is found by name.
    KPatternGroup* named = AddGroup(KEstimatePresenter::kAllGroups);
    GradedPiece(named, "袖", 1, 2);
    // The hidden piece sits in the group named like the first entry, so the by-name case counts
    // only 袖.
    KPattern* hidden = GradedPiece(named, "藏", 1, 2);
    hidden->SetVisible(0);
    // Field order is width, utilisation, weight, loss, as the case names show. Only size 0 is
    // ticked, one unscaled pentagon of 137250 mm² and 1450.78 mm. Width 1000 at 80 % gives 137250
    // / 800 = 171.56. Then 171.5625 mm × 1000 mm = 0.1715625 m², × 200 = 34.31. A zero width or
    // utilisation gives 0.00, and a zero weight leaves out the 克重 item. A loss of 100 or below 0
    // is refused with kLossRange.
    const struct {
        const char* what;
        const char* choice;
        KEstimatePresenter::Fields fields;
        int count0;
        const char* report;  // null: the message instead
        const char* message;
    } cases[] = {
        {"utilisation 0", "面料", {"1000", "0", "0", "0"}, 1, "估计用料0.00毫米,总面积137250.00平方毫米,总周长1450.78毫米,", nullptr},
        {"width 0", "面料", {"0", "80", "0", "0"}, 1, "估计用料0.00毫米,总面积137250.00平方毫米,总周长1450.78毫米,", nullptr},
        {"ticked with count 0", "面料", {"1000", "80", "0", "0"}, 0, "估计用料0.00毫米,总面积0.00平方毫米,总周长0.00毫米,", nullptr},
        {"loss 100", "面料", {"1000", "80", "200", "100"}, 1, nullptr, KEstimatePresenter::kLossRange},
        {"loss below 0", "面料", {"1000", "80", "200", "-1"}, 1, nullptr, KEstimatePresenter::kLossRange},
        {"loss 0", "面料", {"1000", "80", "200", "0"}, 1, "估计用料171.56毫米,总面积137250.00平方毫米,总周长1450.78毫米,克重34.31,", nullptr},
        {"by name, visible only", KEstimatePresenter::kAllGroups, {"1000", "80", "0", "0"}, 1, "估计用料171.56毫米,总面积137250.00平方毫米,总周长1450.78毫米,", nullptr},
    };
    for (const auto& c : cases) {
        // With a null unit the reports come out in 毫米.
        KEstimatePresenter estimate(&Layer(), &m_process->GetSizeTable(), nullptr);
        estimate.GetSizes()[0].count = c.count0;
        estimate.GetSizes()[1].ticked = false;
        const size_t before = m_prompt.Messages().size();
        // Compute returns true just when a report is shown. Either way exactly one message is
        // added, the report or the refusal.
        EXPECT_EQ(estimate.Compute(c.choice, c.fields), c.report != nullptr) << c.what;
        ASSERT_EQ(m_prompt.Messages().size(), before + 1) << c.what;
        EXPECT_EQ(m_prompt.Messages().back(), c.report ? c.report : c.message) << c.what;
    }

    // Pieces of a choice: no group of that name gives every group's visible pieces.
    KEstimatePresenter estimate(&Layer(), &m_process->GetSizeTable(), nullptr);
    // "别的" names no group, so every group's visible pieces are counted: 前片 and 袖, but not the
    // hidden 藏.
    EXPECT_EQ(estimate.PiecesOf("别的").size(), 2u);
    // The group named kAllGroups is found by name, and it has one visible piece.
    EXPECT_EQ(estimate.PieceRows(KEstimatePresenter::kAllGroups).size(), 1u);
    // A size added after grading: the grading message and no report.
    m_process->GetSizeTable().GetSizeGroup().AddCol(KSizeCol("S2"));
    KEstimatePresenter later(&Layer(), &m_process->GetSizeTable(), nullptr);
    EXPECT_FALSE(later.Compute("面料", later.GetFields()));
    EXPECT_EQ(m_prompt.Messages().back(), KEstimatePresenter::kNotGraded);
    // No sizes at all.
    KSizeTable empty;
    // An empty size table is refused with kNoSizes before anything is computed.
    KEstimatePresenter none(&Layer(), &empty, nullptr);
    EXPECT_FALSE(none.Compute("面料", none.GetFields()));
    EXPECT_EQ(m_prompt.Messages().back(), KEstimatePresenter::kNoSizes);
}

TEST_F(DraftorDesignDialogs, TheEstimateDialogCountsAndStaysOpen) {
    Sizes(3);
    GradedPiece(AddGroup("面料"), "前片", 2, 3);
    DraftorView view;
    DraftorDialogCommands commands(*m_doc, view, nullptr);
    m_runner.Queue([this](QDialog& dialog) {
        auto* sizes = FindControl<QTableWidget>(&dialog, KEstimatePresenter::kIdSizes);
        ASSERT_EQ(sizes->rowCount(), 3);
        // Each size starts with count 1 and ticked.
        EXPECT_EQ(sizes->item(0, 1)->text(), QStringLiteral("1"));
        EXPECT_EQ(sizes->item(0, 0)->checkState(), Qt::Checked);
        auto* groups = FindControl<QComboBox>(&dialog, KEstimatePresenter::kIdGroup);
        EXPECT_EQ(groups->itemText(0), QString::fromUtf8(KEstimatePresenter::kAllGroups));
        EXPECT_EQ(FindControl<QTableWidget>(&dialog, KEstimatePresenter::kIdPieces)->rowCount(), 1);
        sizes->selectRow(0);
        // Decreasing to 0 unticks the row. A second decrease stays at 0, and increasing row 2 to 2
        // keeps it ticked.
        Click(dialog, KEstimatePresenter::kIdDecrease);
        EXPECT_EQ(sizes->item(0, 1)->text(), QStringLiteral("0"));
        EXPECT_EQ(sizes->item(0, 0)->checkState(), Qt::Unchecked);
        sizes->selectRow(0);
        Click(dialog, KEstimatePresenter::kIdDecrease);
        EXPECT_EQ(sizes->item(0, 1)->text(), QStringLiteral("0"));
        sizes->selectRow(2);
        Click(dialog, KEstimatePresenter::kIdIncrease);
        EXPECT_EQ(sizes->item(2, 1)->text(), QStringLiteral("2"));
        EXPECT_EQ(sizes->item(2, 0)->checkState(), Qt::Checked);
        // OK shows the report but leaves the dialog open, so it is cancelled after the picture is
        // saved.
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_prompt.Captions().back(), KEstimatePresenter::kReportCaption);
        SavePicture(dialog, "draftor_estimate.png");
        Click(dialog, 2);
    });
    commands.OnEstimate();
    EXPECT_EQ(m_runner.Titles().back(), KEstimatePresenter::kTitle);
}

TEST_F(DraftorDesignDialogs, AnEstimateFieldThatIsNoNumberKeepsItsValueAndTheEstimateGoesOn) {
    Sizes(2);
    GradedPiece(AddGroup("面料"), "前片", 1, 2);
    DraftorView view;
    DraftorDialogCommands commands(*m_doc, view, nullptr);
    // Read in the order utilisation, width, weight, loss: a refused field and
    // those after it estimate with their values before (80 %, 144 cm, 0, 0).
    // Two sizes of a pentagon: 303322.5 mm² in all.
    const struct {
        const char* what;
        const char* utilisation;
        const char* width;
        const char* weight;
        const char* report;
    } cases[] = {
        {"width", "50", "宽", "200", "估计用料42.13厘米,总面积3033.23平方厘米,总周长304.66厘米,"},
        {"utilisation", "五十", "1000", "200", "估计用料26.33厘米,总面积3033.23平方厘米,总周长304.66厘米,"},
        {"weight", "50", "1000", "-", "估计用料6.07厘米,总面积3033.23平方厘米,总周长304.66厘米,"},
    };
    // Both sizes count 1: 3033.225 cm² in all. In the width case utilisation 50 is taken and width
    // keeps 144, so 3033.225 / 72 = 42.13. The utilisation case keeps 80 % and 144: 3033.225 /
    // 115.2 = 26.33. The weight case uses 50 % of 1000: 3033.225 / 500 = 6.07. Weight stays 0 in
    // every case, so none shows 克重.
    for (const auto& c : cases) {
        m_runner.Queue([&](QDialog& dialog) {
            Type(dialog, KEstimatePresenter::kIdUtilisation, QString::fromUtf8(c.utilisation));
            Type(dialog, KEstimatePresenter::kIdWidth, QString::fromUtf8(c.width));
            Type(dialog, KEstimatePresenter::kIdWeight, QString::fromUtf8(c.weight));
            const size_t before = m_prompt.Messages().size();
            Click(dialog, 1);
            EXPECT_TRUE(dialog.isVisible());
            // Two messages come in order: the refusal, then the report.
            ASSERT_EQ(m_prompt.Messages().size(), before + 2) << c.what;
            EXPECT_EQ(m_prompt.Messages()[before], KDialogNumber::kRefusal) << c.what;
            EXPECT_EQ(m_prompt.Messages().back(), c.report) << c.what;
            // The fields stay as typed.
            EXPECT_EQ(FindControl<QLineEdit>(&dialog, KEstimatePresenter::kIdWidth)->text(), QString::fromUtf8(c.width));
            // Cancelling ends the dialog so OnEstimate returns, and the next case can queue its
            // own script.
            Click(dialog, 2);
        });
        commands.OnEstimate();
    }
}
