#pragma once

#include "ui/cards/card_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A card's table for the table view: one row per record, its cells as texts. The dialog that shows
// it fills it from the card's feed each time it opens and empties it when it closes.
class SalesTableModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList headers READ headers NOTIFY columnsChanged)
    // Characters of each column's widest cell, its header's included.
    Q_PROPERTY(QList<int> widths READ widths NOTIFY columnsChanged)
    // Each column's longest cell, for the view to measure in its font.
    Q_PROPERTY(QStringList longest READ longest NOTIFY columnsChanged)
public:
    // `cells`: the row's texts in column order; `spoken`: what a screen reader says of the row.
    enum Role { CellsRole = Qt::UserRole + 1, SpokenRole };

    using QAbstractListModel::QAbstractListModel;

    QStringList headers() const { return mView.headers; }
    QList<int> widths() const { return mView.widths; }
    QStringList longest() const { return mView.longest; }
    void setTable(CardExport::TableView view);
    Q_INVOKABLE void clear() { setTable({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void columnsChanged();

private:
    CardExport::TableView mView;
};
