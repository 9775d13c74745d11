#include "common/tempo.h"
#include "pdf_report/report_document.h"

namespace ReportTexts {

QString loading() {
    return QStringLiteral("Carregando os dados: ainda não tinham chegado quando o relatório foi feito.");
}

QString pageLine(int page, int pages) {
    return QStringLiteral("Página %1 de %2").arg(page).arg(pages);
}

QString period(const QDateTime& begin, const QDateTime& end, bool realTime) {
    if (realTime)
        return QStringLiteral("Desde ") + Tempo::dayAndHour(begin);
    return QStringLiteral("De ") + Tempo::yearDay(begin) + QStringLiteral(" a ") + Tempo::yearDay(end);
}

QString fileName(int store, const QDate& begin, const QDate& end) {
    const QString where =
        store == 0 ? QStringLiteral("todas-as-lojas") : QStringLiteral("loja-%1").arg(store);
    return QStringLiteral("vendas-%1-%2-a-%3.pdf")
        .arg(where, begin.toString(Qt::ISODate), end.toString(Qt::ISODate));
}

QString cardTitle(const QString& key, const QString& productsTitle, int averageTicketYear) {
    if (key == u"sales_by_product")
        return productsTitle.isEmpty() ? QStringLiteral("Vendas por Produto") : productsTitle;
    if (key == u"monthly_variation")
        return QStringLiteral("Vendas - Variação Mensal");
    if (key == u"sales_by_store")
        return QStringLiteral("Vendas por Loja");
    if (key == u"sales_by_seller")
        return QStringLiteral("Vendas por Vendedor");
    // On paper the year itself: "last year" says nothing of a report read later, or of an older period.
    if (key == u"average_ticket")
        return averageTicketYear > 0 ? QStringLiteral("Ticket Médio de %1").arg(averageTicketYear)
                                     : QStringLiteral("Ticket Médio do Ano Passado");
    if (key == u"sales_by_payment_method")
        return QStringLiteral("Vendas por Forma de Pagamento");
    return key;
}

} // namespace ReportTexts
