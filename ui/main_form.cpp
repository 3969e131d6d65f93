// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_form.h"

#include "announcer.h"
#include "build_config.h"
#include "caption_frame.h"
#include "colour_button.h"
#include "form_design.h"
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
#include <QScrollBar>
#include <QTextDocument>

#include <optional>
#include <string>
#include <vector>

using quiz::ControlRef;
using quiz::FormDesign;
using quiz::GroupId;
using quiz::OptionIndex;
using quiz::QuizContent;

namespace {

QRect toRect(const quiz::Twips &twips)
{
    const quiz::PixelBox box = quiz::toPixels(twips);
    return QRect(box.left, box.top, box.width, box.height);
}

constexpr QRgb toQRgb(const quiz::Rgb &colour)
{
    return qRgb(colour.red, colour.green, colour.blue);
}

constexpr QRgb kWindowColour = toQRgb(FormDesign::windowColour);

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

void setControlName(QObject *object, const ControlRef &control)
{
    object->setObjectName(QString::fromStdString(FormDesign::controlName(control)));
}

} // namespace

QFont MainForm::designFont()
{
    // Where Times New Roman is missing, a face with its metrics keeps every
    // caption whole; only after those may the desktop pick another serif.
    QFont font(toQString(FormDesign::fontFamily));
    font.setFamilies({toQString(FormDesign::fontFamily), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("TeX Gyre Termes")});
    font.setPointSize(FormDesign::fontPointSize);
    font.setWeight(QFont::Weight(FormDesign::fontWeight));
    font.setStyleHint(QFont::Serif);
    return font;
}

MainForm::MainForm(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(
            toQString(FormDesign::caption(QString::fromUtf8(QUIZ_PUBLISHER_URL).toStdU16String())));
    const QImage icon(reinterpret_cast<const uchar *>(kHardwareQuizIconPixels),
                      kHardwareQuizIconSize, kHardwareQuizIconSize, QImage::Format_ARGB32);
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setFixedSize(toRect(FormDesign::clientArea).size());
    // The palette holds the window's background colour; frames show it through.
    setPalette(designPalette());
    setAutoFillBackground(true);

    setFont(designFont());

    createControls();
    createFocusChain();

    // The window's load step: nothing is picked or checked before the learner acts.
    ClearChoices();
    m_outputBox->setFocus();
}

// Each group of controls is built by a function of its own; the order of
// building is the order in which they stack.
void MainForm::createControls()
{
    m_label = createLabel();
    for (int slot = 0; slot < quiz::kGroupCount; ++slot)
        m_frames[slot] = createFrame(slot);
    for (int index = 0; index < quiz::kCommandCount; ++index)
        m_commands[index] = createCommandButton(index);

    m_outputBox = createOutputBox();
    // The window's own, as it is still being built.
    MainForm::setOutputText(QuizContent::statement());
    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QString::fromUtf8(FormDesign::announcerName));

    m_list = createList();
}

QLabel *MainForm::createLabel()
{
    auto *label = new QLabel(toQString(FormDesign::labelText), this);
    setControlName(label, {ControlRef::Kind::Label, 0, 0});
    label->setGeometry(toRect(FormDesign::labelGeometry));
    label->setAlignment(Qt::AlignCenter);
    setBackground(label, toQRgb(FormDesign::labelColour));
    return label;
}

QGroupBox *MainForm::createFrame(int slot)
{
    const quiz::FrameDesign &design = FormDesign::frames[slot];
    auto *frame = new CaptionFrame(toQString(FormDesign::paddedCaption(slot)), this);
    setControlName(frame, {ControlRef::Kind::Frame, slot, 0});
    // The spaces only centre the drawn caption; a screen reader says the words.
    frame->setAccessibleName(toQString(design.caption));
    frame->setGeometry(toRect(design.geometry));

    const GroupId group = quiz::groupAt(slot);
    std::array<QRadioButton *, quiz::kOptionCount> byRow{};
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
        auto *button = new QRadioButton(toQString(QuizContent::caption(group, index)), frame);
        setControlName(button, {ControlRef::Kind::Option, slot, index});
        button->setGeometry(toRect(FormDesign::optionGeometry(group, index)));
        setBackground(button, toQRgb(design.optionColour));
        connect(button, &QRadioButton::clicked, this,
                [this, group, index] { onOptionClicked(group, index); });
        button->installEventFilter(this);
        m_options[slot][index] = button;
        byRow[QuizContent::row(group, index)] = button;
    }
    // Rows are 16 px apart but 19 px tall. Stacking each button above the
    // one below it keeps its descenders; the lower button loses only the
    // empty strip above its letters.
    for (auto row = byRow.rbegin(); row != byRow.rend(); ++row)
        (*row)->raise();
    return frame;
}

ColourButton *MainForm::createCommandButton(int index)
{
    const quiz::CommandDesign &design = FormDesign::commands[index];
    auto *button = new ColourButton(toQString(design.caption), QColor(toQRgb(design.colour)), this);
    setControlName(button, {ControlRef::Kind::Command, 0, index});
    button->setGeometry(toRect(design.geometry));
    connect(button, &QPushButton::clicked, this, [this, index] { onCommandClicked(index); });
    return button;
}

