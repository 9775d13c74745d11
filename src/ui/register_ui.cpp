#include "ui/register_ui.h"

#include "ui/session_bridge.h"
#include "ui/system_color_scheme.h"
#include "ui/theme_bridge.h"
#include "ui/tinted_svg.h"

#include <QQmlEngine>

void registerUi(QQmlEngine& engine) {
    static constexpr auto uri = "Wexo.Ui";
    auto* system = new SystemColorScheme(&engine);
    qmlRegisterSingletonInstance(uri, 1, 0, "SystemColorScheme", system);
    qmlRegisterSingletonInstance(uri, 1, 0, "ThemeSource", new ThemeBridge(*system, &engine));
    qmlRegisterSingletonInstance(uri, 1, 0, "Session", new SessionBridge(&engine));
    qmlRegisterType<TintedSvg>(uri, 1, 0, "TintedSvg");
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}
