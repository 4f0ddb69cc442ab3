/*
 * Tests the text tool on the first piece of a single group box spanning 100..500 by 100..400.
 * Dragging a box and answering the text dialog creates a text. Pressing a text's frame corner
 * starts a turn, or selects when the press is a plain click, and Shift adds to the selection.
 * Pressing inside a text moves the selection. A double click rewrites the text, Delete removes it,
 * and right clicks step back. Most cases first select the group with one click, since the tool
 * works on texts of the selected group. Each action is checked through the tool's action state,
 * selection order, snapshot count and modified marks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "marker/testing/kmgroupbench.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmtext.h"
#include "platform/file/kfile.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

constexpr unsigned kShift = KViewCore::kFlagShift;

class KMTextToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = h.Install(KToolMText::kId, std::make_unique<KToolMText>(h.View()));
        a = bench.Box(100, 100, 500, 400);
    }
    // The piece takes ownership of the text; the returned pointer stays valid only while the piece
    // holds it.
    KMText* AddText(const std::string& s, double x, double y, double angle = 0) {
        auto text = std::make_unique<KMText>();
        text->SetText(s);
        text->SetCenter(x, y);
        text->SetAngle(angle);
        KMText* raw = text.get();
        a->GetAt(0)->AddText(std::move(text));
        return raw;
    }
    // A corner of the text's frame, at whole millimetres (within the pick).
    KPoint Corner(const KMText* text, int i = 1) {
        std::array<KPoint, 4> corners;
        // Corners are computed through the view's device context, so they depend on the current
        // scale.
        text->GetPositon(h.View().GetKDC(), corners);
        return KPoint(std::round(corners[i].x), std::round(corners[i].y));
    }
    static KPoint Centre(const KMText* text) {
        double x = 0, y = 0;
        text->GetCenter(&x, &y);
        return KPoint(x, y);
    }
    // The first click on the group makes it the selected one.
    void SelectGroup() { h.click(110, 390); }
    // Counts every run of the dialog named "text" so far. Callers compare differences to see
    // whether one action opened it.
    int TextDialogs() {
        int n = 0;
        for (const std::string& name : h.Ui().Ran()) n += name == "text" ? 1 : 0;
        return n;
    }
    void AnswerText(const std::string& text, bool ok = true) {
        // The queued prompt fills in the text with OnOK, and its return value decides whether the
        // dialog counts as accepted.
        h.Ui().PushPrompt<KMTextPresenter>([text, ok](KMTextPresenter& p) {
            p.OnOK(text);
            return ok;
        });
    }
    using Texts = std::vector<KMText*>;

    KMToolHarness h{"vzlay-text"};
    KMGroupBench bench{h};
    KToolMText* tool = nullptr;
    KMArrange* a = nullptr;
};

}  // namespace

// Each case drags a box of the given length from (200, 200). A 10-long box ends without a dialog.
// An empty answer or a cancelled dialog makes nothing. Only the 11-long accepted case creates a
// text, with one snapshot.
TEST_F(KMTextToolTest, ANewTextNeedsABoxOfMoreThan10PixelsAndAString) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    struct Case {
        double length;
        bool dialog;
        std::string answer;
        bool ok;
        bool made;
    };
    const Case cases[] = {{10, false, "", true, false},
                          {30, true, "", true, false},
                          {30, true, "前片", false, false},
                          {11, true, "前片", true, true}};
    SelectGroup();
    ASSERT_EQ(h.Maker().GetSelectA(), std::vector<KMArrange*>{a});
    for (const Case& k : cases) {
        const int dialogs = TextDialogs();
        if (k.dialog) AnswerText(k.answer, k.ok);
        h.press(200, 200);
        EXPECT_EQ(tool->GetAction(), KToolMText::kNewText);
        h.move(200 + k.length, 200);
        h.click(200 + k.length, 200);
        EXPECT_EQ(TextDialogs() - dialogs, k.dialog ? 1 : 0) << k.length;
        EXPECT_EQ(a->GetAt(0)->GetTextCount(), k.made ? 1 : 0) << k.length;
        EXPECT_EQ(h.Snapshots(), k.made ? 1 : 0) << k.length;
        EXPECT_EQ(tool->GetAction(), KToolMText::kIdle);
    }
    const KMText* made = a->GetAt(0)->GetAtText(0);
    EXPECT_EQ(made->GetText(), "前片");
    // The new text is centred on the box: (200 + 211) / 2 = 205.5.
    EXPECT_EQ(Centre(made).x, 205.5);
    EXPECT_EQ(Centre(made).y, 200);
    EXPECT_EQ(tool->GetSelectedTexts(), Texts{a->GetAt(0)->GetAtText(0)});
    EXPECT_EQ(h.Modified(), 1);
    h.ExpectReloadIdentical();
}

TEST_F(KMTextToolTest, FrameClicksSelectTexts) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMText* t1 = AddText("ONE", 200, 150);
    KMText* t2 = AddText("TWO", 200, 250);
    KMText* t3 = AddText("THREE", 350, 250);
    SelectGroup();
    struct Case {
        KMText* text;
        unsigned flags;
        Texts after;
    };
    // A plain click replaces the selection and Shift adds to it. Clicking an already-selected text
    // keeps the others and moves it last, so {t1, t2} becomes {t2, t1}.
    const Case cases[] = {{t1, 0, {t1}},
                          {t2, kShift, {t1, t2}},
                          {t1, 0, {t2, t1}},  // selected already: to the end
                          {t3, 0, {t3}}};
    for (const Case& k : cases) {
        const KPoint corner = Corner(k.text);
        h.press(corner.x, corner.y, k.flags);
        // Every press on a corner starts a turn, even one that ends as a plain click.
        EXPECT_EQ(tool->GetAction(), KToolMText::kTurn);
        h.click(corner.x, corner.y, k.flags);
        EXPECT_EQ(tool->GetSelectedTexts(), k.after);
    }
    EXPECT_EQ(h.Snapshots(), 0);
}

TEST_F(KMTextToolTest, SelectedTextsTurnEachAboutItsOwnCentre) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMText* t1 = AddText("ONE", 200, 150, 0);
    KMText* t2 = AddText("TWO", 200, 250, 10);
    KMText* t3 = AddText("THREE", 350, 250, 20);
    SelectGroup();
    // SelectAll returns 1 and selects the group's texts in the order they were added.
    EXPECT_EQ(tool->SelectAll(), 1);
    ASSERT_EQ(tool->GetSelectedTexts(), (Texts{t1, t2, t3}));
    const KPoint start = Corner(t3);
    const KPoint to(start.x - 10, start.y - 30);
    h.press(start.x, start.y);
    h.move(to.x, to.y);
    h.WritePng("marker_text_turn.png");
    h.click(to.x, to.y);
    // The turn is measured about t3's centre (350, 250), from the pressed corner to the release
    // point. That one delta is added to each text's own angle, so t2 ends at 10 plus delta.
    const double degrees = KMath::Angle(KMath::Angle(350, 250, start.x, start.y, to.x, to.y));
    // Makes sure the drag really turned, so the angle checks below are not trivially met.
    ASSERT_GT(std::fabs(degrees), 1);
    EXPECT_DOUBLE_EQ(t1->GetAngle(), degrees);
    EXPECT_DOUBLE_EQ(t2->GetAngle(), 10 + degrees);
    EXPECT_DOUBLE_EQ(t3->GetAngle(), 20 + degrees);
    // Turning never moves a centre.
    EXPECT_EQ(Centre(t1).x, 200);
    EXPECT_EQ(Centre(t2).y, 250);
    EXPECT_EQ(Centre(t3).x, 350);
    EXPECT_EQ(h.Snapshots(), 0);
    // Saved and read again, each keeps its centre and angle.
    KFile file(h.LayerBytes());
    KMLayer reloaded;
    ASSERT_TRUE(reloaded.Load(&file));
    const KMMarkEnding* piece = reloaded.GetSelBed()->GetArrange()[0]->GetAt(0);
    ASSERT_EQ(piece->GetTextCount(), 3);
    EXPECT_EQ(piece->GetAtText(2)->GetAngle(), t3->GetAngle());
    EXPECT_EQ(Centre(piece->GetAtText(1)).y, 250);
    h.ExpectReloadIdentical();
}

TEST_F(KMTextToolTest, PressesInsideMoveTheTexts) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMText* t1 = AddText("ONE", 200, 150);
    KMText* t2 = AddText("TWO", 300, 250);
    SelectGroup();
    // A click inside t1 selects it and marks the layer modified, even though the centre stays put.
    h.click(200, 150);
    EXPECT_EQ(tool->GetSelectedTexts(), Texts{t1});
    EXPECT_EQ(h.Modified(), 1);  // marked although nothing moved
    EXPECT_EQ(Centre(t1).x, 200);
    h.click(300, 250, kShift);
    h.press(300, 250);
    EXPECT_EQ(tool->GetAction(), KToolMText::kMove);
    // The drag is (+20, −10), so t1 moves from (200, 150) to (220, 140) and t2 from (300, 250) to
    // (320, 240).
    h.move(320, 240);
    h.WritePng("marker_text_move.png");
    h.click(320, 240);
    EXPECT_EQ(Centre(t1).x, 220);
    EXPECT_EQ(Centre(t1).y, 140);
    EXPECT_EQ(Centre(t2).x, 320);
    EXPECT_EQ(Centre(t2).y, 240);
    EXPECT_EQ(h.Snapshots(), 0);
    h.ExpectReloadIdentical();
}

TEST_F(KMTextToolTest, ADoubleClickRewritesTheSelectedTexts) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMText* t1 = AddText("ONE", 200, 150);
    KMText* t2 = AddText("TWO", 300, 250);
    SelectGroup();
    tool->SelectAll();
    std::string preset;
    h.Ui().PushPrompt<KMTextPresenter>([&preset](KMTextPresenter& p) {
        preset = p.m_strText;
        // OK with a new string writes it into every selected text, without a snapshot, and leaves
        // the tool idle.
        p.OnOK("袖");
        return true;
    });
    h.dblclick(200, 150);
    EXPECT_EQ(preset, "TWO");  // the press made the first one the last
    EXPECT_EQ(t1->GetText(), "袖");
    EXPECT_EQ(t2->GetText(), "袖");
    EXPECT_EQ(tool->GetAction(), KToolMText::kIdle);
    EXPECT_EQ(h.Snapshots(), 0);
    h.ExpectReloadIdentical();
}

// Runs without a widget application: SelectAll and Delete are called directly.
TEST_F(KMTextToolTest, DeleteRemovesTheTextsItsPiecesStillHold) {
    KMText* t1 = AddText("ONE", 200, 150);
    KMText* t2 = AddText("TWO", 300, 250);
    AddText("THREE", 350, 250);
    tool->SelectAll();
    // Taken off its piece behind the tool's back.
    std::unique_ptr<KMText> gone = a->GetAt(0)->RemoveAtText(t2);
    ASSERT_EQ(gone.get(), t2);
    // Delete still returns 1 and removes the texts the piece holds. t2 has already left the piece,
    // so the selection is simply cleared and the removed text keeps its content.
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(a->GetAt(0)->GetTextCount(), 0);
    EXPECT_TRUE(tool->GetSelectedTexts().empty());
    EXPECT_EQ(h.Modified(), 1);
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_EQ(gone->GetText(), "TWO");
    (void)t1;
}

TEST_F(KMTextToolTest, RightClicksStepBack) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KMText* t1 = AddText("ONE", 200, 150);
    SelectGroup();
    h.press(200, 150);
    EXPECT_EQ(tool->GetAction(), KToolMText::kMove);
    // A right click during a press only cancels the action; the selection stays and the tool is
    // not idle.
    h.rclick(260, 150);  // during an action: back to idle, nothing moved
    EXPECT_EQ(tool->GetAction(), KToolMText::kIdle);
    EXPECT_EQ(Centre(t1).x, 200);
    EXPECT_EQ(tool->GetSelectedTexts(), Texts{t1});
    EXPECT_EQ(tool->IsIdeal(), 0);
    h.rclick(260, 150);  // idle with texts: they go
    EXPECT_TRUE(tool->GetSelectedTexts().empty());
    // The second right click clears the text selection but keeps the group selected.
    EXPECT_EQ(h.Maker().GetSelectCount(), 1);
    h.rclick(260, 150);  // then the group selection
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    // Only once both selections are empty does the tool report idle. None of these right clicks
    // marks the layer modified.
    EXPECT_EQ(tool->IsIdeal(), 1);
    EXPECT_EQ(h.Modified(), 0);
}
