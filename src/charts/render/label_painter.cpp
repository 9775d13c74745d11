/*
 * Measures, paints and reports the extent of chart labels, which are trees of texts, gaps, boxes
 * and columns, and of tooltip texts. Labels are sized from the leaves up, then painted around the
 * centre of the area they get, and the ink functions repeat that placement without drawing. All of
 * them must therefore get the same room and keep the same arithmetic, or reported and painted
 * positions drift apart. Tooltip texts go through a rich text layout that is rebuilt for measuring
 * and again for painting. With a skeleton ink, texts become bars of the same size.
 */
#include "charts/render/label_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QTextLayout>
#include <QTransform>
#include <cmath>
#include <memory>

namespace charts {

namespace {

// Distance from one line to the next, as a multiple of the font size: a line height of 1.5 at size
// 12 gives 18. Zero or less falls back to the style's own factor, then to the font's natural
// height.
double lineStep(const TextStyle& style, double lineHeight, const QFontMetricsF& fm) {
    const double h = lineHeight > 0 ? lineHeight : style.height;
    return h > 0 ? h * style.size : fm.height();
}

// The upright box around a rotated one: 40 by 10 turned by 90 degrees becomes 10 by 40. The
// absolute values keep both sides positive in every quadrant.
QSizeF rotatedSize(const QSizeF& s, double degrees) {
    if (degrees == 0)
        return s;
    const double r = qDegreesToRadians(degrees);
    const double c = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    return {s.width() * c + s.height() * sn, s.width() * sn + s.height() * c};
}

// Words laid into at most `lines` lines of `width`; what is left over ends the last line as "…".
QString wrapped(const QString& text, const TextStyle& style, double width, int lines) {
    const QFontMetricsF fm(style.font());
    // Text that fits on one line is returned untouched; only text that needs wrapping has its
    // whitespace collapsed, which also turns its own line breaks into spaces.
    if (fm.horizontalAdvance(text) <= width)
        return text;
    QStringList out;
    QString rest = text.simplified();
    // Stops one line short of the limit, because the last line takes all that remains and may need
    // eliding. With three lines, at most two are filled here.
    while (!rest.isEmpty() && out.size() + 1 < lines) {
        const QStringList words = rest.split(u' ');
        QString line = words.front();
        qsizetype used = 1;
        while (used < words.size() && fm.horizontalAdvance(line + u' ' + words[used]) <= width)
            line += u' ' + words[used++];
        // The first word is taken without a width check, so the test comes here. `rest` still
        // holds that word, and the eliding below shortens it together with what follows.
        if (fm.horizontalAdvance(line) > width)
            break; // one word wider than the room: elide it rather than break inside it
        out << line;
        rest = words.mid(used).join(u' ');
    }
    if (!rest.isEmpty())
        out << fm.elidedText(rest, Qt::ElideRight, width);
    return out.join(u'\n');
}

// The text a text view shows in the room it is given.
QString shownText(const LabelView& v, double maxLength) {
    if (v.maxLines > 1 && !v.singleLine && maxLength > 0)
        return wrapped(v.text, v.style, maxLength, v.maxLines);
    return v.text;
}

// Size before the view's own rotation. Children go through measureLabel, so a rotated text inside
// a box or column counts with its turned extent. A `maxLength` of 0 means no limit: text is then
// neither wrapped nor cut.
QSizeF unrotatedLabelSize(const LabelView& v, double maxLength) {
    switch (v.kind) {
    case LabelView::Kind::empty:
        return {0, 0};
    case LabelView::Kind::gap:
        return {0, v.gap};
    case LabelView::Kind::text: {
        QSizeF s = textSize(shownText(v, maxLength), v.style, v.lineHeight);
        // Only the reported width is cut, not the text: paintText later sees a line wider than its
        // rectangle and fades it out.
        if (v.singleLine && maxLength > 0)
            s.setWidth(std::min(s.width(), maxLength));
        return s;
    }
    case LabelView::Kind::box: {
        QSizeF child =
            v.children.empty() ? QSizeF() : measureLabel(v.children.front(), v.width > 0 ? v.width : 0);
        // A negative width or height means the box wraps its child plus padding, while zero is a
        // real, fixed size. A child 30 wide with padding of 4 on both sides gives 38.
        const double w = v.width >= 0 ? v.width : child.width() + v.padding.left() + v.padding.right();
        const double h = v.height >= 0 ? v.height : child.height() + v.padding.top() + v.padding.bottom();
        return {w, h};
    }
    case LabelView::Kind::column: {
        double w = 0, h = 0;
        for (const LabelView& c : v.children) {
            const QSizeF s = measureLabel(c, maxLength);
            w = std::max(w, s.width());
            h += s.height();
        }
        return {w, h};
    }
    }
    return {0, 0};
}

// Where a box view puts its child inside `inner` (the box less its padding), by its alignment.
QRectF childArea(const LabelView& v, const QRectF& inner) {
    // Needs at least one child; the callers check for that first. Only the first child of a box is
    // ever used.
    const LabelView& child = v.children.front();
    // The child may not exceed the inner area. When the padding is larger than the box, the inner
    // size goes negative, and the expansion to zero stops the child from getting a negative size.
    const QSizeF cs = measureLabel(child, inner.width()).boundedTo(inner.size().expandedTo(QSizeF(0, 0)));
    double x = inner.center().x() - cs.width() / 2;
    double y = inner.center().y() - cs.height() / 2;
    if (v.childAlignment & Qt::AlignRight)
        x = inner.right() - cs.width();
    else if (v.childAlignment & Qt::AlignLeft)
        x = inner.left();
    if (v.childAlignment & Qt::AlignTop)
        y = inner.top();
    else if (v.childAlignment & Qt::AlignBottom)
        y = inner.bottom() - cs.height();
    return {x, y, cs.width(), cs.height()};
}

void paintBoneBar(QPainter& p, const QRectF& r, double lineHeight, const Ink& ink) {
    const double radius = ink.textRadiusFactor * lineHeight;
    p.setPen(Qt::NoPen);
    p.setBrush(ink.bone);
    p.drawRoundedRect(r, radius, radius);
}

} // namespace

// Widest line by number of lines. Empty text still splits into one empty line, so it keeps the
// height of a line. The width is rounded up so that a fractional advance doesn't count as overflow
// when painted.
QSizeF textSize(const QString& text, const TextStyle& style, double lineHeight) {
    const QFontMetricsF fm(style.font());
    const QStringList lines = text.split(u'\n');
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    return {std::ceil(w), lineStep(style, lineHeight, fm) * static_cast<double>(lines.size())};
}

// Each line is aligned on its own within `rect`, while the block of lines is placed vertically as
// a whole, at the top unless `align` says otherwise. The painter's font and pen are left changed.
void paintText(QPainter& p, const QString& text, const TextStyle& style, const QRectF& rect,
               Qt::Alignment align, const Ink& ink, double lineHeight, bool fadeOverflow) {
    const QFont font = style.font();
    const QFontMetricsF fm(font);
    const double step = lineStep(style, lineHeight, fm);
    const QStringList lines = text.split(u'\n');
    const double total = step * static_cast<double>(lines.size());
    double y = rect.top();
    if (align & Qt::AlignVCenter)
        y = rect.center().y() - total / 2;
    else if (align & Qt::AlignBottom)
        y = rect.bottom() - total;
    p.setFont(font);
    for (const QString& line : lines) {
        const double w = fm.horizontalAdvance(line);
        // Capping the width makes an overflowing line start at the left edge under every alignment
        // instead of sticking out on that side.
        const double shown = std::min(w, rect.width());
        double x = rect.left();
        if (align & Qt::AlignHCenter)
            x = rect.center().x() - shown / 2;
        else if (align & Qt::AlignRight)
            x = rect.right() - shown;
        if (ink.skeleton) {
            if (!line.isEmpty())
                paintBoneBar(p, QRectF(x, y + (step - fm.height()) / 2, shown, fm.height()), fm.height(),
                             ink);
        } else {
            // The spare height of a step is split evenly above and below the glyphs. With a step
            // of 20, a font height of 16 and an ascent of 12, the baseline lies 14 below `y`.
            const double baseline = y + (step - fm.height()) / 2 + fm.ascent();
            // The half pixel of tolerance keeps rounding differences from fading text that really
            // fits.
            if (fadeOverflow && w > rect.width() + 0.5) {
                // What does not fit fades out over the last fifth of the room.
                QLinearGradient fade(QPointF(rect.left() + rect.width() * 0.8, 0), QPointF(rect.right(), 0));
                // The end colour keeps the text's hue and drops only its opacity, so the fade
                // doesn't shift towards another colour on the way.
                QColor clear = style.color;
                clear.setAlpha(0);
                fade.setColorAt(0, style.color);
                fade.setColorAt(1, clear);
                p.setPen(QPen(QBrush(fade), 1));
                p.save();
                // Intersecting preserves a clip already set by an enclosing box.
                p.setClipRect(rect, Qt::IntersectClip);
                p.drawText(QPointF(rect.left(), baseline), line);
                p.restore();
            } else {
                p.setPen(style.color);
                p.drawText(QPointF(x, baseline), line);
            }
        }
        y += step;
    }
}

// Rotation counts for texts only; a box or column ignores its own and is sized by its children.
QSizeF measureLabel(const LabelView& view, double maxLength) {
    const QSizeF s = unrotatedLabelSize(view, maxLength);
    return view.kind == LabelView::Kind::text ? rotatedSize(s, view.rotation) : s;
}

// `area` supplies only the centre; the extent comes from the view itself, so a label larger than
// its area spills over evenly on both sides.
void paintLabel(QPainter& p, const LabelView& v, const QRectF& area, const Ink& ink, double maxLength) {
    switch (v.kind) {
    case LabelView::Kind::empty:
    case LabelView::Kind::gap:
        return;
    case LabelView::Kind::text: {
        const QSizeF s = unrotatedLabelSize(v, maxLength);
        if (v.rotation == 0) {
            const QRectF r(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
                           s.height());
            paintText(p, shownText(v, maxLength), v.style, r, v.textAlignment | Qt::AlignVCenter, ink,
                      v.lineHeight, v.singleLine);
            return;
        }
        p.save();
        // Moving the origin to the centre before rotating makes the text turn about the middle of
        // its area. The rectangle below is then laid around the origin with the unrotated size.
        p.translate(area.center());
        p.rotate(v.rotation);
        paintText(p, shownText(v, maxLength), v.style,
                  QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()),
                  v.textAlignment | Qt::AlignVCenter, ink, v.lineHeight, v.singleLine);
        p.restore();
        return;
    }
    case LabelView::Kind::box: {
        const QSizeF s = unrotatedLabelSize(v, maxLength);
        const QRectF box(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
                         s.height());
        if (v.borderWidth > 0 && v.borderColor.isValid()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(ink.pen(v.borderColor, v.borderWidth));
            // A stroke is centred on its path, so the path moves in by half the border width to
            // keep the whole border within the box.
            const double h = v.borderWidth / 2;
            p.drawRect(box.adjusted(h, h, -h, -h));
        }
        if (v.children.empty())
            return;
        const QRectF inner = box.marginsRemoved(v.padding);
        const LabelView& child = v.children.front();
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        // childArea measures with the same inner width that is passed on here, so a wrapped text
        // breaks into the same lines when it is placed and when it is painted.
        paintLabel(p, child, childArea(v, inner), ink, inner.width());
        p.restore();
        return;
    }
    case LabelView::Kind::column: {
        const QSizeF s = unrotatedLabelSize(v, maxLength);
        // The stack is centred as a whole and then filled downwards, each child centred across the
        // column. Gaps draw nothing but still advance `y`.
        double y = area.center().y() - s.height() / 2;
        for (const LabelView& c : v.children) {
            const QSizeF cs = measureLabel(c, maxLength);
            paintLabel(p, c, QRectF(area.center().x() - cs.width() / 2, y, cs.width(), cs.height()), ink,
                       maxLength);
            y += cs.height();
        }
        return;
    }
    }
}

