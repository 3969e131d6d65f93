// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_form.h"

#include "announcer.h"
#include "build_config.h"
#include "caption_frame.h"
#include "checked_index.h"
#include "colour_button.h"
#include "hardware_quiz_icon.h"
#include "list_box.h"
#include "output_box.h"
#include "quiz_content.h"
#include "text_conversion.h"

#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

using quiz::GroupId;
using quiz::OptionIndex;
using quiz::QuizContent;

namespace {

// The design is laid out in twips; at 96 dots per inch 15 twips make one
// pixel, and Qt's device-independent pixels keep that at any scale.
constexpr int kTwipsPerPixel = 15;

struct Twips
{
    int left, top, width, height;
};

constexpr QRect toPixels(const Twips &t)
{
    return QRect(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel,
                 t.height / kTwipsPerPixel);
}

constexpr Twips kClientArea{0, 0, 8670, 5505};
constexpr QRgb kWindowColour = qRgb(192, 192, 255);
constexpr char16_t kCaptionTitle[] = u"ИТ - параметри на храдуер и периферни устройства";

constexpr Twips kLabelGeometry{960, 0, 6975, 375};
constexpr QRgb kLabelColour = qRgb(255, 192, 128);
constexpr char16_t kLabelText[] = u"ИТ - хардуер, периферни устройства";
constexpr int kLabelTabIndex = 2;

struct FrameDesign
{
    Twips geometry;
    int leadingSpaces;
    const char16_t *caption;
    int trailingSpaces;
    int tabIndex;
    int optionWidth; // twips
    QRgb optionColour;
    std::array<int, quiz::kOptionCount> optionTabIndex; // by control-array index
};

// clang-format off
constexpr std::array<FrameDesign, quiz::kGroupCount> kFrames{{
    // geometry               caption spaces and text  tab  option width, colour, tab indexes
    {{120, 600, 3135, 2055},  12, u"Параметър - 1", 11,  3, 2895, qRgb(255, 224, 192), {4, 5, 6, 7, 8, 21}},
    {{3360, 600, 1815, 2055},  6, u"Хардуер",        5,  9, 1575, qRgb(192, 255, 192), {14, 13, 12, 11, 10, 22}},
    {{5280, 600, 3255, 2055}, 12, u"Параметър - 2", 12, 15, 3015, qRgb(192, 255, 255), {16, 17, 18, 19, 20, 23}},
}};
// clang-format on

// Option buttons within their frame: Top is 360 + 240 x row.
constexpr int kOptionLeft = 120;
constexpr int kOptionHeight = 285;
constexpr int kFirstRowTop = 360;
constexpr int kRowPitch = 240;

struct CommandDesign
{
    Twips geometry;
    const char16_t *caption;
    QRgb colour;
    int tabIndex;
};

enum Command { CheckCommand = 0, ClearCommand = 1 };

constexpr std::array<CommandDesign, 2> kCommands{{
        {{240, 2760, 2055, 375}, u"Изведи", qRgb(0, 255, 0), 24},
        {{6480, 3000, 2055, 375}, u"Изчисти", qRgb(255, 128, 128), 25},
}};

constexpr Twips kTextGeometry{360, 3480, 7935, 1815};
constexpr int kTextTabIndex = 0;
constexpr Twips kListGeometry{1800, 3000, 4575, 345};
constexpr int kListTabIndex = 26;

// Every colour role the toolkit draws with, in the light scheme of the design.
// The window takes all of them, in every state, so that no desktop theme (a
// dark one above all) can put light text on its fixed light colours.
struct RoleColour
{
    QPalette::ColorRole role;
    QRgb enabled;
    QRgb disabled;
};

// clang-format off
constexpr RoleColour kPaletteColours[] = {
    {QPalette::Window,          kWindowColour,       kWindowColour},
    {QPalette::WindowText,      qRgb(0, 0, 0),       qRgb(109, 109, 109)},
    {QPalette::Base,            qRgb(255, 255, 255), qRgb(240, 240, 240)},
    {QPalette::AlternateBase,   qRgb(245, 245, 245), qRgb(245, 245, 245)},
    {QPalette::Text,            qRgb(0, 0, 0),       qRgb(109, 109, 109)},
    {QPalette::PlaceholderText, qRgb(109, 109, 109), qRgb(109, 109, 109)},
    {QPalette::Button,          qRgb(240, 240, 240), qRgb(240, 240, 240)},
    {QPalette::ButtonText,      qRgb(0, 0, 0),       qRgb(109, 109, 109)},
    {QPalette::BrightText,      qRgb(255, 255, 255), qRgb(255, 255, 255)},
    {QPalette::Light,           qRgb(255, 255, 255), qRgb(255, 255, 255)},
    {QPalette::Midlight,        qRgb(227, 227, 227), qRgb(227, 227, 227)},
    {QPalette::Mid,             qRgb(160, 160, 160), qRgb(160, 160, 160)},
    {QPalette::Dark,            qRgb(160, 160, 160), qRgb(160, 160, 160)},
    {QPalette::Shadow,          qRgb(105, 105, 105), qRgb(105, 105, 105)},
    {QPalette::Highlight,       qRgb(0, 120, 215),   qRgb(204, 204, 204)},
    {QPalette::HighlightedText, qRgb(255, 255, 255), qRgb(109, 109, 109)},
    {QPalette::Link,            qRgb(0, 0, 255),     qRgb(0, 0, 255)},
    {QPalette::LinkVisited,     qRgb(128, 0, 128),   qRgb(128, 0, 128)},
    {QPalette::ToolTipBase,     qRgb(255, 255, 225), qRgb(255, 255, 225)},
    {QPalette::ToolTipText,     qRgb(0, 0, 0),       qRgb(0, 0, 0)},
};
// clang-format on

QPalette designPalette()
{
    QPalette palette;
    for (const RoleColour &entry : kPaletteColours) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, entry.role, entry.enabled);
        palette.setColor(QPalette::Disabled, entry.role, entry.disabled);
    }
    return palette;
}

