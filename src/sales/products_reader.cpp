#include "sales/products_reader.h"

#include <QString>
#include <cmath>
#include <map>
#include <simdjson.h>
#include <string_view>

namespace {
const QString kDescricao = QStringLiteral("descricao");
const QString kVendas = QStringLiteral("vendas");
const QString kLucro = QStringLiteral("lucro");
const QString kCusto = QStringLiteral("custo");
const QString kQuantidade = QStringLiteral("quantidade");

namespace od = simdjson::ondemand;

// The parser reads only what is asked of it: a value of a field we do not use is still read here, so
// that an answer the general path refuses is never taken.
bool isPlainScalar(od::value value, od::json_type type) {
    switch (type) {
    case od::json_type::string: {
        std::string_view text;
        return !value.get_string().get(text);
    }
    case od::json_type::number: {
        double number = 0;
        return !value.get_double().get(number);
    }
    case od::json_type::boolean: {
        bool truth = false;
        return !value.get_bool().get(truth);
    }
    case od::json_type::null: {
        bool null = false;
        return !value.is_null().get(null) && null;
    }
    default:
        return false;
    }
}

std::optional<QVariantMap> readRecord(od::object object) {
    std::optional<double> vendas, lucro, quantidade;
    QVariant descricao = QVariant::fromValue(nullptr);
    for (auto field : object) {
        std::string_view key;
        od::value value;
        od::json_type type{};
        if (field.unescaped_key().get(key) || field.value().get(value) || value.type().get(type))
            return std::nullopt;
        if (key == "vendas" || key == "lucro" || key == "quantidade") {
            double number = 0;
            if (type != od::json_type::number || value.get_double().get(number))
                return std::nullopt;
            (key == "vendas" ? vendas : key == "lucro" ? lucro : quantidade) = number;
        } else if (key == "descricao") {
            std::string_view text;
            if (type == od::json_type::string && !value.get_string().get(text))
                descricao = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            else if (type == od::json_type::null && isPlainScalar(value, type))
                descricao = QVariant::fromValue(nullptr);
            else
                return std::nullopt;
        } else if (!isPlainScalar(value, type)) {
            return std::nullopt;
        }
    }
    if (!vendas || !quantidade)
        return std::nullopt;
    const double whole = std::trunc(*quantidade);
    if (!(std::fabs(whole) < 9e18))
        return std::nullopt;
    return ProductsReader::record(*vendas, lucro, whole, std::move(descricao));
}
} // namespace

QVariantMap ProductsReader::record(double vendas, std::optional<double> lucro, double quantidade,
                                   QVariant descricao) {
    // Inserted in key order at the end, so the map never searches.
    std::map<QString, QVariant> shaped;
    if (lucro)
        shaped.emplace_hint(shaped.end(), kCusto, vendas - *lucro);
    shaped.emplace_hint(shaped.end(), kDescricao, std::move(descricao));
    if (lucro)
        shaped.emplace_hint(shaped.end(), kLucro, *lucro);
    shaped.emplace_hint(shaped.end(), kQuantidade, static_cast<qlonglong>(quantidade));
    shaped.emplace_hint(shaped.end(), kVendas, vendas);
    return QVariantMap(std::move(shaped));
}

std::optional<SalesRecords> ProductsReader::read(QByteArrayView utf8) {
    // simdjson reads a little past the end of its input: it gets a padded copy.
    const simdjson::padded_string padded(utf8.data(), static_cast<std::size_t>(utf8.size()));
    // Kept between answers, so that its buffers are allocated once.
    thread_local od::parser parser;
    od::document document;
    od::array array;
    if (parser.iterate(padded).get(document) || document.get_array().get(array))
        return std::nullopt;
    SalesRecords records;
    // About 70 bytes a record: one allocation for the list.
    records.reserve(static_cast<qsizetype>(utf8.size() / 64 + 1));
    for (auto element : array) {
        od::object object;
        if (element.get_object().get(object))
            return std::nullopt;
        std::optional<QVariantMap> record = readRecord(object);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    // Nothing may follow the list.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return std::nullopt;
    return records;
}
