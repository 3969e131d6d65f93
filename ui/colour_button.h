// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

// A push button that shows its face colour exactly, on every widget style:
// styles treat a palette's button colour only as a hint (Fusion shades it into
// a gradient, macOS ignores it), so this button paints its own face and bevel.
// Enter and Return press it, as Space does, since the quiz window is no dialog
// with a default button.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourButton(const QString &text, const QColor &colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_colour;
};
