#pragma once

#include <QString>

// The machine's fully qualified DNS name, as the operating system gives it.
QString fullyQualifiedHostName();
