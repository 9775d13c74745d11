#include "sales/sales_shaping.h"

#include "common/json_number.h"
#include "common/wexo_error.h"
#include "sales/products_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUtf8StringView>
#include <cmath>
#include <optional>

namespace {
// Answer keys are looked up as Latin-1: the parsed object keeps ASCII keys that way, and a comparison
// needs no conversion.
constexpr QLatin1String kMes("mes");
constexpr QLatin1String kDescricaoKey("descricao");
constexpr QLatin1String kVendasKey("vendas");
constexpr QLatin1String kLucroKey("lucro");
constexpr QLatin1String kQuantidadeKey("quantidade");

bool declaresUtf8(const QByteArray& contentType) {
    for (const QByteArray& param : contentType.split(';')) {
        const QByteArray p = param.trimmed().toLower();
        if (p.startsWith("charset="))
            return p.mid(8).trimmed() == "utf-8" || p.mid(8).trimmed() == "\"utf-8\"";
    }
    return false;
}

QJsonDocument parseJson(const HttpResponse& answer) {
    QJsonParseError error{};
    QJsonDocument document;
    // A UTF-8 body is parsed as it came: decoding it to text and back would cost two more passes.
    if (declaresUtf8(answer.contentType) && QUtf8StringView(answer.body).isValidUtf8())
        document = QJsonDocument::fromJson(answer.body, &error);
    else
        document = QJsonDocument::fromJson(answer.text().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw WexoError(QStringLiteral("A resposta do servidor não é JSON: %1 (posição %2).")
                            .arg(error.errorString())
                            .arg(error.offset));
    return document;
}

QJsonArray parseArray(const HttpResponse& answer) {
    const QJsonDocument document = parseJson(answer);
    if (!document.isArray())
        throw WexoError(QStringLiteral("A resposta do servidor não é uma lista."));
    return document.array();
}

QJsonObject objectAt(const QJsonValue& element) {
    if (!element.isObject())
        throw WexoError(QStringLiteral("Um elemento da resposta do servidor não é um objeto."));
    return element.toObject();
}

double number(const QJsonObject& record, QLatin1String key) {
    const QJsonValue value = record.value(key);
    if (!value.isDouble())
        throw WexoError(QStringLiteral("O campo \"%1\" da resposta não é um número.").arg(key));
    return value.toDouble();
}

// A whole number that fits an int ("mes").
int wholeNumber(const QJsonObject& record, QLatin1String key) {
    if (const std::optional<int> number = ::wholeNumber(record.value(key)))
        return *number;
    throw WexoError(QStringLiteral("O campo \"%1\" da resposta não é um número inteiro.").arg(key));
}

int monthIndex(const QJsonObject& record, const QString& dataSet) {
    const int month = wholeNumber(record, kMes);
    if (month < 1 || month > 12)
        throw WexoError(QStringLiteral("Mês fora do intervalo de 1 a 12 %1: %2").arg(dataSet).arg(month));
    return month - 1;
}

struct Figure {
    const char* title;
    const char* key;
    bool isMoney;
    const char* suffix;
    const char* tooltip;
};
const Figure kAlways[] = {
    {"Vendas", "sales_amount", true, "", "Total Vendido"},
    {"Pedidos", "orders", false, "", "Quantidade de vendas realizadas"},
    {"Ticket Médio", "average_ticket", true, "", "Valor médio gasto por cada cliente em uma compra"},
};
// Shown only with the costs right.
const Figure kCost[] = {
    {"Custo", "cost", true, "", "Custo total das Vendas"},
    {"Lucro", "lucre", true, "", "Lucro total (Venda - Custo)"},
    {"Markup", "markup", true, "%", "Porcentagem adicionada ao custo para determinar o preço final"},
};
} // namespace

QList<HeaderValue> SalesShaping::values(const HttpResponse& answer, bool withCost) {
    const QJsonDocument document = parseJson(answer);
    if (!document.isObject())
        throw WexoError(QStringLiteral("A resposta dos valores não é um objeto."));
    const QJsonObject figures = document.object();
    QList<HeaderValue> values;
    auto add = [&](const Figure& f) {
        const QString key = QString::fromLatin1(f.key);
        const QJsonValue value = figures.value(key);
        if (!value.isDouble())
            throw WexoError(QStringLiteral("O campo \"%1\" da resposta não é um número.").arg(key));
        values.append({QString::fromUtf8(f.title), value.toVariant(), QString::fromUtf8(f.tooltip), f.isMoney,
                       QString::fromLatin1(f.suffix)});
    };
    for (const Figure& f : kAlways)
        add(f);
    if (withCost)
        for (const Figure& f : kCost)
            add(f);
    return values;
}

bool SalesShaping::isCostFigure(const QString& title) {
    for (const Figure& f : kCost)
        if (title == QString::fromUtf8(f.title))
            return true;
    return false;
}

SalesRecords SalesShaping::records(const HttpResponse& answer) {
    const QJsonArray array = parseArray(answer);
    SalesRecords records;
    records.reserve(array.size());
    for (const QJsonValue& element : array)
        records.append(objectAt(element).toVariantMap());
    return records;
}

QList<double> SalesShaping::averageTicket(const HttpResponse& answer) {
    const QJsonArray array = parseArray(answer);
    QList<double> months(12, 0.0);
    for (const QJsonValue& element : array) {
        const QJsonObject record = objectAt(element);
        const int index = monthIndex(record, QStringLiteral("no Ticket Médio"));
        months[index] = number(record, QLatin1String("markup"));
    }
    return months;
}

MonthlyTotals SalesShaping::monthlyVariation(const HttpResponse& answer, int fromMonth, int toMonth) {
    const QJsonArray array = parseArray(answer);
    MonthlyTotals totals;
    totals.reserve(12);
    for (int m = fromMonth;; ++m) {
        if (m == 13)
            m = 1;
        if (m == toMonth)
            break;
        totals.append({m - 1, 0.0});
    }
    totals.append({toMonth - 1, 0.0});
    for (const QJsonValue& element : array) {
        const QJsonObject record = objectAt(element);
        const int index = monthIndex(record, QStringLiteral("na Variação Mensal"));
        const double total = number(record, QLatin1String("total"));
        for (auto& entry : totals)
            if (entry.first == index)
                entry.second = total;
    }
    return totals;
}

SalesRecords SalesShaping::products(const HttpResponse& answer) {
    if (declaresUtf8(answer.contentType) && QUtf8StringView(answer.body).isValidUtf8()) {
        if (std::optional<SalesRecords> quick = ProductsReader::read(answer.body))
            return std::move(*quick);
    }
    return productsFromDocument(answer);
}

SalesRecords SalesShaping::productsFromDocument(const HttpResponse& answer) {
    const QJsonArray array = parseArray(answer);
    SalesRecords records;
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        const QJsonObject record = objectAt(element);
        const double vendas = number(record, kVendasKey);
        const std::optional<double> lucro =
            record.contains(kLucroKey) ? std::optional(number(record, kLucroKey)) : std::nullopt;
        const double quantidade = std::trunc(number(record, kQuantidadeKey));
        if (!(std::fabs(quantidade) < 9e18))
            throw WexoError(QStringLiteral("O campo \"quantidade\" da resposta é grande demais."));
        const QJsonValue descricao = record.value(kDescricaoKey);
        records.append(ProductsReader::record(vendas, lucro, quantidade,
                                              descricao.isUndefined() ? QVariant::fromValue(nullptr)
                                                                      : descricao.toVariant()));
    }
    return records;
}
