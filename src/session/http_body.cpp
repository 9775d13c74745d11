#include "session/http_body.h"

#include "common/wexo_error.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>

namespace {
QByteArray charsetOf(const QByteArray& contentType) {
    for (QByteArray param : contentType.split(';')) {
        param = param.trimmed();
        if (param.toLower().startsWith("charset=")) {
            QByteArray name = param.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name.toLower();
        }
    }
    return {};
}
} // namespace

QString decodeBody(const QByteArray& body, const QByteArray& contentType) {
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty() || charset == "iso-8859-1" || charset == "latin1" || charset == "latin-1" ||
        charset == "us-ascii")
        return QString::fromLatin1(body);

    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    // A charset we have no decoder for is read as Latin-1 rather than losing the answer.
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw WexoError(QStringLiteral("A resposta do servidor não é %1 válido.")
                            .arg(QString::fromLatin1(charset).toUpper()));
    return text;
}

bool isHeaderSafe(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}
