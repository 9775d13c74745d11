#include "dashboard/wexo_web_service.h"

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
    // A 403 has ended the session already, once its retry was refused too (WebService::get).
    if (answer.status == 200)
        return;
    const QString reason = answer.reasonPhrase.isEmpty() ? QStringLiteral("null") : answer.reasonPhrase;
    const QString url =
        answer.url.isEmpty() ? QStringLiteral("null") : answer.url.toString(QUrl::FullyEncoded);
    const QString message =
        QStringLiteral("Erro ao obter dados ") + errorPhrase + QStringLiteral("!\n") + reason + u'\n' + url;
    qCWarning(lcSales).noquote() << message;
    throw WexoError(message);
}

QCoro::Task<bool> WexoWebService::validate() {
    co_return co_await AuthController::instance().validateToken();
}
