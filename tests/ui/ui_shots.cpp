// Renders the shell's screens to PNG at the four size classes: the login screen, the configuration
// dialog (as opened, refusing its fields, warning of a server reached without SSL), a refused sign-in's
// notice and the signed-in state. The colour scheme comes from WEXO_COLOR_SCHEME (light or dark);
// scripts/screenshots runs it for both under Xvfb.
#include "dashboard/passing_messages.h"
#include "header_shots.h"
#include "ui_harness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQmlComponent>
#include <cstdio>

namespace {
// The name becomes part of each picture's file name and is also compared as text: shootPickers
// turns the filter's phone layout on only for "phone". Renaming a class therefore changes more
// than a label.
struct SizeClass {
    const char* name;
    QSize size;
};

// Lets the event loop run until `done` holds; false after `ms`.
template <class Predicate> bool waitUntil(Predicate done, int ms = 10000) {
    // The deadline starts counting here. A condition that already holds returns without waiting,
    // and otherwise it is tested about every 20 ms while events are handled.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    // Tested once more after the loop, so a condition that came true during the last 20 ms wait
    // still counts although the time is up. The predicate may thus run again after it has held,
    // and must bear being repeated.
    return done();
}

// For transitions that offer no condition to wait for. The event loop keeps running, so animations
// and timers advance meanwhile.
void settle(int ms = 400) {
    QTest::qWait(ms);
}

// Waits the default 400 ms first, so callers add a wait of their own only where something moves
// for longer. The name must be unique within a run, since a picture of the same name is replaced:
// "login-phone-dark" becomes folder/login-phone-dark.png. Paths go to stdout, errors to stderr.
void shoot(QQuickWindow* window, const QString& folder, const QString& name) {
    settle();
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    window->grabWindow().save(path);
    std::printf("%s\n", qPrintable(path));
}

// The named item is a wrapper, and its "field" property holds the inner item whose text the caller
// sets. Gives null when the window has no such wrapper.
QQuickItem* field(UiHarness& ui, const char* name) {
    auto* wrapper = ui.find(name);
    return wrapper ? wrapper->property("field").value<QQuickItem*>() : nullptr;
}

// The page made by `page`, above everything else in the harness's window; null (and why, on stderr)
// when it does not build.
QQuickItem* overWindow(UiHarness& ui, QQmlComponent& page) {
    // The created object has no QObject parent, so it belongs to the caller, who must delete it
    // while the harness and its engine still live.
    auto* item = qobject_cast<QQuickItem*>(page.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(page.errorString()));
        return nullptr;
    }
    // This sets the visual parent only and passes on no ownership. The page's "anchors.fill:
    // parent" takes effect here, as it had no parent while it was being created.
    item->setParentItem(ui.window()->contentItem());
    // Siblings are painted in order of z, so the page covers the login screen that the harness's
    // window shows beneath it.
    item->setZ(500);
    return item;
}
} // namespace

