// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The output box's vertical scroll bar as the design draws it: a 14 px wide
// bar with an arrow button at each end, a light handle on a grey groove, and
// its parts where this style puts them. Widget styles change their scroll
// bars from one Qt release to the next (Fusion's did), so this one places and
// paints its own; everything else, a horizontal bar included, is the base
// style's.
class ScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kExtent = 14; // the bar's width and each button's height
    static constexpr int kSliderMinimum = 26;

    ScrollBarStyle() = default;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &point, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
};
