// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk over the real window: mouse clicks anywhere, keys a
// learner would press. After every event the window must show exactly what a
// small model of the quiz predicts. The model is written from the design
// alone (positions, rows, tab order, rules) and shares no code with the window.
//
//   QUIZ_WALK_SEED=<n>|random  QUIZ_WALK_EVENTS=<n>  main_form_walk_tests
#include "main_form.h"
#include "output_box.h"
#include "quiz_content.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <array>
#include <deque>
#include <optional>
#include <random>

namespace {

using Text = std::u16string;

Text fromContent(std::u16string_view text)
{
    return Text(text);
}

// --- The model -------------------------------------------------------------

constexpr int kNone = -1;

// Names one control of the window. `slot` must stay 0 for the box and the command buttons, because
// equality compares all three fields and `moveFocus` finds the focus in the cycle that way.
struct Control
{
    enum Kind { Box, Option, Command } kind;
    int slot; // 0..2, the frame's, for options
    int index; // control-array index
    bool operator==(const Control &o) const
    {
        return kind == o.kind && slot == o.slot && index == o.index;
    }
};

// Index of the button on each screen row, per frame, top to bottom.
constexpr int kIndexAtRow[3][6] = {{3, 5, 0, 4, 2, 1}, {3, 2, 5, 1, 4, 0}, {0, 4, 1, 5, 3, 2}};
// The option buttons' control arrays, by frame.
constexpr const char *kOptionArray[3] = {"Option1", "Option2", "Option3"};
constexpr QPoint kFrameOrigin[3] = {{8, 40}, {224, 40}, {352, 40}};
constexpr int kOptionWidth[3] = {193, 105, 201};
constexpr QRect kCommandRect[2] = {{16, 184, 137, 25}, {432, 200, 137, 25}};
constexpr QRect kBoxRect{24, 232, 529, 121};
constexpr QSize kClientSize{578, 367};

// Turns a control-array index back into its screen row: index 5 in slot 0 is row 1. Each line of
// the table holds 0 to 5 once, so those indexes never give kNone.
int rowOf(int slot, int index)
{
    for (int row = 0; row < 6; ++row)
        if (kIndexAtRow[slot][row] == index)
            return row;
    return kNone;
}

// Rows start 16 pixels apart but are 19 tall, so neighbours share 3 pixels. In slot 1, row 2
// covers y 96 to 114 and row 3 starts at 112; `hit` has to decide who gets such a point.
QRect optionRect(int slot, int row)
{
    return QRect(kFrameOrigin[slot] + QPoint(8, 24 + 16 * row), QSize(kOptionWidth[slot], 19));
}

// Focus order: the box, then the buttons by ascending tab index.
std::vector<Control> focusCycle()
{
    std::vector<Control> cycle{{Control::Box, 0, 0}};
    for (int i = 0; i <= 4; ++i)
        cycle.push_back({Control::Option, 0, i});
    for (int i = 4; i >= 0; --i)
        cycle.push_back({Control::Option, 1, i});
    for (int i = 0; i <= 4; ++i)
        cycle.push_back({Control::Option, 2, i});
    // Index 5 of each group comes after the other fifteen option buttons, so Tab from index 4 of
    // slot 2 goes to index 5 of slot 0. With the box and the two commands the cycle has 21
    // entries.
    for (int g = 0; g < 3; ++g)
        cycle.push_back({Control::Option, g, 5});
    cycle.push_back({Control::Command, 0, 0});
    cycle.push_back({Control::Command, 0, 1});
    return cycle;
}

// Predicted state of the window. Events change it through `click` and `key`; `mismatch` then
// compares `checked`, `text` and `focus` with the real widgets. `picks` has no widget to compare
// and shows only in the text of a later check.
struct Model
{
    std::array<int, 3> checked{kNone, kNone, kNone};
    std::array<int, 3> picks{kNone, kNone, kNone};
    Text text = fromContent(quiz::QuizContent::statement());
    Control focus{Control::Box, 0, 0};
    std::vector<Control> cycle = focusCycle();