// Every control of the style on one page, with a passing message, so their look can be reviewed.
bool shootControls(ReferenceServer& server, const QString& folder, const QString& scheme) {
    // Declared before the component and the page because both depend on its engine: locals are
    // destroyed in reverse order, so the engine goes last. Nobody signs in, as the page needs no
    // data.
    UiHarness ui(server);
    QQmlComponent page(&ui.engine());
    page.setData(
        "import QtQuick\n"
        "import QtQuick.Layouts\n"
        "import Wexo.Ui\n"
        "Rectangle {\n"
        "  anchors.fill: parent; color: Theme.background\n"
        "  Flow { anchors.fill: parent; anchors.margins: 24; spacing: 16\n"
        "    Button { text: \"Salvar\" }\n"
        "    Button { text: \"Cancelar\"; flat: true }\n"
        "    Button { text: \"Desativado\"; enabled: false }\n"
        "    TextField { label: \"Matrícula\"; width: 240 }\n"
        "    TextField { label: \"Banco de Dados\"; text: \"demo\"; width: 240 }\n"
        "    CheckBox { checked: true } CheckBox {}\n"
        "    Switch { checked: true } Switch {}\n"
        "    ComboBox { model: [\"Todas\", \"1 - Centro\"]; width: 220 }\n"
        "    ProgressBar { width: 200; indeterminate: false; value: 0.6 }\n"
        "    BusyIndicator {}\n"
        "    Item { width: 220; height: 60\n"
        "      Text { id: anchorText; y: 40; text: \"Passe o mouse\"; color: Theme.colors.onBackground }\n"
        "      ToolTip { parent: anchorText; visible: true; text: \"Atualizado às 10:00\" } }\n"
        "  }\n"
        "  MessageBar { objectName: \"messageBar\" }\n"
        "}\n",
        QUrl());
    QQuickItem* item = overWindow(ui, page);
    if (!item)
        return false;
    PassingMessages messages;
    auto* bar = item->findChild<QQuickItem*>(QStringLiteral("messageBar"));
    // The bar reads its messages through this QML property, so it gets a pointer to a local
    // object. That object has to outlive the bar's use of it, which is why the property is emptied
    // at the end.
    bar->setProperty("messages", QVariant::fromValue(static_cast<QObject*>(&messages)));
    messages.show(QStringLiteral("Carregando dados da loja: 0 e data entre 01/12/2026 e 15/12/2026!"), false,
                  true);
    // One wide and one narrow window with the same page and message. The Flow wraps its controls
    // anew for each width, so nothing has to be rebuilt between the two.
    for (const QSize size : {QSize(1100, 700), QSize(400, 900)}) {
        ui.window()->resize(size);
        ui.window()->show();
        if (!QTest::qWaitForWindowExposed(ui.window()))
            return false;
        // Only the width goes into the name, for example controls-400-dark, so a further size
        // needs a width of its own.
        shoot(ui.window(), folder, QStringLiteral("controls-%1-%2").arg(size.width()).arg(scheme));
    }
    // The bar lets go of the messages before it is deleted, and both steps come before the local
    // object ends with the function.
    bar->setProperty("messages", QVariant());
    delete item;
    return true;
}

// The date filter's range picker and time picker, open, at each size class.
bool shootPickers(ReferenceServer& server, const QString& folder, const QString& scheme,
                  const QList<std::pair<QString, QSize>>& classes) {
    UiHarness ui(server);
    QQmlComponent page(&ui.engine());
    // The filter's controller is a plain object with fixed dates, so the pictures depend neither
    // on today nor on a sign-in. JavaScript counts months from 0: new Date(2026, 11, 15, 10, 30)
    // is 15 December, the same moment as QDate(2026, 12, 15) with QTime(10, 30) below.
    page.setData("import QtQuick\n"
                 "import Wexo.Ui\n"
                 "Rectangle {\n"
                 "  anchors.fill: parent; color: Theme.background\n"
                 "  property alias filter: filter\n"
                 "  QtObject { id: period; property date beginDate: new Date(2026, 11, 1)\n"
                 "    property date endDate: new Date(2026, 11, 15, 10, 30)\n"
                 "    property bool usarConsultaEmTempoReal: false; property var messages: null }\n"
                 "  DateFilter { id: filter; x: 16; y: 16; controller: period }\n"
                 "}\n",
                 QUrl());
    QQuickItem* item = overWindow(ui, page);
    if (!item)
        return false;
    // An id cannot be looked up from C++, so the page exposes the filter through a property alias.
    auto* filter = item->property("filter").value<QObject*>();
    for (const auto& [name, size] : classes) {
        ui.window()->resize(size);
        ui.window()->show();
        if (!QTest::qWaitForWindowExposed(ui.window()))
            return false;
        // Set in every round, to false as well, because the same filter serves all classes and
        // would keep the value of the round before.
        filter->setProperty("phone", name == QStringLiteral("phone"));
        auto* range = filter->property("rangePicker").value<QObject*>();
        // The arguments are wrapped in QVariant because untyped parameters of a QML function are
        // matched as such, and with other types the call would not find the method.
        QMetaObject::invokeMethod(filter, "selectDate", Q_ARG(QVariant, false),
                                  Q_ARG(QVariant, QDateTime(QDate(2026, 12, 1), QTime(0, 0))),
                                  Q_ARG(QVariant, QDateTime(QDate(2026, 12, 15), QTime(10, 30))));
        shoot(ui.window(), folder, QStringLiteral("range-picker-%1-%2").arg(name, scheme));
        // Closed before the time picker opens, so that the next picture shows one picker only.
        QMetaObject::invokeMethod(range, "close");
        auto* time = filter->property("timePicker").value<QObject*>();
        QMetaObject::invokeMethod(time, "openAt", Q_ARG(QVariant, 9), Q_ARG(QVariant, 30));
        shoot(ui.window(), folder, QStringLiteral("time-picker-%1-%2").arg(name, scheme));
        QMetaObject::invokeMethod(time, "close");
        // shoot waits before a picture, not after it. This gives the closing picker time to go
        // before the next round resizes the window.
        settle();
    }
    delete item;
    return true;
}

