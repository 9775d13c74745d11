#pragma once

#include <QString>
#include <exception>

// An error that carries the text the user will read.
class WexoError : public std::exception {
public:
    explicit WexoError(QString message);

    const QString& message() const noexcept { return mMessage; }
    QString displayText() const;
    const char* what() const noexcept override { return mUtf8.constData(); }

private:
    QString mMessage;
    QByteArray mUtf8;
};

// A failure as the user reads it: "Exception: " + its message (ours, or the library's own text).
QString errorText(const std::exception& error);
QString errorText(const QString& message);
