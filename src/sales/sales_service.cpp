#include "sales/sales_service.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "sales/sales_shaping.h"
#include "session/acesso.h"
#include "session/preference_utils.h"
#include "session/preferences.h"
#include "session/web_service.h"

namespace {
QString utcText(const MicroDateTime& moment) {
    return moment.toUtc().toWireText();
}

QStringList periodArguments(const DashboardQuery& query) {
    return {utcText(query.begin), utcText(query.end), QString::number(query.store)};
}
} // namespace

int SalesService::averageTicketYear(const MicroDateTime& begin, const MicroDateTime& now) {
    const int lastYear = now.date().year() - 1;
    return begin.date().year() < lastYear ? begin.date().year() : lastYear;
}

std::pair<MicroDateTime, MicroDateTime> SalesService::monthlyVariationRange(int year,
                                                                            const MicroDateTime& now) {
    if (year != 0)
        // The whole of 31 December: its sales belong to the year's last month.
        return {MicroDateTime::local(year, 1, 1), MicroDateTime::local(year, 12, 31, 23, 59, 59, 999, 999)};
    const QDate today = now.date();
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1).addYears(-1);
    return {MicroDateTime::local(next.year(), next.month(), 1), now};
}

QCoro::Task<QList<HeaderValue>> SalesService::values(DashboardQuery query) {
    const bool withCost = Acesso::verificar(Acesso::DLC);
    const QUrl url = uri(QStringLiteral("values"), periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("dos valores"));
    co_return SalesShaping::values(answer, withCost);
}

QCoro::Task<SalesRecords> SalesService::getSalesByPaymentMethod(DashboardQuery query) {
    const QUrl url = uri(QStringLiteral("by_payment_method"), periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("das Formas de Pagamento"));
    co_return SalesShaping::records(answer);
}

QCoro::Task<QList<double>> SalesService::getAverageTicket(DashboardQuery query) {
    return getAverageTicket(query, averageTicketYear(query.begin, Clock::now()));
}

QCoro::Task<QList<double>> SalesService::getAverageTicket(DashboardQuery query, int year) {
    const QUrl url = uri(QStringLiteral("average_ticket/%1/%2").arg(year).arg(query.store));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("do Ticket Médio"));
    co_return SalesShaping::averageTicket(answer);
}

QCoro::Task<SalesRecords> SalesService::getSalesBySeller(DashboardQuery query) {
    const int seller = Acesso::verificar(Acesso::DOV) ? 0 : Preferences::get<int>(DashKeys::MATR);
    const QUrl url = uri(QStringLiteral("by_seller"), periodArguments(query) << QString::number(seller));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("dos Vendedores"));
    co_return SalesShaping::records(answer);
}

QCoro::Task<SalesRecords> SalesService::getSalesByStore(DashboardQuery query) {
    const int storeFilter = Acesso::verificar(Acesso::DOV) ? 0 : PreferenceUtils::getInt(Settings::lojaFunc);
    const QUrl url = uri(QStringLiteral("by_store"),
                         QStringList{utcText(query.begin), utcText(query.end), QString::number(storeFilter)});
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("das Lojas"));
    co_return SalesShaping::records(answer);
}

QCoro::Task<MonthlyTotals> SalesService::getMonthlyVariation(DashboardQuery query, int year) {
    const auto range = monthlyVariationRange(year, Clock::now());
    const int fromMonth = range.first.date().month();
    const int toMonth = range.second.date().month();
    const QUrl url =
        uri(QStringLiteral("monthly_variation"),
            QStringList{range.first.toWireText(), range.second.toWireText(), QString::number(query.store)});
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("da Variação Mensal"));
    co_return SalesShaping::monthlyVariation(answer, fromMonth, toMonth);
}

QCoro::Task<SalesRecords> SalesService::getProductsData(DashboardQuery query, GraficoProdutos variant,
                                                        bool optimized) {
    variant = variant.shownTo(Acesso::verificar(Acesso::DLC));
    const QUrl url =
        uri(variant.parametros(), QStringList{optimized ? QStringLiteral("true") : QStringLiteral("false")}
                                      << periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    if (answer.status >= 400)
        throw WexoError(QStringLiteral("Something get wrong! ") + answer.url.toString(QUrl::FullyEncoded) +
                        u'\n' +
                        (answer.reasonPhrase.isEmpty() ? QStringLiteral("null") : answer.reasonPhrase));
    validarResponse(answer, QStringLiteral("dos Produtos"));
    co_return SalesShaping::products(answer);
}
