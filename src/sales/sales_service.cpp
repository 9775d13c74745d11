#include "sales/sales_service.h"

#include "common/clock.h"
#include "common/json_number.h"
#include "common/wexo_error.h"
#include "session/acesso.h"
#include "session/preference_utils.h"
#include "session/preferences.h"
#include "session/web_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUtf8StringView>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace {
// Answer keys are looked up as Latin-1: the parsed object keeps ASCII keys that way, and a comparison
// needs no conversion. The record keys are shared by every reshaped product.
constexpr QLatin1String kMes("mes");
constexpr QLatin1String kDescricaoKey("descricao");
constexpr QLatin1String kVendasKey("vendas");
constexpr QLatin1String kLucroKey("lucro");
constexpr QLatin1String kQuantidadeKey("quantidade");
const QString kDescricao = QStringLiteral("descricao");
const QString kVendas = QStringLiteral("vendas");
const QString kLucro = QStringLiteral("lucro");
const QString kCusto = QStringLiteral("custo");
const QString kQuantidade = QStringLiteral("quantidade");

QString utcText(const MicroDateTime& moment) {
    return moment.toUtc().toWireText();
}

QStringList periodArguments(const DashboardQuery& query) {
    return {utcText(query.begin), utcText(query.end), QString::number(query.store)};
}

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

QList<HeaderValue> SalesService::shapeValues(const HttpResponse& answer, bool withCost) {
    const QJsonDocument document = parseJson(answer);
    if (!document.isObject())
        throw WexoError(QStringLiteral("A resposta dos valores não é um objeto."));
    const QJsonObject figures = document.object();
    struct Figure {
        const char* title;
        const char* key;
        bool isMoney;
        const char* suffix;
        const char* tooltip;
    };
    static const Figure always[] = {
        {"Vendas", "sales_amount", true, "", "Total Vendido"},
        {"Pedidos", "orders", false, "", "Quantidade de vendas realizadas"},
        {"Ticket Médio", "average_ticket", true, "", "Valor médio gasto por cada cliente em uma compra"},
    };
    static const Figure cost[] = {
        {"Custo", "cost", true, "", "Custo total das Vendas"},
        {"Lucro", "lucre", true, "", "Lucro total (Venda - Custo)"},
        {"Markup", "markup", true, "%", "Porcentagem adicionada ao custo para determinar o preço final"},
    };
    QList<HeaderValue> values;
    auto add = [&](const Figure& f) {
        const QString key = QString::fromLatin1(f.key);
        const QJsonValue value = figures.value(key);
        if (!value.isDouble())
            throw WexoError(QStringLiteral("O campo \"%1\" da resposta não é um número.").arg(key));
        values.append({QString::fromUtf8(f.title), value.toVariant(), QString::fromUtf8(f.tooltip), f.isMoney,
                       QString::fromLatin1(f.suffix)});
    };
    for (const Figure& f : always)
        add(f);
    if (withCost)
        for (const Figure& f : cost)
            add(f);
    return values;
}

SalesRecords SalesService::shapeRecords(const HttpResponse& answer) {
    const QJsonArray array = parseArray(answer);
    SalesRecords records;
    records.reserve(array.size());
    for (const QJsonValue& element : array)
        records.append(objectAt(element).toVariantMap());
    return records;
}

QList<double> SalesService::shapeAverageTicket(const HttpResponse& answer) {
    const QJsonArray array = parseArray(answer);
    QList<double> months(12, 0.0);
    for (const QJsonValue& element : array) {
        const QJsonObject record = objectAt(element);
        const int index = monthIndex(record, QStringLiteral("no Ticket Médio"));
        months[index] = number(record, QLatin1String("markup"));
    }
    return months;
}

