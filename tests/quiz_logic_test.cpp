// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_content.h"
#include "quiz_logic.h"
#include "quiz_view.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quiz::GroupId;
using quiz::kNoPick;
using quiz::OptionIndex;
using quiz::QuizContent;
using quiz::QuizState;

namespace {

std::vector<std::u16string> explanations()
{
    std::vector<std::u16string> items;
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i)
        items.emplace_back(QuizContent::explanation(i));
    return items;
}

// Records every view call in order, so tests see what the logic did and when.
class RecordingView : public quiz::QuizView
{
public:
    std::u16string text = u"initial text";
    mutable std::vector<std::string> calls; // reads are recorded too

    void uncheckOption(GroupId group, OptionIndex index) override
    {
        calls.push_back("uncheck " + std::to_string(int(group)) + "," + std::to_string(index));
    }
    void setOutputText(std::u16string_view value) override
    {
        calls.push_back("set");
        text = value;
    }
    std::u16string outputText() const override
    {
        calls.push_back("get");
        return text;
    }
    // `at` throws for an index outside the list, -1 included, since the cast turns it into a huge
    // number. A bad lookup thus fails the test instead of reading stray memory.
    std::u16string explanation(OptionIndex index) const override
    {
        calls.push_back("explanation " + std::to_string(index));
        return list.at(std::size_t(index));
    }
    void scrollToTop() override { calls.push_back("scroll"); }
    void announce(std::u16string_view value) override
    {
        calls.push_back("announce");
        announced.emplace_back(value);
    }

    std::vector<std::u16string> announced;
    // The hidden list's items, as the window fills it.
    std::vector<std::u16string> list = explanations();
};

std::u16string rightText(OptionIndex index)
{
    return std::u16string(QuizContent::rightHeading()) + u"\r\n"
           + std::u16string(QuizContent::explanation(index));
}

// Builds a state through `select`, as clicks would. kNoPick is skipped because `select` ends the
// program on it: picked(0, kNoPick, 0) makes two calls and leaves the hardware pick unset.
QuizState picked(OptionIndex first, OptionIndex hardware, OptionIndex second)
{
    QuizState state;
    if (first != kNoPick)
        quiz::select(state, GroupId::Option1, first);
    if (hardware != kNoPick)
        quiz::select(state, GroupId::Option2, hardware);
    if (second != kNoPick)
        quiz::select(state, GroupId::Option3, second);
    return state;
}

// Uses a fresh view for each call, so the text of an earlier judgement cannot pass for the result.
std::u16string judged(const QuizState &state)
{
    RecordingView view;
    quiz::judge(state, view);
    return view.text;
}

} // namespace

// `clear` goes across the groups before it moves to the next index: "uncheck 1,0", "uncheck 2,0",
// "uncheck 3,0", then "uncheck 1,1", 18 calls in all. Writing the prompt is left to `press`.
TEST(QuizLogic, ClearForgetsPicksAndUnchecksAllButtonsInOrder)
{
    QuizState state = picked(3, 3, 3);
    RecordingView view;
    quiz::clear(state, view);

    EXPECT_EQ(state, (QuizState{kNoPick, kNoPick, kNoPick}));
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        for (int group = 1; group <= 3; ++group)
            expected.push_back("uncheck " + std::to_string(group) + "," + std::to_string(i));
    EXPECT_EQ(view.calls, expected); // no set: the output box is left alone
    EXPECT_EQ(view.text, u"initial text");
}

// After a right triple the learner reads the heading, a line break and the
// item of the window's hidden list at the picked index: whatever the list
// holds there, not a text of the core's own.
TEST(QuizLogic, EachRightRowShowsTheHeadingThenItsItemOfTheList)
{
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i) {
        SCOPED_TRACE(quiz::toUtf8(QuizContent::caption(GroupId::Option2, i)));
        RecordingView view;
        // Renames the items "item 0" to "item 5", so an explanation taken straight from
        // QuizContent would fail the comparison below.
        for (std::size_t item = 0; item < view.list.size(); ++item)
            view.list[item] = u"item " + std::u16string(1, char16_t(u'0' + item));
        quiz::judge(picked(i, i, i), view);
        EXPECT_EQ(view.text,
                  std::u16string(QuizContent::rightHeading()) + u"\r\nitem " + char16_t(u'0' + i));
    }
}

