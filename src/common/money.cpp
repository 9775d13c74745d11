#include "common/money.h"

#include "common/number_text.h"

#include <algorithm>
#include <cmath>

QString currencyText(double amount, int decimals, bool withSymbol) {
    const QString symbol = withSymbol ? QStringLiteral("R$ ") : QString();
    if (!std::isfinite(amount))
        return symbol + QStringLiteral("-");

    const QString fixed = fixedDecimalText(std::fabs(amount), decimals);
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);

    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += whole[i];
    }

    const bool roundsToZero =
        std::none_of(fixed.begin(), fixed.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    QString text = symbol;
    if (amount < 0 && !roundsToZero)
        text += u'-';
    text += grouped;
    if (!fraction.isEmpty())
        text += u',' + fraction;
    return text;
}
