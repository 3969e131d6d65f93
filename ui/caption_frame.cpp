// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_frame.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr int kCaptionIndent = 8;
}

CaptionFrame::CaptionFrame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{ }

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A height of 19 px puts the border's top at y = 9, as the division drops the half.
    const int captionHeight = metrics.height();
    // The border runs through the middle of the caption line.
    const QRect border = rect().adjusted(0, captionHeight / 2, 0, 0);
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);

    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()), captionHeight);
    // Painted after the border and before the text: it wipes out the stretch of the border's top
    // line that would otherwise run through the letters.
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}
