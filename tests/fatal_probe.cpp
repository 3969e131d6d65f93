// SPDX-License-Identifier: GPL-3.0-or-later
// Drives one out-of-range index into the quiz so the tests can see how the
// program ends: run as `fatal_probe WHAT ARGS...`.
#include "main_form.h"
#include "quiz_content.h"
#include "quiz_logic.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    const std::string what = argv[1];
    const auto number = [&](int i) { return static_cast<std::int16_t>(std::atoi(argv[i])); };

    if (what == "core-select") {
        quiz::QuizState state;
        quiz::select(state, quiz::GroupId(number(2)), number(3));
    } else if (what == "core-caption") {
        quiz::QuizContent::caption(quiz::GroupId(number(2)), number(3));
    } else {
        QApplication app(argc, argv);
        MainForm form;
        if (what == "window-option")
            form.uncheckOption(quiz::GroupId(number(2)), number(3));
        else if (what == "window-explanation")
            form.explanation(number(2));
        else if (what == "window-command")
            form.command(number(2));
        else if (what == "window-frame")
            form.frame(number(2));
        else
            return 2;
    }
    std::fputs("reached the end\n", stderr);
    return 0;
}