// Where paintLabel would leave marks, found by the same placement. Empty space such as gaps and
// borderless padding is left out, and a view that draws nothing gives an empty rectangle.
QRectF inkRect(const LabelView& v, const QRectF& area, double maxLength) {
    switch (v.kind) {
    case LabelView::Kind::empty:
    case LabelView::Kind::gap:
        return {};
    case LabelView::Kind::text: {
        const QSizeF s = measureLabel(v, maxLength);
        if (s.isEmpty())
            return {};
        return {area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(), s.height()};
    }
    case LabelView::Kind::box: {
        const QSizeF s = unrotatedLabelSize(v, maxLength);
        const QRectF box(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
                         s.height());
        // A visible border makes the whole box count, and its child cannot reach beyond it because
        // painting clips it there.
        if (v.borderWidth > 0 && v.borderColor.isValid())
            return box;
        if (v.children.empty())
            return {};
        // The child as paintLabel places it, clipped by the box.
        const QRectF inner = box.marginsRemoved(v.padding);
        const LabelView& child = v.children.front();
        return inkRect(child, childArea(v, inner), inner.width()).intersected(box);
    }
    case LabelView::Kind::column: {
        const QSizeF s = unrotatedLabelSize(v, maxLength);
        double y = area.center().y() - s.height() / 2;
        QRectF ink;
        for (const LabelView& c : v.children) {
            const QSizeF cs = measureLabel(c, maxLength);
            const QRectF r =
                inkRect(c, QRectF(area.center().x() - cs.width() / 2, y, cs.width(), cs.height()), maxLength);
            // Children without ink must not stretch the union, yet they still take up their height
            // below.
            if (!r.isEmpty())
                ink = ink.isEmpty() ? r : ink.united(r);
            y += cs.height();
        }
        return ink;
    }
    }
    return {};
}

