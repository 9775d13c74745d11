#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A vector image drawn in one colour, scaled to fit and centred; the tint follows the theme without
// shader effects.
class TintedSvg : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit TintedSvg(QQuickItem* parent = nullptr);

    QString source() const { return mSource; }
    void setSource(const QString& source);
    QColor color() const { return mColor; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    QString mSource;
    QColor mColor = Qt::black;
};
