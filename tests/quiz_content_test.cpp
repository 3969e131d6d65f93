// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_content.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using quiz::GroupId;
using quiz::OptionIndex;
using quiz::QuizContent;

namespace {

constexpr std::array<GroupId, 3> kGroups{GroupId::Option1, GroupId::Option2, GroupId::Option3};

std::size_t count(std::u16string_view text, std::u16string_view piece)
{
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::u16string_view::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// The texts of the fixture file, by name (its head describes the format).
std::map<std::string, std::string> readFixture(const char *path)
{
    std::ifstream in(path);
    std::map<std::string, std::string> texts;
    std::string line;
    std::string *text = nullptr;
    bool firstLine = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') // a checkout with CR LF line ends
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            text = &texts[line.substr(1, line.size() - 2)];
            firstLine = true;
        } else if (line.back() == '|' && text) {
            if (!firstLine)
                *text += "\r\n";
            text->append(line, 0, line.size() - 1);
            firstLine = false;
        } else {
            ADD_FAILURE() << path << ": neither a name nor a line of a text: " << line;
        }
    }
    return texts;
}

} // namespace

// Every fixed text, letter for letter, against the fixture file; a failure
// shows both texts, so a changed letter, space or line break is plain to see.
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

    const std::map<std::string, std::string> fixture = readFixture(QUIZ_TEXTS_FIXTURE);
    ASSERT_EQ(fixture.size(), texts.size()) << QUIZ_TEXTS_FIXTURE;
    for (const auto &[name, text] : texts) {
        const auto expected = fixture.find(name);
        ASSERT_NE(expected, fixture.end()) << name << " is missing from " << QUIZ_TEXTS_FIXTURE;
        EXPECT_EQ(quiz::toUtf8(text), expected->second) << name;
    }
}

// The encoding the texts are compared in: one to four bytes a character.
TEST(QuizContent, Utf8KeepsEveryCharacter)
{
    EXPECT_EQ(quiz::toUtf8(u""), "");
    EXPECT_EQ(quiz::toUtf8(u"ppm\r\n"), "ppm\r\n");
    EXPECT_EQ(quiz::toUtf8(u"Модем"), "\xd0\x9c\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbc");
    EXPECT_EQ(quiz::toUtf8(u"\u201c.\u201d"), "\xe2\x80\x9c.\xe2\x80\x9d");
    EXPECT_EQ(quiz::toUtf8(u"\U0001F5A5"), "\xf0\x9f\x96\xa5"); // a surrogate pair
    // Unpaired surrogates: before a letter, at the end, in the wrong order.
    const std::string replacement = "\xef\xbf\xbd";
    EXPECT_EQ(quiz::toUtf8(std::u16string{0xd83d, u'a'}), replacement + "a");
    EXPECT_EQ(quiz::toUtf8(std::u16string{u'a', 0xd83d}), "a" + replacement);
    EXPECT_EQ(quiz::toUtf8(std::u16string{0xdda5, 0xd83d}), replacement + replacement);
}

TEST(QuizContent, TextLengthsInUtf16Units)
{
    const std::array<std::size_t, 6> lengths{664, 339, 529, 356, 603, 221};
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i)
        EXPECT_EQ(QuizContent::explanation(i).size(), lengths[i]) << "explanation " << i;
    EXPECT_EQ(QuizContent::statement().size(), 694u);
}

TEST(QuizContent, StatementIsSevenCrLfTerminatedLines)
{
    const auto statement = QuizContent::statement();
    EXPECT_EQ(count(statement, u"\r\n"), 7u);
    EXPECT_EQ(count(statement, u"\n"), 7u); // no bare line feed
    EXPECT_EQ(count(statement, u"\r"), 7u); // no bare carriage return
    EXPECT_EQ(statement.substr(statement.size() - 2), u"\r\n");
    EXPECT_EQ(statement.substr(0, 22), u"Да се реализира проект");
}

TEST(QuizContent, ExplanationsAreSingleParagraphs)
{
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i) {
        EXPECT_EQ(QuizContent::explanation(i).find_first_of(u"\r\n"), std::u16string_view::npos)
                << "explanation " << i;
    }
}