MonthlyTotals SalesService::shapeMonthlyVariation(const HttpResponse& answer, int fromMonth, int toMonth) {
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

namespace {
QVariantMap productRecord(double vendas, double lucro, double quantidade, QVariant descricao) {
    // Inserted in key order at the end, so the map never searches.
    std::map<QString, QVariant> shaped;
    shaped.emplace_hint(shaped.end(), kCusto, vendas - lucro);
    shaped.emplace_hint(shaped.end(), kDescricao, std::move(descricao));
    shaped.emplace_hint(shaped.end(), kLucro, lucro);
    shaped.emplace_hint(shaped.end(), kQuantidade, static_cast<qlonglong>(quantidade));
    shaped.emplace_hint(shaped.end(), kVendas, vendas);
    return QVariantMap(std::move(shaped));
}

// A single pass over the usual products answer, straight into records: an array of flat objects
// whose values are texts without escapes, numbers, true, false or null. Anything else (escapes,
// nested values, a missing or mistyped field, bad syntax) answers nothing, and the general path
// reads the answer and names what is wrong. The bytes are valid UTF-8.
class ProductsReader {
public:
    explicit ProductsReader(QByteArrayView bytes)
        : mAt(bytes.data())
        , mEnd(bytes.data() + bytes.size()) {}

    std::optional<SalesRecords> read() {
        SalesRecords records;
        skipSpace();
        if (!take('['))
            return std::nullopt;
        skipSpace();
        if (take(']'))
            return finish(std::move(records));
        // About 70 bytes a record: one allocation for the list.
        records.reserve(static_cast<qsizetype>((mEnd - mAt) / 64 + 1));
        for (;;) {
            std::optional<QVariantMap> record = readRecord();
            if (!record)
                return std::nullopt;
            records.append(std::move(*record));
            skipSpace();
            if (take(']'))
                return finish(std::move(records));
            if (!take(','))
                return std::nullopt;
            skipSpace();
        }
    }

private:
    enum class Kind { text, number, boolean, null };
    struct Scalar {
        Kind kind;
        const char* begin;
        const char* end;
        double number = 0;
    };

    std::optional<SalesRecords> finish(SalesRecords records) {
        skipSpace();
        if (mAt != mEnd)
            return std::nullopt;
        return records;
    }

    std::optional<QVariantMap> readRecord() {
        if (!take('{'))
            return std::nullopt;
        std::optional<double> vendas, lucro, quantidade;
        QVariant descricao = QVariant::fromValue(nullptr);
        skipSpace();
        if (!take('}')) {
            for (;;) {
                const char* keyBegin = nullptr;
                const char* keyEnd = nullptr;
                if (!text(&keyBegin, &keyEnd))
                    return std::nullopt;
                skipSpace();
                if (!take(':'))
                    return std::nullopt;
                skipSpace();
                const std::optional<Scalar> value = scalar();
                if (!value)
                    return std::nullopt;
                const std::string_view key(keyBegin, static_cast<std::size_t>(keyEnd - keyBegin));
                if (key == "vendas" || key == "lucro" || key == "quantidade") {
                    if (value->kind != Kind::number)
                        return std::nullopt;
                    (key == "vendas" ? vendas : key == "lucro" ? lucro : quantidade) = value->number;
                } else if (key == "descricao") {
                    if (value->kind == Kind::text)
                        descricao = QString::fromUtf8(value->begin, value->end - value->begin);
                    else if (value->kind == Kind::null)
                        descricao = QVariant::fromValue(nullptr);
                    else
                        return std::nullopt;
                }
                skipSpace();
                if (take('}'))
                    break;
                if (!take(','))
                    return std::nullopt;
                skipSpace();
            }
        }
        if (!vendas || !lucro || !quantidade)
            return std::nullopt;
        const double whole = std::trunc(*quantidade);
        if (!(std::fabs(whole) < 9e18))
            return std::nullopt;
        return productRecord(*vendas, *lucro, whole, std::move(descricao));
    }

    std::optional<Scalar> scalar() {
        if (mAt == mEnd)
            return std::nullopt;
        const char* begin = mAt;
        switch (*mAt) {
        case '"': {
            const char* textBegin = nullptr;
            const char* textEnd = nullptr;
            if (!text(&textBegin, &textEnd))
                return std::nullopt;
            return Scalar{Kind::text, textBegin, textEnd};
        }
        case 't':
            return literal("true") ? std::optional<Scalar>(Scalar{Kind::boolean, begin, mAt}) : std::nullopt;
        case 'f':
            return literal("false") ? std::optional<Scalar>(Scalar{Kind::boolean, begin, mAt}) : std::nullopt;
        case 'n':
            return literal("null") ? std::optional<Scalar>(Scalar{Kind::null, begin, mAt}) : std::nullopt;
        default:
            return numberValue();
        }
    }

    // JSON's number grammar, then the shortest correct conversion.
    std::optional<Scalar> numberValue() {
        const char* begin = mAt;
        take('-');
        if (take('0')) {
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (take('.') && digits() == 0)
            return std::nullopt;
        if (mAt != mEnd && (*mAt == 'e' || *mAt == 'E')) {
            ++mAt;
            if (!take('+'))
                take('-');
            if (digits() == 0)
                return std::nullopt;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(begin, mAt, value);
        if (error != std::errc() || end != mAt || !std::isfinite(value))
            return std::nullopt;
        return Scalar{Kind::number, begin, mAt, value};
    }

    int digits() {
        int n = 0;
        while (mAt != mEnd && *mAt >= '0' && *mAt <= '9') {
            ++mAt;
            ++n;
        }
        return n;
    }

    // A text without escapes or control characters; its bytes between the quotes.
    bool text(const char** begin, const char** end) {
        if (!take('"'))
            return false;
        *begin = mAt;
        while (mAt != mEnd) {
            const unsigned char c = static_cast<unsigned char>(*mAt);
            if (c == '"') {
                *end = mAt++;
                return true;
            }
            if (c == '\\' || c < 0x20)
                return false;
            ++mAt;
        }
        return false;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(mEnd - mAt) < word.size() || std::string_view(mAt, word.size()) != word)
            return false;
        mAt += word.size();
        return true;
    }

    bool take(char c) {
        if (mAt != mEnd && *mAt == c) {
            ++mAt;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (mAt != mEnd && (*mAt == ' ' || *mAt == '\n' || *mAt == '\r' || *mAt == '\t'))
            ++mAt;
    }

    const char* mAt;
    const char* mEnd;
};
} // namespace

SalesRecords SalesService::shapeProducts(const HttpResponse& answer) {
    if (declaresUtf8(answer.contentType) && QUtf8StringView(answer.body).isValidUtf8()) {
        if (std::optional<SalesRecords> fast = ProductsReader(answer.body).read())
            return std::move(*fast);
    }

    const QJsonArray array = parseArray(answer);
    SalesRecords records;
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        const QJsonObject record = objectAt(element);
        const double vendas = number(record, kVendasKey);
        const double lucro = number(record, kLucroKey);
        const double quantidade = std::trunc(number(record, kQuantidadeKey));
        if (!(std::fabs(quantidade) < 9e18))
            throw WexoError(QStringLiteral("O campo \"quantidade\" da resposta é grande demais."));
        const QJsonValue descricao = record.value(kDescricaoKey);
        records.append(
            productRecord(vendas, lucro, quantidade,
                          descricao.isUndefined() ? QVariant::fromValue(nullptr) : descricao.toVariant()));
    }
    return records;
}

QCoro::Task<QList<HeaderValue>> SalesService::values(DashboardQuery query) {
    const bool withCost = Acesso::verificar(Acesso::DLC);
    const QUrl url = uri(QStringLiteral("values"), periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("dos valores"));
    co_return shapeValues(answer, withCost);
}

QCoro::Task<SalesRecords> SalesService::getSalesByPaymentMethod(DashboardQuery query) {
    const QUrl url = uri(QStringLiteral("by_payment_method"), periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("das Formas de Pagamento"));
    co_return shapeRecords(answer);
}

QCoro::Task<QList<double>> SalesService::getAverageTicket(DashboardQuery query) {
    const int year = averageTicketYear(query.begin, Clock::now());
    const QUrl url = uri(QStringLiteral("average_ticket/%1/%2").arg(year).arg(query.store));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("do Ticket Médio"));
    co_return shapeAverageTicket(answer);
}

QCoro::Task<SalesRecords> SalesService::getSalesBySeller(DashboardQuery query) {
    const int seller = Acesso::verificar(Acesso::DOV) ? 0 : Preferences::get<int>(DashKeys::MATR);
    const QUrl url = uri(QStringLiteral("by_seller"), periodArguments(query) << QString::number(seller));
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("dos Vendedores"));
    co_return shapeRecords(answer);
}

