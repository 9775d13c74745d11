#include "sales/sales_settings.h"

#include "common/wexo_error.h"
#include "sales/sales_charts_order.h"
#include "session/preferences.h"

SalesSettings::SalesSettings(QObject* parent)
    : QObject(parent)
    // Mended by the store already; asking the chart keys here also keeps them in every program that
    // has these settings.
    , mChartsOrder(mendedSalesChartsOrder(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS)))
    , mUsarProdutosOtimizados(Preferences::get<bool>(DashKeys::USAR_PRODUTOS_OTIMIZADOS))
    , mTimeToUpdate(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR)) {}

QCoro::Task<void> SalesSettings::reorderCharts(QStringList order) {
    if (mChartsOrder != order) {
        mChartsOrder = order;
        Q_EMIT chartsOrderChanged();
    }
    co_await Preferences::set(DashKeys::ORDEM_GRAFICOS_VENDAS, order);
}

QCoro::Task<QString> SalesSettings::setTimeToUpdate(QString text) {
    if (text.isEmpty())
        co_return QString();
    QString failure;
    try {
        bool ok = false;
        const qlonglong minutes = text.toLongLong(&ok, 10);
        if (!ok)
            throw WexoError(QStringLiteral("Número inválido: \"%1\"").arg(text));
        if (minutes < 0 || minutes > maxTimeToUpdate)
            throw WexoError(
                QStringLiteral("O intervalo deve estar entre 0 e %1 minutos.").arg(maxTimeToUpdate));
        if (mTimeToUpdate != minutes) {
            mTimeToUpdate = static_cast<int>(minutes);
            Q_EMIT timeToUpdateChanged();
        }
        // Nothing of this object is touched once the store has been waited for.
        co_await Preferences::set(DashKeys::TEMPO_ATUALIZAR, static_cast<int>(minutes));
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    co_return failure;
}

QCoro::Task<void> SalesSettings::alternarUsarProdutosOtimizados(bool value) {
    if (mUsarProdutosOtimizados != value) {
        mUsarProdutosOtimizados = value;
        Q_EMIT usarProdutosOtimizadosChanged();
    }
    co_await Preferences::set(DashKeys::USAR_PRODUTOS_OTIMIZADOS, value);
}
