// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form_design.h"
#include "quiz_logic.h"
#include "quiz_view.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <optional>

class Announcer;
class ColourButton;
class ListBox;
class OutputBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The quiz window. Its controls are the control arrays of the design
// (Option1..Option3, Command1, Frame1, Label1, List1, Text1); it turns their
// clicks into the quiz operations and serves as the view those operations use.
class MainForm : public QWidget, public quiz::QuizView
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);

    // The one font of every text in the window.
    static QFont designFont();

    // Option button `index` of group `group`; an index outside the arrays
    // ends the program with a message naming it.
    QRadioButton *option(quiz::GroupId group, quiz::OptionIndex index) const;
    ColourButton *command(int index) const;
    QGroupBox *frame(int slot) const;
    QLabel *label() const { return m_label; }
    ListBox *list() const { return m_list; }
    OutputBox *outputBox() const { return m_outputBox; }
    const quiz::QuizState &choices() const { return m_choices; }

    void uncheckOption(quiz::GroupId group, quiz::OptionIndex index) override;
    void setOutputText(std::u16string_view text) override;
    std::u16string outputText() const override;
    std::u16string explanation(quiz::OptionIndex index) const override;
    void scrollToTop() override;
    void announce(std::u16string_view text) override;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    QLabel *createLabel();
    QGroupBox *createFrame(int slot);
    ColourButton *createCommandButton(int index);
    OutputBox *createOutputBox();
    ListBox *createList();
    void createFocusChain();
    QWidget *control(const quiz::ControlRef &ref) const;
    // The design's control that `object` is, if it is one.
    std::optional<quiz::ControlRef> controlOf(const QObject *object) const;
    void onOptionClicked(quiz::GroupId group, quiz::OptionIndex index);
    bool stepOption(const QObject *from, int rows);
    void onCommandClicked(int index);
    void ClearChoices();

    QLabel *m_label = nullptr;
    std::array<QGroupBox *, quiz::kGroupCount> m_frames{};
    std::array<std::array<QRadioButton *, quiz::kOptionCount>, quiz::kGroupCount> m_options{};
    std::array<ColourButton *, quiz::kCommandCount> m_commands{};
    OutputBox *m_outputBox = nullptr;
    ListBox *m_list = nullptr;
    Announcer *m_announcer = nullptr;
    quiz::QuizState m_choices;
};
