#pragma once

#include <QJsonValue>
#include <optional>

// A JSON number without a fraction that an int holds; nothing for any other value.
std::optional<int> wholeNumber(const QJsonValue& value);
