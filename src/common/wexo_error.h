#pragma once

#include <QString>
#include <exception>

// An error that carries the text the user will read. Shown, it reads "Exception: " + message.
class WexoError : public std::exception {
public:
    explicit WexoError(QString message);

    const QString& message() const noexcept { return mMessage; }
    QString displayText() const { return QStringLiteral("Exception: ") + mMessage; }
    const char* what() const noexcept override { return mUtf8.constData(); }

private:
    QString mMessage;
    QByteArray mUtf8;
};
