#include "ui/skeleton_bones.h"

#include "charts/items/shimmer_clock.h"
#include "charts/render/ink.h"
#include "theme/temas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using charts::Ink;
using charts::ShimmerClock;

namespace {

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit");
}

bool shows(const QQuickItem* item) {
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// A rectangle with neither fill nor border (a spacer, a hit area) paints nothing. Its pen does not say
// whether it was set, so a border left as it comes (opaque black, 1 wide) counts as none.
bool paintsNothing(const QQuickItem* item) {
    if (!(item->flags() & QQuickItem::ItemHasContents))
        return true;
    if (!item->inherits("QQuickRectangle") || item->property("color").value<QColor>().alpha() > 0)
        return false;
    const auto* border = item->property("border").value<QObject*>();
    if (!border)
        return true;
    const double width = border->property("width").toDouble();
    const QColor color = border->property("color").value<QColor>();
    const bool untouched = width == 1 && color == QColor(Qt::black);
    return untouched || width <= 0 || color.alpha() == 0;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

SkeletonBones::SkeletonBones(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

SkeletonBones::~SkeletonBones() {
    ShimmerClock::instance().unwatch(this);
}

void SkeletonBones::setTarget(QQuickItem* target) {
    if (mTarget == target)
        return;
    mTarget = target;
    update();
    Q_EMIT targetChanged();
}

void SkeletonBones::setDark(bool dark) {
    if (mDark == dark)
        return;
    mDark = dark;
    update();
    Q_EMIT darkChanged();
}

QList<SkeletonBones::Bone> SkeletonBones::bones() const {
    QList<Bone> out;
    if (mTarget)
        collect(mTarget, QRectF(), {}, out);
    return out;
}

void SkeletonBones::collect(const QQuickItem* item, const QRectF& clip, const QList<QRectF>& drawnLater,
                            QList<Bone>& out) const {
    const QList<QQuickItem*> children = item->childItems();
    QList<QRectF> rects;
    for (const QQuickItem* child : children)
        rects.append(shows(child) ? child->mapRectToItem(this, QRectF(0, 0, child->width(), child->height()))
                                  : QRectF());
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QQuickItem* child = children[i];
        if (!shows(child))
            continue;
        const QRectF rect = rects[i];
        // Siblings are drawn in order, so what follows this child here or after its ancestors lies on top.
        QList<QRectF> over = drawnLater;
        for (qsizetype j = i + 1; j < children.size(); ++j)
            if (!rects[j].isNull())
                over.append(rects[j]);
        if (child->property("skeletonWhole").toBool()) {
            out.append({rect, child->property("radius").toDouble(), Box, clip});
            continue;
        }
        if (isText(child)) {
            addText(child, clip, out);
            continue;
        }
        const auto kids = child->childItems();
        const bool leaf =
            std::none_of(kids.begin(), kids.end(), [](const QQuickItem* k) { return shows(k); });
        if (leaf) {
            if (!paintsNothing(child)) {
                const bool under = std::any_of(over.begin(), over.end(),
                                               [&](const QRectF& r) { return r.intersects(rect); });
                out.append({rect, child->property("radius").toDouble(), under ? Box : Shape, clip});
            }
            continue;
        }
        QRectF inner = clip;
        if (child->clip())
            inner = clip.isNull() ? rect : clip.intersected(rect);
        collect(child, inner, over, out);
    }
}

void SkeletonBones::addText(const QQuickItem* item, const QRectF& clip, QList<Bone>& out) const {
    const QString text = item->property("text").toString();
    if (text.isEmpty())
        return;
    const QFont font = item->property("font").value<QFont>();
    const double left = item->property("leftPadding").toDouble();
    const double right = item->property("rightPadding").toDouble();
    const double top = item->property("topPadding").toDouble();
    const double bottom = item->property("bottomPadding").toDouble();
    const double room = std::max(0.0, item->width() - left - right);
    const bool wraps = item->property("wrapMode").toInt() != 0;
    const QVariant shownLines = item->property("lineCount");

    // Lay the text out as the item does, to know the length of each line it shows.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    QList<double> lengths;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wraps ? room : 1e9);
        lengths.append(std::min(line.naturalTextWidth(), room));
    }
    layout.endLayout();
    if (shownLines.isValid() && shownLines.toInt() > 0 && shownLines.toInt() < lengths.size())
        lengths.resize(shownLines.toInt());
    if (lengths.isEmpty())
        return;

    const double contentHeight = item->property("contentHeight").toDouble();
    const double lineHeight =
        contentHeight > 0 ? contentHeight / lengths.size() : QFontMetricsF(font).height();
    const double total = lineHeight * lengths.size();
    const int vAlign = item->property("verticalAlignment").toInt();
    double y = top;
    if (vAlign & Qt::AlignBottom)
        y = item->height() - bottom - total;
    else if (vAlign & Qt::AlignVCenter)
        y = top + (item->height() - top - bottom - total) / 2;
    QVariant hAlignValue = item->property("effectiveHorizontalAlignment");
    if (!hAlignValue.isValid())
        hAlignValue = item->property("horizontalAlignment");
    const int hAlign = hAlignValue.toInt();

    // Bars a little thinner than the line, so the lines of a paragraph stay apart.
    const double bar = lineHeight * 0.8;
    for (double length : std::as_const(lengths)) {
        double x = left;
        if (hAlign & Qt::AlignRight)
            x = item->width() - right - length;
        else if (hAlign & Qt::AlignHCenter)
            x = left + (room - length) / 2;
        const QRectF local(x, y + (lineHeight - bar) / 2, length, bar);
        out.append({item->mapRectToItem(this, local), 0.2 * lineHeight, TextBar, clip});
        y += lineHeight;
    }
}

void SkeletonBones::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const SkeletonLook& look = DashboardTemas::forDark(mDark).skeleton;
    const double phase = ShimmerClock::instance().phase();
    const Ink boneInk = Ink::shimmer(look, boundingRect(), phase);
    // Containers keep the theme's grey; the shimmer's highlight passes over them lightly.
    SkeletonLook boxLook = look;
    boxLook.base = look.box;
    boxLook.highlight = mix(look.box, look.highlight, 0.25);
    const Ink boxInk = Ink::shimmer(boxLook, boundingRect(), phase);
    for (const Bone& b : bones()) {
        painter->save();
        if (!b.clip.isNull())
            painter->setClipRect(b.clip);
        painter->setBrush(b.kind == Box ? boxInk.bone : boneInk.bone);
        const double r = std::min(b.radius, std::min(b.rect.width(), b.rect.height()) / 2);
        painter->drawRoundedRect(b.rect, r, r);
        painter->restore();
    }
}

void SkeletonBones::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateWatch();
}

void SkeletonBones::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (isVisible())
        ShimmerClock::instance().reconsider();
}

void SkeletonBones::updateWatch() {
    if (isVisible() && window())
        ShimmerClock::instance().watch(this);
    else
        ShimmerClock::instance().unwatch(this);
    update();
}