void setBackground(QWidget *widget, QRgb colour)
{
    // Buttons fill with the Button role, other widgets with Window.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

const char *optionArrayName(int slot)
{
    static const char *const names[] = {"Option1", "Option2", "Option3"};
    return names[slot];
}

} // namespace

QFont MainForm::designFont()
{
    // Where Times New Roman is missing, a face with its metrics keeps every
    // caption whole; only after those may the desktop pick another serif.
    QFont font(QStringLiteral("Times New Roman"));
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("TeX Gyre Termes")});
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

MainForm::MainForm(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(QUIZ_PUBLISHER_URL " ") + toQString(kCaptionTitle));
    const QImage icon(reinterpret_cast<const uchar *>(kHardwareQuizIconPixels),
                      kHardwareQuizIconSize, kHardwareQuizIconSize, QImage::Format_ARGB32);
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setFixedSize(toPixels(kClientArea).size());
    // The palette holds the window's background colour; frames show it through.
    setPalette(designPalette());
    setAutoFillBackground(true);

    setFont(designFont());

    createControls();
    createFocusChain();

    // The window's load step: nothing is picked or checked before the learner acts.
    ClearChoices();
    m_text->setFocus();
}

void MainForm::createControls()
{
    m_label = new QLabel(toQString(kLabelText), this);
    m_label->setObjectName(QStringLiteral("Label1_0"));
    m_label->setGeometry(toPixels(kLabelGeometry));
    m_label->setAlignment(Qt::AlignCenter);
    setBackground(m_label, kLabelColour);

    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        const FrameDesign &design = kFrames[slot];
        const QString caption = QString(design.leadingSpaces, QLatin1Char(' '))
                                + toQString(design.caption)
                                + QString(design.trailingSpaces, QLatin1Char(' '));
        auto *frame = new CaptionFrame(caption, this);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(slot));
        // The spaces only centre the drawn caption; a screen reader says the words.
        frame->setAccessibleName(toQString(design.caption));
        frame->setGeometry(toPixels(design.geometry));
        m_frames[slot] = frame;

        const auto group = static_cast<GroupId>(slot + 1);
        std::array<QRadioButton *, quiz::kOptionCount> byRow{};
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
            auto *button = new QRadioButton(toQString(QuizContent::caption(group, index)), frame);
            const int row = QuizContent::row(group, index);
            button->setObjectName(QStringLiteral("%1_%2").arg(optionArrayName(slot)).arg(index));
            button->setGeometry(toPixels({kOptionLeft, kFirstRowTop + kRowPitch * row,
                                          design.optionWidth, kOptionHeight}));
            setBackground(button, design.optionColour);
            connect(button, &QRadioButton::clicked, this,
                    [this, group, index] { onOptionClicked(group, index); });
            button->installEventFilter(this);
            m_options[slot][index] = button;
            byRow[row] = button;
        }
        // Rows are 16 px apart but 19 px tall. Stacking each button above the
        // one below it keeps its descenders; the lower button loses only the
        // empty strip above its letters.
        for (auto row = byRow.rbegin(); row != byRow.rend(); ++row)
            (*row)->raise();
    }

    for (int index = 0; index < int(kCommands.size()); ++index) {
        const CommandDesign &design = kCommands[index];
        auto *button = new ColourButton(toQString(design.caption), QColor(design.colour), this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        button->setGeometry(toPixels(design.geometry));
        connect(button, &QPushButton::clicked, this, [this, index] { onCommandClicked(index); });
        m_commands[index] = button;
    }

    m_text = new OutputBox(this);
    m_text->setObjectName(QStringLiteral("Text1_0"));
    m_text->setGeometry(toPixels(kTextGeometry));
    m_text->setAccessibleName(QStringLiteral("Резултат"));
    setOutputText(QuizContent::statement());

    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("announcer"));

    // The explanations live in a list that is never shown, as in the design.
    m_list = new ListBox(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(toPixels(kListGeometry));
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        m_list->addItem(toQString(QuizContent::explanation(index)));
}

