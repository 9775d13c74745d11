#include "ui/cards/sales_table_model.h"

#include <utility>

void SalesTableModel::setTable(CardExport::TableView view) {
    const bool columns =
        view.headers != mView.headers || view.widths != mView.widths || view.longest != mView.longest;
    beginResetModel();
    mView = std::move(view);
    endResetModel();
    if (columns)
        Q_EMIT columnsChanged();
}

int SalesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mView.rows.size());
}

QVariant SalesTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QStringList& cells = mView.rows.at(index.row());
    switch (role) {
    case CellsRole:
        return cells;
    case SpokenRole:
        return cells.join(QStringLiteral(", "));
    default:
        return {};
    }
}

QHash<int, QByteArray> SalesTableModel::roleNames() const {
    return {{CellsRole, "cells"}, {SpokenRole, "spoken"}};
}
