// The sales settings dialog and the chart-order editor in the shipped window, signed in against the
// reference server: their texts, what each switch and the interval field hand to the controllers, the
// reload that follows the real-time switch, and the editor's moves by mouse and keyboard.
#include "dashboard/passing_messages.h"
#include "sales/sales_controller.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/preferences.h"
#include "test_day.h"
#include "ui/sales_charts_order_bridge.h"
#include "ui_harness.h"

#include <QAccessible>
#include <QJsonObject>
#include <memory>

namespace {
const QStringList defaultOrder{u"sales_by_product"_qs, u"monthly_variation"_qs,
                               u"sales_by_store"_qs,   u"sales_by_seller"_qs,
                               u"average_ticket"_qs,   u"sales_by_payment_method"_qs};

QString accessible(QObject* item, QAccessible::Text which = QAccessible::Name) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(which) : u"<none>"_qs;
}
QAccessible::Role accessibleRole(QObject* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->role() : QAccessible::NoRole;
}
} // namespace

class TestSalesSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    SalesController* mSales = nullptr;
    QStringList mMessages;

    QQuickWindow* window() const { return mUi->window(); }
    DashboardsController* dashboards() const { return mSales->dashboardsController(); }
    QObject* dialog() const { return window()->findChild<QObject*>(u"salesSettingsDialog"_qs); }
    QObject* sheet() const { return window()->findChild<QObject*>(u"changeSalesProducstOrder"_qs); }
    // Popups keep their content on the window's overlay, below the popup object.
    static QQuickItem* inside(QObject* popup, const char* name) {
        return popup ? popup->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    QQuickItem* part(const char* name) const { return inside(dialog(), name); }
    static QQuickItem* switchOf(QQuickItem* line) {
        return line ? line->findChild<QQuickItem*>(u"switch"_qs) : nullptr;
    }
    QQuickItem* field() const { return part("intervalField"); }

    // Account 1 in a window `width` wide, with the first load over.
    void signIn(int width) {
        window()->resize(width, 820);
        QTRY_COMPARE(window()->width(), width);
        const SalesPage page(*mUi, *mServer);
        QVERIFY(page.open());
        mSales = page.sales();
        QVERIFY(mSales);
        // Loads nothing when the page has already started its first load.
        test::await(
            mSales->getInitialData(mUi->find("salesDashboard")->property("pageHandle").value<PageHandle*>()));
        QTRY_VERIFY_WITH_TIMEOUT(!mSales->headerValuesVariant().isNull() && !mSales->loadingProducts() &&
                                     !mSales->loadingSalesByPaymentMethod() &&
                                     !mSales->loadingAverageTicket() && !mSales->loadingMonthlyVariation() &&
                                     !mSales->loadingSalesBySeller() && !mSales->loadingSalesByStore(),
                                 15000);
        connect(dashboards()->messages(), &PassingMessages::currentChanged, this, [this] {
            if (dashboards()->messages()->showing())
                mMessages.append(dashboards()->messages()->text());
        });
    }
    void openSettings() {
        QVERIFY(QMetaObject::invokeMethod(mUi->find("salesDashboard"), "showSettingsDialog"));
        QVERIFY(dialog());
        QTRY_VERIFY(dialog()->property("opened").toBool());
    }
    void click(QQuickItem* target, Qt::KeyboardModifiers modifiers = {}) {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, modifiers, centre.toPoint());
    }
    void openEditor() {
        openSettings();
        click(part("changeOrderButton"));
        QVERIFY(sheet());
        QTRY_COMPARE(sheet()->property("position").toReal(), 1.0);
    }
    QStringList editorOrder() const { return sheet()->property("working").toStringList(); }
    // A list's entries have a parent item but no parent object: walk the visual tree.
    static QQuickItem* below(QQuickItem* from, const QString& name) {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = below(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* entry(const QString& key) const {
        QQuickItem* list = inside(sheet(), "orderList");
        return list ? below(list, u"orderEntry_"_qs + key) : nullptr;
    }
    // Drags the entry at `from` by mouse and lets it go over the gap before `gap`.
    void drag(int from, int gap) {
        QQuickItem* item = entry(editorOrder().value(from));
        QVERIFY(item);
        const QPointF start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF end = start + QPointF(0, (gap - from) * item->height() - item->height() / 2);
        QTest::mousePress(window(), Qt::LeftButton, {}, start.toPoint());
        const int steps = 12;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window(), (start + (end - start) * i / steps).toPoint(), 16);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, end.toPoint(), 16);
    }
    void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window(), *c);
    }
    QJsonObject counters() { return mServer->request("GET", u"/control/counters"_qs).json().object(); }
    qint64 routeCount(const QString& route) {
        return counters().value(u"routes"_qs).toObject().value(route).toInteger();
    }
    // The products requests so far that asked for the optimized table, and those that did not.
    std::pair<qint64, qint64> productsRequests() {
        std::pair<qint64, qint64> found{0, 0};
        const QJsonObject paths = counters().value(u"paths"_qs).toObject();
        for (auto it = paths.begin(); it != paths.end(); ++it) {
            if (!it.key().startsWith(u"/api/v1/sales/by_product/"_qs))
                continue;
            (it.key().contains(u"/true/"_qs) ? found.first : found.second) += it.value().toInteger();
        }
        return found;
    }
    bool anyLoadMessage() const {
        for (const QString& text : mMessages)
            if (text.startsWith(u"Carregando dados"_qs) || text.startsWith(u"Dados da loja"_qs))
                return true;
        return false;
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(mUi->window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(mUi->find("login"));
        mMessages.clear();
        mServer->resetCounters();
    }
    void cleanup() {
        if (mSales && dashboards())
            disconnect(dashboards()->messages(), nullptr, this, nullptr);
        mSales = nullptr;
        mUi.reset();
        mServer->clearFaults();
    }
    void cleanupTestCase() { mServer.reset(); }

    void moveRule_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("landing");
        QTest::newRow("first to the end") << 0 << 6 << 5;
        QTest::newRow("last to the top") << 5 << 0 << 0;
        QTest::newRow("down past one") << 1 << 3 << 2;
        QTest::newRow("up by one") << 3 << 2 << 2;
        QTest::newRow("into its own gap") << 2 << 2 << 2;
        QTest::newRow("into the gap after it") << 2 << 3 << 2;
    }
    void moveRule() {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(int, landing);
        const QStringList result = SalesChartsOrderBridge::moved(defaultOrder, from, gap);
        QCOMPARE(result.size(), defaultOrder.size());
        QCOMPARE(result.value(landing), defaultOrder.value(from));
        QStringList rest = result;
        rest.removeAt(landing);
        QStringList expectedRest = defaultOrder;
        expectedRest.removeAt(from);
        QCOMPARE(rest, expectedRest);
        QCOMPARE(SalesChartsOrderBridge::moved(defaultOrder, from, 7), defaultOrder);
        QCOMPARE(SalesChartsOrderBridge::moved(defaultOrder, -1, gap), defaultOrder);
    }

    void textsHintsAndTheOrderButton_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("orderButton");
        QTest::addColumn<int>("dialogWidth");
        QTest::newRow("desktop") << 1366 << false << 800;
        QTest::newRow("desktop-medium") << 1000 << false << 800;
        QTest::newRow("phone") << 400 << true << 320;
    }
    void textsHintsAndTheOrderButton() {
        QFETCH(int, width);
        QFETCH(bool, orderButton);
        QFETCH(int, dialogWidth);
        signIn(width);
        openSettings();
        QCOMPARE(qRound(dialog()->property("width").toReal()), dialogWidth);

        auto* optimized = part("optimizedProductsSwitch");
        auto* realTime = part("realTimeSwitch");
        QVERIFY(optimized && realTime);
        QCOMPARE(optimized->property("label").toString(), u"Utilizar tabela de produtos otimizados."_qs);
        const QString warning =
            u"É necessário atualizar a tela de pedidos e criar a procedure \"VENDAS_EMITIR\", atualizar "
            "\"Parâmetros do Sistema\" e na aba \"Compras\" pressionar o botão \"Inserir Dados de Produots "
            "Vendidos na tabella IOE_PRODUTOS_VENDIDOS\"\nTudo isso para apresendar dados de vendas antigas."_qs;
        QCOMPARE(optimized->property("tooltip").toString(), warning);
        QCOMPARE(realTime->property("label").toString(), u"Modo de consulta em tempo real."_qs);
        QCOMPARE(realTime->property("tooltip").toString(),
                 u"Atualiza os dados do dashboard de acordo com o tempo indicado abaixo."_qs);
        // A screen reader names each switch by its label and reads its hint.
        QCOMPARE(accessible(switchOf(optimized)), u"Utilizar tabela de produtos otimizados."_qs);
        QCOMPARE(accessible(switchOf(optimized), QAccessible::Description), warning);
        QCOMPARE(accessible(switchOf(realTime)), u"Modo de consulta em tempo real."_qs);
        QCOMPARE(accessibleRole(switchOf(realTime)), QAccessible::CheckBox);

        QCOMPARE(field()->property("text").toString(), u"1"_qs);
        QCOMPARE(field()->property("placeholderText").toString(), u"XXX"_qs);
        QCOMPARE(accessible(field()), u"Atualizar a cada"_qs);
        QCOMPARE(accessible(field(), QAccessible::Description),
                 u"Tempo para atualizar os dados do Dashboard"_qs);

        QStringList shown;
        const auto texts = dialog()->findChildren<QQuickItem*>();
        for (QQuickItem* item : texts)
            if (item->inherits("QQuickText") && item->isVisible())
                shown.append(item->property("text").toString());
        for (const QString& text :
             {u"Configurações - Dashboard de Vendas"_qs, u"Atualizar a cada"_qs, u"minutos."_qs})
            QVERIFY2(shown.contains(text), qPrintable(text));
        QCOMPARE(shown.contains(u"Alterar a ordem dos dashboards"_qs), orderButton);
        QCOMPARE(part("changeOrderButton")->isVisible(), orderButton);
    }

    void escAndAClickOutsideClose_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("click outside") << false;
    }
    void escAndAClickOutsideClose() {
        QFETCH(bool, byEsc);
        signIn(1366);
        openSettings();
        if (byEsc)
            QTest::keyClick(window(), Qt::Key_Escape);
        else
            QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(10, window()->height() - 10));
        QTRY_VERIFY(!dialog()->property("visible").toBool());
    }

    void realTimeOnReloadsQuietlyAndOffReturnsToTheDefaultPeriod() {
        signIn(1366);
        const QDate today = testday::now().date();
        QCOMPARE(dashboards()->beginDate().dateTime(),
                 QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
        QVERIFY(!mSales->timerPending());
        openSettings();
        mServer->resetCounters();
        mMessages.clear();

        click(switchOf(part("realTimeSwitch")));
        QTRY_VERIFY(dashboards()->usarConsultaEmTempoReal());
        QCOMPARE(dashboards()->beginDate().dateTime(), QDateTime(today, QTime(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(routeCount(u"/api/v1/sales/values"_qs) == 1 && mSales->timerPending() &&
                                     !mSales->updating(),
                                 10000);
        QTRY_COMPARE(mSales->headerValuesVariant().isNull(), false);
        QVERIFY2(!anyLoadMessage(), qPrintable(mMessages.join(u" | "_qs)));
        QCOMPARE(mSales->timerIntervalMs(), 60000);
        QVERIFY(Preferences::get<bool>(DashKeys::TEMPO_REAL));
        QVERIFY(switchOf(part("realTimeSwitch"))->property("checked").toBool());

        mMessages.clear();
        click(switchOf(part("realTimeSwitch")));
        QTRY_VERIFY(!dashboards()->usarConsultaEmTempoReal());
        QCOMPARE(dashboards()->beginDate().dateTime(),
                 QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(mMessages.size() >= 2 && mMessages.last().startsWith(u"Dados da loja"_qs),
                                 10000);
        QVERIFY2(mMessages.first().startsWith(u"Carregando dados da loja: 1 e data entre "_qs),
                 qPrintable(mMessages.first()));
        QCOMPARE(routeCount(u"/api/v1/sales/values"_qs), 2);
        QVERIFY(mSales->timerPending());
        QVERIFY(!Preferences::get<bool>(DashKeys::TEMPO_REAL));
    }

    void theIntervalFieldHandsEveryDigitToTheController() {
        signIn(1366);
        test::await(mSales->setTimeToUpdate(u"5"_qs));
        openSettings();
        QCOMPARE(field()->property("text").toString(), u"5"_qs);
        QList<int> handed;
        connect(mSales, &SalesController::timeToUpdateChanged, this,
                [&handed, this] { handed.append(mSales->timeToUpdate()); });

        click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Backspace);
        QCOMPARE(field()->property("text").toString(), QString());
        QCOMPARE(mSales->timeToUpdate(), 5);

        QTest::keyClick(window(), Qt::Key_1);
        QTRY_COMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 1);
        QTest::keyClick(window(), Qt::Key_0);
        QTRY_COMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 10);
        QCOMPARE(handed, (QList<int>{1, 10}));

        // Letters never reach the field, typed or pasted with digits.
        type("x");
        QCOMPARE(field()->property("text").toString(), u"10"_qs);
        QVERIFY(QMetaObject::invokeMethod(field(), "insert", Q_ARG(int, 2), Q_ARG(QString, u"a2b"_qs)));
        QTRY_COMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 102);
        QCOMPARE(field()->property("text").toString(), u"102"_qs);

        // Too large: the controller says so, the field keeps what was typed, the interval stays.
        QTest::keyClick(window(), Qt::Key_End);
        dashboards()->messages()->clearAll();
        type("999");
        QTRY_COMPARE(dashboards()->messages()->text(),
                     u"Exception: O intervalo deve estar entre 0 e 35791 minutos."_qs);
        QCOMPARE(field()->property("text").toString(), u"102999"_qs);
        QCOMPARE(mSales->timeToUpdate(), 10299);
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 10299);
    }

    void theOptimizedSwitchReachesTheNextProductsRequest() {
        signIn(1366);
        QVERIFY(!mSales->usarProdutosOtimizados());
        QCOMPARE(productsRequests(), std::make_pair(qint64(0), qint64(1)));
        openSettings();
        click(switchOf(part("optimizedProductsSwitch")));
        QTRY_VERIFY(Preferences::get<bool>(DashKeys::USAR_PRODUTOS_OTIMIZADOS));
        QVERIFY(mSales->usarProdutosOtimizados());
        QVERIFY(switchOf(part("optimizedProductsSwitch"))->property("checked").toBool());
        // Nothing is fetched until the next load.
        QTest::qWait(200);
        QCOMPARE(productsRequests(), std::make_pair(qint64(0), qint64(1)));

        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog()->property("visible").toBool());
        // Pressed through its signal: at this width the header may lay the button past the window's edge.
        QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(productsRequests(), std::make_pair(qint64(1), qint64(1)), 10000);
    }

    void theEditorMovesEntriesByMouse_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("landing");
        QTest::newRow("first to the end") << 0 << 6 << 5;
        QTest::newRow("last to the top") << 5 << 0 << 0;
    }
    void theEditorMovesEntriesByMouse() {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(int, landing);
        signIn(400);
        openEditor();
        QCOMPARE(editorOrder(), defaultOrder);
        for (const QString& key : defaultOrder) {
            QCOMPARE(accessible(entry(key)), SalesChartsOrderBridge::byName(key));
            QCOMPARE(accessibleRole(entry(key)), QAccessible::ListItem);
        }
        drag(from, gap);
        QTRY_COMPARE(editorOrder().value(landing), defaultOrder.value(from));
        QCOMPARE(mSales->chartsOrder(), defaultOrder);

        const QStringList edited = editorOrder();
        click(inside(sheet(), "saveOrderButton"));
        QTRY_COMPARE(mSales->chartsOrder(), edited);
        QTRY_COMPARE(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS), edited);
        QTRY_VERIFY(!sheet()->property("visible").toBool());
    }

    void theEditorMovesTheFocusedEntryByKeyboard() {
        signIn(400);
        openEditor();
        click(entry(u"monthly_variation"_qs));
        QTRY_VERIFY(inside(sheet(), "orderList")->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(editorOrder().indexOf(u"monthly_variation"_qs), 3);
        QTest::keyClick(window(), Qt::Key_Up);
        QTest::keyClick(window(), Qt::Key_Up, Qt::ControlModifier);
        // The plain arrow went to the entry above, which then rose by one.
        QCOMPARE(editorOrder(),
                 (QStringList{u"sales_by_product"_qs, u"sales_by_seller"_qs, u"sales_by_store"_qs,
                              u"monthly_variation"_qs, u"average_ticket"_qs, u"sales_by_payment_method"_qs}));
        QTest::keyClick(window(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(editorOrder().first(), u"sales_by_seller"_qs);
        click(inside(sheet(), "saveOrderButton"));
        QTRY_COMPARE(
            mSales->chartsOrder(),
            (QStringList{u"sales_by_seller"_qs, u"sales_by_product"_qs, u"sales_by_store"_qs,
                         u"monthly_variation"_qs, u"average_ticket"_qs, u"sales_by_payment_method"_qs}));
    }

    void dismissingTheEditorKeepsTheOrder_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << u"esc"_qs;
        QTest::newRow("click outside") << u"outside"_qs;
        QTest::newRow("dragged down") << u"drag"_qs;
    }
    void dismissingTheEditorKeepsTheOrder() {
        QFETCH(QString, how);
        signIn(400);
        openEditor();
        drag(0, 6);
        QTRY_COMPARE(editorOrder().last(), u"sales_by_product"_qs);

        auto* list = inside(sheet(), "orderList");
        const QPointF top = list->mapToScene(QPointF(list->width() / 2, 0)) - QPointF(0, 40);
        if (how == u"esc"_qs) {
            QTest::keyClick(window(), Qt::Key_Escape);
        } else if (how == u"outside"_qs) {
            QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(window()->width() / 2, 20));
        } else {
            QTest::mousePress(window(), Qt::LeftButton, {}, top.toPoint());
            const QPointF bottom(top.x(), window()->height() - 2);
            for (int i = 1; i <= 20; ++i)
                QTest::mouseMove(window(), (top + (bottom - top) * i / 20).toPoint(), 16);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, bottom.toPoint(), 16);
        }
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QCOMPARE(mSales->chartsOrder(), defaultOrder);
        QCOMPARE(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS), defaultOrder);

        // The next opening starts again from the controller's order.
        if (!dialog()->property("visible").toBool())
            openSettings();
        click(part("changeOrderButton"));
        QTRY_COMPARE(sheet()->property("position").toReal(), 1.0);
        QCOMPARE(editorOrder(), defaultOrder);
    }

    void anUnknownKeyReadsAsTheProductsChart() {
        signIn(400);
        test::await(mSales->reorderCharts({u"sales_by_store"_qs, u"nada"_qs}));
        openEditor();
        QCOMPARE(editorOrder(), (QStringList{u"sales_by_store"_qs, u"nada"_qs}));
        QTRY_VERIFY(entry(u"nada"_qs));
        QCOMPARE(accessible(entry(u"nada"_qs)), u"Vendas por Produto"_qs);
        QCOMPARE(accessible(entry(u"sales_by_store"_qs)), u"Vendas por Loja"_qs);
    }
};

QTEST_MAIN(TestSalesSettings)
#include "tst_sales_settings.moc"