// The header and a card whose data could not be loaded, each with "Tentar novamente", at each size class.
bool shootFailures(ReferenceServer& server, const QString& folder, const QString& scheme,
                   const QList<std::pair<QString, QSize>>& classes) {
    for (const auto& [name, size] : classes) {
        // A new harness per class brings a fresh profile and starts again at the login screen. The
        // server is shared, so whatever is changed on it has to be undone here.
        UiHarness ui(server);
        if (!ui.showLogin(size))
            return false;
        // Added before the sign-in so that the dashboard's first load already meets them. There
        // are two faulty paths, and the wait below expects exactly two failures.
        for (const char* path : {"/api/v1/sales/values*", "/api/v1/sales/by_seller*"})
            server.addFault(
                {{QStringLiteral("path"), QString::fromLatin1(path)}, {QStringLiteral("status"), 500}});
        test::await(AuthController::instance().logIn(QStringLiteral("10"), QStringLiteral("gerente"),
                                                     QStringLiteral("demo")));
        QObject* sales = nullptr;
        // The page does not exist right after the sign-in, so the controller is looked up anew at
        // each try and kept in "sales" for the code below. Both loading flags must be off too, or
        // the picture could catch a placeholder in place of a failure.
        const bool failed = waitUntil(
            [&] {
                QObject* page = ui.findShown("salesDashboard");
                sales = page ? page->property("salesController").value<QObject*>() : nullptr;
                return sales && sales->property("failures").toMap().size() == 2 &&
                       !sales->property("updating").toBool() &&
                       !sales->property("loadingSalesByStore").toBool();
            },
            20000);
        // Cleared before the result is looked at, so the faults are gone on either way out and do
        // not reach later screens that use the same server.
        server.clearFaults();
        if (!failed) {
            std::fprintf(stderr, "ui_shots: the failures did not show\n");
            return false;
        }
        if (auto* messages = sales->property("dashboardsController")
                                 .value<QObject*>()
                                 ->property("messages")
                                 .value<QObject*>())
            QMetaObject::invokeMethod(messages, "clearAll");
        // The pointer goes 2 pixels inside the bottom right corner: in a window of 1366 by 820
        // that is (1364, 818).
        QTest::mouseMove(ui.window(), QPoint(ui.window()->width() - 2, ui.window()->height() - 2));
        // Together with the 400 ms in shoot, this leaves 1.2 seconds for movement to end.
        settle(800);
        shoot(ui.window(), folder, QStringLiteral("failures-%1-%2").arg(name, scheme));
        // Signed out while the harness still lives, because its destructor destroys the
        // AuthController instance.
        test::await(AuthController::instance().logOut());
    }
    return true;
}

