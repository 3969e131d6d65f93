// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_content.h"
#include "quiz_texts_fixture.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

using quiz::GroupId;
using quiz::OptionIndex;
using quiz::QuizContent;

namespace {

constexpr std::array<GroupId, 3> kGroups{GroupId::Option1, GroupId::Option2, GroupId::Option3};

} // namespace

// Every fixed text, letter for letter, against the fixture file: its length,
// its line breaks (CR LF, nothing bare), its spaces at either end, its Latin
// letters among the Cyrillic and its dashes and quotes. A failure shows both
// texts, so a changed letter, space or line break is plain to see.
TEST(QuizContent, EveryTextIsExactlyTheDesignText)
{
    std::vector<std::pair<std::string, std::u16string_view>> texts;
    for (GroupId group : kGroups)
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
            texts.emplace_back("caption " + std::to_string(int(group)) + "/"
                                       + std::to_string(index),
                               QuizContent::caption(group, index));
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        texts.emplace_back("explanation " + std::to_string(index), QuizContent::explanation(index));
    texts.insert(texts.end(), {{"right heading", QuizContent::rightHeading()},
                               {"wrong message", QuizContent::wrongMessage()},
                               {"clear prompt", QuizContent::clearPrompt()},
                               {"statement", QuizContent::statement()}});

    const QuizTextsFixture read = readQuizTexts(QUIZ_TEXTS_FIXTURE);
    for (const std::string &line : read.strayLines)
        ADD_FAILURE() << QUIZ_TEXTS_FIXTURE << ": neither a name nor a line of a text: " << line;
    const std::map<std::string, std::string> &fixture = read.texts;
    ASSERT_EQ(fixture.size(), texts.size()) << QUIZ_TEXTS_FIXTURE;
    for (const auto &[name, text] : texts) {
        const auto expected = fixture.find(name);
        ASSERT_NE(expected, fixture.end()) << name << " is missing from " << QUIZ_TEXTS_FIXTURE;
        EXPECT_EQ(quiz::toUtf8(text), expected->second) << name;
    }
}

// The encoding the texts are compared in: one to three bytes a character,
// for every character below the surrogates, which no text holds.
TEST(QuizContent, Utf8KeepsEveryCharacter)
{
    EXPECT_EQ(quiz::toUtf8(u""), "");
    EXPECT_EQ(quiz::toUtf8(u"ppm\r\n"), "ppm\r\n");
    EXPECT_EQ(quiz::toUtf8(u"Модем"), "\xd0\x9c\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbc");
    EXPECT_EQ(quiz::toUtf8(u"\u201c.\u201d"), "\xe2\x80\x9c.\xe2\x80\x9d");
    EXPECT_EQ(quiz::toUtf8(u"\u07ff\u0800\ud7ff"), "\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf");
    EXPECT_DEATH_IF_SUPPORTED(
            quiz::toUtf8(std::u16string{u'a', 0xd83d}),
            "55357 is outside the characters below the surrogates \\(0..55295\\)");
}

// The buttons stand in code-unit order of their captions: sorting the
// captions must reproduce the stored rows exactly.
TEST(QuizContent, RowsFollowCaptionOrder)
{
    for (GroupId group : kGroups) {
        SCOPED_TRACE("Option" + std::to_string(int(group)));
        std::array<OptionIndex, 6> byCaption{0, 1, 2, 3, 4, 5};
        std::sort(byCaption.begin(), byCaption.end(), [group](OptionIndex a, OptionIndex b) {
            return QuizContent::caption(group, a) < QuizContent::caption(group, b);
        });
        for (OptionIndex row = 0; row < quiz::kOptionCount; ++row)
            EXPECT_EQ(QuizContent::row(group, byCaption[row]), row) << "row " << row;
    }
    const std::array<std::u16string_view, 6> hardwareOnScreen{
            u"Модем", u"Монитор", u"Принтер", u"Процесор", u"Скенер", u"Шина - Bus"};
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i)
        EXPECT_EQ(hardwareOnScreen[QuizContent::row(GroupId::Option2, i)],
                  QuizContent::caption(GroupId::Option2, i));
}

// Death tests need a process of their own, which a web build cannot start;
// there the window's failure probe covers the same path.
TEST(QuizContent, OutOfRangeLookupEndsTheProgramNamingTheValue)
{
    EXPECT_DEATH_IF_SUPPORTED(QuizContent::explanation(6),
                              "6 is outside the option indexes \\(0..5\\)");
    EXPECT_DEATH_IF_SUPPORTED(QuizContent::explanation(-1), "-1 is outside the option indexes");
    EXPECT_DEATH_IF_SUPPORTED(QuizContent::caption(GroupId::Option2, 32767), "32767 is outside");
    EXPECT_DEATH_IF_SUPPORTED(QuizContent::caption(GroupId{0}, 0),
                              "0 is outside the option groups \\(1..3\\)");
    EXPECT_DEATH_IF_SUPPORTED(QuizContent::row(GroupId{4}, 0), "4 is outside the option groups");
}
