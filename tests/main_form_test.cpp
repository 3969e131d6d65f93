// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_frame.h"
#include "colour_button.h"
#include "hardware-quiz.xpm"
#include "main_form.h"
#include "output_box.h"
#include "quiz_content.h"
#include "quiz_texts_fixture.h"
#include "text_conversion.h"
#include "toolkit_translation.h"

#include "list_box.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

using quiz::GroupId;
using quiz::kNoPick;
using quiz::OptionIndex;
using quiz::QuizContent;
using quiz::QuizState;

namespace {

// Drives a real MainForm with simulated mouse, key and accessibility requests and compares what it
// shows, stores and announces with QuizContent and with the design's numbers. Qt Test runs init
// before a test row and cleanup after it, so a row starts with a new window in the Fusion style; a
// function ending in _data supplies the rows for the function it is named after. The helpers
// address buttons by group and answer-key index, and indexAtRow translates from screen rows.
// Failures that end the program are provoked in a child process, since they would end the test run
// too.
QString rightText(OptionIndex index)
{
    return toQString(QuizContent::rightHeading()) + QStringLiteral("\r\n")
           + toQString(QuizContent::explanation(index));
}

const GroupId kGroups[] = {GroupId::Option1, GroupId::Option2, GroupId::Option3};

// The styles the window must look right in: Qt's own two everywhere, and the
// native one on Windows.
QStringList supportedStyles()
{
    QStringList styles{QStringLiteral("Fusion"), QStringLiteral("Windows")};
#ifdef Q_OS_WIN
    styles << QStringLiteral("windowsvista");
#endif
    return styles;
}

// A dark desktop theme, as a GTK or qt6ct dark scheme gives the application.
QPalette darkPalette()
{
    // The two-colour constructor takes the button and window colours and derives the other roles
    // from them; the roles set below are then overwritten for all colour groups, active, inactive
    // and disabled alike.
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::ToolTipText})
        dark.setColor(role, QColor(230, 230, 230));
    for (const auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase})
        dark.setColor(role, QColor(30, 30, 30));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return dark;
}

OptionIndex indexAtRow(int group, int row)
{
    // Inverts QuizContent::row by trying the six indexes. For group 2, row 0 gives index 3, the
    // button "Модем". A row that no button stands on gives kNoPick.
    for (OptionIndex index = 0; index < 6; ++index)
        if (QuizContent::row(GroupId(group), index) == row)
            return index;
    return kNoPick;
}

// A data row for each answer-key row, named by its hardware.
void addAnswerRows()
{
    QTest::addColumn<int>("row");
    // The row value serves both as an answer-key row and as the index to click in the three
    // frames, since a right answer is the same index in all of them.
    for (OptionIndex row = 0; row < 6; ++row)
        QTest::newRow(qPrintable(toQString(QuizContent::caption(GroupId::Option2, row))))
                << int(row);
}

bool isInk(QRgb pixel)
{
    // qGray weighs the channels 11:16:5. The green behind the hardware buttons, (192, 255, 192),
    // comes to 223 and black text to 0, so 110 parts the two and counts the darker edge pixels of
    // the letters as ink.
    return qGray(pixel) < 110;
}

} // namespace

class MainFormTest : public QObject
{
    Q_OBJECT

private:
    // The window under test, built by init. Tests that change the style or palette replace it,
    // because the constructor should run under the new setting.
    std::unique_ptr<MainForm> form;
    // What the window offers screen readers to read out at once: the name of
    // its notification, which appears anew with each message.
    QString notification() const
    {
        // Searches the window's direct accessible children. Exactly one notification is expected;
        // with none or several the result is "(none)", which differs from the empty name a
        // notification has before the first announcement.
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QStringList notifications;
        for (int i = 0; i < window->childCount(); ++i)
            if (window->child(i)->role() == QAccessible::Notification)
                notifications << window->child(i)->text(QAccessible::Name);
        return notifications.size() == 1 ? notifications.first() : QStringLiteral("(none)");
    }

    QRadioButton *option(int group, int index) const
    {
        return form->option(GroupId(group), OptionIndex(index));
    }
    // The button of the group whose frame is form->frame(slot).
    QRadioButton *optionInSlot(int slot, int index) const
    {
        return form->option(quiz::groupAt(slot), OptionIndex(index));
    }
    void showAndActivate()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The bus's paragraph, the longest, in the box: the box's scroll bar,
    // returned, then has somewhere to go.
    QScrollBar *withTheLongestText()
    {
        form->setOutputText(rightText(0).toStdU16String());
        return form->outputBox()->verticalScrollBar();
    }
    void clickOption(int group, int index)
    {
        QRadioButton *button = option(group, index);
        // Click where the learner sees the button, and make sure that spot
        // belongs to it despite the overlapping rows.
        const QPoint spot(12, button->height() / 2);
        QCOMPARE(button->parentWidget()->childAt(button->mapToParent(spot)), button);
        QTest::mouseClick(button, Qt::LeftButton, {}, spot);
    }
    void clickCommand(int index) { QTest::mouseClick(form->command(index), Qt::LeftButton); }
    // The option buttons that are checked, by name.
    QStringList checkedOptions() const
    {
        QStringList names;
        for (int group = 1; group <= 3; ++group)
            for (int index = 0; index < 6; ++index)
                if (option(group, index)->isChecked())
                    names << option(group, index)->objectName();
        return names;
    }
    std::vector<QWidget *> allControls() const
    {
        std::vector<QWidget *> controls{form->label(), form->outputBox(), form->list(),
                                        form->command(0), form->command(1)};
        for (int slot = 0; slot < 3; ++slot) {
            controls.push_back(form->frame(slot));
            for (int index = 0; index < 6; ++index)
                controls.push_back(optionInSlot(slot, index));
        }
        return controls;
    }

private slots:
    // Runs once, before the first init, so the translation is in place before any window of the
    // tests is built.
    void initTestCase() { installToolkitTranslation(*QCoreApplication::instance()); }
    void init()
    {
        // The style belongs to the application, not the window; a style test would otherwise leave
        // its own to the rows after it. It is set first so the form is built under it.
        QApplication::setStyle(QStringLiteral("Fusion"));
        form = std::make_unique<MainForm>();
    }
    // Runs after a failed row too, so no window stays to hold the focus when the next is built.
    void cleanup() { form.reset(); }

