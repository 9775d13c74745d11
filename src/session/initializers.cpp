#include "session/initializers.h"

#include "session/app_identity.h"
#include "session/funcoes.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QCoreApplication>

QCoro::Task<void> initWEXO(std::function<void()> configLoading) {
    Q_ASSERT_X(QCoreApplication::instance(), "initWEXO", "needs the application object");
    co_await PreferenceUtils::init();
    AppIdentity::setDeviceKey(co_await Funcoes::getId());
    // A desktop has no status bar to make transparent and is never a payment terminal.
    if (configLoading)
        configLoading();
}

QCoro::Task<void> startUp(std::function<void()> configLoading) {
    AppIdentity::setAppVersion(QStringLiteral("241017A"));
    AppIdentity::setAppName(QStringLiteral("WEXODashboard"));
    QCoreApplication::setOrganizationName(QStringLiteral("WEXO"));
    QCoreApplication::setApplicationName(AppIdentity::appName());
    co_await initWEXO(std::move(configLoading));
    co_await Preferences::create();
}
