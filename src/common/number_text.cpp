#include "common/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

QString toQString(const char* begin, const char* end) {
    return QString::fromLatin1(begin, end - begin);
}

// Adds one unit in the last place of a string of decimal digits with an optional ".".
QString incrementLastDigit(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'.')
            continue;
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// Magnitude with `decimals` places, halves up. The exact expansion is read far enough past the last
// kept digit that a double can only show "5000…" there when it really is a tie.
QString roundedMagnitude(double magnitude, int decimals) {
    constexpr int guard = 60;
    std::array<char, 512> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                                 decimals + guard);
    QString text = toQString(buf.data(), r.ptr);
    const qsizetype point = text.indexOf(u'.');
    const qsizetype firstDropped = point + 1 + decimals;
    const bool roundUp = text[firstDropped] >= u'5';
    text.truncate(decimals == 0 ? point : firstDropped);
    return roundUp ? incrementLastDigit(text) : text;
}

QString shortestFractional(double value) {
    std::array<char, 64> buf{};
    const double magnitude = std::fabs(value);
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        const auto r =
            std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
        // Written as 1e-7 and 1.5e+300, without padding the exponent.
        QString text = toQString(buf.data(), r.ptr);
        const qsizetype e = text.indexOf(u'e');
        QString exponent = text.mid(e + 2);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        return text.left(e + 2) + exponent;
    }
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    QString text = toQString(buf.data(), r.ptr);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

QString fixedDecimalText(double value, int decimals) {
    if (!std::isfinite(value))
        return decimalText(value);
    const QString magnitude = roundedMagnitude(std::fabs(value), std::max(decimals, 0));
    const bool zero =
        std::all_of(magnitude.begin(), magnitude.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return (value < 0 && !zero) ? u'-' + magnitude : magnitude;
}

QString compactText(double value) {
    if (!std::isfinite(value))
        return decimalText(value);
    static constexpr std::array<const char16_t*, 5> suffixes{u"", u"K", u"M", u"B", u"T"};
    double magnitude = std::fabs(value);
    std::size_t group = 0;
    while (group + 1 < suffixes.size() && magnitude >= 1000) {
        magnitude /= 1000;
        ++group;
    }
    // Three significant digits; a rounding that reaches 1000 moves to the next suffix (999999 -> 1M).
    auto keepDecimals = [](double m) {
        return m >= 100 ? 0 : m >= 10 ? 1 : 2;
    };
    QString digits = roundedMagnitude(magnitude, keepDecimals(magnitude));
    if (digits.toDouble() >= 1000 && group + 1 < suffixes.size()) {
        magnitude /= 1000;
        ++group;
        digits = roundedMagnitude(magnitude, keepDecimals(magnitude));
    }
    if (magnitude < 1 && group == 0 && magnitude > 0) {
        // Below one, three significant digits may need more places than two.
        const int places = 2 - static_cast<int>(std::floor(std::log10(magnitude)));
        digits = roundedMagnitude(magnitude, places);
    }
    if (digits.contains(u'.')) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    const bool zero = digits == QStringLiteral("0");
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + digits +
           QString::fromUtf16(suffixes[group]);
}

QString decimalText(qint64 value) {
    return QString::number(value);
}

QString decimalText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return shortestFractional(value);
}

QString decimalText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return decimalText(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return decimalText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.isNull() ? QStringLiteral("null") : value.toString();
    }
}