QPolygonF inkOutline(const LabelView& v, const QRectF& area, double maxLength) {
    // At multiples of 90 degrees the upright rectangle already fits the text exactly. At other
    // angles it would include empty corners, so the turned rectangle itself is returned.
    if (v.kind != LabelView::Kind::text || std::fmod(std::abs(v.rotation), 90.0) == 0)
        return QPolygonF(inkRect(v, area, maxLength));
    const QSizeF s = unrotatedLabelSize(v, maxLength);
    QTransform turn;
    turn.translate(area.center().x(), area.center().y());
    turn.rotate(v.rotation);
    return turn.map(QPolygonF(QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height())));
}

// ---- tooltip content -------------------------------------------------------------------------

namespace {

// One laid-out paragraph of a tooltip. The layout is held by pointer because it cannot be copied,
// while paragraphs move into and out of vectors. Underlines are character ranges with an exclusive
// end.
struct Paragraph {
    std::unique_ptr<QTextLayout> layout;
    struct Underline {
        int start, end;
        QColor color;
    };
    std::vector<Underline> underlines;
    double width = 0;
    double height = 0;
    Qt::Alignment alignment;
};

// Turns each item into one or more paragraphs wrapped at `maxWidth`, with line positions relative
// to the paragraph's own top left corner.
std::vector<Paragraph> layoutItems(const std::vector<TooltipItem>& items, double maxWidth) {
    std::vector<Paragraph> out;
    for (const TooltipItem& item : items) {
        // Split the spans into paragraphs at line breaks, keeping each run's format.
        struct Run {
            QString text;
            const TextSpan* span;
        };
        // Starting with one paragraph gives an item without spans a blank line. A break opens a
        // new paragraph and empty pieces add no run, so "a", two breaks and "b" make three
        // paragraphs, the middle one blank.
        std::vector<std::vector<Run>> paragraphs(1);
        for (const TextSpan& span : item.spans) {
            const QStringList parts = span.text.split(u'\n');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    paragraphs.emplace_back();
                if (!parts[i].isEmpty())
                    paragraphs.back().push_back({parts[i], &span});
            }
        }
        for (const auto& runs : paragraphs) {
            Paragraph para;
            para.alignment = item.alignment;
            QString text;
            QList<QTextLayout::FormatRange> formats;
            for (const Run& r : runs) {
                QTextLayout::FormatRange f;
                // The range starts at the length of the text so far, so it must be read before the
                // run is appended. Runs of 2 and 3 characters give ranges starting at 0 and 2.
                f.start = static_cast<int>(text.size());
                f.length = static_cast<int>(r.text.size());
                f.format.setFont(r.span->style.font());
                f.format.setForeground(r.span->style.color);
                if (r.span->background.isValid())
                    f.format.setBackground(r.span->background);
                formats.append(f);
                if (r.span->doubleUnderline && r.span->underlineColor.isValid())
                    para.underlines.push_back({f.start, f.start + f.length, r.span->underlineColor});
                text += r.text;
            }
            // A blank paragraph has no run to take a font from, so it borrows that of the item's
            // first span, which then decides its height.
            const QFont font = runs.empty() ? (item.spans.empty() ? QFont() : item.spans.front().style.font())
                                            : runs.front().span->style.font();
            para.layout = std::make_unique<QTextLayout>(text, font);
            para.layout->setFormats(formats);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            para.layout->setTextOption(option);
            para.layout->beginLayout();
            double y = 0;
            for (;;) {
                QTextLine line = para.layout->createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(maxWidth);
                line.setPosition(QPointF(0, y));
                // Paragraphs with double underlines get 4 extra pixels under each line, room for
                // the two rules drawn 1 and 3 pixels below it.
                y += line.height() + (para.underlines.empty() ? 0 : 4);
                para.width = std::max(para.width, line.naturalTextWidth());
            }
            para.layout->endLayout();
            // Without text, the height comes from the font alone, so blank lines keep their space.
            if (text.isEmpty())
                y = QFontMetricsF(font).height();
            para.height = y;
            out.push_back(std::move(para));
        }
    }
    return out;
}

} // namespace

