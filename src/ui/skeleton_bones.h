#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws the items under `target` as bones under the shared shimmer: each text as rounded bars the
// length of its lines, each other leaf that paints something as a bone of its shape, except a
// shape that later items are drawn over (a card's surface, a field's background): that one is a
// container and becomes a grey box the bones sit on. Placed over the
// subtree it stands for (the subtree itself is hidden by whoever places it); walks the subtree's
// geometry on every frame it paints, so it follows layouts as they settle. An item with a true
// `skeletonWhole` property is drawn as one box, its insides left out.
class SkeletonBones : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
public:
    explicit SkeletonBones(QQuickItem* parent = nullptr);
    ~SkeletonBones() override;

    QQuickItem* target() const { return mTarget; }
    void setTarget(QQuickItem* target);
    bool dark() const { return mDark; }
    void setDark(bool dark);

    enum Kind { TextBar, Shape, Box };
    struct Bone {
        QRectF rect; // in this item's coordinates
        double radius = 0;
        Kind kind = Shape;
        QRectF clip; // empty: none
    };
    // The bones as the subtree stands now.
    QList<Bone> bones() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void targetChanged();
    void darkChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void collect(const QQuickItem* item, const QRectF& clip, const QList<QRectF>& drawnLater,
                 QList<Bone>& out) const;
    void addText(const QQuickItem* text, const QRectF& clip, QList<Bone>& out) const;
    void updateWatch();

    QPointer<QQuickItem> mTarget;
    bool mDark = false;
};
