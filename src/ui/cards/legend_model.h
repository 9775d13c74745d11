#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The legend lines of a pie card, read by the card's list one role per field. A rebuild that changes
// a few lines only updates those, so the list keeps its delegates (and their hover texts) in place.
class LegendModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a card's feed")
public:
    struct Line {
        QColor color;
        QString label;
        QString value;
        // What hovering the label or the value shows.
        QString labelTooltip;
        QString valueTooltip;
        friend bool operator==(const Line&, const Line&) = default;
    };
    enum Role { ColorRole = Qt::UserRole + 1, LabelRole, ValueRole, LabelTooltipRole, ValueTooltipRole };

    using QAbstractListModel::QAbstractListModel;

    // A line whose hover texts, when not given, are its label and its value.
    static Line line(const QColor& color, const QString& label, const QString& value,
                     const QString& labelTooltip = {}, const QString& valueTooltip = {});

    const QList<Line>& lines() const { return mLines; }
    // As many lines as before: each line that differs reports the roles that differ. Another count
    // resets the model.
    void setLines(QList<Line> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    static QVariant field(const Line& line, int role);

    QList<Line> mLines;
};
