/*
 * Tests the rotation prompt's memory and several dialog presenters without real dialogs.
 * KScriptedMakerUi answers queued prompts and records the name of each prompt that ran, and
 * KRecordingPrompt captures the messages shown while it exists. The presenters are fed texts
 * directly, covering the order of number and range checks for the hem, display-unit rounding for
 * the auxiliary line, radio mapping for the copy mode and the output page's switch table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/values/klenunittable.h"
#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/dialogs/kcopymodepresenter.h"
#include "marker/dialogs/khempresenter.h"
#include "marker/dialogs/kputoutpagepresenter.h"
#include "marker/dialogs/krotatetippresenter.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/testing/kscriptedmakerui.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/ui/kdialognumber.h"

namespace {

class KMPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_maker = std::make_unique<KMTestMaker>("vzlay-prompts");
        auto ui = std::make_unique<KScriptedMakerUi>();
        m_ui = ui.get();
        Maker().SetMakerUi(std::move(ui));
    }
    KMaker& Maker() { return *m_maker->maker; }
    // Answers the next rotation prompt.
    void Answer(bool yes) {
        // Queues an answer for the next rotation prompt. The handler presses yes or no and returns
        // the same value as the prompt's result.
        m_ui->PushPrompt<KRotateTipPresenter>([yes](KRotateTipPresenter& p) {
            yes ? p.OnYes(0) : p.OnNo(0);
            return yes;
        });
    }
    int PromptsRun() const {
        int n = 0;
        for (const std::string& name : m_ui->Ran()) n += name == "rotatetip";
        return n;
    }

    std::unique_ptr<KMTestMaker> m_maker;
    KScriptedMakerUi* m_ui = nullptr;
};

}  // namespace

TEST_F(KMPromptsTest, RotationPromptAsksForLockedPiecesAndRemembersTheGroup) {
    // a and b share the locked source piece and c uses the unlocked one. Memory is kept per group,
    // so b asks even though its piece is the same.
    auto locked = kmsample::Piece("锁", 0, 0, 1000, 1000);
    locked->SetRotate(false);
    auto free = kmsample::Piece("活", 0, 0, 1000, 1000);
    free->SetRotate(true);
    KMArrange a, b, c;
    a.SetSrcMarkEnding(locked.get());
    b.SetSrcMarkEnding(locked.get());
    c.SetSrcMarkEnding(free.get());
    Maker().GetSystemVar()->SetRotateMessageTip(1);

    // Asked once; yes lets the same group through without asking.
    Answer(true);
    EXPECT_TRUE(CanRotateArrange(Maker(), &a));
    EXPECT_TRUE(CanRotateArrange(Maker(), &a));
    EXPECT_EQ(PromptsRun(), 1);
    // An unlocked piece never asks and keeps the remembered group.
    EXPECT_TRUE(CanRotateArrange(Maker(), &c));
    EXPECT_EQ(Maker().GetRotateTipMemory().lastGroup, &a);
    EXPECT_TRUE(CanRotateArrange(Maker(), &a));
    EXPECT_EQ(PromptsRun(), 1);
    // Another locked group asks; no is asked again next time.
    Answer(false);
    EXPECT_FALSE(CanRotateArrange(Maker(), &b));
    Answer(true);
    EXPECT_TRUE(CanRotateArrange(Maker(), &b));
    // Three prompts so far: the first for a, then no and yes for b.
    EXPECT_EQ(PromptsRun(), 3);
    // A cancelled or missing prompt is a no.
    EXPECT_FALSE(CanRotateArrange(Maker(), &a));
    EXPECT_EQ(Maker().GetRotateTipMemory().lastAnswer, 0);
    // The tip off never asks.
    Maker().GetSystemVar()->SetRotateMessageTip(0);
    // With the tip off the call allows rotation without a prompt, so the count stays at 4.
    EXPECT_TRUE(CanRotateArrange(Maker(), &b));
    EXPECT_EQ(PromptsRun(), 4);
}

TEST(KMPromptPresenters, HemAllowanceRangeAndUnit) {
    // The number first, then the range: a text that is no number never
    // passes as 0.
    struct Case {
        const char* allowance;
        const char* position;
        const char* message;  // null: accepted
        int refused;
        double allowanceAfter;
    };
    // 100 and 0 pass, while 100.5 and -0.1 get the range message, so the allowance must lie in
    // 0..100 inclusive. A refusal keeps the default allowance of 1 and leaves the position at 0.
    // Empty and non-numeric texts get the number refusal, and a position of "5mm" is refused
    // against the position control.
    const Case cases[] = {
        {"100.5", "12.5", KHemPresenter::kRangeMessage, KHemPresenter::kIdAllowance, 1},
        {"100", "12.5", nullptr, 0, 100},
        {"0", "12.5", nullptr, 0, 0},
        {"-0.1", "12.5", KHemPresenter::kRangeMessage, KHemPresenter::kIdAllowance, 1},
        {"x", "12.5", KDialogNumber::kRefusal, KHemPresenter::kIdAllowance, 1},
        {"", "12.5", KDialogNumber::kRefusal, KHemPresenter::kIdAllowance, 1},
        {"5", "5mm", KDialogNumber::kRefusal, KHemPresenter::kIdPosition, 1},
    };
    for (const Case& c : cases) {
        KRecordingPrompt prompt;
        KHemPresenter hem;
        // OnOK returns true only when both texts are accepted.
        EXPECT_EQ(hem.OnOK(c.allowance, c.position), c.message == nullptr) << c.allowance;
        EXPECT_DOUBLE_EQ(hem.m_dPosition, c.message ? 0 : 12.5) << c.allowance;
        EXPECT_DOUBLE_EQ(hem.m_dAllowance, c.allowanceAfter) << c.allowance;
        EXPECT_EQ(hem.RefusedControl(), c.refused) << c.allowance;
        EXPECT_EQ(prompt.Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.allowance;
    }
    KHemPresenter fresh;
    EXPECT_DOUBLE_EQ(fresh.m_dAllowance, 1);
    EXPECT_EQ(fresh.UnitName(), "毫米");
    EXPECT_FALSE(fresh.PositionEnabled());
    KLenUnitTable units;
    KHemPresenter inUnit(units.GetAt(1));
    EXPECT_EQ(inUnit.UnitName(), "厘米");
}

TEST(KMPromptPresenters, AuxLineRoundsInTheDisplayUnit) {
    KLenUnitTable units;
    struct Case {
        const KLenUnit* unit;
        const char* shown;
        const char* unitText;
        double back;
    };
    // 123.45678 mm shows as 123.457 in millimetres. In centimetres it shows as 12.346 and reads
    // back as 123.46 mm. A null unit falls back to millimetres.
    const Case cases[] = {{units.GetAt(0), "123.457", "毫米", 123.457},
                          {units.GetAt(1), "12.346", "厘米", 123.46},
                          {nullptr, "123.457", "毫米", 123.457}};
    for (const Case& c : cases) {
        KAuxLinePresenter line(c.unit);
        line.m_dPosition = 123.45678;
        const std::string shown = line.OnInitDialog();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(line.m_strUnit, c.unitText);
        EXPECT_TRUE(line.OnOK(shown));
        EXPECT_NEAR(line.m_dPosition, c.back, 1e-9) << c.shown;
    }
    // A text that is no number keeps the position, after the number message.
    KRecordingPrompt prompt;
    KAuxLinePresenter line(units.GetAt(1));
    line.m_dPosition = 40;
    // A text with a unit attached is no number: the message appears and the position stays.
    EXPECT_FALSE(line.OnOK("3厘米"));
    EXPECT_DOUBLE_EQ(line.m_dPosition, 40);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{KDialogNumber::kRefusal});
}

TEST(KMPromptPresenters, CopyModeRadios) {
    struct Case {
        int lr, ud, checked;
    };
    // With both flags set the up-down radio is checked.
    const Case open[] = {{0, 0, KCopyModePresenter::kIdCopy},
                         {1, 0, KCopyModePresenter::kIdCopyLR},
                         {0, 1, KCopyModePresenter::kIdCopyUD},
                         {1, 1, KCopyModePresenter::kIdCopyUD}};
    for (const Case& c : open) {
        KCopyModePresenter copy;
        copy.m_nLR = c.lr;
        copy.m_nUD = c.ud;
        EXPECT_EQ(copy.CheckedOnOpen(), c.checked) << c.lr << c.ud;
    }
    struct Choice {
        bool copy, lr, ud;
        int wantLR, wantUD;
    };
    // m_nLR starts at 1, so choosing plain copy must clear it. When several boxes are ticked, the
    // later one in copy, LR, UD order decides.
    const Choice choices[] = {{true, false, false, 0, 0},
                              {false, true, false, 1, 0},
                              {false, false, true, 0, 1},
                              {true, true, false, 1, 0},
                              {false, true, true, 0, 1}};
    for (const Choice& c : choices) {
        KCopyModePresenter copy;
        copy.m_nLR = 1;
        copy.OnOK(c.copy, c.lr, c.ud);
        EXPECT_EQ(copy.m_nLR, c.wantLR);
        EXPECT_EQ(copy.m_nUD, c.wantUD);
    }
}

TEST(KMPromptPresenters, OutputPageTableAndSwitch21) {
    for (int i = 0; i < KPutOutPagePresenter::kCount; ++i) {
        // Every switch maps to an id and back, while id 1 belongs to no switch and gives -1.
        EXPECT_EQ(KPutOutPagePresenter::SwitchOfId(KPutOutPagePresenter::IdOfSwitch(i)), i);
    }
    EXPECT_EQ(KPutOutPagePresenter::SwitchOfId(1), -1);
    KPutOutControl record;
    KPutOutPagePresenter page;
    page.Load(record);
    for (int i = 0; i < KPutOutPagePresenter::kCount; ++i) {
        // A default record has only switches 6, 8, 13 and 17 on.
        const bool on = i == 6 || i == 8 || i == 13 || i == 17;
        EXPECT_EQ(page.m_states[static_cast<size_t>(i)], on ? 1 : 0) << i;
    }
    for (int before : {0, 1}) {
        record.SetAt(KPutOutControl::kBackBed, before);
        page.m_states.fill(0);
        // Store writes the zeroed states, so switch 6 goes to 0, yet kBackBed keeps whichever
        // value it had.
        page.Store(record);
        EXPECT_EQ(record.GetAt(KPutOutControl::kBackBed), before);
        EXPECT_EQ(record.GetAt(6), 0);
    }
}