    void pick(int slot, int index)
    {
        checked[slot] = index;
        picks[slot] = index;
    }
    void press(int command)
    {
        if (command == 0) {
            // The test against kNone is needed because three missing picks equal each other and
            // would otherwise count as right.
            const bool right = picks[0] != kNone && picks[0] == picks[1] && picks[1] == picks[2];
            text = right ? fromContent(quiz::QuizContent::rightHeading()) + u"\r\n"
                                   + fromContent(quiz::QuizContent::explanation(
                                           quiz::OptionIndex(picks[0])))
                         : fromContent(quiz::QuizContent::wrongMessage());
        } else {
            checked = {kNone, kNone, kNone};
            picks = {kNone, kNone, kNone};
            text = fromContent(quiz::QuizContent::clearPrompt());
        }
    }
    void moveFocus(bool forward)
    {
        const auto at = std::find(cycle.begin(), cycle.end(), focus) - cycle.begin();
        const auto n = std::ptrdiff_t(cycle.size());
        // Going back adds n - 1 instead of subtracting 1, so the sum never turns negative: from
        // the box, at 0 of 21, it gives 20, the second command button.
        focus = cycle[(at + (forward ? 1 : n - 1)) % n];
    }
    void click(const Control &target)
    {
        focus = target;
        if (target.kind == Control::Option)
            pick(target.slot, target.index);
        else if (target.kind == Control::Command)
            press(target.index);
    }
    void key(int key)
    {
        // Tab is settled before the kind of control matters: it moves on even from the read-only
        // box, and it checks no button it reaches.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            moveFocus(key == Qt::Key_Tab);
            return;
        }
        const bool up = key == Qt::Key_Up || key == Qt::Key_Left;
        const bool arrow = up || key == Qt::Key_Down || key == Qt::Key_Right;
        switch (focus.kind) {
        case Control::Box:
            break; // read-only: nothing a key does shows in the model
        case Control::Command:
            // Return and Enter press a command button but do nothing on an option button. Arrows
            // here walk the whole focus cycle and press nothing: Down on the second command
            // reaches the box, Up on the first reaches index 5 of slot 2.
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                press(focus.index);
            else if (arrow)
                moveFocus(!up);
            break;
        case Control::Option:
            if (key == Qt::Key_Space) {
                pick(focus.slot, focus.index);
            } else if (arrow) {
                // Every arrow goes round the column and checks the button it reaches.
                const int row = (rowOf(focus.slot, focus.index) + (up ? 5 : 1)) % 6;
                // Adding 5 modulo 6 is one row up. From index 3 in slot 0, row 0, Up gives row 5
                // and so index 1; Down from there gives 6 % 6, row 0 again.
                focus.index = kIndexAtRow[focus.slot][row];
                pick(focus.slot, focus.index);
            }
            break;
        }
    }
    // What a click at `p` lands on, if anything that reacts.
    std::optional<Control> hit(QPoint p) const
    {
        // The first match wins, so the loop order settles the shared pixels: (20,81) lies in rows
        // 0 and 1 of slot 0 and yields index 3, not 5.
        for (int g = 0; g < 3; ++g)
            for (int row = 0; row < 6; ++row) // upper rows lie on top
                if (optionRect(g, row).contains(p))
                    return Control{Control::Option, g, kIndexAtRow[g][row]};
        for (int c = 0; c < 2; ++c)
            if (kCommandRect[c].contains(p))
                return Control{Control::Command, 0, c};
        if (kBoxRect.contains(p))
            return Control{Control::Box, 0, 0};
        return std::nullopt;
    }
};

// --- The walk --------------------------------------------------------------

struct Event
{
    enum Kind { Click, Key, Typing } kind;
    QPoint at;
    int key = 0;
    QString typed;

    static Event click(QPoint at) { return {Click, at, 0, {}}; }
    static Event press(int key) { return {Key, {}, key, {}}; }
    static Event type(const QString &text) { return {Typing, {}, 0, text}; }

