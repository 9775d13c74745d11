#include "sales/charts/pie_legends.h"

#include "common/money.h"

namespace charts {

namespace {
std::vector<LegendLine> legend(const PieResult& result, const QString& labelKey, const QString& valueKey,
                               std::optional<double> fixedValue = std::nullopt) {
    std::vector<LegendLine> lines;
    lines.reserve(static_cast<size_t>(result.legend.size()));
    for (const QVariantMap& record : result.legend)
        lines.push_back({record.value(QStringLiteral("color")).value<QColor>(),
                         record.value(labelKey).toString(),
                         currencyText(fixedValue.value_or(record.value(valueKey).toDouble()))});
    return lines;
}
} // namespace

std::vector<LegendLine> storeLegend(const PieResult& result) {
    return legend(result, QStringLiteral("title"), QStringLiteral("sells"));
}

std::vector<LegendLine> sellerLegend(const PieResult& result) {
    return legend(result, QStringLiteral("title"), QStringLiteral("total_value"));
}

std::vector<LegendLine> paymentMethodLegend(const PieResult& result, bool absent) {
    return legend(result, QStringLiteral("payment_method"), QStringLiteral("total"),
                  absent ? std::optional<double>(10000.0) : std::nullopt);
}

} // namespace charts
