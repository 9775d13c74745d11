// The shell as a user meets it: start, login screen, sign-in by keyboard, a refused sign-in, the server
// configuration dialog under the loading overlay, sign-out, and the theme following the system.
// Rendered by the software scene graph.
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "ui/system_color_scheme.h"
#include "ui/theme_bridge.h"
#include "ui/window_placement.h"
#include "ui_harness.h"

#include <QAccessible>
#include <QAnimationDriver>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <memory>

namespace {
// The item a click at `scenePoint` would meet first: the deepest visible one, the highest stacked
// first, as the scene graph draws them.
QQuickItem* topmostAt(QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible())
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* hit = topmostAt(*it, scenePoint))
            return hit;
    return item->contains(item->mapFromScene(scenePoint)) ? item : nullptr;
}

// Animation time that moves only when told, so a transition can be looked at halfway.
class ManualAnimationClock : public QAnimationDriver {
public:
    void advanceBy(qint64 ms) {
        mNow += ms;
        advance();
    }
    qint64 elapsed() const override { return mNow; }

private:
    qint64 mNow = 0;
};

QColor midway(const QColor& a, const QColor& b) {
    return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2,
                            (a.blueF() + b.blueF()) / 2, (a.alphaF() + b.alphaF()) / 2);
}
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
}
} // namespace

