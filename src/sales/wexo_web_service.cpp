#include "sales/wexo_web_service.h"

#include "common/wexo_error.h"
#include "session/auth_controller.h"
#include "session/web_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSales, "wexo.sales")

QUrl WexoWebService::uri(const QString& endpoint, const std::optional<QStringList>& arguments) {
    QString path = QStringLiteral("sales/") + endpoint;
    if (arguments)
        path += u'/' + arguments->join(u'/');
    return WebService::getUri(path);
}

void WexoWebService::validarResponse(const HttpResponse& answer, const QString& errorPhrase) {
    if (answer.status == 200)
        return;
    // The server no longer accepts the session: nothing more can be loaded, so it ends, as it does
    // when the store list is refused.
    if (answer.status == 403)
        AuthController::instance().logOutNow();
    const QString reason = answer.reasonPhrase.isEmpty() ? QStringLiteral("null") : answer.reasonPhrase;
    const QString url =
        answer.url.isEmpty() ? QStringLiteral("null") : answer.url.toString(QUrl::FullyEncoded);
    const QString message =
        QStringLiteral("Erro ao obter dados ") + errorPhrase + QStringLiteral("!\n") + reason + u'\n' + url;
    qCWarning(lcSales).noquote() << message;
    throw WexoError(message);
}

QCoro::Task<void> WexoWebService::validate() {
    const bool valid = co_await AuthController::instance().validateToken();
    if (!valid)
        AuthController::instance().logOutNow();
}
