// wexo-dashboard: the sales dashboard for store managers.
#include "session/initializers.h"
#include "ui/register_ui.h"
#include "ui/startup_look.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

namespace {
QCoro::Task<void> start(QQmlApplicationEngine& engine) {
    try {
        co_await startUp();
    } catch (const std::exception& e) {
        // Nothing is shown when start-up fails; say why where a user or a script can read it.
        std::fprintf(stderr, "wexo-dashboard: não foi possível iniciar: %s\n", e.what());
        QCoreApplication::exit(1);
        co_return;
    }
    registerUi(engine);
    engine.load(shippedRoot());
    if (engine.rootObjects().isEmpty())
        QCoreApplication::exit(1);
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    prepareLook(app);
    QQmlApplicationEngine engine;
    start(engine);
    return QGuiApplication::exec();
}