    QString describe() const
    {
        switch (kind) {
        case Click:
            return QStringLiteral("click (%1,%2)").arg(at.x()).arg(at.y());
        case Key:
            return QStringLiteral("key %1").arg(QKeySequence(key).toString());
        case Typing:
            return QStringLiteral("type \"%1\"").arg(typed);
        }
        return {};
    }
};

// Draws the events. The model is asked only about fixed positions, so the sequence follows from
// the seed and not from how the quiz stands. The standard leaves the mapping inside
// uniform_int_distribution to the library, so replaying a seed needs the same standard library.
class Walker
{
public:
    explicit Walker(quint64 seed)
        : m_random(seed)
    { }

    Event next(const Model &model)
    {
        // One draw out of 100 shares out the events: 35 option clicks, 12 command clicks, 5 in the
        // box, 5 on blank space, 5 typed texts and 38 single keys.
        const int choice = pick(0, 99);
        if (choice < 35) { // an option button, overlapping strips included
            const int g = pick(0, 2), row = pick(0, 5);
            const QRect r = optionRect(g, row);
            // The y offset spans the full height of 19, so some clicks land in pixels shared with
            // a neighbour and may hit a button other than the one drawn.
            return Event::click(r.topLeft() + QPoint(pick(2, 28), pick(0, 18)));
        }
        if (choice < 47) {
            const QRect r = kCommandRect[pick(0, 1)].adjusted(2, 2, -2, -2);
            return Event::click(QPoint(pick(r.left(), r.right()), pick(r.top(), r.bottom())));
        }
        if (choice < 52) { // the box, clear of its scroll bar
            const QRect r = kBoxRect.adjusted(3, 3, -24, -3);
            return Event::click(QPoint(pick(r.left(), r.right()), pick(r.top(), r.bottom())));
        }
        if (choice < 57) { // anywhere that is no control: background, label, frame edges
            for (;;) {
                const QPoint p(pick(0, kClientSize.width() - 1), pick(0, kClientSize.height() - 1));
                if (!model.hit(p))
                    return Event::click(p);
            }
        }
        if (choice < 62) {
            static const QString samples[] = {QStringLiteral("abc"), QStringLiteral("Модем"),
                                              QStringLiteral(" "), QStringLiteral("1\t")};
            return Event::type(samples[pick(0, 3)]);
        }
        // Tab, Down and Space stand twice, which gives each 2 chances in 12 where the other keys
        // have 1.
        static const int keys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Up,    Qt::Key_Down,
                                   Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Space, Qt::Key_Return,
                                   Qt::Key_Enter, Qt::Key_Tab,     Qt::Key_Down,  Qt::Key_Space};
        return Event::press(keys[pick(0, int(std::size(keys)) - 1)]);
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::mt19937_64 m_random;
};

} // namespace

class MainFormWalkTest : public QObject
{
    Q_OBJECT

private:
    // Finds a widget by object name, such as "Option2_5" for slot 1, index 5. The window's names
    // must keep this pattern, because `mismatch` uses the result directly.
    QWidget *widgetFor(MainForm &form, const Control &c)
    {
        switch (c.kind) {
        case Control::Box:
            return form.findChild<QWidget *>(QStringLiteral("Text1_0"));
        case Control::Command:
            return form.findChild<QWidget *>(QStringLiteral("Command1_%1").arg(c.index));
        case Control::Option:
            return form.findChild<QWidget *>(
                    QStringLiteral("%1_%2").arg(kOptionArray[c.slot]).arg(c.index));
        }
        return nullptr;
    }

