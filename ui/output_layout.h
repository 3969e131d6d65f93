// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextDocumentLayout>

// The output box's text layout: plain text, with its lines a fixed distance
// apart whatever the font's own line spacing is. Qt releases differ there for
// the same font (one counts the font's line gap, another leaves it out),
// which would move every line after the first.
class OutputLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    OutputLayout(QTextDocument *document, int linePitch);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    int m_linePitch;
};
