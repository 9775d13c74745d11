#include "ui/register_ui.h"

#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "ui/session_bridge.h"
#include "ui/size_class.h"
#include "ui/skeleton_bones.h"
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
    qmlRegisterType<SkeletonBones>(uri, 1, 0, "SkeletonBones");
    qmlRegisterUncreatableType<SizeClass>(uri, 1, 0, "SizeClass",
                                          QStringLiteral("attached only: SizeClass.type, SizeClass.isPhone, …"));
    qmlRegisterType<DashboardsController>(uri, 1, 0, "DashboardsController");
    qmlRegisterUncreatableType<PassingMessages>(uri, 1, 0, "PassingMessages",
                                                QStringLiteral("owned by the dashboards controller"));
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}
