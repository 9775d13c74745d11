#include "common/wexo_error.h"

WexoError::WexoError(QString message)
    : mMessage(std::move(message))
    , mUtf8(mMessage.toUtf8()) {}