// The signed-in dashboard on the screens people have, from a laptop to a phone, each window as large as
// the screen's usable area (a 40-high panel below a desktop screen). WEXO_SHOTS=screens renders these only;
// run again with QT_SCALE_FACTOR=2 for a HiDPI screen.
bool shootScreens(ReferenceServer& server, const QString& folder, const QString& scheme) {
    const QSize screens[] = {{1280, 720},  {1366, 768}, {1536, 864}, {1920, 1080},
                             {2560, 1440}, {800, 1280}, {412, 915}};
    UiHarness ui(server);
    if (!ui.showLogin(screens[0]))
        return false;
    test::await(AuthController::instance().logIn(QStringLiteral("1"), QStringLiteral("demo123"),
                                                 QStringLiteral("demo")));
    QObject* sales = nullptr;
    // "Not updating" alone could also be true before the first load has begun, so the header
    // values must have arrived as well. As a side effect it sets "sales", which the loop below
    // uses.
    auto loaded = [&] {
        QObject* page = ui.findShown("salesDashboard");
        sales = page ? page->property("salesController").value<QObject*>() : nullptr;
        return sales && !sales->property("updating").toBool() && !sales->property("headerValues").isNull();
    };
    if (!waitUntil(loaded, 20000)) {
        std::fprintf(stderr, "ui_shots: the dashboard did not load\n");
        return false;
    }
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const QSize screen : screens) {
        const bool desktop = screen.width() > screen.height();
        // Text that is not a number converts to 0, and so does an empty value. The scale is then
        // 1, which avoids a division by zero, while the file name keeps the text as it was given.
        const qreal scale = factor.toDouble() > 0 ? factor.toDouble() : 1;
        // Window sizes are in logical pixels, so the usable area is divided by the scale. At
        // factor 2, 1920 by 1080 loses 40 in height and gives 960 by 520. A portrait screen loses
        // nothing: 412 by 915 gives 206 by 458, rounded.
        const QSize window = QSize(screen.width(), screen.height() - (desktop ? 40 : 0)) / scale;
        ui.window()->resize(window);
        if (auto* messages = sales->property("dashboardsController")
                                 .value<QObject*>()
                                 ->property("messages")
                                 .value<QObject*>())
            QMetaObject::invokeMethod(messages, "clearAll");
        QTest::mouseMove(ui.window(), QPoint(ui.window()->width() - 2, ui.window()->height() - 2));
        settle(900);
        // Named after the screen and not the window, for example screen-1920x1080-x2-dark, so runs
        // with different factors can share a folder.
        shoot(ui.window(), folder,
              QStringLiteral("screen-%1x%2-x%3-%4")
                  .arg(screen.width())
                  .arg(screen.height())
                  .arg(factor, scheme));
    }
    test::await(AuthController::instance().logOut());
    return true;
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    prepareLook(app);
    const QStringList args = app.arguments();
    const int outAt = args.indexOf(QStringLiteral("--out"));
    // Position 0 is the program itself and -1 means the option is absent, so only a later position
    // counts. "--out" as the last argument has no value and falls back to the default folder.
    const QString folder =
        outAt > 0 && outAt + 1 < args.size() ? args[outAt + 1] : QStringLiteral("screenshots");
    // Creates missing parent folders too, and does no harm when the folder exists. Saving a
    // picture would not create it.
    QDir().mkpath(folder);
    const QString scheme = qEnvironmentVariable("WEXO_COLOR_SCHEME", QStringLiteral("light"));

    // The order is the order of the pictures. Tablet and phone are narrower than 850, so they get
    // one picture more than the others, that of the order editor.
    const SizeClass classes[] = {{"desktop", {1366, 820}},
                                 {"desktopMedium", {1024, 768}},
                                 {"tablet", {768, 900}},
                                 {"phone", {390, 760}}};
    // One server for the whole run, so a fault must be cleared or run out by itself before the
    // next screen.
    ReferenceServer server;
    if (qEnvironmentVariable("WEXO_SHOTS") == QStringLiteral("screens"))
        return shootScreens(server, folder, scheme) ? 0 : 1;
    // WEXO_SHOTS=dashboard: only the screens of the shell and the dashboard.
    const bool all = qEnvironmentVariable("WEXO_SHOTS") != QStringLiteral("dashboard");
    // An unset or unknown WEXO_SHOTS counts as everything. The first function that fails ends the
    // run with exit status 1, and the later ones are not started.
    if (all && (!shootControls(server, folder, scheme) || !shootHeader(server, folder, scheme)))
        return 1;
    QList<std::pair<QString, QSize>> pickerClasses;
    for (const SizeClass& c : classes)
        pickerClasses.append({QString::fromLatin1(c.name), c.size});
    if (all && !shootPickers(server, folder, scheme, pickerClasses))
        return 1;
    if (!shootFailures(server, folder, scheme, pickerClasses))
        return 1;
    for (const SizeClass& c : classes) {
        // Each class starts with a new profile and no session, so neither the form's entries nor
        // the sign-in of the class before carry over.
        UiHarness ui(server);
        QQuickWindow* window = ui.window();
        window->resize(c.size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        if (!waitUntil([&] { return ui.find("login"); }, 10000)) {
            std::fprintf(stderr, "ui_shots: the screen did not get there\n");
            return 1;
        }
        const QString suffix = u'-' + QString::fromLatin1(c.name) + u'-' + scheme;

        shoot(window, folder, QStringLiteral("login") + suffix);

        // Invoking a signal emits it, so the button reacts as if clicked without its position
        // having to be known at each size.
        QMetaObject::invokeMethod(ui.find<QObject>("configButton"), "clicked");
        shoot(window, folder, QStringLiteral("config") + suffix);
        // A server elsewhere without SSL, and an address and a port that "Salvar" refuses.
        field(ui, "ip")->setProperty("text", QStringLiteral("servidor.loja:8090"));
        field(ui, "porta")->setProperty("text", QStringLiteral("0"));
        QMetaObject::invokeMethod(ui.find<QObject>("salvar"), "clicked");
        shoot(window, folder, QStringLiteral("config-refused") + suffix);
        // The refusal left the dialog open, so the same fields are filled again, now with host and
        // port apart and a port in range.
        field(ui, "ip")->setProperty("text", QStringLiteral("servidor.loja"));
        field(ui, "porta")->setProperty("text", QStringLiteral("8090"));
        shoot(window, folder, QStringLiteral("config-unencrypted") + suffix);
        // Closed without pressing "salvar": the sign-ins below need the server address that the
        // harness stored.
        QMetaObject::invokeMethod(ui.find<QObject>("preConfig"), "close");
        settle();

        field(ui, "matricula")->setProperty("text", QStringLiteral("10"));
        // A wrong password for a user who does exist. The second sign-in changes this field only
        // and keeps the other two.
        field(ui, "senha")->setProperty("text", QStringLiteral("errada"));
        field(ui, "banco")->setProperty("text", QStringLiteral("demo"));
        QMetaObject::invokeMethod(ui.find<QObject>("login"), "login");
        if (!waitUntil([&] { return ui.overlayMode() == QStringLiteral("error"); }, 10000)) {
            std::fprintf(stderr, "ui_shots: the screen did not get there\n");
            return 1;
        }
        shoot(window, folder, QStringLiteral("refused") + suffix);
        // Nothing here dismisses the notice; it leaves by itself, and the next sign-in waits until
        // it has.
        if (!waitUntil([&] { return ui.overlayMode().isEmpty(); }, 5000)) {
            std::fprintf(stderr, "ui_shots: the screen did not get there\n");
            return 1;
        }

        // The store list held back, so the placeholder layout of the class shows first.
        server.addFault({{QStringLiteral("path"), QStringLiteral("/api/v1/stores")},
                         {QStringLiteral("latency_ms"), 3000},
                         {QStringLiteral("times"), 1}});
        field(ui, "senha")->setProperty("text", QStringLiteral("gerente"));
        QMetaObject::invokeMethod(ui.find<QObject>("login"), "login");
        // This asks only whether the page exists, while the wait after the picture asks whether
        // the dashboard is shown. The placeholder picture falls between the two, and its 400 ms
        // wait fits well within the 3 seconds the store list is held back.
        if (!waitUntil([&] { return ui.find("dashboardsMainPage"); }, 10000)) {
            std::fprintf(stderr, "ui_shots: the screen did not get there\n");
            return 1;
        }
        shoot(window, folder, QStringLiteral("placeholder") + suffix);
        if (!waitUntil([&] { return ui.findShown("salesDashboard"); }, 15000)) {
            std::fprintf(stderr, "ui_shots: the screen did not get there\n");
            return 1;
        }
        settle();
        shoot(window, folder, QStringLiteral("signed-in") + suffix);

        // Every data set in and every chart done gliding to it.
        QObject* sales = ui.find<QObject>("salesDashboard")->property("salesController").value<QObject*>();
        if (!waitUntil(
                [&] {
                    return !sales->property("updating").toBool() && !sales->property("headerValues").isNull();
                },
                20000)) {
            std::fprintf(stderr, "ui_shots: the dashboard did not load\n");
            return 1;
        }
        // Without the passing message over the cards, and without a hint where the pointer rests.
        if (auto* messages = sales->property("dashboardsController")
                                 .value<QObject*>()
                                 ->property("messages")
                                 .value<QObject*>())
            QMetaObject::invokeMethod(messages, "clearAll");
        QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
        settle(800);
        shoot(window, folder, QStringLiteral("dashboard") + suffix);

        QMetaObject::invokeMethod(ui.find<QObject>("salesDashboard"), "showSettingsDialog");
        shoot(window, folder, QStringLiteral("sales-settings") + suffix);
        // The editor is opened while the settings dialog is still up, and only below a width of
        // 850: at 768 and 390, not at 1024 or 1366.
        if (auto* editor = ui.find<QObject>("changeSalesProducstOrder"); editor && c.size.width() < 850) {
            // The editor is given the controller's current order, so the picture shows the order
            // in use.
            const QVariant order = ui.find<QObject>("salesDashboard")
                                       ->property("salesController")
                                       .value<QObject*>()
                                       ->property("chartsOrder");
            QMetaObject::invokeMethod(editor, "edit", Q_ARG(QVariant, order));
            shoot(window, folder, QStringLiteral("sales-order") + suffix);
        }
    }
    // Reached only when every wait held; each failure above returns 1, so a calling script can
    // tell an incomplete set.
    return 0;
}
