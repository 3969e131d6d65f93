// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_texts_fixture.h"

#include <fstream>

// Reads line by line: a [name] line opens a text, later lines ending in a bar extend it, and a
// file that cannot be opened yields an empty result.
QuizTextsFixture readQuizTexts(const char *path)
{
    std::ifstream in(path);
    QuizTextsFixture fixture;
    std::string line;
    std::string *text = nullptr;
    bool firstLine = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') // a checkout with CR LF line ends
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            text = &fixture.texts[line.substr(1, line.size() - 2)];
            firstLine = true;
        } else if (line.back() == '|' && text) {
            // The flag, not an emptiness check, decides this, so an empty first line keeps its
            // break: "|" then "a|" gives CR LF, then a.
            if (!firstLine)
                *text += "\r\n";
            text->append(line, 0, line.size() - 1);
            firstLine = false;
        } else {
            fixture.strayLines.push_back(line);
        }
    }
    return fixture;
}