    void startsWithStatementAndNothingPicked()
    {
        showAndActivate();
        QCOMPARE(form->outputText(), QuizContent::statement());
        QCOMPARE(QApplication::focusWidget(), form->outputBox());
        QCOMPARE(form->choices(), (QuizState{kNoPick, kNoPick, kNoPick}));
        QCOMPARE(checkedOptions(), QStringList());
        // The title alone, or after the publisher's address when the build gives one.
        const QString title = QStringLiteral("ИТ - параметри на храдуер и периферни устройства");
        const QString url = QStringLiteral(QUIZ_PUBLISHER_URL);
        QCOMPARE(form->windowTitle(), url.isEmpty() ? title : url + ' ' + title);
        // The icon is the XPM drawing, pixel for pixel.
        const QImage drawing = QImage(hardware_quiz_xpm).convertToFormat(QImage::Format_ARGB32);
        // The first available size must be the drawing's own, so the pixmap asked for below is not
        // scaled. Both images are brought to ARGB32, because images in different formats do not
        // compare equal.
        QCOMPARE(form->windowIcon().availableSizes().value(0), drawing.size());
        QCOMPARE(form->windowIcon()
                         .pixmap(drawing.size())
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                 drawing);
    }

    void layoutFollowsTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // An invalid colour means the row has no background to compare; the box and the list use
        // it.
        QTest::addColumn<QColor>("background");
        const QColor frameColour(192, 192, 255);
        QTest::newRow("Label1(0)") << "Label1_0" << QRect(64, 0, 465, 25) << QColor(255, 192, 128);
        QTest::newRow("Frame1(0)") << "Frame1_0" << QRect(8, 40, 209, 137) << frameColour;
        QTest::newRow("Frame1(1)") << "Frame1_1" << QRect(224, 40, 121, 137) << frameColour;
        QTest::newRow("Frame1(2)") << "Frame1_2" << QRect(352, 40, 217, 137) << frameColour;
        QTest::newRow("Command1(0)")
                << "Command1_0" << QRect(16, 184, 137, 25) << QColor(0, 255, 0);
        QTest::newRow("Command1(1)")
                << "Command1_1" << QRect(432, 200, 137, 25) << QColor(255, 128, 128);
        QTest::newRow("Text1(0)") << "Text1_0" << QRect(24, 232, 529, 121) << QColor();
        QTest::newRow("List1") << "List1" << QRect(120, 200, 305, 23) << QColor();
    }
    void layoutFollowsTheDesign()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QColor, background);
        auto *widget = form->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(form->size(), QSize(578, 367));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 192, 255));
        if (!background.isValid())
            return;
        // The colour on screen, away from text and borders.
        const QImage image = widget->grab().toImage();
        // The grab is sampled near its lower left corner, at x = 3 and 4 less than the height: y =
        // 21 in a 25 px label or command, y = 133 in a 137 px frame.
        QCOMPARE(QColor(image.pixel(3, image.height() - 4)), background);
    }

    void optionsStandInCaptionOrder_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QStringList>("topToBottom");
        // topToBottom must match the captions character for character, since they are looked up
        // whole; hence the trailing space of "тактова честота " and the quotation marks in the
        // third group.
        QTest::newRow("Option1") << 1 << 193 << QColor(255, 224, 192)
                                 << QStringList{"bps",
                                                "ppm",
                                                "входно/изходни портове",
                                                "дълбочина на цвета",
                                                "резолюция",
                                                "тактова честота "};
        QTest::newRow("Option2") << 2 << 105 << QColor(192, 255, 192)
                                 << QStringList{"Модем",    "Монитор", "Принтер",
                                                "Процесор", "Скенер",  "Шина - Bus"};
        QTest::newRow("Option3") << 3 << 201 << QColor(192, 255, 255)
                                 << QStringList{"\"Широчина\"",        "Разделителна способност",
                                                "Разрядност",          "Скорост на печат",
                                                "Скорост на трансфер", "Честота на опресняване"};
    }
    void optionsStandInCaptionOrder()
    {
        QFETCH(int, group);
        QFETCH(int, width);
        QFETCH(QColor, background);
        QFETCH(QStringList, topToBottom);
        for (int index = 0; index < 6; ++index) {
            QRadioButton *button = option(group, index);
            // The row comes from the expected list and the geometry is computed from it: index 3
            // of group 2, "Модем", is row 0 at y = 24; index 0, "Шина - Bus", is row 5 at y = 24 +
            // 80 = 104. A caption not in the list gives -1 and stops the test.
            const int row = int(topToBottom.indexOf(button->text()));
            QVERIFY2(row >= 0, qPrintable(button->text()));
            QCOMPARE(button->geometry(), QRect(8, 24 + 16 * row, width, 19));
            QCOMPARE(button->parentWidget(), form->frame(group - 1));
            const QImage image = button->grab().toImage();
            QCOMPARE(QColor(image.pixel(width - 2, 9)), background);
        }
    }

    void scaledClientArea()
    {
        // Run once more by CTest with QT_SCALE_FACTOR=2: 1156 x 734 device pixels.
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                    ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                    : 1.0;
        showAndActivate();
        QCOMPARE(form->devicePixelRatioF(), scale);
        const QImage image = form->grab().toImage();
        QCOMPARE(image.size(), QSize(qRound(578 * scale), qRound(367 * scale)));
        QCOMPARE(form->command(0)->grab().size(), QSize(qRound(137 * scale), qRound(25 * scale)));
    }

    void commandsShowTheirColourOnEveryStyle_data()
    {
        QTest::addColumn<QString>("style");
        for (const QString &style : supportedStyles())
            QTest::newRow(qPrintable(style)) << style;
    }
    void commandsShowTheirColourOnEveryStyle()
    {
        QFETCH(QString, style);
        QApplication::setStyle(style);
        // init built a form under Fusion; this one is constructed under the style of the row.
        form = std::make_unique<MainForm>();
        const QColor colours[] = {QColor(0, 255, 0), QColor(255, 128, 128)};
        for (int index = 0; index < 2; ++index) {
            const QImage image = form->command(index)->grab().toImage();
            // Left, right, above and below the centred caption of the 137 x 25 button. The
            // comparison is exact, so a style that shades or tints the face fails.
            for (const QPoint spot :
                 {QPoint(6, 12), QPoint(130, 12), QPoint(68, 4), QPoint(68, 20)})
                QCOMPARE(QColor(image.pixel(spot)), colours[index]);
        }
    }

    // A command button shows the learner what the keyboard and the mouse do
    // to it: held down, its bevel turns in (dark above and at the left) and
    // its caption sinks one pixel right and down; with the focus, and only
    // then, a focus frame runs inside its edge.
    void commandsShowWhenHeldAndFocused_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("Изведи") << 0;
        QTest::newRow("Изчисти") << 1;
    }
    void commandsShowWhenHeldAndFocused()
    {
        QFETCH(int, command);
        showAndActivate();
        ColourButton *button = form->command(command);
        const quiz::Rgb colour = quiz::FormDesign::commands[std::size_t(command)].colour;
        const QColor face(colour.red, colour.green, colour.blue);
        QVERIFY(!button->hasFocus());
        const QImage raised = button->grab().toImage();
        button->setDown(true);
        const QImage held = button->grab().toImage();
        button->setDown(false);
        const int middle = raised.height() / 2;
        QVERIFY2(qGray(held.pixel(0, middle)) < qGray(raised.pixel(0, middle)),
                 "the left edge is no darker when held down");
        QVERIFY2(qGray(held.pixel(middle, 0)) < qGray(raised.pixel(middle, 0)),
                 "the top edge is no darker when held down");
        // The caption's ink, inside the bevel.
        const auto inkBox = [](const QImage &image) {
            QRect box;
            for (int y = 2; y < image.height() - 2; ++y)
                for (int x = 2; x < image.width() - 2; ++x)
                    if (isInk(image.pixel(x, y)))
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        QVERIFY(!inkBox(raised).isEmpty());
        QCOMPARE(inkBox(held), inkBox(raised).translated(1, 1));

        // The focus frame's sides stand 4 px inside the button's edge.
        const auto frameSides = [face](const QImage &image) {
            int marked = 0;
            for (int y = 4; y < image.height() - 4; ++y)
                for (const int x : {4, image.width() - 5})
                    marked += QColor(image.pixel(x, y)) != face;
            return marked;
        };
        QCOMPARE(frameSides(raised), 0);
        // From the output box, Shift+Tab goes round to the last command.
        for (int step = command; step < 2; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(button->hasFocus());
        QVERIFY2(frameSides(button->grab().toImage()) > 0, "no focus frame on the focused button");
    }

    void oneRegularFontWithEveryGlyph()
    {
        for (QWidget *widget : allControls()) {
            const QFont font = widget->font();
            QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(font.pointSize(), 12);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        }
#ifdef Q_OS_LINUX
        // QFont names the family asked for, QFontInfo the one found; on Linux the request for
        // Times New Roman has to resolve to Liberation Serif.
        QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Liberation Serif"));
#endif
        // Collects the texts the window can show, including output texts not on screen yet, so a
        // glyph missing from the font is found here rather than in one answer.
        QString everything
                = form->label()->text() + form->command(0)->text() + form->command(1)->text();
        for (int slot = 0; slot < 3; ++slot) {
            everything += form->frame(slot)->title();
            for (int index = 0; index < 6; ++index)
                everything += optionInSlot(slot, index)->text();
        }
        for (OptionIndex index = 0; index < 6; ++index)
            everything += toQString(QuizContent::explanation(index));
        everything += toQString(QuizContent::statement()) + toQString(QuizContent::wrongMessage())
                      + toQString(QuizContent::rightHeading())
                      + toQString(QuizContent::clearPrompt());
        const QFontMetrics metrics(form->font());
        for (const uint ch : everything.toUcs4()) {
            if (ch != '\r' && ch != '\n')
                QVERIFY2(metrics.inFontUcs4(ch), qPrintable(QString::number(ch, 16)));
        }
    }

    // Every inked pixel a button draws on its own must survive in its frame,
    // where the next row overlaps it by 3 px; and every caption fits its width.
    void everyCaptionIsWhole()
    {
        for (int slot = 0; slot < 3; ++slot) {
            QWidget *frame = form->frame(slot);
            const QImage composed = frame->grab().toImage();
            for (int index = 0; index < 6; ++index) {
                QRadioButton *button = optionInSlot(slot, index);
                const QImage alone = button->grab().toImage();
                int inked = 0;
                for (int y = 0; y < alone.height(); ++y) {
                    for (int x = 0; x < alone.width(); ++x) {
                        if (!isInk(alone.pixel(x, y)))
                            continue;
                        ++inked;
                        // Row 0 stands at y = 24 and row 1 at y = 40, so a pixel at y = 17 of row
                        // 0 falls on 41 in the frame, inside the button below. Were that button's
                        // background painted over it, the ink would be gone.
                        const QPoint at = button->pos() + QPoint(x, y);
                        QVERIFY2(isInk(composed.pixel(at)),
                                 qPrintable(QStringLiteral("%1 loses (%2,%3)")
                                                    .arg(button->text())
                                                    .arg(x)
                                                    .arg(y)));
                    }
                }
                // Guards the loop above: a blank grab would have no ink to lose and would pass.
                QVERIFY(inked > 50);
                QStyleOptionButton styleOption;
                styleOption.initFrom(button);
                const QRect contents = button->style()->subElementRect(
                        QStyle::SE_RadioButtonContents, &styleOption, button);
                QVERIFY2(contents.width()
                                 >= button->fontMetrics().horizontalAdvance(button->text()),
                         qPrintable(button->text()));
                // Lowest ink: descenders reach below the 16 px pitch and are still drawn.
                bool descends = false;
                // y = 17 is the last row but one of the 19, below the pitch. One inked pixel is
                // enough.
                for (int x = 0; x < alone.width() && !descends; ++x)
                    descends = isInk(alone.pixel(x, 17));
                // Letters reaching below the line, among them a Latin p for bps and ppm. The
                // comparison goes both ways: "Модем" must ink that row with its д, "Шина - Bus"
                // must not.
                const bool hasDescender = button->text().contains(QRegularExpression("[рудцщpф]"));
                QCOMPARE(descends, hasDescender);
            }
        }
        for (QWidget *widget :
             {static_cast<QWidget *>(form->label()), static_cast<QWidget *>(form->command(0)),
              static_cast<QWidget *>(form->command(1))}) {
            // QLabel and the buttons have no common text() function, so the text is read as a
            // property. The 8 px keep the words clear of the borders.
            const QString text = widget->property("text").toString();
            QVERIFY(widget->fontMetrics().horizontalAdvance(text) + 8 <= widget->width());
        }
        // The title counts with its padding spaces: the 36 characters of the first frame have 209
        // - 16 = 193 px.
        for (int slot = 0; slot < 3; ++slot)
            QVERIFY(form->fontMetrics().horizontalAdvance(form->frame(slot)->title()) + 16
                    <= form->frame(slot)->width());
    }

    // A click stores the button's index, not its row ("Модем" stands in the
    // top row, yet reports its index 3), and checks it alone in its frame,
    // after another button of the frame was checked.
    void clicksReportTheArrayIndex_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        for (int group = 1; group <= 3; ++group)
            for (int index = 0; index < 6; ++index)
                QTest::newRow(qPrintable(
                        QStringLiteral("Option%1(%2) ").arg(group).arg(index)
                        + toQString(QuizContent::caption(GroupId(group), OptionIndex(index)))))
                        << group << index;
    }
    void clicksReportTheArrayIndex()
    {
        QFETCH(int, group);
        QFETCH(int, index);
        // Checks a neighbour first, wrapping from index 5 to 0, so the second click has to replace
        // a pick and not only make one.
        clickOption(group, (index + 1) % 6);
        clickOption(group, index);
        const QuizState &s = form->choices();
        QCOMPARE(group == 1 ? s.Choice1 : group == 2 ? s.Choice2 : s.Choice3, OptionIndex(index));
        QCOMPARE(checkedOptions(), QStringList{option(group, index)->objectName()});
    }

    void checkingFromCodeIsNoClick()
    {
        showAndActivate();
        // setChecked emits toggled but not clicked. Picks have to follow clicks alone, or the
        // unchecking that clear does through the view would count as picks of its own.
        option(1, 2)->setChecked(true);
        QCOMPARE(form->choices(), (QuizState{kNoPick, kNoPick, kNoPick}));
    }

    // The arrows go round a frame's rows, checking the button they reach and
    // reporting its index as a click does, whether or not one was checked;
    // the numeric keypad's arrows (NumLock off) as well as the others.
    void arrowKeysGoRoundTheRows_data()
    {
        // Rows on screen are given, not indexes; the test translates them. Key and modifiers
        // travel as int and are cast back where the key is sent.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<bool>("fromChecked");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Down, top row, nothing checked")
                << 1 << int(Qt::Key_Down) << 0 << false << 1 << int(Qt::NoModifier);
        QTest::newRow("Down, top row, checked")
                << 1 << int(Qt::Key_Down) << 0 << true << 1 << int(Qt::NoModifier);
        QTest::newRow("Right, middle row")
                << 2 << int(Qt::Key_Right) << 2 << false << 3 << int(Qt::NoModifier);
        QTest::newRow("Up, middle row, checked")
                << 3 << int(Qt::Key_Up) << 4 << true << 3 << int(Qt::NoModifier);
        QTest::newRow("Left, middle row")
                << 2 << int(Qt::Key_Left) << 1 << false << 0 << int(Qt::NoModifier);
        QTest::newRow("Down wraps to the top")
                << 2 << int(Qt::Key_Down) << 5 << true << 0 << int(Qt::NoModifier);
        QTest::newRow("Right wraps to the top")
                << 3 << int(Qt::Key_Right) << 5 << false << 0 << int(Qt::NoModifier);
        QTest::newRow("Up wraps to the bottom")
                << 1 << int(Qt::Key_Up) << 0 << false << 5 << int(Qt::NoModifier);
        QTest::newRow("Left wraps to the bottom")
                << 3 << int(Qt::Key_Left) << 0 << true << 5 << int(Qt::NoModifier);
        QTest::newRow("keypad Down")
                << 2 << int(Qt::Key_Down) << 1 << false << 2 << int(Qt::KeypadModifier);
        QTest::newRow("keypad Up wraps to the bottom")
                << 3 << int(Qt::Key_Up) << 0 << true << 5 << int(Qt::KeypadModifier);
        QTest::newRow("keypad Right")
                << 1 << int(Qt::Key_Right) << 4 << false << 5 << int(Qt::KeypadModifier);
        QTest::newRow("keypad Left")
                << 1 << int(Qt::Key_Left) << 3 << true << 2 << int(Qt::KeypadModifier);
    }
    void arrowKeysGoRoundTheRows()
    {
        QFETCH(int, group);
        QFETCH(int, key);
        QFETCH(int, fromRow);
        QFETCH(bool, fromChecked);
        QFETCH(int, toRow);
        QFETCH(int, modifiers);
        showAndActivate();
        // For "Right, middle row", row 2 of group 2 is index 5, "Принтер", and the target row 3 is
        // index 1, "Процесор".
        QRadioButton *from = option(group, indexAtRow(group, fromRow));
        if (fromChecked)
            clickOption(group, indexAtRow(group, fromRow));
        // Focus is given without a click, so in the unchecked rows the frame has no checked button
        // when the arrow comes.
        from->setFocus();
        QRadioButton *to = option(group, indexAtRow(group, toRow));
        // Set up on the target after any preparing click, so it counts what the arrow caused: one
        // click, not zero and not two.
        QSignalSpy clicks(to, &QAbstractButton::clicked);
        QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), to);
        QVERIFY(to->isChecked());
        QVERIFY(!from->isChecked());
        QCOMPARE(clicks.count(), 1);
        const QuizState &picks = form->choices();
        const OptionIndex picked[] = {picks.Choice1, picks.Choice2, picks.Choice3};
        QCOMPARE(picked[group - 1], indexAtRow(group, toRow));
    }

    // Only a plain arrow (or the keypad's) goes round the rows: with Ctrl,
    // Shift or Alt held the key is the toolkit's, which goes no further than
    // a frame's last row or first, and nowhere across its one column.
    void modifiedArrowsDoNotGoRound_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("modifiers");
        for (const auto &[name, modifier] :
             {std::pair{"Ctrl+", Qt::ControlModifier}, std::pair{"Shift+", Qt::ShiftModifier},
              std::pair{"Alt+", Qt::AltModifier}}) {
            const QByteArray held(name);
            QTest::newRow(held + "Down, last row") << int(Qt::Key_Down) << 5 << int(modifier);
            QTest::newRow(held + "Up, first row") << int(Qt::Key_Up) << 0 << int(modifier);
            QTest::newRow(held + "Right") << int(Qt::Key_Right) << 2 << int(modifier);
            QTest::newRow(held + "Left") << int(Qt::Key_Left) << 3 << int(modifier);
        }
    }
    void modifiedArrowsDoNotGoRound()
    {
        QFETCH(int, key);
        QFETCH(int, fromRow);
        QFETCH(int, modifiers);
        showAndActivate();
        const OptionIndex index = indexAtRow(2, fromRow);
        clickOption(2, index);
        QRadioButton *from = option(2, index);
        from->setFocus();
        QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), from);
        QVERIFY(from->isChecked());
        QCOMPARE(form->choices().Choice2, index);
    }

    void spaceChecksTheFocusedOption()
    {
        showAndActivate();
        option(2, 4)->setFocus();
        QTest::keyClick(option(2, 4), Qt::Key_Space);
        QVERIFY(option(2, 4)->isChecked());
        QCOMPARE(form->choices().Choice2, OptionIndex(4));
    }

    // The window draws the same pixels under a dark desktop theme as under
    // the default one, a checked button and a selection included.
    void darkThemeLeavesTheDesign_data()
    {
        commandsShowTheirColourOnEveryStyle_data();
    }
    void darkThemeLeavesTheDesign()
    {
        QFETCH(QString, style);
        QApplication::setStyle(style);
        const auto grabbed = [this] {
            // The form is built inside the lambda, after the palette was set, so the constructor
            // meets the theme. The checked button and the selection are there because their
            // colours could come from the desktop's palette.
            form = std::make_unique<MainForm>();
            option(2, 3)->setChecked(true);
            form->outputBox()->selectAll();
            return form->grab().toImage();
        };
        const QPalette original = QApplication::palette();
        const QImage light = grabbed();
        QApplication::setPalette(darkPalette());
        const QImage dark = grabbed();
        // Restored before the comparison: a failing QCOMPARE returns at once and would leave the
        // dark palette to the tests after it.
        QApplication::setPalette(original);
        QCOMPARE(dark, light);
        const QColor text = form->outputBox()->palette().color(QPalette::Text);
        QCOMPARE(text, QColor(Qt::black));
        QCOMPARE(form->outputBox()->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // A screen reader hears the new first line of the box when a command is
    // pressed, while the focus stays on the button.
    void commandsAnnounceTheirResult_data()
    {
        QTest::addColumn<int>("command");
        // One index per slot; {3, 3, 3} is a right triple, {3, 2, 3} differs in the hardware
        // frame.
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("spoken");
        // Only the heading is spoken for a right answer, since press cuts the text at the first CR
        // LF; the other two texts are expected whole.
        QTest::newRow("right") << 0 << QList<int>{3, 3, 3}
                               << toQString(QuizContent::rightHeading());
        QTest::newRow("wrong") << 0 << QList<int>{3, 2, 3}
                               << toQString(QuizContent::wrongMessage());
        QTest::newRow("clear") << 1 << QList<int>{3, 2, 3} << toQString(QuizContent::clearPrompt());
    }
    void commandsAnnounceTheirResult()
    {
        QFETCH(int, command);
        QFETCH(QList<int>, picks);
        QFETCH(QString, spoken);
        showAndActivate();
        for (int slot = 0; slot < 3; ++slot)
            clickOption(int(quiz::groupAt(slot)), picks[slot]);
        QWidget *button = form->command(command);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(notification(), spoken);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // Qt's own texts, such as the box's context menu, are Bulgarian.
    void toolkitTextsAreBulgarian()
    {
        // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr
        // deletes it.
        std::unique_ptr<QMenu> menu(form->outputBox()->createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        // Without this a menu with no entries would pass the loop below unexamined. The loop asks
        // for a Cyrillic letter in each entry and not for exact words, which belong to the
        // toolkit.
        QVERIFY(texts.size() >= 2);
        for (const QString &text : texts)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))),
                     qPrintable(texts.join(QLatin1Char('|'))));
    }

    void checkJudgesAndClearUnchecksEverything()
    {
        clickCommand(0); // at start nothing counts as picked
        QCOMPARE(form->outputText(), QuizContent::wrongMessage());
        clickOption(2, 0); // only "Шина - Bus"
        clickCommand(0);
        QCOMPARE(form->outputText(), QuizContent::wrongMessage());

        // Completes index 3 in the three frames. The hardware pick moves from 0 to 3, so an old
        // pick that lingered would make the answer wrong.
        clickOption(2, 3);
        clickOption(1, 3);
        clickOption(3, 3);
        clickCommand(0);
        QCOMPARE(QString::fromStdU16String(form->outputText()), rightText(3));
        // The editor's own plain text parts lines with a single LF, whereas outputText gives back
        // the CR LF of the quiz's texts.
        QCOMPARE(form->outputBox()->toPlainText(),
                 toQString(QuizContent::rightHeading()) + '\n'
                         + toQString(QuizContent::explanation(3)));
        // A second check has to replace the text: judge reads the box back, and must find only the
        // new heading there.
        clickCommand(0);
        QCOMPARE(QString::fromStdU16String(form->outputText()), rightText(3));

        clickCommand(1);
        QCOMPARE(checkedOptions(), QStringList());
        QCOMPARE(form->outputText(), QuizContent::clearPrompt());
        QCOMPARE(form->choices(), (QuizState{kNoPick, kNoPick, kNoPick}));
        clickCommand(0);
        QCOMPARE(form->outputText(), QuizContent::wrongMessage());
        // Clearing with nothing picked prompts all the same.
        clickCommand(1);
        QCOMPARE(form->outputText(), QuizContent::clearPrompt());
    }

    void eachRightRowShowsItsParagraph_data()
    {
        addAnswerRows();
    }
    void eachRightRowShowsItsParagraph()
    {
        QFETCH(int, row);
        for (int group = 1; group <= 3; ++group)
            clickOption(group, row);
        clickCommand(0);
        QCOMPARE(QString::fromStdU16String(form->outputText()), rightText(OptionIndex(row)));
    }

    // Once a button of each frame is checked Qt would leave only that one as
    // a Tab stop; the walk must still reach every button.
    void tabVisitsEveryControlInDesignOrder_data()
    {
        QTest::addColumn<bool>("afterPicks");
        QTest::newRow("nothing checked") << false;
        QTest::newRow("a button of each frame checked") << true;
    }
    void tabVisitsEveryControlInDesignOrder()
    {
        QFETCH(bool, afterPicks);
        showAndActivate();
        // Written out rather than taken from FormDesign, so the window is measured against a
        // separate list: the box, indexes 0..4, 4..0 and 0..4 of the frames, then the three
        // index-5 buttons and the two commands, 21 names.
        QStringList expected{form->outputBox()->objectName()};
        for (int index = 0; index <= 4; ++index)
            expected << option(1, index)->objectName();
        for (int index = 4; index >= 0; --index)
            expected << option(2, index)->objectName();
        for (int index = 0; index <= 4; ++index)
            expected << option(3, index)->objectName();
        for (int group = 1; group <= 3; ++group)
            expected << option(group, 5)->objectName();
        expected << form->command(0)->objectName() << form->command(1)->objectName();
        if (afterPicks) {
            clickOption(1, 2);
            clickOption(2, 2);
            clickOption(3, 2);
            // The clicks can leave the focus on an option button; the walk has to start from the
            // box again.
            form->outputBox()->setFocus();
        }

        // Once round each way, back to the box: the window has no end to leave by.
        QStringList forwards;
        // 21 steps from the box end on the box. The start itself is not recorded, so the names are
        // the list from its second entry on, with the box last.
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(forwards, expected.mid(1) << expected.first());
        QStringList backwards;
        for (qsizetype step = 0; step < expected.size(); ++step) {
            // Shift+Tab reaches Qt widgets as Key_Backtab. Prepending turns the backward walk
            // round: the last command is met first and the box last, which gives the list in its
            // normal order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(backwards, expected);
    }

    void spaceAndEnterPressAFocusedCommand_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void spaceAndEnterPressAFocusedCommand()
    {
        QFETCH(int, key);
        showAndActivate();
        form->command(0)->setFocus();
        // With nothing picked the check shows the wrong-answer message, which differs from the
        // statement shown at start, so the press is visible in the box.
        QTest::keyClick(form->command(0), Qt::Key(key));
        QCOMPARE(form->outputText(), QuizContent::wrongMessage());
        form->command(1)->setFocus();
        QTest::keyClick(form->command(1), Qt::Key(key));
        QCOMPARE(form->outputText(), QuizContent::clearPrompt());
    }

    // Only a plain press presses a command: Enter or Return with Ctrl or Shift
    // held, and the repeats of a held key, leave it alone (each press would
    // be a new announcement).
    void commandsIgnoreModifiedEnterAndRepeats_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Two commands by four key combinations give eight rows. Enter carries KeypadModifier as
        // well, as it does from a real keypad, so the modifiers are not a bare Ctrl or Shift in
        // those rows.
        for (int command : {0, 1}) {
            const QByteArray name = command == 0 ? "Изведи, " : "Изчисти, ";
            QTest::newRow(name + "Ctrl+Return")
                    << command << int(Qt::Key_Return) << int(Qt::ControlModifier);
            QTest::newRow(name + "Shift+Return")
                    << command << int(Qt::Key_Return) << int(Qt::ShiftModifier);
            QTest::newRow(name + "Ctrl+Enter") << command << int(Qt::Key_Enter)
                                               << int(Qt::ControlModifier | Qt::KeypadModifier);
            QTest::newRow(name + "Shift+Enter")
                    << command << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
        }
    }
    void commandsIgnoreModifiedEnterAndRepeats()
    {
        QFETCH(int, command);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showAndActivate();
        ColourButton *button = form->command(command);
        button->setFocus();
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(form->outputText(), QuizContent::statement());
        // Empty, not "(none)": the notification is there but has been given no text.
        QCOMPARE(notification(), QString());

        // A held key: its first press presses once, its repeats do not.
        const auto send = [button](QEvent::Type type, int heldKey, bool repeat) {
            // Built by hand because keyClick sends no auto-repeat flag.
            QKeyEvent event(type, heldKey, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(button, &event);
        };
        for (const int heldKey : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
            form->setOutputText(QuizContent::statement());
            send(QEvent::KeyPress, heldKey, false);
            // As X11 and Windows deliver a held key: a release and a press, both repeats.
            for (int repeat = 0; repeat < 4; ++repeat) {
                send(QEvent::KeyRelease, heldKey, true);
                send(QEvent::KeyPress, heldKey, true);
            }
            send(QEvent::KeyRelease, heldKey, false);
            // Counted after the real release, since Qt's buttons click for Space when the key is
            // let go. Were the repeats taken as presses, the total would be above one.
            QCOMPARE(clicks.count(), 1);
            clicks.clear();
        }
        QCOMPARE(notification(), toQString(command == 0 ? QuizContent::wrongMessage()
                                                        : QuizContent::clearPrompt()));
    }

    void outputBoxIsReadOnlyButCopyable()
    {
        showAndActivate();
        QPlainTextEdit *box = form->outputBox();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QApplication::clipboard()->setText(QStringLiteral("поставено"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->outputText(), QuizContent::statement());
        // What an input method (ibus, fcitx) sends when the learner commits a word.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("Модем"));
        QApplication::sendEvent(box, &commit);
        QCOMPARE(form->outputText(), QuizContent::statement());
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(box->inputMethodQuery(Qt::ImEnabled).toBool(), false);

        // What is copied is the statement, as the fixture has it, its line
        // breaks as the clipboard takes them.
        const QuizTextsFixture fixture = readQuizTexts(QUIZ_TEXTS_FIXTURE);
        const QString statement = QString::fromStdString(fixture.texts.at("statement"))
                                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), statement);
        // Selecting with the keyboard alone works too.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->textCursor().selectedText(), statement.left(2));
        // And with the mouse: a drag along the first line selects its start (a press
        // inside a selection would start dragging it instead).
        QWidget *viewport = box->viewport();
        const int y = box->cursorRect(QTextCursor(box->document())).center().y();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, y)); // drops the selection
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(2, y));
        QTest::mouseMove(viewport, QPoint(120, y));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(120, y));
        const QString dragged = box->textCursor().selectedText();
        QVERIFY2(dragged.startsWith(statement.left(5)), qPrintable(dragged));
        QCOMPARE(form->outputText(), QuizContent::statement());
    }

    void outputBoxWrapsAtWordsWithOnlyAVerticalBar()
    {
        showAndActivate();
        QPlainTextEdit *box = form->outputBox();
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(box->verticalScrollBar()->isVisible());
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        for (int index = 0; index < 6; ++index)
            clickOption(2, index), clickOption(1, index), clickOption(3, index);
        // Index 0 in the three frames is a right answer, so the check writes the heading and a
        // paragraph that must wrap.
        clickOption(1, 0), clickOption(2, 0), clickOption(3, 0);
        clickCommand(0); // the longest paragraph, the bus
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        const QTextBlock paragraph = box->document()->lastBlock();
        QTextLayout *layout = paragraph.layout();
        QVERIFY(layout->lineCount() > 5);
        const QString text = paragraph.text();
        for (int line = 1; line < layout->lineCount(); ++line) {
            const int start = layout->lineAt(line).textStart();
            // A line starts after a space, or after the hyphen of a compound
            // such as "front-side": the break points of Unicode's line breaking.
            const QChar before = text.at(start - 1);
            const bool compoundHyphen = before == QLatin1Char('-') && text.at(start - 2).isLetter()
                                        && text.at(start).isLetter();
            QVERIFY2(before.isSpace() || compoundHyphen, qPrintable(text.mid(start - 10, 20)));
            QVERIFY(layout->lineAt(line - 1).naturalTextWidth() <= box->viewport()->width());
        }
    }

    // The box's lines are 19 px apart, whatever line spacing the toolkit
    // takes from the font: measured where the text cursor stands at the start
    // of each line, over paragraphs that wrap and paragraphs that do not.
    void outputBoxLinesAreNineteenPixelsApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("statement") << toQString(QuizContent::statement());
        QTest::newRow("the bus, wrapped") << rightText(0);
        QTest::newRow("prompt") << toQString(QuizContent::clearPrompt());
    }
    void outputBoxLinesAreNineteenPixelsApart()
    {
        QFETCH(QString, text);
        showAndActivate();
        QPlainTextEdit *box = form->outputBox();
        form->setOutputText(text.toStdU16String());
        QList<int> tops;
        for (QTextBlock block = box->document()->firstBlock(); block.isValid();
             block = block.next()) {
            QTextLayout *layout = block.layout();
            for (int line = 0; line < layout->lineCount(); ++line) {
                QTextCursor cursor(block);
                // textStart counts from the block, the cursor from the document, so the block's
                // position is added.
                cursor.setPosition(block.position() + layout->lineAt(line).textStart());
                tops << box->cursorRect(cursor).top();
            }
        }
        QVERIFY(!tops.isEmpty());
        QCOMPARE(tops.first(), 4); // the document's margin
        // The second line's top is therefore expected at 23 and the third's at 42, across block
        // borders too.
        for (int line = 1; line < tops.size(); ++line)
            QCOMPARE(tops[line] - tops[line - 1], 19);
    }

    // The box's scroll bar as the design draws it, at the top of a text of
    // 15 lines of which 5 show (where the toolkit wraps the lines, which
    // depends on the platform's font engine, is no part of it): its parts'
    // places and the colours at named spots.
    void outputBoxScrollBarIsTheDesigns()
    {
        showAndActivate();
        QScrollBar *bar = form->outputBox()->verticalScrollBar();
        QCOMPARE(QRect(bar->mapTo(form->outputBox(), QPoint(0, 0)), bar->size()),
                 QRect(514, 1, 14, 119));
        bar->setRange(0, 10);
        bar->setPageStep(5);
        bar->setValue(0);
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 10;
        option.pageStep = 5;
        option.sliderPosition = 0;
        const auto part = [&](QStyle::SubControl sub) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, sub, bar);
        };
        QCOMPARE(part(QStyle::SC_ScrollBarSubLine), QRect(0, 0, 14, 14));
        QCOMPARE(part(QStyle::SC_ScrollBarAddLine), QRect(0, 105, 14, 14));
        QCOMPARE(part(QStyle::SC_ScrollBarSlider), QRect(0, 14, 14, 30));
        QCOMPARE(bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(7, 100),
                                                     bar),
                 QStyle::SC_ScrollBarAddPage);

        const QImage image = bar->grab().toImage();
        // The style fills the groove, the outline, the edges and the arrows'
        // insides with plain colours, which every platform draws exactly; the
        // faces' shading and the arrows' smoothed tips come from Qt's gradient
        // and antialiasing, which may round a level or more apart from one
        // Qt release or platform to the next.
        constexpr int kShaded = 4;
        struct Spot
        {
            const char *what = nullptr;
            QPoint at;
            QRgb colour = 0;
            int leeway = 0;
        };
        const Spot spots[] = {
                {"outline", {0, 60}, qRgb(164, 164, 196)},
                {"up button's face", {2, 2}, qRgb(253, 253, 253), kShaded},
                {"up arrow", {7, 6}, qRgb(93, 93, 93)},
                {"up arrow's tip", {7, 4}, qRgb(172, 172, 172), kShaded},
                {"up button's edge", {7, 13}, qRgb(169, 169, 201)},
                {"handle's face", {7, 30}, qRgb(248, 248, 248), kShaded},
                {"handle's lower edge", {7, 44}, qRgb(169, 169, 201)},
                {"groove", {7, 80}, qRgb(230, 230, 230)},
                {"down button's edge", {7, 105}, qRgb(169, 169, 201)},
                {"down arrow", {7, 111}, qRgb(93, 93, 93)},
                {"down button's face", {12, 116}, qRgb(243, 243, 243), kShaded},
        };
        for (const Spot &spot : spots) {
            const QRgb seen = image.pixel(spot.at);
            const int off = std::max({std::abs(qRed(seen) - qRed(spot.colour)),
                                      std::abs(qGreen(seen) - qGreen(spot.colour)),
                                      std::abs(qBlue(seen) - qBlue(spot.colour))});
            QVERIFY2(off <= spot.leeway,
                     qPrintable(QStringLiteral("%1 at (%2, %3) is %4, not %5")
                                        .arg(QLatin1String(spot.what))
                                        .arg(spot.at.x())
                                        .arg(spot.at.y())
                                        .arg(QColor(seen).name(), QColor(spot.colour).name())));
        }
    }

    // A click on the groove moves the box's text at least a page towards
    // the click (or to the end), above the handle as below it, from either
    // end of the longest paragraph; the spot between the button and the
    // handle shows the groove before the click. (Whether the handle pages or
    // jumps to the click is the desktop's choice, a style hint of its theme.)
    void clickOnTheGroovePagesTowardsIt_data()
    {
        QTest::addColumn<bool>("fromTheBottom");
        QTest::addColumn<int>("y");
        // Just above the down button, and just below the up button.
        QTest::newRow("below the handle, at the top") << false << 102;
        QTest::newRow("above the handle, at the bottom") << true << 16;
    }
    void clickOnTheGroovePagesTowardsIt()
    {
        QFETCH(bool, fromTheBottom);
        QFETCH(int, y);
        showAndActivate();
        QScrollBar *bar = withTheLongestText();
        const int page = bar->pageStep();
        const int last = bar->maximum();
        QVERIFY(last > 0); // longer than the box
        const int from = fromTheBottom ? last : 0;
        bar->setValue(from);
        const QPoint spot(7, y);
        QCOMPARE(QColor(bar->grab().toImage().pixel(spot)), QColor(230, 230, 230));
        QTest::mouseClick(bar, Qt::LeftButton, {}, spot);
        // Where the platform's font wraps the paragraph in fewer lines than
        // two pages, a page reaches the end.
        const QString seen = QString::number(bar->value());
        if (fromTheBottom)
            QVERIFY2(bar->value() <= std::max(from - page, 0), qPrintable(seen));
        else
            QVERIFY2(bar->value() >= std::min(from + page, last), qPrintable(seen));
    }

    // The part of the bar that the learner holds the mouse on shows it: its
    // face turns plain grey until the button is let go.
    void heldScrollBarPartTurnsGrey_data()
    {
        QTest::addColumn<QPoint>("held");
        QTest::addColumn<QPoint>("face");
        QTest::newRow("up button") << QPoint(7, 6) << QPoint(2, 2);
        QTest::newRow("down button") << QPoint(7, 111) << QPoint(12, 116);
        QTest::newRow("handle") << QPoint(7, 30) << QPoint(7, 30);
    }
    void heldScrollBarPartTurnsGrey()
    {
        QFETCH(QPoint, held);
        QFETCH(QPoint, face);
        showAndActivate();
        QScrollBar *bar = withTheLongestText();
        const QColor pressed(214, 214, 214);
        QVERIFY(QColor(bar->grab().toImage().pixel(face)) != pressed);
        QTest::mousePress(bar, Qt::LeftButton, {}, held);
        const QColor seen(bar->grab().toImage().pixel(face));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, held);
        QCOMPARE(seen, pressed);
        QVERIFY(QColor(bar->grab().toImage().pixel(face)) != pressed);
    }

    void hiddenListHoldsTheExplanations()
    {
        showAndActivate();
        ListBox *list = form->list();
        QVERIFY(!list->isVisible());
        QCOMPARE(list->focusPolicy(), Qt::NoFocus);
        // The same six texts by three ways: from QuizContent, from the list's items and through
        // the view's explanation, which is the one judge uses.
        QStringList explanations, items, read;
        for (OptionIndex k = 0; k < 6; ++k) {
            explanations << toQString(QuizContent::explanation(k));
            items << list->item(k);
            read << QString::fromStdU16String(form->explanation(k));
        }
        QCOMPARE(list->count(), 6);
        QCOMPARE(items, explanations);
        QCOMPARE(read, explanations);
        clickCommand(0);
        clickCommand(1);
        QVERIFY(!list->isVisible());
    }

    // A new text reads from its top with nothing selected, wherever the
    // learner had scrolled or selected in the one before.
    void newOutputStartsAtTheTop_data()
    {
        addAnswerRows();
    }
    void newOutputStartsAtTheTop()
    {
        QFETCH(int, row);
        showAndActivate();
        QPlainTextEdit *box = form->outputBox();
        // The statement, the box's first text, is long enough to scroll.
        box->selectAll();
        // Leaves both a selection and a scrolled bar behind, and makes sure the bar did move;
        // otherwise value 0 after the new text would prove nothing.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QVERIFY(box->verticalScrollBar()->value() > 0);
        form->setOutputText(rightText(OptionIndex(row)).toStdU16String());
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QCOMPARE(box->textCursor().position(), 0);
        QVERIFY(!box->textCursor().hasSelection());
    }

    void outputTextRoundTripsExactly_data()
    {
        QTest::addColumn<QString>("text");
        for (OptionIndex row = 0; row < 6; ++row)
            QTest::newRow(qPrintable(toQString(QuizContent::caption(GroupId::Option2, row))))
                    << rightText(row);
        QTest::newRow("statement") << toQString(QuizContent::statement());
    }
    void outputTextRoundTripsExactly()
    {
        QFETCH(QString, text);
        // The editor stores lines as blocks without their CR LF, so outputText has to give the
        // pairs back exactly; judge and press depend on that when they read the box.
        form->setOutputText(text.toStdU16String());
        QCOMPARE(QString::fromStdU16String(form->outputText()), text);
    }

    void screenReadersSeeRolesAndNames()
    {
        struct Expected
        {
            QWidget *widget;
            QAccessible::Role role;
            QString name;
        };
        // A frame is read by its words; its drawn caption keeps the design's spaces.
        const QString frameNames[] = {QStringLiteral("Параметър - 1"), QStringLiteral("Хардуер"),
                                      QStringLiteral("Параметър - 2")};
        // The label has to stay first: expected[0] is used for its text further down.
        std::vector<Expected> expected{
                {form->label(), QAccessible::StaticText,
                 QStringLiteral("ИТ - хардуер, периферни устройства")},
                {form->outputBox(), QAccessible::EditableText, QStringLiteral("Резултат")},
                {form->command(0), QAccessible::Button, QStringLiteral("Изведи")},
                {form->command(1), QAccessible::Button, QStringLiteral("Изчисти")}};
        for (int slot = 0; slot < 3; ++slot) {
            expected.push_back({form->frame(slot), QAccessible::Grouping, frameNames[slot]});
            // The captions themselves are pinned with the core's texts.
            for (int index = 0; index < 6; ++index)
                expected.push_back(
                        {optionInSlot(slot, index), QAccessible::RadioButton,
                         toQString(QuizContent::caption(quiz::groupAt(slot), OptionIndex(index)))});
        }
        for (const Expected &e : expected) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.widget);
            QVERIFY(iface);
            QCOMPARE(iface->role(), e.role);
            QCOMPARE(iface->text(QAccessible::Name), e.name);
        }
        QAccessibleInterface *modem = QAccessible::queryAccessibleInterface(option(2, 3));
        QCOMPARE(modem->text(QAccessible::Name), QStringLiteral("Модем"));
        QCOMPARE(form->label()->text(), expected[0].name);
        // Lengths with the padding, 36 being 12 + 13 + 11; trimmed, the titles must equal the
        // names a screen reader hears.
        const int captionLengths[] = {36, 18, 37};
        for (int slot = 0; slot < 3; ++slot) {
            QCOMPARE(form->frame(slot)->title().size(), captionLengths[slot]);
            QCOMPARE(form->frame(slot)->title().trimmed(), frameNames[slot]);
        }
    }

    void indexOutsideTheArraysEndsTheProgram_data()
    {
        // arguments go to fatal_probe as WHAT and its numbers. message is a part of what
        // checkedInRange prints: value, table name and first..last, so six entries from 0 read
        // (0..5) and three groups from 1 read (1..3).
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("window option index")
                << QStringList{"window-option", "2", "6"} << "6 is outside Option2 (0..5)";
        QTest::newRow("window option group") << QStringList{"window-option", "4", "0"}
                                             << "4 is outside the option groups (1..3)";
        QTest::newRow("window explanation")
                << QStringList{"window-explanation", "-1"} << "-1 is outside List1 (0..5)";
        QTest::newRow("window command")
                << QStringList{"window-command", "2"} << "2 is outside Command1 (0..1)";
        QTest::newRow("window frame")
                << QStringList{"window-frame", "3"} << "3 is outside Frame1 (0..2)";
        QTest::newRow("core select")
                << QStringList{"core-select", "1", "7"} << "7 is outside the option indexes (0..5)";
        QTest::newRow("core caption group")
                << QStringList{"core-caption", "0", "1"} << "0 is outside the option groups (1..3)";
    }
    void indexOutsideTheArraysEndsTheProgram()
    {
#ifdef QUIZ_NO_CHILD_PROCESSES
        // The build can define this macro, whose value is the reason shown for the skip, where no
        // child can be started.
        QSKIP(QUIZ_NO_CHILD_PROCESSES);
#endif
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // An out-of-range index aborts the process it happens in, so it is tried in a child whose
        // end and stderr can be examined.
        QProcess probe;
        probe.setProgram(QStringLiteral(FATAL_PROBE));
        // Without a console, Windows gets Qt's messages through the debugger;
        // this keeps them on the child's stderr, where the test reads them.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        probe.setProcessEnvironment(environment);
        probe.setArguments(arguments);
        probe.start();
        QVERIFY(probe.waitForFinished(30000));
        const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
        // An abort shows as a crash on some platforms and as a nonzero exit code on others; either
        // is accepted.
        QVERIFY2(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0,
                 qPrintable(errors));
        // The text is needed as well, because fatal_probe also returns nonzero for too few
        // arguments or an unknown WHAT.
        QVERIFY2(errors.contains(message), qPrintable(errors));
        // fatal_probe writes "reached the end" if the bad index let it run on.
        QVERIFY2(!errors.contains(QStringLiteral("reached")), qPrintable(errors));
    }
};

// Makes the QApplication and runs the slots. The moc output is included below because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