// Paragraphs are stacked, so heights add up and the widest one sets the width. Painting needs the
// same `maxWidth`, or lines wrap differently and the height no longer matches.
QSizeF measureTooltipItems(const std::vector<TooltipItem>& items, double maxWidth) {
    double w = 0, h = 0;
    for (const Paragraph& p : layoutItems(items, maxWidth)) {
        w = std::max(w, p.width);
        h += p.height;
    }
    return {std::ceil(std::min(w, maxWidth)), std::ceil(h)};
}

void paintTooltipItems(QPainter& p, const std::vector<TooltipItem>& items, const QRectF& rect,
                       double maxWidth, const Ink& ink) {
    double y = rect.top();
    for (Paragraph& para : layoutItems(items, maxWidth)) {
        double x = rect.left();
        // The paragraph shifts as a block by its widest line; its wrapped lines keep a common left
        // edge.
        if (para.alignment & Qt::AlignHCenter)
            x = rect.center().x() - para.width / 2;
        else if (para.alignment & Qt::AlignRight)
            x = rect.right() - para.width;
        if (ink.skeleton) {
            for (int i = 0; i < para.layout->lineCount(); ++i) {
                const QTextLine line = para.layout->lineAt(i);
                paintBoneBar(p, QRectF(x, y + line.y(), line.naturalTextWidth(), line.height()),
                             line.height(), ink);
            }
        } else {
            para.layout->draw(&p, QPointF(x, y));
            for (const auto& u : para.underlines) {
                for (int i = 0; i < para.layout->lineCount(); ++i) {
                    const QTextLine line = para.layout->lineAt(i);
                    // An underline may span several wrapped lines, so each line draws only the
                    // part it holds. For a range of 5 to 20 and a line holding 0 to 12, that is 5
                    // to 12.
                    const int s = std::max(u.start, line.textStart());
                    const int e = std::min(u.end, line.textStart() + line.textLength());
                    if (s >= e)
                        continue;
                    const double x1 = x + line.cursorToX(s), x2 = x + line.cursorToX(e);
                    const double base = y + line.y() + line.height();
                    p.setPen(QPen(u.color, 1));
                    p.drawLine(QPointF(x1, base + 1), QPointF(x2, base + 1));
                    p.drawLine(QPointF(x1, base + 3), QPointF(x2, base + 3));
                }
            }
        }
        y += para.height;
    }
}

} // namespace charts
