#pragma once

#include "charts/chart_description.h"
#include "charts/render/ink.h"

#include <QPainter>
#include <QPolygonF>
#include <QSizeF>

namespace charts {

// Size of a label view as laid out (after rotation). `maxLength` limits a one-line text along its
// reading direction (0: no limit).
QSizeF measureLabel(const LabelView& view, double maxLength = 0);

// Where a view painted in `area` puts ink: its texts and bordered boxes, not its gaps (an empty rect
// for a view that draws nothing).
QRectF inkRect(const LabelView& view, const QRectF& area, double maxLength = 0);
// The same as an outline: a text turned by other than a right angle is a turned rectangle, whose
// neighbours may come closer than its bounding box says.
QPolygonF inkOutline(const LabelView& view, const QRectF& area, double maxLength = 0);

// Paints the view centred in `area` (normally of the measured size).
void paintLabel(QPainter& p, const LabelView& view, const QRectF& area, const Ink& ink, double maxLength = 0);

// Lines of text in one style, aligned in `rect`; bones are bars as wide as each line's text.
void paintText(QPainter& p, const QString& text, const TextStyle& style, const QRectF& rect,
               Qt::Alignment align, const Ink& ink, double lineHeight = 0, bool fadeOverflow = false);
QSizeF textSize(const QString& text, const TextStyle& style, double lineHeight = 0);

// Rich tooltip content, wrapped at `maxWidth`.
QSizeF measureTooltipItems(const std::vector<TooltipItem>& items, double maxWidth);
void paintTooltipItems(QPainter& p, const std::vector<TooltipItem>& items, const QRectF& rect,
                       double maxWidth, const Ink& ink);

} // namespace charts
