#include "ui/cards/legend_model.h"

#include <utility>

LegendModel::Line LegendModel::line(const QColor& color, const QString& label, const QString& value,
                                    const QString& labelTooltip, const QString& valueTooltip) {
    return {color, label, value, labelTooltip.isEmpty() ? label : labelTooltip,
            valueTooltip.isEmpty() ? value : valueTooltip};
}

void LegendModel::setLines(QList<Line> lines) {
    if (lines.size() != mLines.size()) {
        beginResetModel();
        mLines = std::move(lines);
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < lines.size(); ++row) {
        QList<int> roles;
        for (int role = ColorRole; role <= ValueTooltipRole; ++role)
            if (field(mLines.at(row), role) != field(lines.at(row), role))
                roles.append(role);
        if (roles.isEmpty())
            continue;
        mLines[row] = std::move(lines[row]);
        const QModelIndex at = index(int(row));
        Q_EMIT dataChanged(at, at, roles);
    }
}

int LegendModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mLines.size());
}

QVariant LegendModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return field(mLines.at(index.row()), role);
}

QHash<int, QByteArray> LegendModel::roleNames() const {
    return {{ColorRole, "color"},
            {LabelRole, "label"},
            {ValueRole, "value"},
            {LabelTooltipRole, "labelTooltip"},
            {ValueTooltipRole, "valueTooltip"}};
}

QVariant LegendModel::field(const Line& line, int role) {
    switch (role) {
    case ColorRole:
        return line.color;
    case LabelRole:
        return line.label;
    case ValueRole:
        return line.value;
    case LabelTooltipRole:
        return line.labelTooltip;
    case ValueTooltipRole:
        return line.valueTooltip;
    default:
        return {};
    }
}
