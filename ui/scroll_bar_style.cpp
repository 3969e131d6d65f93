// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroll_bar_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionSlider>

namespace {

// The bar's colours: the faces shade from left to right; the edges take a
// tinge of the window's colour.
constexpr QRgb kFaceLeft = qRgb(254, 254, 254);
constexpr QRgb kFaceRight = qRgb(242, 242, 242);
constexpr QRgb kFacePressed = qRgb(214, 214, 214);
constexpr QRgb kGroove = qRgb(230, 230, 230);
constexpr QRgb kOutline = qRgb(164, 164, 196);
constexpr QRgb kEdge = qRgb(169, 169, 201);
constexpr QRgb kArrow = qRgb(93, 93, 93);

// The vertical scroll bar's options, or none for any other control.
const QStyleOptionSlider *verticalBar(QStyle::ComplexControl control,
                                      const QStyleOptionComplex *option)
{
    // The cast gives null for an option of another type, so bar is tested before its orientation
    // is read.
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != QStyle::CC_ScrollBar || !bar || bar->orientation != Qt::Vertical)
        return nullptr;
    return bar;
}

void fillFace(QPainter *painter, const QRect &face, bool pressed)
{
    if (pressed) {
        painter->fillRect(face, kFacePressed);
        return;
    }
    QLinearGradient shade(face.left(), 0, face.right(), 0);
    shade.setColorAt(0, kFaceLeft);
    shade.setColorAt(1, kFaceRight);
    painter->fillRect(face, shade);
}

// A triangle 8 px wide and 4 px high in the middle of `face`, its tip up or down.
void drawArrow(QPainter *painter, const QRect &face, bool up)
{
    // The face's middle pixel, up and left of the middle where it has none.
    const int middleX = face.left() + face.width() / 2;
    const int middleY = face.top() + face.height() / 2;
    const QPointF centre(middleX, middleY);
    // With the centre at y = 10, up puts the base at y = 12 and the tip at y = 8; down swaps the
    // two.
    const qreal tip = up ? -2 : 2;
    const QPolygonF triangle{{centre.x() - 4, centre.y() - tip},
                             {centre.x() + 4, centre.y() - tip},
                             {centre.x(), centre.y() + tip}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(kArrow));
    painter->drawPolygon(triangle);
    painter->restore();
}

} // namespace

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kExtent;
    case PM_ScrollBarSliderMin:
        return kSliderMinimum;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Splits the bar, top to bottom, into up button, page above, handle, page below and down button,
// with no gap or overlap. Painting and hit-testing both take their rectangles from here, so a
// change moves what is seen and what can be clicked together.
QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                     SubControl part, const QWidget *widget) const
{
    const QStyleOptionSlider *bar = verticalBar(control, option);
    if (!bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    const QRect &whole = bar->rect;
    // In a bar shorter than two full buttons each takes half, so the groove's height cannot fall
    // below zero: at 21 px, buttons cut to 10 px leave a groove of 1 px.
    const int button = qMin(kExtent, whole.height() / 2);
    const int grooveTop = whole.top() + button;
    const int grooveHeight = whole.height() - 2 * button;
    // The handle stands for the page's share of the whole text.
    int length = grooveHeight;
    // Widened before subtracting, as the difference of two ints may not fit an int. With a range
    // of zero the handle fills the groove.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    if (range > 0) {
        // A range of 90 and a page step of 10 in a groove of 200 px give 10 * 200 / 100 = 20 px,
        // before the limits below.
        length = int(qint64(bar->pageStep) * grooveHeight / (range + bar->pageStep));
        // The inner minimum keeps the lower limit from passing the upper one when the groove is
        // shorter than kSliderMinimum.
        length = qBound(qMin(kSliderMinimum, grooveHeight), length, grooveHeight);
    }
    // The handle's top travels only the part of the groove its length leaves over, so at the end
    // its bottom meets the groove's: with 200 and 20 px, position 45 of 0 to 90 lies 90 px down.
    const int top = grooveTop
                    + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              grooveHeight - length, bar->upsideDown);
    const auto band
            = [&whole](int y, int height) { return QRect(whole.left(), y, whole.width(), height); };
    switch (part) {
    case SC_ScrollBarSubLine:
        return band(whole.top(), button);
    case SC_ScrollBarAddLine:
        return band(grooveTop + grooveHeight, button);
    case SC_ScrollBarGroove:
        return band(grooveTop, grooveHeight);
    case SC_ScrollBarSlider:
        return band(top, length);
    case SC_ScrollBarSubPage:
        return band(grooveTop, top - grooveTop);
    case SC_ScrollBarAddPage:
        return band(top + length, grooveTop + grooveHeight - top - length);
    default:
        return QRect();
    }
}

QStyle::SubControl ScrollBarStyle::hitTestComplexControl(ComplexControl control,
                                                         const QStyleOptionComplex *option,
                                                         const QPoint &point,
                                                         const QWidget *widget) const
{
    if (!verticalBar(control, option))
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    // The groove is not tried, since it spans the handle and both pages and would not tell them
    // apart. A page of zero height, with the handle at an end, contains no point.
    for (const SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                                  SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, part, widget).contains(point))
            return part;
    }
    return SC_None;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *bar = verticalBar(control, option);
    if (!bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto rectOf
            = [&](SubControl part) { return subControlRect(control, option, part, widget); };
    const auto pressed = [bar](SubControl part) {
        // The sunken state belongs to the bar as a whole; the active part tells which of its
        // pieces is held down.
        return (bar->state & State_Sunken) && (bar->activeSubControls & part);
    };
    // The groove colour goes under the whole bar first; the pages get no drawing of their own and
    // show it.
    painter->fillRect(bar->rect, kGroove);

    // Each button's face, then its edge towards the groove; the left column
    // is the bar's outline.
    const QRect up = rectOf(SC_ScrollBarSubLine);
    const QRect upFace = up.adjusted(1, 0, 0, -1);
    fillFace(painter, upFace, pressed(SC_ScrollBarSubLine));
    painter->fillRect(upFace.left(), up.bottom(), upFace.width(), 1, kEdge);
    drawArrow(painter, upFace, true);

    const QRect down = rectOf(SC_ScrollBarAddLine);
    const QRect downFace = down.adjusted(1, 1, 0, 0);
    fillFace(painter, downFace, pressed(SC_ScrollBarAddLine));
    painter->fillRect(downFace.left(), down.top(), downFace.width(), 1, kEdge);
    drawArrow(painter, downFace, false);

    // The handle, with an edge just above and just below it.
    const QRect handle = rectOf(SC_ScrollBarSlider).adjusted(1, 0, 0, 0);
    fillFace(painter, handle, pressed(SC_ScrollBarSlider));
    // With the handle at the top of the groove this row is the up button's edge row, in the same
    // colour, so the two edges merge into one line; the row below the handle does the same at the
    // down button.
    painter->fillRect(handle.left(), handle.top() - 1, handle.width(), 1, kEdge);
    painter->fillRect(handle.left(), handle.bottom() + 1, handle.width(), 1, kEdge);

    painter->fillRect(bar->rect.left(), bar->rect.top(), 1, bar->rect.height(), kOutline);
}