void MainForm::createFocusChain()
{
    std::vector<std::pair<int, QWidget *>> byTabIndex{
            {kTextTabIndex, m_text}, {kLabelTabIndex, m_label}, {kListTabIndex, m_list}};
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        byTabIndex.emplace_back(kFrames[slot].tabIndex, m_frames[slot]);
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
            byTabIndex.emplace_back(kFrames[slot].optionTabIndex[index], m_options[slot][index]);
    }
    for (int index = 0; index < int(kCommands.size()); ++index)
        byTabIndex.emplace_back(kCommands[index].tabIndex, m_commands[index]);
    std::sort(byTabIndex.begin(), byTabIndex.end());

    m_tabOrder.clear();
    for (const auto &entry : byTabIndex)
        m_tabOrder.push_back(entry.second);

    // Keep Qt's own chain in the same order for anything that walks it.
    QWidget *previous = nullptr;
    for (QWidget *widget : m_tabOrder) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

// Qt gives an exclusive group of option buttons a single Tab stop; the quiz
// visits every button on its own, in the design's tab order.
bool MainForm::focusNextPrevChild(bool next)
{
    const auto current = std::find(m_tabOrder.begin(), m_tabOrder.end(), focusWidget());
    if (current == m_tabOrder.end())
        return QWidget::focusNextPrevChild(next);

    const int count = int(m_tabOrder.size());
    const int position = int(current - m_tabOrder.begin());
    for (int step = 1; step < count; ++step) {
        QWidget *candidate = m_tabOrder[(position + (next ? step : count - step)) % count];
        if (candidate->focusPolicy() != Qt::NoFocus && candidate->isVisibleTo(this)
            && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// In a frame the arrow keys go round the rows, as option buttons do on
// Windows and in the WAI-ARIA radio group: Right and Down to the next row, Left
// and Up to the one before, from the last row to the first and back. The
// button reached is checked, and reports its index just as a click does.
bool MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
                return stepOption(watched, 1);
            case Qt::Key_Left:
            case Qt::Key_Up:
                return stepOption(watched, -1);
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainForm::stepOption(QObject *from, int rows)
{
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        const auto at = std::find(m_options[slot].begin(), m_options[slot].end(), from);
        if (at == m_options[slot].end())
            continue;
        const auto group = static_cast<GroupId>(slot + 1);
        const int row = (QuizContent::row(group, OptionIndex(at - m_options[slot].begin())) + rows
                         + quiz::kOptionCount)
                        % quiz::kOptionCount;
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
            if (QuizContent::row(group, index) == row) {
                m_options[slot][index]->setFocus(Qt::OtherFocusReason);
                m_options[slot][index]->click();
            }
        }
        return true;
    }
    return false;
}

QRadioButton *MainForm::option(GroupId group, OptionIndex index) const
{
    const int slot = checkedIndex(int(group), quiz::kGroupCount, "the option groups", 1);
    return m_options[slot][checkedIndex(index, quiz::kOptionCount, optionArrayName(slot))];
}

ColourButton *MainForm::command(int index) const
{
    return m_commands[checkedIndex(index, int(m_commands.size()), "Command1")];
}

QGroupBox *MainForm::frame(int index) const
{
    return m_frames[checkedIndex(index, int(m_frames.size()), "Frame1")];
}

void MainForm::uncheckOption(GroupId group, OptionIndex index)
{
    QRadioButton *button = option(group, index);
    // An exclusive group refuses to uncheck its checked button, so lift the
    // exclusivity for this one change. Setting the state from code is no click.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void MainForm::setOutputText(std::u16string_view text)
{
    // The box's own setPlainText lays the text out twice (it reformats the
    // whole document with the cursor's format); the document takes it once.
    m_text->document()->setPlainText(toQString(text));
    // As a new text: read from the top, nothing selected.
    m_text->moveCursor(QTextCursor::Start);
}

std::u16string MainForm::outputText() const
{
    // The document keeps each CR LF as a paragraph break; give them back as CR LF.
    QString text = m_text->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text.toStdU16String();
}

std::u16string MainForm::explanation(OptionIndex index) const
{
    return m_list->item(index).toStdU16String();
}

void MainForm::onOptionClicked(GroupId group, OptionIndex index)
{
    quiz::select(m_choices, group, index);
}

void MainForm::onCommandClicked(int index)
{
    switch (index) {
    case CheckCommand:
        CheckChoices();
        break;
    case ClearCommand:
        ClearChoices();
        setOutputText(QuizContent::clearPrompt());
        break;
    default:
        return;
    }
    // The learner stays on the button; a screen reader says what the box now
    // begins with: the verdict or the prompt.
    m_announcer->announce(m_text->document()->firstBlock().text());
}

void MainForm::ClearChoices()
{
    quiz::clear(m_choices, *this);
}

void MainForm::CheckChoices()
{
    quiz::judge(m_choices, *this);
}