OutputBox *MainForm::createOutputBox()
{
    auto *box = new OutputBox(FormDesign::textLinePitch / quiz::kTwipsPerPixel, this);
    setControlName(box, {ControlRef::Kind::Text, 0, 0});
    box->setGeometry(toRect(FormDesign::textGeometry));
    box->setAccessibleName(toQString(FormDesign::textName));
    return box;
}

// The explanations live in a list that is never shown, as in the design.
ListBox *MainForm::createList()
{
    auto *list = new ListBox(this);
    setControlName(list, {ControlRef::Kind::List, 0, 0});
    list->setGeometry(toRect(FormDesign::listGeometry));
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        list->addItem(toQString(QuizContent::explanation(index)));
    return list;
}

QWidget *MainForm::control(const ControlRef &ref) const
{
    using Kind = ControlRef::Kind;
    switch (ref.kind) {
    case Kind::Text:
        return m_outputBox;
    case Kind::Label:
        return m_label;
    case Kind::List:
        return m_list;
    case Kind::Frame:
        return frame(ref.slot);
    case Kind::Option:
        return option(quiz::groupAt(ref.slot), OptionIndex(ref.index));
    case Kind::Command:
        return command(ref.index);
    }
    return nullptr;
}

std::optional<ControlRef> MainForm::controlOf(const QObject *object) const
{
    for (const ControlRef &ref : FormDesign::tabOrder()) {
        if (control(ref) == object)
            return ref;
    }
    return std::nullopt;
}

void MainForm::createFocusChain()
{
    // Keep Qt's own chain in the design's order for anything that walks it.
    QWidget *previous = nullptr;
    for (const ControlRef &ref : FormDesign::focusOrder()) {
        QWidget *widget = control(ref);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

// Qt gives an exclusive group of option buttons a single Tab stop; the quiz
// visits every button on its own, in the design's tab order. The window has
// nothing beyond its ends, so past the last control the focus goes round to
// the first, and back.
bool MainForm::focusNextPrevChild(bool next)
{
    const std::optional<ControlRef> from = controlOf(focusWidget());
    if (!from)
        return QWidget::focusNextPrevChild(next);
    const std::vector<ControlRef> order = FormDesign::focusOrder();
    const ControlRef to
            = FormDesign::tabStep(*from, !next).value_or(next ? order.front() : order.back());
    control(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// In a frame the arrow keys go round the rows, as option buttons do on
// Windows and in the WAI-ARIA radio group: Right and Down to the next row, Left
// and Up to the one before. The button reached is checked, and reports its
// index just as a click does.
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

bool MainForm::stepOption(const QObject *from, int rows)
{
    const std::optional<ControlRef> ref = controlOf(from);
    if (!ref || ref->kind != ControlRef::Kind::Option)
        return false;
    const GroupId group = quiz::groupAt(ref->slot);
    QRadioButton *button
            = option(group, FormDesign::arrowStep(group, OptionIndex(ref->index), rows));
    button->setFocus(Qt::OtherFocusReason);
    button->click();
    return true;
}

QRadioButton *MainForm::option(GroupId group, OptionIndex index) const
{
    const int slot = quiz::groupSlot(group);
    const std::string array = FormDesign::arrayName(ControlRef::Kind::Option, slot);
    return m_options[slot][quiz::checkedInRange(index, 0, quiz::kOptionCount, array.c_str())];
}

ColourButton *MainForm::command(int index) const
{
    const std::string array = FormDesign::arrayName(ControlRef::Kind::Command);
    return m_commands[quiz::checkedInRange(index, 0, quiz::kCommandCount, array.c_str())];
}

QGroupBox *MainForm::frame(int slot) const
{
    const std::string array = FormDesign::arrayName(ControlRef::Kind::Frame);
    return m_frames[quiz::checkedInRange(slot, 0, quiz::kGroupCount, array.c_str())];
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
    m_outputBox->document()->setPlainText(toQString(text));
    // As a new text: read from the top, nothing selected.
    m_outputBox->moveCursor(QTextCursor::Start);
}

std::u16string MainForm::outputText() const
{
    // The document keeps each CR LF as a paragraph break; give them back as CR LF.
    QString text = m_outputBox->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text.toStdU16String();
}

std::u16string MainForm::explanation(OptionIndex index) const
{
    return m_list->item(index).toStdU16String();
}

void MainForm::scrollToTop()
{
    QScrollBar *bar = m_outputBox->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void MainForm::announce(std::u16string_view text)
{
    m_announcer->announce(toQString(text));
}

void MainForm::onOptionClicked(GroupId group, OptionIndex index)
{
    quiz::select(m_choices, group, index);
}

void MainForm::onCommandClicked(int index)
{
    quiz::press(m_choices, index, *this);
}

void MainForm::ClearChoices()
{
    quiz::clear(m_choices, *this);
}