class TestShell : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;

    QQuickItem* field(const char* name) {
        auto* wrapper = mUi->find(name);
        return wrapper ? wrapper->property("field").value<QQuickItem*>() : nullptr;
    }
    QString text(const char* name) { return field(name)->property("text").toString(); }
    void click(QQuickItem* item) {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(mUi->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(mUi->window(), c.toLatin1());
    }
    bool focusIsIn(const char* name) { return field(name)->hasActiveFocus(); }
    void signIn() {
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY(mUi->find("app"));
    }
    QObject* dashboardsController() {
        QVariant controller;
        QMetaObject::invokeMethod(mUi->find("app"), "dashboardsController",
                                  Q_RETURN_ARG(QVariant, controller));
        return controller.value<QObject*>();
    }
    // Whether `item` (or something inside it) is what the user meets at `scenePoint`.
    bool isOnTopAt(QQuickItem* item, QPointF scenePoint) {
        QQuickItem* hit = topmostAt(mUi->window()->contentItem(), scenePoint);
        return hit && (hit == item || item->isAncestorOf(hit));
    }
    QPointF centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(mUi->window());
        mUi->window()->resize(1000, 800);
        QVERIFY(QTest::qWaitForWindowExposed(mUi->window()));
        QTRY_VERIFY(mUi->find("login"));
    }
    void cleanup() {
        mUi.reset();
        PassingMessages::window().clearAll();
    }
    void cleanupTestCase() { mServer.reset(); }

    // Where the window opens, for the screens of a 1366×768 laptop with a 40-high panel and a second
    // screen to its right.
    // The fall-back leaves room for a title bar (40) above and below, and the borders (8).
    void theFirstWindowFitsTheScreenOrComesBackWhereItWas_data() {
        using Place = WindowPlacement::Place;
        QTest::addColumn<std::optional<Place>>("remembered");
        QTest::addColumn<Place>("expected");
        const Qt::WindowState normal = Qt::WindowNoState;
        QTest::newRow("first run: the wanted size, shrunk to the area, centred")
            << std::optional<Place>() << Place{QRect(43, 40, 1280, 648), normal};
        QTest::newRow("remembered on the laptop") << std::optional(Place{QRect(10, 20, 900, 600), normal})
                                                  << Place{QRect(10, 20, 900, 600), normal};
        QTest::newRow("remembered on the second screen")
            << std::optional(Place{QRect(1500, 100, 1200, 900), normal})
            << Place{QRect(1500, 100, 1200, 900), normal};
        QTest::newRow("title bar just on screen: can be grabbed")
            << std::optional(Place{QRect(-700, 600, 800, 600), normal})
            << Place{QRect(-700, 600, 800, 600), normal};
        QTest::newRow("off every screen: centred")
            << std::optional(Place{QRect(4000, 3000, 800, 600), normal})
            << Place{QRect(43, 40, 1280, 648), normal};
        QTest::newRow("title bar above the screens: centred")
            << std::optional(Place{QRect(100, -500, 800, 600), normal})
            << Place{QRect(43, 40, 1280, 648), normal};
        QTest::newRow("larger than the screen it is on: centred")
            << std::optional(Place{QRect(0, 0, 1366, 900), normal})
            << Place{QRect(43, 40, 1280, 648), normal};
        QTest::newRow("maximised stays maximised wherever it opens")
            << std::optional(Place{QRect(4000, 0, 800, 600), Qt::WindowMaximized})
            << Place{QRect(43, 40, 1280, 648), Qt::WindowMaximized};
    }
    void theFirstWindowFitsTheScreenOrComesBackWhereItWas() {
        using Area = WindowPlacement::ScreenArea;
        QFETCH(std::optional<WindowPlacement::Place>, remembered);
        QFETCH(WindowPlacement::Place, expected);
        const Area laptop{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728), 1};
        const Area second{QRect(1366, 0, 1920, 1080), QRect(1366, 0, 1920, 1080), 1};
        const auto chosen = WindowPlacement::choose(remembered, {laptop, second}, laptop,
                                                    WindowPlacement::kWanted, QSize(320, 480));
        QCOMPARE(chosen.geometry, expected.geometry);
        QCOMPARE(chosen.state, expected.state);
        // What is written reads back the same.
        QCOMPARE(WindowPlacement::fromText(WindowPlacement::toText(chosen)), std::optional(chosen));
    }

    void aPlaceReadBackIsCheckedWhole() {
        for (const char* text : {"", "800x600+10+20", "800x600+10+20 minimizada", "0x600+1+1 normal",
                                 "800x600+a+20 normal", "99999999x600+1+1 normal"})
            QVERIFY2(!WindowPlacement::fromText(QString::fromLatin1(text)), text);
        QCOMPARE(WindowPlacement::fromText(u"800x600+-10+20 telacheia"_qs)->state, Qt::WindowFullScreen);
    }

    // The shipped window remembers its place in the profile, and a restart opens it there; a place
    // off every screen of this setup opens centred instead.
    void theShippedWindowComesBackWhereItWasLeft() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect left(area.x() + 30, area.y() + 40, std::min(700, area.width() - 60),
                         std::min(500, area.height() - 60));
        auto restart = [] {
            auto engine = std::make_unique<QQmlApplicationEngine>();
            registerUi(*engine);
            engine->load(shippedRoot());
            return engine;
        };
        mUi->window()->setGeometry(left);
        QTRY_COMPARE(mUi->window()->geometry(), left);
        // Written once the moves pause.
        QTest::qWait(700);
        {
            const auto again = restart();
            auto* window = qobject_cast<QQuickWindow*>(again->rootObjects().value(0));
            QVERIFY(window);
            QCOMPARE(window->geometry(), left);
        }
        QSettings stored(QFileInfo(PreferenceStore::defaultFilePath()).dir().filePath(u"janela.ini"_qs),
                         QSettings::IniFormat);
        QCOMPARE(stored.allKeys().size(), 1);
        stored.setValue(stored.allKeys().first(), u"600x500+90000+90000 normal"_qs);
        stored.sync();
        {
            const auto again = restart();
            auto* window = qobject_cast<QQuickWindow*>(again->rootObjects().value(0));
            QVERIFY(window);
            QTRY_VERIFY2(area.contains(window->frameGeometry()),
                         qPrintable(QDebug::toString(window->frameGeometry())));
        }
    }

    void aFirstRunShowsTheLoginReadyToType() {
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::salvarSessao), std::optional<bool>(true));
        QVERIFY(mUi->find("continuarLogado")->property("checked").toBool());
        QCOMPARE(text("banco"), QString());
        QVERIFY(focusIsIn("matricula"));
        QCOMPARE(mUi->window()->title(), u"WEXO Dashboard"_qs);
        // The form is 300 wide, centred in its card; the check box is named as it reads.
        QCOMPARE(mUi->find("loginForm")->width(), 300.0);
        QCOMPARE(QAccessible::queryAccessibleInterface(mUi->find("continuarLogado"))->text(QAccessible::Name),
                 u"Continuar logado"_qs);
        // The login is built on plain Qt Quick: the first frame does not wait for the controls'
        // templates to be read (the first test, so nothing else has read them yet).
        QFile maps(u"/proc/self/maps"_qs);
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("qtquicktemplates2plugin"));
    }

    void signInByKeyboardSwitchesToThePages() {
        type(u"10"_qs);
        QTest::keyClick(mUi->window(), Qt::Key_Return);
        QVERIFY(focusIsIn("senha")); // Enter in "Matrícula" moves on, it does not sign in
        QCOMPARE(mUi->overlayMode(), QString());
        type(u"gerente"_qs);
        QTest::keyClick(mUi->window(), Qt::Key_Tab);
        QVERIFY(focusIsIn("banco"));
        type(u"demo"_qs);
        QTest::keyClick(mUi->window(), Qt::Key_Return);
        QCOMPARE(mUi->overlayMode(), u"busy"_qs);
        QTRY_VERIFY(mUi->find("signedInPages")->property("active").toBool());
        QCOMPARE(mUi->overlayMode(), QString());
        QTRY_VERIFY(!mUi->find("login"));
        QCOMPARE(PreferenceUtils::getString(Settings::empresa), u"demo"_qs);
    }

    void aRefusedSignInShowsTheServersTextAndKeepsTheFields() {
        const QJsonObject body{{u"matr"_qs, u"10"_qs}, {u"senha"_qs, u"errada"_qs}};
        const QString refusal = QString::fromUtf8(
            mServer->request("POST", u"/api/v2/auth"_qs, {{"WEXO-BD", "demo"}}, QJsonDocument(body).toJson())
                .body);
        field("matricula")->setProperty("text", u"10"_qs);
        field("senha")->setProperty("text", u"errada"_qs);
        field("banco")->setProperty("text", u"demo"_qs);
        click(mUi->find("loginButton"));
        QTRY_COMPARE(mUi->overlayMode(), u"error"_qs);
        QCOMPARE(mUi->overlayMessage(), u"Exception: "_qs + refusal);
        QCOMPARE(text("matricula"), u"10"_qs);
        QCOMPARE(text("senha"), u"errada"_qs);
        // The notice leaves by itself and the screen stays.
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), QString(), 4000);
        QVERIFY(mUi->find("login"));
    }

    void theConfigurationDialogStoresWhatItShould() {
        click(mUi->find("configButton"));
        auto* dialog = mUi->find<QObject>("preConfig");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(field("ip")->property("text").toString(), mServer->host());
        QVERIFY(!field("chave")->property("text").toString().isEmpty());

        // SSL is stored at the change, and Cancel keeps it; an edited address is not.
        click(mUi->find("ativarSsl"));
        field("ip")->setProperty("text", u"10.9.8.7"_qs);
        click(mUi->find("cancelar"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(PreferenceUtils::getBool(Settings::useSsl), true);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), mServer->host());
        PreferenceUtils::setBool(Settings::useSsl, false);
        QVERIFY(!mUi->findAnywhere("ativarSsl")->property("checked").toBool()); // the box follows the store

        // "Testar Conexão" stores what is typed and shows the server's version.
        click(mUi->find("configButton"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        field("porta")->setProperty("text", mServer->port());
        click(mUi->find("testarConexao"));
        QTRY_COMPARE(mUi->overlayMode(), u"info"_qs);
        QVERIFY(mUi->overlayMessage().startsWith(u"Versão WEB Service: "_qs));
        QVERIFY(!mUi->overlayMessage().contains(u"Falha"_qs));
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), QString(), 4000);

        // A server that is not there: the same notice, with "Falha de conexão".
        field("porta")->setProperty("text", u"1"_qs);
        click(mUi->find("testarConexao"));
        QTRY_COMPARE(mUi->overlayMessage(), u"Versão WEB Service: Falha de conexão"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), QString(), 4000);
        QCOMPARE(PreferenceUtils::getString(Settings::port), u"1"_qs);

        // Salvar stores and closes; Esc closes.
        field("porta")->setProperty("text", mServer->port());
        click(mUi->find("salvar"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(PreferenceUtils::getString(Settings::port), mServer->port());
        click(mUi->find("configButton"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::keyClick(mUi->window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Without SSL a line under the switch says that the password and the data travel in the clear,
    // unless the server is this computer. It follows the typing and the switch, before anything is stored.
    void theDialogSaysWhenNothingIsEncrypted_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("remote");
        QTest::newRow("host name") << u"servidor.loja"_qs << true;
        QTest::newRow("IPv4") << u"10.0.0.5"_qs << true;
        QTest::newRow("IPv6") << u"2001:db8::1"_qs << true;
        QTest::newRow("127.0.0.1") << u"127.0.0.1"_qs << false;
        QTest::newRow("elsewhere in 127/8") << u"127.0.1.1"_qs << false;
        QTest::newRow("localhost") << u"localhost"_qs << false;
        QTest::newRow("::1") << u"::1"_qs << false;
        QTest::newRow("no address yet") << QString() << false;
    }
    void theDialogSaysWhenNothingIsEncrypted() {
        QFETCH(QString, host);
        QFETCH(bool, remote);
        const QString warning = u"Sem SSL, senha e dados vão sem criptografia."_qs;
        click(mUi->find("configButton"));
        auto* dialog = mUi->find<QObject>("preConfig");
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto* line = mUi->find("semCriptografia");
        QVERIFY(line);
        QVERIFY(!line->isVisible()); // the reference server is on this computer

        // Typed, not stored.
        QVERIFY(focusIsIn("ip"));
        QTest::keyClick(mUi->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(mUi->window(), Qt::Key_Delete);
        type(host);
        QCOMPARE(text("ip"), host);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), mServer->host());

        for (bool ssl : {false, true}) {
            if (PreferenceUtils::getBool(Settings::useSsl) != ssl)
                click(mUi->find("ativarSsl"));
            QCOMPARE(PreferenceUtils::getBool(Settings::useSsl), ssl);
            QVERIFY2(line->isVisible() == (remote && !ssl), ssl ? "with SSL" : "without SSL");
        }
        PreferenceUtils::setBool(Settings::useSsl, false);
        if (remote) {
            QCOMPARE(line->property("text").toString(), warning);
            // One line inside the dialog, down to a phone's window; read as it is shown.
            for (int width : {1000, 390}) {
                mUi->window()->resize(width, 800);
                QTRY_COMPARE(line->width(), mUi->find("ip")->width() - 4);
                QCOMPARE(line->property("lineCount").toInt(), 1);
                QVERIFY(line->property("implicitWidth").toReal() <= line->width());
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), warning);
            QCOMPARE(accessible->role(), QAccessible::StaticText);
        }
        QTest::keyClick(mUi->window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Only a host and a port number are stored: neither "Salvar" nor "Testar Conexão" takes anything
    // else, and the field says why.
    void theDialogRefusesWhatIsNotAnAddressOrAPort_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("refused");
        const QString host = u"servidor.loja"_qs;
        const QString port = u"8090"_qs;
        for (const char* ip : {"evil.example@127.0.0.1", "127.0.0.1/x", "host:99", "a b", "http://servidor"})
            QTest::newRow(ip) << QString::fromLatin1(ip) << port << QByteArray("ip");
        for (const char* p : {"0", "65536", "-1", "abc"})
            QTest::newRow((u"port "_qs + QString::fromLatin1(p)).toLatin1())
                << host << QString::fromLatin1(p) << QByteArray("porta");
    }
    void theDialogRefusesWhatIsNotAnAddressOrAPort() {
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(QByteArray, refused);
        const QString message = refused == "ip"
                                    ? u"Informe só o nome ou o IP do servidor, sem porta nem caminho."_qs
                                    : u"A porta deve ser um número de 1 a 65535."_qs;
        const QByteArray accepted = refused == "ip" ? "porta" : "ip";
        const auto errorOf = [this](const QByteArray& name) {
            return mUi->find(name.constData())->property("errorText").toString();
        };
        click(mUi->find("configButton"));
        auto* dialog = mUi->find<QObject>("preConfig");
        QTRY_VERIFY(dialog->property("opened").toBool());
        field("ip")->setProperty("text", ip);
        field("porta")->setProperty("text", port);
        QCOMPARE(errorOf(refused), QString()); // not while the user is still typing

        for (const char* button : {"testarConexao", "salvar"}) {
            click(mUi->find(button));
            QVERIFY2(dialog->property("opened").toBool(), button);
            QCOMPARE(mUi->overlayMode(), QString()); // no test of the connection either
            QCOMPARE(PreferenceUtils::getString(Settings::ip), mServer->host());
            QCOMPARE(PreferenceUtils::getString(Settings::port), mServer->port());
            QCOMPARE(errorOf(refused), message);
            QCOMPARE(errorOf(accepted), QString());
            QVERIFY(focusIsIn(refused.constData()));
        }
        auto* shown = mUi->find(refused.constData())->findChild<QQuickItem*>(u"errorText"_qs);
        QVERIFY(shown && shown->isVisible());
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(line->text(QAccessible::Name), message);
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(field(refused.constData()));
        QCOMPARE(input->text(QAccessible::Description), message);

        // Mended, the message goes as it is typed; blanks around a pasted address are dropped.
        field(refused.constData())->setProperty("text", refused == "ip" ? u" 10.0.0.5 "_qs : u"8091"_qs);
        QCOMPARE(errorOf(refused), QString());
        QVERIFY(!shown->isVisible());
        click(mUi->find("salvar"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(PreferenceUtils::getString(Settings::ip), refused == "ip" ? u"10.0.0.5"_qs : ip);
        QCOMPARE(PreferenceUtils::getString(Settings::port), refused == "ip" ? port : u"8091"_qs);
    }

    void afterARefusalTheKeyboardIsBackWhereItWas_data() {
        QTest::addColumn<QByteArray>("submittedFrom");
        QTest::newRow("Enter in Senha") << QByteArray("senha");
        QTest::newRow("Enter in Banco de Dados") << QByteArray("banco");
    }
    void afterARefusalTheKeyboardIsBackWhereItWas() {
        QFETCH(QByteArray, submittedFrom);
        type(u"10"_qs);
        QTest::keyClick(mUi->window(), Qt::Key_Tab);
        type(u"errada"_qs);
        if (submittedFrom == "banco") {
            QTest::keyClick(mUi->window(), Qt::Key_Tab);
            type(u"demo"_qs);
        }
        QVERIFY(focusIsIn(submittedFrom.constData()));
        QTest::keyClick(mUi->window(), Qt::Key_Return);
        QTRY_COMPARE(mUi->overlayMode(), u"error"_qs);
        QVERIFY(!focusIsIn(submittedFrom.constData())); // the overlay holds the keyboard meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), QString(), 4000);
        QVERIFY(focusIsIn(submittedFrom.constData()));
        const QString before = text(submittedFrom.constData());
        type(u"x"_qs);
        QCOMPARE(text(submittedFrom.constData()), before + u'x');
    }

    void theOverlayCoversAnOpenDialog() {
        click(mUi->find("configButton"));
        auto* dialog = mUi->find<QObject>("preConfig");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The server takes its time over the version, so the wait can be looked at.
        mServer->addFault({{u"path"_qs, u"/api/v2/status"_qs}, {u"latency_ms"_qs, 1500}, {u"times"_qs, 1}});
        click(mUi->find("testarConexao"));
        QTRY_COMPARE(mUi->overlayMode(), u"busy"_qs);
        auto* box = mUi->findAnywhere("loadingBox");
        QVERIFY(box);
        const QPointF centre(mUi->window()->width() / 2.0, mUi->window()->height() / 2.0);
        QVERIFY2(isOnTopAt(box, centre), "the spinner is not above the dialog");
        QVERIFY(mUi->find("salvar")->isVisible());

        // The dialog is out of reach meanwhile: neither a click on "Salvar" nor Esc closes it, and
        // Tab does not lead back into it.
        click(mUi->find("salvar"));
        QTest::keyClick(mUi->window(), Qt::Key_Escape);
        QTest::keyClick(mUi->window(), Qt::Key_Tab);
        QVERIFY(dialog->property("opened").toBool());
        QVERIFY(box->parentItem()->hasActiveFocus());

        // The answer shows above the dialog as well.
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), u"info"_qs, 5000);
        QVERIFY(mUi->overlayMessage().startsWith(u"Versão WEB Service: "_qs));
        QVERIFY2(isOnTopAt(box, centre), "the notice is not above the dialog");

        // Once it has gone, the keyboard is back on the button and the dialog answers again.
        QTRY_COMPARE_WITH_TIMEOUT(mUi->overlayMode(), QString(), 4000);
        QVERIFY(mUi->find("testarConexao")->hasActiveFocus());
        QVERIFY(isOnTopAt(mUi->find("salvar"), centreOf(mUi->find("salvar"))));
        QTest::keyClick(mUi->window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    void textColoursGlideWithTheOtherColours() {
        auto* system = mUi->engine().singletonInstance<SystemColorScheme*>(
            qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
        auto* theme =
            mUi->engine().singletonInstance<ThemeBridge*>(qmlTypeId("Wexo.Ui", 1, 0, "ThemeSource"));
        QVERIFY(system && theme);
        const auto textColour = [theme] {
            return theme->text().value(u"bodyMedium"_qs).toMap().value(u"color"_qs).value<QColor>();
        };
        const auto background = [theme] {
            return theme->colors().value(u"background"_qs).value<QColor>();
        };

        ManualAnimationClock clock;
        clock.install();
        const QColor textBefore = textColour();
        const QColor backgroundBefore = background();
        system->setDark(!system->dark());
        // Animations start two turns of the event loop later.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        clock.advanceBy(ThemeBridge::transitionMs / 2);
        const QColor textHalfway = textColour();
        const QColor backgroundHalfway = background();
        clock.advanceBy(ThemeBridge::transitionMs);
        const QColor textAfter = textColour();
        const QColor backgroundAfter = background();
        clock.uninstall();
        system->setDark(!system->dark());

        QVERIFY(textBefore != textAfter);
        QVERIFY2(near(backgroundHalfway, midway(backgroundBefore, backgroundAfter)),
                 qPrintable(backgroundHalfway.name()));
        QVERIFY2(near(textHalfway, midway(textBefore, textAfter)),
                 qPrintable(textHalfway.name() + u" between "_qs + textBefore.name() + u" and "_qs +
                            textAfter.name()));
    }

    void theThemeFollowsTheSystem() {
        auto* system = mUi->engine().singletonInstance<SystemColorScheme*>(
            qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
        QVERIFY(system);
        const QColor light = mUi->window()->color();
        system->setDark(!system->dark());
        QTest::qWait(60);
        const QColor midway = mUi->window()->color();
        QTRY_VERIFY_WITH_TIMEOUT(mUi->window()->color() != midway, 1000);
        QTest::qWait(300);
        const QColor dark = mUi->window()->color();
        QVERIFY(light != dark);
        QVERIFY2(midway != light && midway != dark, "the switch did not glide");
        QVERIFY(qAbs(dark.lightness() - light.lightness()) > 100);
        system->setDark(!system->dark());
    }

    void theMessageBarShowsTheQueue_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("desktop: text and progress side by side") << 1000 << 2;
        QTest::newRow("phone: progress under the text") << 400 << 1;
    }
    void theMessageBarShowsTheQueue() {
        QFETCH(int, width);
        QFETCH(int, columns);
        mUi->window()->resize(width, 800);
        signIn();
        PassingMessages messages;
        auto* bar = mUi->find("messageBar");
        QVERIFY(bar);
        bar->setProperty("messages", QVariant::fromValue(static_cast<QObject*>(&messages)));
        QVERIFY(!bar->isVisible());

        messages.show(u"Carregando dados da loja: 0"_qs, false, true);
        QTRY_VERIFY(bar->isVisible());
        auto* text = bar->findChild<QQuickItem*>(u"messageText"_qs);
        QCOMPARE(text->property("text").toString(), u"Carregando dados da loja: 0"_qs);
        auto* grid = text->parentItem();
        QTRY_COMPARE(grid->property("columns").toInt(), columns);
        QTRY_VERIFY(bar->height() > 0);

        messages.show(u"Depois"_qs);
        QCOMPARE(text->property("text").toString(), u"Carregando dados da loja: 0"_qs); // queued behind
        click(bar->findChild<QQuickItem*>(u"messageClose"_qs));
        QTRY_COMPARE(text->property("text").toString(), u"Depois"_qs);
        click(bar->findChild<QQuickItem*>(u"messageClose"_qs));
        QTRY_VERIFY(!bar->isVisible());
        bar->setProperty("messages", QVariant());
    }

    // The shipped window shows the home page after sign-in, and each sign-in builds its controller anew.
    void eachSignInGetsAFreshDashboardsController() {
        QVERIFY(!mUi->find("app"));
        signIn();
        QPointer<QObject> first = dashboardsController();
        QVERIFY(first);
        QCOMPARE(dashboardsController(), first.data()); // one per page tree
        QTRY_VERIFY(!first->property("stores").value<QObject*>()->property("loading").toBool());
        // Its passing messages reach the bar above the pages (shown at once, ahead of the dashboard's own).
        QMetaObject::invokeMethod(first->property("messages").value<QObject*>(), "show",
                                  Q_ARG(QString, u"Olá"_qs), Q_ARG(bool, true), Q_ARG(bool, false));
        QTRY_COMPARE(mUi->find("app")->findChild<QQuickItem*>(u"messageText"_qs)->property("text").toString(),
                     u"Olá"_qs);

        test::await(AuthController::instance().logOut());
        QTRY_VERIFY(mUi->find("login"));
        QTRY_VERIFY(!first); // gone with the pages
        QVERIFY(!mUi->find("app"));

        signIn();
        QObject* second = dashboardsController();
        QVERIFY(second);
        // Its store list arrives: no request is left in flight when the test ends.
        QTRY_VERIFY(!second->property("stores").value<QObject*>()->property("loading").toBool());
    }

    void theSignOutIsToldOnTheLoginScreen_data() {
        QTest::addColumn<bool>("revokeRefused");
        QTest::newRow("the server revokes the token") << false;
        // The revoke's answer is not examined: this computer forgets the session all the same.
        QTest::newRow("the server refuses the revoke") << true;
    }
    void theSignOutIsToldOnTheLoginScreen() {
        QFETCH(bool, revokeRefused);
        signIn();
        QPointer<DashboardsController> dashboards =
            qobject_cast<DashboardsController*>(dashboardsController());
        QVERIFY(dashboards);
        QTRY_VERIFY(dashboards->stores()); // no request left in flight
        if (revokeRefused)
            mServer->addFault({{u"path"_qs, u"/api/v2/auth/revoke"_qs},
                               {u"status"_qs, 500},
                               {u"body"_qs, u"falhou"_qs},
                               {u"times"_qs, 1}});

        PageHandle page;
        dashboards->logOut(&page);
        QTRY_VERIFY(mUi->find("login"));
        QTRY_VERIFY(!dashboards); // gone with the pages
        auto* bar = mUi->find("windowMessageBar");
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        auto* message = bar->findChild<QQuickItem*>(u"messageText"_qs);
        QCOMPARE(message->property("text").toString(), u"Deslogado com sucesso!"_qs);
        QVERIFY(isOnTopAt(bar, centreOf(message)));
        QVERIFY(AuthController::instance().token().isEmpty());
    }

    void theLoginRendersWithoutAGpu() {
        const QImage frame = mUi->window()->grabWindow();
        QVERIFY(!frame.isNull());
        auto* logo = mUi->find("logo");
        QVERIFY(logo);
        // Some pixel of the logo is drawn in the theme's primary colour.
        const QRectF box = logo->mapRectToScene(logo->boundingRect());
        const QColor primary = logo->property("color").value<QColor>();
        bool found = false;
        for (int y = int(box.top()); y < int(box.bottom()) && !found; y += 2)
            for (int x = int(box.left()); x < int(box.right()) && !found; x += 2)
                found = frame.pixelColor(x, y).rgb() == primary.rgb();
        QVERIFY(found);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
