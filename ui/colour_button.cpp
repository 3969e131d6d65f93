// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

// Paints a push button by hand in layers, each over the one before: bevel and face, then the text,
// then the focus frame. Whether it is pressed comes from the base class, and so does the click
// that Enter sets off here.
ColourButton::ColourButton(const QString &text, const QColor &colour, QWidget *parent)
    : QPushButton(text, parent)
    , m_colour(colour)
{
    setAutoDefault(false);
}

void ColourButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown();
    const QBrush face(m_colour);
    // The bevel's light and dark edges are shades of the face colour itself.
    qDrawWinButton(&painter, rect(), QPalette(m_colour), sunken, &face);

    // The text moves 1 px right and down along with the sunken bevel.
    const QRect textRect = sunken ? rect().translated(1, 1) : rect();
    style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = m_colour;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ColourButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The numeric pad's Enter carries KeypadModifier, so that one is let through; a held key
    // clicks once, not with every repeat.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
