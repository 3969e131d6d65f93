// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_layout.h"

#include <QTextBlock>
#include <QTextLayout>

OutputLayout::OutputLayout(QTextDocument *document, int linePitch)
    : QPlainTextDocumentLayout(document)
    , m_linePitch(linePitch)
{ }

// The plain layout lays a block out when it is first asked for its place, and
// the box asks for that before it paints, scrolls or hit-tests a block; so
// this is where the block's lines move to the fixed pitch, and its height
// follows them.
QRectF OutputLayout::blockBoundingRect(const QTextBlock &block) const
{
    ensureBlockLayout(block);
    QTextLayout *layout = block.layout();
    const int lines = layout ? layout->lineCount() : 0;
    for (int index = 0; index < lines; ++index) {
        QTextLine line = layout->lineAt(index);
        line.setPosition(QPointF(line.x(), index * m_linePitch));
    }
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (block.isVisible() && lines > 0)
        rect.setBottom(rect.bottom() + lines * m_linePitch - layout->boundingRect().bottom());
    return rect;
}
