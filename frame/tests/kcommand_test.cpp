#include <gtest/gtest.h>

#include <vector>

#include "frame/command/kcommand.h"
#include "frame/testing/kcommandrecorder.h"

// The ASSERT guards the precondition that no recorder is alive when the test starts.
TEST(KCommand, WithoutASinkASendDoesNothing) {
    ASSERT_EQ(KCommand::GetSink(), nullptr);
    KCommand::SendCommand(SelectionChanged);
    EXPECT_EQ(KCommand::GetSink(), nullptr);
}

TEST(KCommand, SendsArriveInOrderEachHandledBeforeTheNext) {
    KCommandRecorder recorder;
    // The handler of 18 sends 20 itself: it must be handled inside 18's
    // send, before 17 is sent.
    std::vector<int> handled;
    recorder.SetHandler([&](KCommandEnum command) {
        handled.push_back(command);
        if (command == SelectionChanged) {
            KCommand::SendCommand(MeasureAdded);
            // The negated value marks the point where the nested send has returned.
            handled.push_back(-command);
        }
    });
    KCommand::SendCommand(SelectionChanged);
    KCommand::SendCommand(ObjectsDragged);
    EXPECT_EQ(recorder.Commands(),
              (std::vector<KCommandEnum>{SelectionChanged, MeasureAdded, ObjectsDragged}));
    // 18 is recorded, then 20 is handled completely inside that send, then -18 follows on return,
    // and only then is 17 handled.
    EXPECT_EQ(handled, (std::vector<int>{18, 20, -18, 17}));
}

TEST(KCommand, RecordsCarryTheGivenMembersAndCopiesCarryAll) {
    int pane = 0;
    const KCommand two(CurrPatternChanged, &pane);
    // The two-argument constructor leaves UValue and LValue at zero.
    EXPECT_EQ(two.Command, 14);
    EXPECT_EQ(two.Sender, &pane);
    EXPECT_EQ(two.UValue, 0u);
    EXPECT_EQ(two.LValue, 0);

    const KCommand none;
    EXPECT_EQ(none.Command, 0);
    EXPECT_EQ(none.Sender, nullptr);

    const KCommand four(PatternsAdded, &pane, 7u, -3);
    KCommand copy(four);
    KCommand assigned;
    assigned = four;
    // Copy construction and copy assignment are both checked for all four members.
    for (const KCommand& c : {copy, assigned}) {
        EXPECT_EQ(c.Command, PatternsAdded);
        EXPECT_EQ(c.Sender, &pane);
        EXPECT_EQ(c.UValue, 7u);
        EXPECT_EQ(c.LValue, -3);
    }
}

TEST(KCommand, TheRecorderPutsBackTheSinkBefore) {
    {
        KCommandRecorder outer;
        {
            KCommandRecorder inner;
            // Only the innermost recorder receives the send. Its destruction restores the outer
            // one, and the outer one's destruction restores null.
            KCommand::SendCommand(GroupAdded);
            EXPECT_EQ(inner.Commands().size(), 1u);
        }
        EXPECT_EQ(KCommand::GetSink(), &outer);
        EXPECT_TRUE(outer.Commands().empty());
    }
    EXPECT_EQ(KCommand::GetSink(), nullptr);
}
