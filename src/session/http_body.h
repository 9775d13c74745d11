#pragma once

#include <QByteArray>
#include <QString>

// Decodes an answer body by the charset of its Content-Type, Latin-1 when none is named. A body that
// claims UTF-8 but is not, or a charset we cannot read, is an error (WexoError).
QString decodeBody(const QByteArray& body, const QByteArray& contentType);

// Whether a text may travel in a request header: no CR, LF, NUL or other control character.
bool isHeaderSafe(const QString& text);