    // Empty when the window shows what the model predicts.
    QString mismatch(MainForm &form, const Model &model)
    {
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 6; ++i) {
                auto *button
                        = qobject_cast<QRadioButton *>(widgetFor(form, {Control::Option, g, i}));
                if (button->isChecked() != (model.checked[g] == i))
                    return QStringLiteral("%1(%2) checked is %3")
                            .arg(kOptionArray[g])
                            .arg(i)
                            .arg(button->isChecked());
            }
        if (form.outputText() != model.text)
            return QStringLiteral("output is \"%1\"")
                    .arg(QString::fromStdU16String(form.outputText()).left(40));
        QWidget *expected = widgetFor(form, model.focus);
        if (QApplication::focusWidget() != expected)
            return QStringLiteral("focus is on %1, expected %2")
                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : "nothing",
                         expected->objectName());
        return {};
    }

private slots:
    void randomWalkMatchesTheModel()
    {
        const QByteArray seedSetting = qgetenv("QUIZ_WALK_SEED");
        bool valid = true;
        // `valid` can change only where the setting is parsed as a number; the random and the
        // default seed leave it true.
        const quint64 seed = seedSetting == "random" ? std::random_device{}()
                             : seedSetting.isEmpty() ? 20261218u
                                                     : seedSetting.toULongLong(&valid);
        QVERIFY2(valid, qPrintable("QUIZ_WALK_SEED must be a number or \"random\", not \""
                                   + seedSetting + '"'));
        const QByteArray eventsSetting = qgetenv("QUIZ_WALK_EVENTS");
        const int events = eventsSetting.isEmpty() ? 20000 : eventsSetting.toInt(&valid);
        // Zero events must fail, because the loop would not run and the test would pass on the
        // starting state alone.
        QVERIFY2(valid && events > 0,
                 qPrintable("QUIZ_WALK_EVENTS must be a positive whole number, not \""
                            + eventsSetting + '"'));
        qInfo("random walk: %d events, seed %llu (replay with QUIZ_WALK_SEED=%llu)", events,
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));

        MainForm form;
        form.show();
        // Focus is part of the comparison, and Qt reports no focus widget until one of its windows
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Events go to the native window and not to a chosen widget, so Qt's own hit testing and
        // focus handling pick the receiver.
        QWindow *window = form.windowHandle();
        Model model;
        Walker walker(seed);
        std::deque<QString> recent;

        QString problem = mismatch(form, model);
        for (int step = 0; step < events && problem.isEmpty(); ++step) {
            const Event event = walker.next(model);
            // Recorded before it is sent, so the failing event closes the trail of at most 12.
            recent.push_back(event.describe());
            if (recent.size() > 12)
                recent.pop_front();
            switch (event.kind) {
            case Event::Click:
                // A click on nothing leaves the model as it is but is still sent to the window, so
                // the comparison shows whether blank space really does not react.
                if (const auto target = model.hit(event.at))
                    model.click(*target);
                QTest::mouseClick(window, Qt::LeftButton, {}, event.at);
                break;
            case Event::Key:
                model.key(event.key);
                // A keyboard makes Backtab from Shift and Tab, so the window gets that pair while
                // the model takes Backtab itself.
                if (event.key == Qt::Key_Backtab)
                    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
                else
                    QTest::keyClick(window, Qt::Key(event.key));
                break;
            case Event::Typing:
                for (const QChar ch : event.typed) {
                    const Qt::Key key = ch == '\t'  ? Qt::Key_Tab
                                        : ch == ' ' ? Qt::Key_Space
                                                    : Qt::Key_unknown;
                    model.key(key);
                    // The character travels as the event's text, since letters have no key code
                    // here and the model ignores Key_unknown.
                    QTest::sendKeyEvent(QTest::Click, window, key, QString(ch), Qt::NoModifier);
                }
                break;
            }
            problem = mismatch(form, model);
            if (!problem.isEmpty()) {
                QStringList trail(recent.begin(), recent.end());
                // The last two values share one `arg` call, which fills both places at once.
                // Chained calls could take a percent sign and digit inside `problem` for a place
                // to fill.
                problem = QStringLiteral("seed %1, event %2: %3\nlast events: %4")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(problem, trail.join(QStringLiteral("; ")));
            }
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(MainFormWalkTest)
#include "main_form_walk_test.moc"