// Nothing picked, or only some groups picked, is never a right answer: a
// clear must not leave the bus row standing as if it had been chosen.
TEST(QuizLogic, MissingOrMismatchedPicksAreWrong)
{
    const std::u16string wrong(QuizContent::wrongMessage());
    // A triple is right only when its three indexes are equal and real. The first case has three
    // equal values that are no picks; {3, 5, 3} would pass if only the first and last were
    // compared.
    const struct
    {
        const char *name;
        OptionIndex first, hardware, second;
    } cases[] = {
            {"nothing picked, at start or right after a clear", kNoPick, kNoPick, kNoPick},
            {"only Шина - Bus", kNoPick, 0, kNoPick},
            {"only Модем", kNoPick, 3, kNoPick},
            {"no second parameter", 0, 0, kNoPick},
            {"no hardware", 0, kNoPick, 0},
            {"no first parameter", kNoPick, 0, 0},
            {"ppm, Модем, Скорост на трансфер", 5, 3, 3},
            {"the second parameter of another row", 3, 3, 5},
            {"the hardware of another row", 3, 5, 3},
            {"three rows", 0, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view;
        quiz::judge(picked(c.first, c.hardware, c.second), view);
        EXPECT_EQ(view.text, wrong);
        EXPECT_EQ(view.calls, std::vector<std::string>{"set"}); // no explanation read
    }
}

TEST(QuizLogic, ClearThenCheckIsWrongWhateverWasPicked)
{
    // Starts from a right triple: if `clear` unchecked the buttons but kept the picks, the
    // judgement would still be right. The wrong message must come from `judge`, since `clear`
    // writes no text.
    QuizState state = picked(0, 0, 0);
    RecordingView view;
    quiz::clear(state, view);
    quiz::judge(state, view);
    EXPECT_EQ(view.text, QuizContent::wrongMessage());
}

TEST(QuizLogic, LaterClickInAGroupWins)
{
    QuizState state = picked(3, 3, 3);
    // The new pick replaces the old one and leaves the other groups alone: 3,3,3 becomes 5,3,3 and
    // is wrong; picking 3 again makes it right.
    quiz::select(state, GroupId::Option1, 5);
    EXPECT_EQ(state, (QuizState{5, 3, 3}));
    EXPECT_EQ(judged(state), QuizContent::wrongMessage());
    quiz::select(state, GroupId::Option1, 3);
    EXPECT_EQ(judged(state), rightText(3));
}

TEST(QuizLogic, JudgingTwiceGivesTheSameText)
{
    const struct
    {
        const char *name{};
        QuizState state;
    } cases[] = {{"right", picked(4, 4, 4)}, {"wrong", picked(1, 2, 1)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view;
        quiz::judge(c.state, view);
        const std::u16string first = view.text;
        // This time the box already holds the first result. A right answer is built by writing the
        // heading and reading the box back, so the heading must replace the old text or the
        // explanation would stand there twice.
        quiz::judge(c.state, view);
        EXPECT_EQ(view.text, first);
    }
}

TEST(QuizLogic, SelectOutsideTheArraysEndsTheProgram)
{
    QuizState state = picked(1, 1, 1);
    // A death test runs its statement in a child process, so `state` is unchanged for the next
    // check. 6 is the first index past the end.
    EXPECT_DEATH_IF_SUPPORTED(quiz::select(state, GroupId::Option2, 6),
                              "6 is outside the option indexes");
    // kNoPick marks a missing pick inside a state but is no valid argument, which is why `picked`
    // tests for it first.
    EXPECT_DEATH_IF_SUPPORTED(quiz::select(state, GroupId::Option2, kNoPick), "-1 is outside");
    EXPECT_DEATH_IF_SUPPORTED(quiz::select(state, GroupId{4}, 1), "4 is outside the option groups");
}

// A press scrolls the box to its top before it writes, then has the first
// line of the new text said, on the window and on the page alike.
TEST(QuizLogic, PressDoesTheCommandThenAnnouncesTheFirstLine)
{
    const std::u16string right(QuizContent::rightHeading());
    const std::u16string wrong(QuizContent::wrongMessage());
    const std::u16string prompt(QuizContent::clearPrompt());
    // Builds 22 steps: the scroll, 18 unchecks in the order `clear` makes them, then the prompt
    // written, read back and announced.
    std::vector<std::string> clearSteps{"scroll"};
    for (int i = 0; i < 6; ++i)
        for (int group = 1; group <= 3; ++group)
            clearSteps.push_back("uncheck " + std::to_string(group) + "," + std::to_string(i));
    clearSteps.insert(clearSteps.end(), {"set", "get", "announce"});
    // `text` is the whole box and `spoken` its first line; they differ only for the right answer.
    // There the first "set" writes the heading, "get" and "explanation 4" fetch the two parts, the
    // second "set" writes them joined, and the last "get" serves the announcement.
    const struct
    {
        const char *name;
        int command;
        QuizState picks;
        std::u16string text, spoken;
        std::vector<std::string> steps;
    } cases[] = {
            {"check, right",
             quiz::CheckCommand,
             picked(4, 4, 4),
             rightText(4),
             right,
             {"scroll", "set", "get", "explanation 4", "set", "get", "announce"}},
            {"check, wrong",
             quiz::CheckCommand,
             picked(4, 4, 1),
             wrong,
             wrong,
             {"scroll", "set", "get", "announce"}},
            {"clear", quiz::ClearCommand, picked(4, 4, 4), prompt, prompt, clearSteps},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because `press` may change it while `c.picks` is still needed below: a check
        // must leave the picks alone, and a clear must end equal to a fresh QuizState.
        QuizState state = c.picks;
        RecordingView view;
        quiz::press(state, c.command, view);
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(view.announced, std::vector<std::u16string>{c.spoken});
        EXPECT_EQ(view.calls, c.steps);
        EXPECT_EQ(state, c.command == quiz::ClearCommand ? QuizState{} : c.picks);
    }
}

TEST(QuizLogic, PressingTheSameCommandTwiceAnnouncesTwice)
{
    QuizState state = picked(2, 2, 2);
    RecordingView view;
    quiz::press(state, quiz::CheckCommand, view);
    // The second press leaves the same text in the box, yet it must be announced again, so an
    // unchanged text is no reason to skip.
    quiz::press(state, quiz::CheckCommand, view);
    const std::u16string right(QuizContent::rightHeading());
    EXPECT_EQ(view.announced, (std::vector<std::u16string>{right, right}));
}

// The page hands on whatever number its script sends; only 0 and 1 are commands.
TEST(QuizLogic, PressOnNoCommandDoesNothing)
{
    // -1 and 2 lie just outside the two commands, 25 well beyond them.
    for (const int command : {-1, 2, 25}) {
        SCOPED_TRACE("command " + std::to_string(command));
        QuizState state = picked(1, 1, 1);
        RecordingView view;
        quiz::press(state, command, view);
        // Not even "scroll" may be recorded, so the number has to be tested before the first step
        // of a press.
        EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(view.text, u"initial text");
        EXPECT_EQ(state, picked(1, 1, 1));
    }
}