QCoro::Task<SalesRecords> SalesService::getSalesByStore(DashboardQuery query) {
    const int storeFilter =
        Acesso::verificar(Acesso::DOV) ? 0 : PreferenceUtils::getInt(Settings::lojaFunc);
    const QUrl url = uri(QStringLiteral("by_store"),
                         QStringList{utcText(query.begin), utcText(query.end), QString::number(storeFilter)});
    const HttpResponse answer = co_await WebService::get(url);
    validarResponse(answer, QStringLiteral("das Lojas"));
    co_return shapeRecords(answer);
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
    co_return shapeMonthlyVariation(answer, fromMonth, toMonth);
}

QCoro::Task<SalesRecords> SalesService::getProductsData(DashboardQuery query, GraficoProdutos variant,
                                                        bool optimized) {
    const QUrl url =
        uri(variant.parametros(), QStringList{optimized ? QStringLiteral("true") : QStringLiteral("false")}
                                      << periodArguments(query));
    const HttpResponse answer = co_await WebService::get(url);
    if (answer.status >= 400)
        throw WexoError(QStringLiteral("Something get wrong! ") + answer.url.toString(QUrl::FullyEncoded) +
                        u'\n' +
                        (answer.reasonPhrase.isEmpty() ? QStringLiteral("null") : answer.reasonPhrase));
    validarResponse(answer, QStringLiteral("dos Produtos"));
    co_return shapeProducts(answer);
}
