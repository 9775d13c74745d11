#include "sales/products_reader.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace {
const QString kDescricao = QStringLiteral("descricao");
const QString kVendas = QStringLiteral("vendas");
const QString kLucro = QStringLiteral("lucro");
const QString kCusto = QStringLiteral("custo");
const QString kQuantidade = QStringLiteral("quantidade");

// A cursor over the answer's bytes.
class Scanner {
public:
    explicit Scanner(QByteArrayView bytes)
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
        return ProductsReader::record(*vendas, *lucro, whole, std::move(descricao));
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

QVariantMap ProductsReader::record(double vendas, double lucro, double quantidade, QVariant descricao) {
    // Inserted in key order at the end, so the map never searches.
    std::map<QString, QVariant> shaped;
    shaped.emplace_hint(shaped.end(), kCusto, vendas - lucro);
    shaped.emplace_hint(shaped.end(), kDescricao, std::move(descricao));
    shaped.emplace_hint(shaped.end(), kLucro, lucro);
    shaped.emplace_hint(shaped.end(), kQuantidade, static_cast<qlonglong>(quantidade));
    shaped.emplace_hint(shaped.end(), kVendas, vendas);
    return QVariantMap(std::move(shaped));
}

std::optional<SalesRecords> ProductsReader::read(QByteArrayView utf8) {
    return Scanner(utf8).read();
}
