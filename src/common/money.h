#pragma once

#include <QString>

// Money in reais as every screen writes it: "R$ 1.234,50", "R$ -5.000,00".
// The magnitude is rounded to `decimals` places (halves away from zero), grouped in threes with "."
// and joined to the decimals with ",". A negative amount that rounds to zero is written without "-".
QString currencyText(double amount, int decimals = 2, bool withSymbol = true);
