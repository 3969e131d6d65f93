// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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

// FNV-1a over the text's UTF-16 code units, low byte first.
std::uint64_t digest(std::u16string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : text) {
        for (const int shift : {0, 8}) {
            hash ^= (unit >> shift) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

} // namespace

// Every fixed text, letter for letter: a changed letter, space or line break
// anywhere changes its digest.
TEST(QuizContent, EveryTextIsExactlyTheDesignText)
{
    struct Pinned
    {
        std::u16string_view name, text;
        std::uint64_t digest;
    };
    const Pinned pinned[] = {
            {u"caption 1/0", QuizContent::caption(GroupId(1), 0), 0xfeddda35068be513ull},
            {u"caption 1/1", QuizContent::caption(GroupId(1), 1), 0xd807b53ea6b9b1eeull},
            {u"caption 1/2", QuizContent::caption(GroupId(1), 2), 0x60519605390bc019ull},
            {u"caption 1/3", QuizContent::caption(GroupId(1), 3), 0x2650782d9ae12214ull},
            {u"caption 1/4", QuizContent::caption(GroupId(1), 4), 0xc3861bc58b14b1dbull},
            {u"caption 1/5", QuizContent::caption(GroupId(1), 5), 0x31317b21b6b10358ull},
            {u"caption 2/0", QuizContent::caption(GroupId(2), 0), 0x5c821615c7994a41ull},
            {u"caption 2/1", QuizContent::caption(GroupId(2), 1), 0x868b04c6889a6a20ull},
            {u"caption 2/2", QuizContent::caption(GroupId(2), 2), 0xb63bcae09a815fa2ull},
            {u"caption 2/3", QuizContent::caption(GroupId(2), 3), 0xdc0ad324d76b73aeull},
            {u"caption 2/4", QuizContent::caption(GroupId(2), 4), 0xd3e4d4f78ab28eabull},
            {u"caption 2/5", QuizContent::caption(GroupId(2), 5), 0xa4c2c0c44f8fb32cull},
            {u"caption 3/0", QuizContent::caption(GroupId(3), 0), 0x10ae22f1b9775e19ull},
            {u"caption 3/1", QuizContent::caption(GroupId(3), 1), 0x5b637c2d57a93091ull},
            {u"caption 3/2", QuizContent::caption(GroupId(3), 2), 0xce39111b474df678ull},
            {u"caption 3/3", QuizContent::caption(GroupId(3), 3), 0x165443b47b4efdfbull},
            {u"caption 3/4", QuizContent::caption(GroupId(3), 4), 0xb18df297b4cd93c7ull},
            {u"caption 3/5", QuizContent::caption(GroupId(3), 5), 0xbb60acafe985730full},
            {u"explanation 0", QuizContent::explanation(0), 0xee83a2eb4cf753e0ull},
            {u"explanation 1", QuizContent::explanation(1), 0x4db4cf5f7eafe1aaull},
            {u"explanation 2", QuizContent::explanation(2), 0xe46aa23241498858ull},
            {u"explanation 3", QuizContent::explanation(3), 0xe0207b697ea8c170ull},
            {u"explanation 4", QuizContent::explanation(4), 0xee35334ae78275baull},
            {u"explanation 5", QuizContent::explanation(5), 0x17f3c749ac4c867aull},
            {u"right heading", QuizContent::rightHeading(), 0x4da33ffc34c699ccull},
            {u"wrong message", QuizContent::wrongMessage(), 0x1c08c46efb0c9e56ull},
            {u"clear prompt", QuizContent::clearPrompt(), 0x7094bf0ea1c17438ull},
            {u"statement", QuizContent::statement(), 0xda33a6f8268c3fd6ull},
    };
    for (const Pinned &p : pinned)
        EXPECT_EQ(digest(p.text), p.digest) << std::string(p.name.begin(), p.name.end());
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
