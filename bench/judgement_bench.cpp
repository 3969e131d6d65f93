// SPDX-License-Identifier: GPL-3.0-or-later
// How long a judgement takes: in the core through a minimal view, and in the
// real window from a click on "Изведи" until the output box holds the verdict.
#include "colour_button.h"
#include "main_form.h"
#include "output_box.h"
#include "quiz_content.h"
#include "quiz_logic.h"
#include "quiz_view.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Keeps the verdict in a string and leaves the other callbacks empty, so the core benchmark pays
// for judging and text copies but not for widgets.
class TextView : public quiz::QuizView
{
public:
    std::u16string text;
    void uncheckOption(quiz::GroupId, quiz::OptionIndex) override { }
    void setOutputText(std::u16string_view value) override { text = value; }
    std::u16string outputText() const override { return text; }
    std::u16string explanation(quiz::OptionIndex index) const override
    {
        return std::u16string(quiz::QuizContent::explanation(index));
    }
    void scrollToTop() override { }
    void announce(std::u16string_view) override { }
};

// Select three picks and judge them, alternating a right and a wrong triple.
void coreJudgement(benchmark::State &state)
{
    TextView view;
    quiz::QuizState picks;
    quiz::OptionIndex row = 0;
    for ([[maybe_unused]] auto _ : state) {
        quiz::select(picks, quiz::GroupId::Option1, row);
        quiz::select(picks, quiz::GroupId::Option2, row);
        // An odd row takes its third pick from index 0, which spoils the match: row 1 picks 1, 1,
        // 0, while row 2 picks 2, 2, 2.
        quiz::select(picks, quiz::GroupId::Option3, quiz::OptionIndex(row % 2 ? 0 : row));
        quiz::judge(picks, view);
        benchmark::DoNotOptimize(view.text.data());
        row = quiz::OptionIndex((row + 1) % quiz::kOptionCount);
    }
}
BENCHMARK(coreJudgement);

// `repaint` sets where a measured pass ends: once the text is in the box, or after the window has
// also painted it.
void windowJudgement(benchmark::State &state, bool repaint)
{
    MainForm form;
    form.show();
    // Waiting for exposure before the timed loop keeps the window's creation and first showing out
    // of the figures.
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window did not show");
        return;
    }
    // The longest verdict: the bus row and its paragraph.
    for (quiz::GroupId group :
         {quiz::GroupId::Option1, quiz::GroupId::Option2, quiz::GroupId::Option3})
        form.option(group, 0)->click();
    ColourButton *check = form.command(0);
    for ([[maybe_unused]] auto _ : state) {
        // Emptying the box makes every click change the text again instead of setting the verdict
        // already there. It runs inside the timed loop, so its small cost is part of the figure.
        form.setOutputText(u"");
        QTest::mouseClick(check, Qt::LeftButton);
        // repaint() paints at once; an update() would wait for the event loop.
        if (repaint)
            form.repaint();
        benchmark::DoNotOptimize(form.outputBox()->document());
    }
    // Compared after the loop, so the check costs no measured time; a different text marks the run
    // as failed.
    const std::u16string expected = std::u16string(quiz::QuizContent::rightHeading())
                                    + std::u16string(quiz::QuizContent::lineBreak())
                                    + std::u16string(quiz::QuizContent::explanation(0));
    if (form.outputText() != expected)
        state.SkipWithError("the verdict is not the bus paragraph");
}
BENCHMARK_CAPTURE(windowJudgement, untilTextIsSet, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(windowJudgement, untilRepainted, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // The widgets need the application object first. It also removes Qt's own arguments before the
    // benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
