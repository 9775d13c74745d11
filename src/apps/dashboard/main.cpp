// wexo-dashboard: the sales dashboard for store managers.
#include "ui/register_ui.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

namespace {
QCoro::Task<void> start(QGuiApplication& app, QQmlApplicationEngine& engine) {
    try {
        co_await startShippedWindow(app, engine);
    } catch (const std::exception& e) {
        // Nothing is shown when start-up fails; say why where a user or a script can read it.
        std::fprintf(stderr, "wexo-dashboard: não foi possível iniciar: %s\n", e.what());
        QCoreApplication::exit(1);
        co_return;
    }
    if (engine.rootObjects().isEmpty())
        QCoreApplication::exit(1);
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QCoro::connect(start(app, engine), &app, [] {});
    return QGuiApplication::exec();
}
