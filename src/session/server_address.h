#pragma once

#include <QString>

// The forms of the web service's address and port that may reach a URL.

// A host name, an IPv4 address in four decimal parts, or an IPv6 address, bare or in brackets; nothing
// more: no user, port, path, blank or scope.
bool isServerHost(const QString& text);

// The host as a URL writes it: an IPv6 address in brackets, anything else as it is.
QString urlHost(const QString& host);

// "localhost", 127.0.0.0/8 or ::1: a connection that never leaves this computer.
bool isLoopbackHost(const QString& host);

// A TCP port in decimal digits, 1 to 65535.
bool isPortText(const QString& text);
