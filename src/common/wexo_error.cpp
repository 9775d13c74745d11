#include "common/wexo_error.h"

WexoError::WexoError(QString message)
    : mMessage(std::move(message))
    , mUtf8(mMessage.toUtf8()) {}

QString WexoError::displayText() const {
    return errorText(mMessage);
}

QString errorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const WexoError*>(&error))
        return errorText(ours->message());
    return errorText(QString::fromLocal8Bit(error.what()));
}

QString errorText(const QString& message) {
    return QStringLiteral("Exception: ") + message;
}
