#include "dashboard/store_list_model.h"

QList<int> StoreListModel::numbers() const {
    QList<int> numbers;
    numbers.reserve(mStores.size());
    for (const StoreEntry& s : mStores)
        numbers.append(s.id);
    return numbers;
}

void StoreListModel::setStores(const QList<StoreEntry>& stores) {
    if (stores != mStores) {
        const QList<int> before = numbers();
        beginResetModel();
        mStores = stores;
        endResetModel();
        if (numbers() != before)
            Q_EMIT numbersChanged();
    }
    if (mLoading) {
        mLoading = false;
        Q_EMIT loadingChanged();
    }
}

int StoreListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mStores.size());
}

QVariant StoreListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StoreEntry& store = mStores.at(index.row());
    switch (role) {
    case NumberRole:
        return store.id;
    case NameRole:
        return store.name;
    case TextRole:
        return QString::number(store.id) + QStringLiteral(" - ") + store.name;
    default:
        return {};
    }
}

QHash<int, QByteArray> StoreListModel::roleNames() const {
    return {{NumberRole, "number"}, {NameRole, "name"}, {TextRole, "text"}};
}
