#pragma once

#include "dashboard/store_list.h"

#include <QAbstractListModel>
#include <QList>

// The stores the header's selector offers, one row each: the store's number, its name and the entry's
// text "number - name". Loading until the first list arrives, even an empty one.
class StoreListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The numbers in row order, so that QML finds a store's row in a binding that follows the list.
    Q_PROPERTY(QList<int> numbers READ numbers NOTIFY numbersChanged)
public:
    enum Role { NumberRole = Qt::UserRole + 1, NameRole, TextRole };

    using QAbstractListModel::QAbstractListModel;

    bool loading() const { return mLoading; }
    QList<int> numbers() const;
    void setStores(const QList<StoreEntry>& stores);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void loadingChanged();
    void numbersChanged();

private:
    QList<StoreEntry> mStores;
    bool mLoading = true;
};
