#pragma once

#include <QString>
#include <optional>

// The password from WEXO_PASSWORD, else one line of standard input (not echoed on a terminal).
// Empty when neither gives one.
std::optional<QString> readPassword();
