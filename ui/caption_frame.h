// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

// A frame with an etched border and its caption drawn in the window's own
// font: styles draw group-box titles their own way (Fusion makes them bold),
// and every text of the quiz is to show in one regular-weight font.
class CaptionFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit CaptionFrame(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
