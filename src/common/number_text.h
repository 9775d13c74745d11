#pragma once

#include <QString>
#include <QVariant>

// `value` with exactly `decimals` places, "." as the point, halves rounded away from zero
// (decided on the exact binary value, so 1.005 is 1.00 and 0.005 is 0.01).
QString fixedDecimalText(double value, int decimals);

// The en_US short compact form used for chart value labels: at most three significant digits,
// trailing zeros dropped, "K", "M", "B", "T" (72000 -> 72K, 57600 -> 57.6K, 1500000 -> 1.5M).
QString compactText(double value);

// Numbers joined into texts without a formatter. The type decides the form, not the value:
// whole-typed numbers as plain digits, fractional-typed ones in their shortest round-trip form
// with at least one decimal (1.0, 2.5, -10.0).
QString decimalText(qint64 value);
QString decimalText(double value);
QString decimalText(const QVariant& value);
