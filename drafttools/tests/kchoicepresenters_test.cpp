/*
 * Checks the dialog presenters alone, without widgets: how each maps its stored field to the
 * control checked or the entry selected on opening, and how OnOK writes the answer back into that
 * field.
 */
#include <gtest/gtest.h>

#include "drafttools/dialogs/kpatcopypresenter.h"
#include "drafttools/dialogs/kpointmarktypepresenter.h"
#include "drafttools/dialogs/ktextpresenter.h"
#include "drafttools/dialogs/ktypechoicepresenter.h"
#include "drafttools/dialogs/kzoomscalepresenter.h"
#include "platform/testing/krecordingprompt.h"

TEST(ChoicePresenters, TypeChoiceOpensOnItsButtonAndTakesTheLastChecked) {
    KTypeChoicePresenter choice;
    EXPECT_EQ(choice.GetCheckedOnOpening(), 4338);
    choice.m_nType = 2;
    EXPECT_EQ(choice.GetCheckedOnOpening(), 4340);
    choice.OnOK({false, false, true});
    EXPECT_EQ(choice.m_nType, 2);
    choice.m_nType = 7;
    // A type with no matching button opens with none checked.
    EXPECT_EQ(choice.GetCheckedOnOpening(), 0);
    choice.OnOK({false, false, false});  // none checked: unchanged
    EXPECT_EQ(choice.m_nType, 7);
    // With boxes 0 and 1 checked, the last checked one, index 1, is taken.
    choice.OnOK({true, true, false});
    EXPECT_EQ(choice.m_nType, 1);
}

TEST(ChoicePresenters, ListsMapTheirIndexes) {
    KPointMarkTypePresenter mark;
    mark.m_nType = 3;
    EXPECT_EQ(mark.GetSelectedOnOpening(), 3);
    EXPECT_STREQ(KPointMarkTypePresenter::kEntries[3], "自动跟随");
    mark.m_nType = 9;
    // An index past the list opens with nothing selected.
    EXPECT_EQ(mark.GetSelectedOnOpening(), -1);
    // OK with -1 stores -1 as it comes.
    mark.OnOK(-1);
    EXPECT_EQ(mark.m_nType, -1);

    struct Case {
        int index;
        double scale;
    };
    // Each index maps to a fixed scale. -1, no selection, writes 1.0 rather than keeping the 0.5
    // set before.
    for (const Case& c : {Case{0, 1.0}, Case{1, 0.8}, Case{3, 0.2}, Case{4, 0.1}, Case{-1, 1.0}}) {
        KZoomScalePresenter zoom;
        zoom.m_dScale = 0.5;
        zoom.OnOK(c.index);
        EXPECT_DOUBLE_EQ(zoom.m_dScale, c.scale) << c.index;
    }
    EXPECT_STREQ(KZoomScalePresenter::kEntries[1], " 80 %  显示");
}

TEST(ChoicePresenters, PieceCopyFlags) {
    struct Case {
        bool h, v, mirrorH, mirrorV;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                          Case{false, true, false, true}}) {
        KPATCopyPresenter copy;
        // Each box sets its mirror flag as given.
        copy.OnOK(c.h, c.v);
        EXPECT_EQ(copy.m_bMirrorH, c.mirrorH);
        EXPECT_EQ(copy.m_bMirrorV, c.mirrorV);
    }
}

TEST(ChoicePresenters, TextRefusesAnEmptyString) {
    // The recording prompt collects the message shown when the text is refused.
    KRecordingPrompt prompt;
    KTextPresenter text;
    EXPECT_FALSE(text.OnOK(""));
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"请输入文字!"});
    EXPECT_TRUE(text.OnOK("领口"));
    EXPECT_EQ(text.m_strText, "领口");
}
