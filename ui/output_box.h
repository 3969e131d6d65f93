// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

// The window's output box: multi-line, word-wrapped, its lines `linePitch`
// px apart, with a vertical scroll bar of its own look. The learner can select and copy its text
// but not change it in any way, typed, pasted, dropped or composed through an input method.
class OutputBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    OutputBox(int linePitch, QWidget *parent);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};
