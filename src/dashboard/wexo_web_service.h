#pragma once

#include "session/http_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What every dashboard service shares: paths under "sales/", the status check and the token check. It
// sits with the dashboards, below each dashboard of its own (sales today).
// Stateless: its coroutines never touch an instance after they suspend.
class WexoWebService {
public:
    // "sales/" + endpoint, then "/" + the arguments joined with "/" when a list is given.
    static QUrl uri(const QString& endpoint, const std::optional<QStringList>& arguments = std::nullopt);
    // Returns for status 200; otherwise writes the reason to the console and fails with it (WexoError).
    static void validarResponse(const HttpResponse& answer, const QString& errorPhrase);
    // Whether there is still a session, after refreshing an expired token. A refused refresh has ended
    // the session; one that got no answer keeps it (true).
    static QCoro::Task<bool> validate();
};