// The buttons stand in code-unit order of their captions: sorting the
// captions must reproduce the stored rows exactly.
TEST(QuizContent, RowsFollowCaptionOrder)
{
    for (GroupId group : kGroups) {
        std::array<OptionIndex, 6> byCaption{0, 1, 2, 3, 4, 5};
        std::sort(byCaption.begin(), byCaption.end(), [group](OptionIndex a, OptionIndex b) {
            return QuizContent::caption(group, a) < QuizContent::caption(group, b);
        });
        for (OptionIndex row = 0; row < quiz::kOptionCount; ++row)
            EXPECT_EQ(QuizContent::row(group, byCaption[row]), row)
                    << "group " << int(group) << " row " << row;
    }
    const std::array<std::u16string_view, 6> hardwareOnScreen{
            u"Модем", u"Монитор", u"Принтер", u"Процесор", u"Скенер", u"Шина - Bus"};
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i)
        EXPECT_EQ(hardwareOnScreen[QuizContent::row(GroupId::Option2, i)],
                  QuizContent::caption(GroupId::Option2, i));
}

// Each answer-key row is one device: its hardware caption, both parameter
// captions and the paragraph that opens on that device.
TEST(QuizContent, EachRowIsOneDevice)
{
    struct Row
    {
        std::u16string_view first, hardware, second, opening;
    };
    const std::array<Row, 6> rows{{
            {u"входно/изходни портове", u"Шина - Bus", u"\"Широчина\"", u"Шината представлява"},
            {u"тактова честота ", u"Процесор", u"Разрядност", u"Централният процесор"},
            {u"резолюция", u"Монитор", u"Честота на опресняване", u"Най-често под термина монитор"},
            {u"bps", u"Модем", u"Скорост на трансфер", u"Модем (съкращение"},
            {u"дълбочина на цвета", u"Скенер", u"Разделителна способност", u"Скенерът е"},
            {u"ppm", u"Принтер", u"Скорост на печат", u"Принтерите са"},
    }};
    for (OptionIndex i = 0; i < quiz::kOptionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QuizContent::caption(GroupId::Option1, i), rows[i].first);
        EXPECT_EQ(QuizContent::caption(GroupId::Option2, i), rows[i].hardware);
        EXPECT_EQ(QuizContent::caption(GroupId::Option3, i), rows[i].second);
        EXPECT_EQ(QuizContent::explanation(i).substr(0, rows[i].opening.size()), rows[i].opening);
    }
}

TEST(QuizContent, CharactersKeptExactly)
{
    const auto monitor = QuizContent::explanation(2);
    const auto latinE = monitor.find(u"e устройство за изобразяване");
    ASSERT_NE(latinE, std::u16string_view::npos);
    EXPECT_EQ(monitor[latinE], u'e'); // U+0065, not Cyrillic U+0435

    EXPECT_NE(QuizContent::explanation(0).find(u"шина.  Използва"), std::u16string_view::npos);
    EXPECT_NE(QuizContent::explanation(3).find(u"канали.  Частен"), std::u16string_view::npos);
    EXPECT_NE(QuizContent::explanation(0).find(u"AGP \u2013 специална"), std::u16string_view::npos);
    EXPECT_EQ(QuizContent::explanation(0).substr(654), u"\u201cслотове\u201d.");

    for (int i : {0, 1, 4})
        EXPECT_NE(QuizContent::explanation(OptionIndex(i)).back(), u' ') << i;
    for (int i : {2, 3, 5}) {
        const auto text = QuizContent::explanation(OptionIndex(i));
        EXPECT_EQ(text.substr(text.size() - 2), u". ") << i; // exactly one trailing space
    }

    EXPECT_EQ(QuizContent::caption(GroupId::Option1, 1), u"тактова честота ");
    EXPECT_EQ(QuizContent::caption(GroupId::Option3, 0).size(), 10u);
    EXPECT_EQ(QuizContent::caption(GroupId::Option3, 0).front(), u'"');
}

TEST(QuizContent, Messages)
{
    EXPECT_EQ(QuizContent::rightHeading(), u"Верен избор.");
    EXPECT_EQ(QuizContent::wrongMessage(), u"Грешен избор!");
    EXPECT_EQ(QuizContent::clearPrompt(), u"Въведете своя следващ избор.");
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
