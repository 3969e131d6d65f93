// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

// The quiz's fixed texts as the tests expect them, read from the fixture
// file (tests/quiz_texts.txt, whose head describes the format): each text by
// its name, in UTF-8, its lines joined with CR LF as the quiz joins them.
struct QuizTextsFixture
{
    std::map<std::string, std::string> texts;
    // The lines that are neither a name nor a line of a text, which a test
    // reports.
    std::vector<std::string> strayLines;
};

QuizTextsFixture readQuizTexts(const char *path);
