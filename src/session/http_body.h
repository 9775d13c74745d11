#pragma once

#include <QByteArray>
#include <QString>

// Decodes an answer body by the charset of its Content-Type, Latin-1 when none is named or when no
// decoder knows the one named. A body that claims a charset and is not valid in it is an error
// (WexoError).
QString decodeBody(const QByteArray& body, const QByteArray& contentType);

// Whether a text may travel in a request header: no CR, LF, NUL or other control character.
bool isHeaderSafe(const QString& text);
