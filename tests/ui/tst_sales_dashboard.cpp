// The sales dashboard in the shipped window against the reference server's demo data: what each
// account sees, what a store or period change reloads, a failing endpoint, the arrangements by size
// class, the menu, the year selector, and that one finished fetch redraws one chart.
#include "charts/items/chart_item.h"
#include "dashboard/passing_messages.h"
#include "dashboard/store_list_model.h"
#include "sales/sales_controller.h"
#include "sales_page.h"
#include "session/app_identity.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"
#include "ui/cards/card_feed.h"

#include <QAccessible>
#include <QJsonObject>
#include <memory>

namespace {
// The card keys that the loops over all cards go through. A key serves both to look a card up and
// as the text of a failed check, so a failure names its card.
constexpr auto kCards = SalesPage::cards;
} // namespace

// One reference server serves the whole run, while each test function, and each data row of one,
// gets a window and page of its own. The server's request counters run on from test to test, so
// most tests take a snapshot first and look at the difference. The usual path is sign in, wait
// until the page has settled, act through a control's signal, wait again, then compare requests,
// models and paint counts.
class TestSalesDashboard : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;

    // Waits until the window reports the new width, since the platform may apply a resize later
    // and the arrangement depends on it. The height is asked for but not waited for.
    void resize(int width, int height = 900) {
        mUi->window()->resize(width, height);
        QTRY_COMPARE(mUi->window()->width(), width);
    }
    // A failed check in a helper returns from the helper alone: the test is marked as failed, but
    // the code that called it runs on.
    void signIn(const QString& matr, const QString& senha) { QVERIFY(mPage->open(matr, senha)); }
    // Built from the harness and the server and declared after both, so that it is destroyed
    // before them, as cleanup() also does by hand.
    std::unique_ptr<SalesPage> mPage;

    QQuickItem* dashboard() { return mPage->dashboard(); }
    SalesController* sales() { return mPage->sales(); }
    QQuickItem* card(const char* key) { return mPage->card(key); }
    CardFeed* feed(const char* key) { return mPage->feed(key); }
    charts::ChartItem* chart(const char* key) { return mPage->chart(key); }
    bool filled(const char* key) { return mPage->filled(key); }
    void waitSettled() {
        // The limit is 20 seconds, not the five that QTRY_VERIFY allows, because a full load is
        // several requests to a server.
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
        // Keeps the event loop turning a little longer, so that repaints already posted are done
        // before a test reads the paint counts.
        QTest::qWait(100);
    }
    // Requests by route since the snapshot. The tests count on a route without new requests having
    // no key at all: an empty map means that nothing was asked for.
    QMap<QString, qint64> sent(const QMap<QString, qint64>& before) { return mPage->sent(before); }
    QStringList texts(QQuickItem* root, const QString& name) {
        QStringList out;
        // isVisible() also takes hidden parents into account, so texts in a part of the page that
        // is not on show are left out.
        for (QQuickItem* item : itemsNamed(root, name))
            if (item->isVisible())
                out.append(item->property("text").toString());
        return out;
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    // The order matters: the harness needs the running server, and the page needs both. Each test
    // then starts at the login.
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
    }
    void cleanup() {
        // Runs after failed tests too, so the dashboard may not exist. An update still under way
        // is waited for, so that its answers do not arrive while the window is being taken down.
        if (dashboard() && sales())
            QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating(), 20000);
        // The page goes before the harness it was built from. The server stays for the next test
        // and so has to lose the faults this one added.
        mPage.reset();
        mUi.reset();
        mServer->clearFaults();
    }
    void cleanupTestCase() { mServer.reset(); }

    // What the rights change: the two managers get 6 header figures, 15 product titles and all
    // four legend entries. The seller gets 3 figures, 9 titles and sales alone, and a store list
    // without the "0 - Todas" entry.
    void eachAccountSeesWhatItsRightsAllow_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("figures");
        QTest::addColumn<QStringList>("stores");
        QTest::addColumn<int>("titles");
        QTest::addColumn<QStringList>("legend");
        QTest::newRow("manager, every right")
            << u"1"_qs << u"demo123"_qs << 6 << QStringList{u"0 - Todas"_qs, u"1 - Matriz"_qs} << 15
            << QStringList{u"Vendas"_qs, u"Custo"_qs, u"Lucro"_qs, u"Prejuízo"_qs};
        QTest::newRow("manager below level 3")
            << u"10"_qs << u"gerente"_qs << 6 << QStringList{u"0 - Todas"_qs, u"1 - Matriz"_qs} << 15
            << QStringList{u"Vendas"_qs, u"Custo"_qs, u"Lucro"_qs, u"Prejuízo"_qs};
        QTest::newRow("seller, own store, no costs")
            << u"57"_qs << u"vendedor"_qs << 3 << QStringList{u"2 - Centro"_qs} << 9
            << QStringList{u"Vendas"_qs};
    }
    void eachAccountSeesWhatItsRightsAllow() {
        QFETCH(QString, matr);
        QFETCH(QString, senha);
        QFETCH(int, figures);
        QFETCH(QStringList, stores);
        QFETCH(int, titles);
        QFETCH(QStringList, legend);
        signIn(matr, senha);
        waitSettled();

        // Whole: the server, which checks every request against the same rights, refused nothing.
        QVERIFY2(mPage->everythingShown(), qPrintable(sales()->failures().keys().join(u',')));
        // A token still held after the whole load shows that none of its requests ended the
        // session.
        QVERIFY(!AuthController::instance().token().isEmpty());
        QCOMPARE(sales()->headerValues()->size(), figures);
        // The header shows them, in the row of a desktop.
        QCOMPARE(texts(mUi->find("salesHeader"), u"figure"_qs).size(), figures);
        // The selector lists the stores the user may see (first entries compared).
        const auto* storeList = mUi->find("storesDropDown")->property("stores").value<StoreListModel*>();
        // The pointer is tested first because value() gives null when the property holds another
        // type. A list still loading would make the counts below meaningless.
        QVERIFY(storeList && !storeList->loading());
        QVERIFY(storeList->rowCount() >= stores.size());
        // Compares two yes-or-no answers, not two counts. The seller's single expected store must
        // be the whole list, so a second row fails; a manager's two expected stores may be
        // followed by others, so a list of three passes.
        QCOMPARE(stores.size() == 1, storeList->rowCount() == 1);
        for (int row = 0; row < stores.size(); ++row)
            QCOMPARE(storeList->index(row).data(StoreListModel::TextRole).toString(), stores.at(row));
        for (const char* key : kCards)
            QVERIFY2(filled(key), key);
        // The titles offered depend on the account's rights, so their number tells whether the
        // variants it may not see were left out.
        QCOMPARE(card("sales_by_product")->property("titleOptions").toStringList().size(), titles);
        QCOMPARE(texts(mUi->find("productsLegend"), u"legendText"_qs), legend);
        // Legends list what the controller loaded, one line per record.
        QCOMPARE(feed("sales_by_store")->legend()->rowCount(), sales()->salesByStore()->size());
        QCOMPARE(feed("sales_by_payment_method")->legend()->rowCount(),
                 sales()->salesByPaymentMethod()->size());
    }

    void withoutTheSalesRightNothingIsAskedFor() {
        // Both counts are taken before signing in, so that a request sent during the login or the
        // opening of the page is caught too. The store list is counted apart from the sales
        // routes.
        const auto before = mServer->salesRequests();
        const qint64 storeLists = mServer->requestsTo(u"/api/v1/stores"_qs);
        signIn(u"99"_qs, u"semacesso"_qs);
        QTRY_VERIFY(mUi->find("noPermission") && mUi->find("noPermission")->isVisible());
        QCOMPARE(texts(dashboard(), u"noPermissionText"_qs),
                 QStringList{u"Você não tem permissão para visualizar o Dashboard de Vendas!"_qs});
        for (const char* key : kCards)
            QVERIFY2(!card(key), key);
        // On a phone the bar's menu keeps only the way out and the version.
        resize(400);
        // The narrower window brings another arrangement, whose menu button may come a moment
        // later, hence the wait. The refusal must still be there afterwards.
        QTRY_VERIFY(mUi->find("salesMenuButton") && mUi->find("salesMenuButton")->isVisible());
        QVERIFY(mUi->find("noPermission"));
        // A menu is a popup, not an item in the visual tree, so it is looked up among the window's
        // child objects.
        QObject* menu = mUi->window()->findChild<QObject*>(u"salesMenu"_qs);
        QVERIFY(menu);
        QStringList shown;
        for (const char* name :
             {"menuRecarregar", "menuConfiguracoes", "menuRelatorio", "menuSair", "menuLine", "menuSobre"}) {
            auto* entry = mUi->window()->findChild<QQuickItem*>(QString::fromLatin1(name));
            QVERIFY2(entry, name);
            // An entry without this property counts as allowed. The validity check is needed
            // because an invalid QVariant would convert to false and drop the entry. The menu is
            // not opened here, so isVisible() would say nothing, and an implicit height above zero
            // stands in for it.
            const QVariant allowed = entry->property("shown");
            if ((!allowed.isValid() || allowed.toBool()) && entry->implicitHeight() > 0)
                shown.append(QString::fromLatin1(name));
        }
        QCOMPARE(shown, (QStringList{u"menuSair"_qs, u"menuLine"_qs, u"menuSobre"_qs}));
        // A few frames and turns of the event loop later, still nothing.
        QTest::qWait(500);
        QCOMPARE(sent(before), (QMap<QString, qint64>{}));
        // Not even the store list, which the server refuses such a user: the session stays.
        QCOMPARE(mServer->requestsTo(u"/api/v1/stores"_qs), storeLists);
        QVERIFY(!AuthController::instance().token().isEmpty());
    }

    void aStoreOrPeriodChangeReloadsWhatDependsOnIt() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();

        // Taken once the first load is over, so that its requests do not count as part of the
        // reload.
        auto before = mServer->salesRequests();
        // Emits the selector's own signal with the store's number, which takes the path of a
        // user's choice without opening the list.
        QVERIFY(QMetaObject::invokeMethod(mUi->find("storesDropDown"), "changed", Q_ARG(int, 2)));
        QTRY_COMPARE(sales()->dashboardsController()->store(), 2);
        waitSettled();
        // A QMap returns its keys sorted, so the expected routes must be written in alphabetical
        // order. Six of the seven sales routes are asked again; by_store is the one left alone.
        QCOMPARE(sent(before).keys(),
                 (QStringList{u"average_ticket"_qs, u"by_payment_method"_qs, u"by_product"_qs,
                              u"by_seller"_qs, u"monthly_variation"_qs, u"values"_qs}));

        before = mServer->salesRequests();
        // Moves the start back by seven days and keeps the end, so the new period differs from the
        // old one on any day the test runs.
        const QDateTime begin = sales()->dashboardsController()->beginDateTime().addDays(-7);
        const QDateTime end = sales()->dashboardsController()->endDateTime();
        QVERIFY(QMetaObject::invokeMethod(mUi->find("dateFilter"), "change", Q_ARG(QDateTime, begin),
                                          Q_ARG(QDateTime, end)));
        QTRY_COMPARE(sales()->dashboardsController()->beginDateTime(), begin);
        waitSettled();
        // Five of the seven routes depend on the period. The average ticket and the monthly
        // variation are not fetched again.
        QCOMPARE(sent(before).keys(), (QStringList{u"by_payment_method"_qs, u"by_product"_qs, u"by_seller"_qs,
                                                   u"by_store"_qs, u"values"_qs}));
    }

    void aFailingEndpointLeavesItsCardAsItWas() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        // A copy of the lines, taken with the paint count before the fault is set. Both are
        // compared after the failed reload.
        const QList<LegendModel::Line> sellers = feed("sales_by_seller")->legend()->lines();
        QVERIFY(!sellers.isEmpty());
        const int paints = chart("sales_by_seller")->paintCount();
        const auto before = mServer->salesRequests();

        // Collects each text as it comes, because the messages object gives just the current one
        // and a later message could replace the error before it is looked at.
        QStringList told;
        PassingMessages* messages = sales()->dashboardsController()->messages();
        connect(messages, &PassingMessages::currentChanged, this, [&] { told.append(messages->text()); });
        // The star stands for the rest of the path, which carries the parameters of the request.
        // The other sales routes go on answering normally.
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/by_seller*"_qs}, {u"status"_qs, 500}});
        QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked"));
        QTRY_VERIFY2_WITH_TIMEOUT(told.filter(u"Erro ao obter dados"_qs).size() == 1,
                                  qPrintable(told.join(u'|')), 20000);
        waitSettled();
        QCOMPARE(feed("sales_by_seller")->legend()->lines(), sellers);
        QVERIFY(filled("sales_by_seller"));
        // An equal count means more than an equal picture: the failed fetch did not even cause a
        // repaint.
        QCOMPARE(chart("sales_by_seller")->paintCount(), paints);
        const auto asked = sent(before);
        // Exactly one request: a failure is not tried again by itself. The other routes must have
        // been asked as well, so one failing endpoint does not stop the rest of the reload.
        QCOMPARE(asked.value(u"by_seller"_qs), 1);
        for (const QString& route : {u"values"_qs, u"by_product"_qs, u"by_store"_qs, u"by_payment_method"_qs})
            QVERIFY2(asked.value(route) >= 1, qPrintable(route));
    }

    void oneFinishedFetchRedrawsOnlyItsChart() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        // Paint counts only grow, so each chart's share is worked out later as the difference from
        // this snapshot.
        QMap<QString, int> before;
        for (const char* key : kCards)
            before.insert(QString::fromLatin1(key), chart(key)->paintCount());

        // Through the year selector: another year fetches the monthly variation alone.
        QObject* years = card("monthly_variation")->findChild<QObject*>(u"yearSelector"_qs);
        QVERIFY(years);
        const QVariantList options = years->property("options").toList();
        // With fewer than three options, value(2) gives an invalid QVariant, which ends as 0. The
        // check against 2000 then stops the test here instead of letting it choose a year that
        // does not exist.
        const int lastYear = options.value(2).toMap().value(u"value"_qs).toInt();
        QVERIFY(lastYear > 2000);
        const auto asked = mServer->salesRequests();
        // The argument is the row in the list, not the year: 2 picks the third option, whose value
        // was read above.
        QVERIFY(QMetaObject::invokeMethod(years, "activated", Q_ARG(int, 2)));
        // Compared without waiting: the controller must have taken the year by the time the signal
        // returns. The fetch follows later.
        QCOMPARE(sales()->monthlyVariationYear(), lastYear);
        waitSettled();
        QCOMPARE(sent(asked), (QMap<QString, qint64>{{u"monthly_variation"_qs, 1}}));

        // The chosen chart may paint any number of times above zero, while a single paint of
        // another chart is already a failure.
        for (const char* key : kCards) {
            const int painted = chart(key)->paintCount() - before.value(QString::fromLatin1(key));
            if (QByteArray(key) == "monthly_variation")
                QVERIFY2(painted > 0, key);
            else
                QVERIFY2(
                    painted == 0,
                    qPrintable(
                        QStringLiteral("%1 painted %2 times").arg(QString::fromLatin1(key)).arg(painted)));
        }

        // The year already chosen fetches nothing.
        const auto again = mServer->salesRequests();
        QVERIFY(QMetaObject::invokeMethod(years, "activated", Q_ARG(int, 2)));
        // There is no event to wait for when nothing should happen, so a fixed time is allowed for
        // a wrong request to show up.
        QTest::qWait(300);
        QCOMPARE(sent(again), (QMap<QString, qint64>{}));
    }

    void phonesFollowTheChartsOrderDesktopsDoNot() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        // Covers three cases at once: a key given twice, a key that names no chart, and charts
        // left out. It has to finish before the window narrows, so that the phone column is built
        // from this order.
        test::await(sales()->reorderCharts(
            {u"sales_by_store"_qs, u"nada"_qs, u"sales_by_store"_qs, u"average_ticket"_qs}));
        resize(400);
        QTRY_VERIFY(mUi->find("salesColumn"));
        QQuickItem* column = mUi->find("salesColumn");
        QList<QQuickItem*> cards;
        for (const char* name : {"sales_by_store", "average_ticket", "sales_by_product"})
            cards += itemsNamed(column, QString::fromLatin1(name));
        // Items found by name come grouped by name, not in the order seen. Their scene position
        // gives the order on screen, whatever their parents are.
        std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QStringList order;
        for (QQuickItem* c : cards)
            order.append(c->objectName());
        // A repeated key gives a second card, and sales_by_product, which the order leaves out,
        // has none. This check also guards the use of the first two cards below.
        QCOMPARE(order, (QStringList{u"sales_by_store"_qs, u"sales_by_store"_qs, u"average_ticket"_qs}));
        // The key that names no chart holds an empty box, which takes no room.
        const QList<QQuickItem*> empty = itemsNamed(column, u"emptyBox"_qs);
        QCOMPARE(empty.size(), 1);
        QCOMPARE(empty[0]->height(), 0.0);
        // The second card starts exactly where the first ends, so the empty box between them adds
        // neither height nor spacing.
        QCOMPARE(cards[1]->mapToScene({0, 0}).y(), cards[0]->mapToScene({0, 0}).y() + cards[0]->height());

        // A desktop keeps its one arrangement: products on the left, payment methods at the bottom right.
        resize(1366, 820);
        QTRY_VERIFY(card("sales_by_product") && card("sales_by_payment_method"));
        // A card can exist before it has been laid out. Without this wait the positions below
        // could all still be zero.
        QTRY_VERIFY(card("sales_by_product")->width() > 0);
        const QPointF products = card("sales_by_product")->mapToScene({0, 0});
        const QPointF payment = card("sales_by_payment_method")->mapToScene({0, 0});
        const QPointF variation = card("monthly_variation")->mapToScene({0, 0});
        QVERIFY(products.x() < variation.x());
        QVERIFY(variation.y() < payment.y());
        QVERIFY(payment.x() > card("sales_by_seller")->mapToScene({0, 0}).x());
    }

    void theDesktopSharesFollowTheFlexes() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        auto w = [this](const char* key) {
            return card(key)->width();
        };
        auto h = [this](const char* key) {
            return card(key)->height();
        };
        // 1 : 3 across, 3 : 5 down the right, 4 : 4 : 7 across its bottom, 3 : 5 down the last column;
        // gaps of 10 between neighbours.
        QCOMPARE(qRound((w("monthly_variation") - 30) / w("sales_by_product")), 3);
        QVERIFY(qAbs(w("sales_by_store") - w("sales_by_seller")) < 1);
        // A ratio of 7 : 4 is checked by multiplying crosswise: widths of 350 and 200 both give
        // 1400. Being one pixel off in the store card alone makes a difference of 7, so the limit
        // of 8 leaves about one pixel.
        QVERIFY(qAbs(w("average_ticket") * 4 - w("sales_by_store") * 7) < 8);
        // The same crosswise check for 3 : 5 in height: 150 x 5 and 250 x 3 are both 750.
        QVERIFY(qAbs(h("average_ticket") * 5 - h("sales_by_payment_method") * 3) < 8);
        QVERIFY(qAbs(h("monthly_variation") * 5 - h("sales_by_store") * 3) < 8);
    }

    void thePageColumnShowsWhatIsAboveAndBelow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop-medium") << QSize(1000, 700);
        QTest::newRow("tablet") << QSize(700, 700);
    }
    // The scrolling page fades at each edge with more and has a chevron there that moves it by most
    // of a page; at the end the bottom ones go.
    void thePageColumnShowsWhatIsAboveAndBelow() {
        QFETCH(QSize, size);
        // Set before signing in, so that the page is laid out at this size from its first load.
        resize(size.width(), size.height());
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        QQuickItem* column = nullptr;
        // More than one column can carry this name, so the one on show is picked.
        for (QQuickItem* item : itemsNamed(mUi->window()->contentItem(), u"salesColumn"_qs))
            if (item->isVisible())
                column = item;
        QVERIFY(column);
        // The column's own edges, not those of the header line inside it.
        const auto edge = [column](const char* name) -> QQuickItem* {
            // The header line has edges of the same names. Those of the column sit exactly two
            // levels below it, which is what the grandparent test tells apart.
            for (QQuickItem* item : itemsNamed(column, QString::fromLatin1(name)))
                if (item->parentItem() && item->parentItem()->parentItem() == column)
                    return item;
            return nullptr;
        };
        QQuickItem* up = edge("scrollStart");
        QQuickItem* down = edge("scrollEnd");
        QVERIFY(up && down && edge("fadeStart") && edge("fadeEnd"));
        // The largest contentY the column can have, where the end of the content meets its lower
        // edge.
        const qreal last = column->property("contentHeight").toReal() - column->height();
        // There must be more than one further page below, or the step of 0.8 of a page could reach
        // the end and the checks after the click would not hold.
        QVERIFY(last > column->height());
        QVERIFY(!up->isVisible() && !edge("fadeStart")->isVisible());
        QVERIFY(down->isVisible() && edge("fadeEnd")->isVisible());
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(down);
        QCOMPARE(named->text(QAccessible::Name), u"Rolar para baixo"_qs);
        QCOMPARE(named->role(), QAccessible::Button);
        QVERIFY(!down->activeFocusOnTab());

        // Window coordinates are needed for the click, so the centre is mapped from the chevron to
        // the scene.
        const QPointF centre = down->mapToScene(QPointF(down->width() / 2, down->height() / 2));
        QTest::mouseClick(mUi->window(), Qt::LeftButton, {}, centre.toPoint());
        // A column 600 high must come to rest at 480. The value is waited for, since the move may
        // take several frames.
        QTRY_COMPARE(column->property("contentY").toReal(), 0.8 * column->height());
        QVERIFY(up->isVisible() && edge("fadeStart")->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(up)->text(QAccessible::Name), u"Rolar para cima"_qs);

        // Goes straight to the end instead of clicking on, so this part does not depend on how
        // many steps that takes.
        column->setProperty("contentY", last);
        QTRY_VERIFY(!down->isVisible() && !edge("fadeEnd")->isVisible());
        QVERIFY(up->isVisible());
    }

    void thePhoneMenu() {
        resize(400);
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        // Menu entries are reached through the window's child objects, which works with the menu
        // closed.
        auto entry = [this](const char* name) {
            return mUi->window()->findChild<QQuickItem*>(QString::fromLatin1(name));
        };
        QCOMPARE(entry("menuSobre")->property("tooltip").toString(),
                 u"Versão: "_qs + AppIdentity::appVersion());
        QCOMPARE(entry("menuRecarregar")->property("tooltip").toString(), u"Atualizar os dados da tela"_qs);
        QVERIFY(entry("menuRecarregar")->isEnabled());
        // While a real-time update runs, "Recarregar" cannot be chosen.
        test::await(sales()->dashboardsController()->alternarUsarConsultaEmTempoReal(true));
        // Today so far may have no sales yet (before the demo stores open): loaded, maybe empty.
        QTRY_VERIFY_WITH_TIMEOUT(mPage->loaded(), 20000);
        // Holds seven answers back by 800 ms, so that the update lasts long enough to be seen
        // running. Seven is also the number of sales routes a full reload asks for below.
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/*"_qs}, {u"latency_ms"_qs, 800}, {u"times"_qs, 7}});
        sales()->updateNow(sales()->context());
        QTRY_VERIFY(sales()->updating());
        QVERIFY(!entry("menuRecarregar")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating(), 20000);
        QVERIFY(entry("menuRecarregar")->isEnabled());
        // "Recarregar" reloads everything.
        const auto before = mServer->salesRequests();
        QVERIFY(QMetaObject::invokeMethod(entry("menuRecarregar"), "triggered"));
        // Counts routes, not requests: each of the seven must have been asked at least once, and a
        // route asked twice still counts as one.
        QTRY_COMPARE_WITH_TIMEOUT(sent(before).size(), 7, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->loaded(), 20000);
    }

    void productsTitleFallsBackWithoutTheCostsRight() {
        // A stored variant the seller may not pick: "Lucro por Marca", a previous user's choice.
        PreferenceUtils::set(Settings::graficoProdutos, 14);
        // The checks below use totals, not differences, so requests made by earlier tests have to
        // be wiped first.
        mServer->resetCounters();
        signIn(u"57"_qs, u"vendedor"_qs);
        waitSettled();
        const QString profit = u"/api/v1/sales/by_product/LUCRO/"_qs;
        const QString quantity = u"/api/v1/sales/by_product/QUANTIDADE/PRODUTO/"_qs;
        // Used twice: after the first load and after the change made past the card. Any request
        // under the profit path fails it, whatever the grouping.
        const auto shownAsQuantity = [&] {
            QCOMPARE(card("sales_by_product")->property("title").toString(), u"Quantidade por produto"_qs);
            QCOMPARE(card("sales_by_product")->property("tooltip").toString(),
                     GraficoProdutos(GraficoProdutos::quantidadePorProduto).descricao());
            QCOMPARE(mServer->requestsUnder(profit), 0);
        };
        shownAsQuantity();
        // A failed comparison inside the lambda leaves the lambda alone, so the test has to ask
        // whether it should stop.
        if (QTest::currentTestFailed())
            return;
        const qint64 asked = mServer->requestsUnder(quantity);
        QVERIFY(asked >= 1);
        // The choice stays stored for whoever may see it.
        QCOMPARE(sales()->graficoProdutosPosition(), 14);

        // Asked for by a way the card does not offer: still the quantity ranking.
        sales()->alternarGraficoProdutosNow(GraficoProdutos::lucroPorGrupoSubGrupo);
        // The request for a profit variant must come out as one more request for the quantity
        // ranking.
        QTRY_COMPARE_WITH_TIMEOUT(mServer->requestsUnder(quantity), asked + 1, 20000);
        QTRY_VERIFY(!sales()->loadingProducts());
        // The position takes the new value although the card shows another title: what is stored
        // and what is shown are kept apart.
        QTRY_COMPARE(sales()->graficoProdutosPosition(), int(GraficoProdutos::lucroPorGrupoSubGrupo));
        shownAsQuantity();
    }

    void screenReadersHearTitlesAndSummaries() {
        signIn(u"1"_qs, u"demo123"_qs);
        waitSettled();
        for (const char* key : kCards) {
            // Null when the item offers nothing to screen readers, so it is checked before its
            // texts are read.
            QAccessibleInterface* cardFace = QAccessible::queryAccessibleInterface(card(key));
            QVERIFY2(cardFace, key);
            QCOMPARE(cardFace->text(QAccessible::Name), card(key)->property("title").toString());
            QAccessibleInterface* chartFace = QAccessible::queryAccessibleInterface(chart(key));
            QVERIFY2(chartFace, key);
            QCOMPARE(chartFace->text(QAccessible::Description), feed(key)->summary());
        }
        // A pie's summary names each slice with its amount.
        const QString payment = feed("sales_by_payment_method")->summary();
        for (const LegendModel::Line& line : feed("sales_by_payment_method")->legend()->lines())
            QVERIFY2(payment.contains(line.label + u": "_qs + line.value), qPrintable(payment));
        // The monthly variation's: month, amount and change.
        QVERIFY2(feed("monthly_variation")->summary().contains(u", variação de "_qs),
                 qPrintable(feed("monthly_variation")->summary()));
    }
};

// Provides main(), which runs the private slots. The moc file has to be included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSalesDashboard)
#include "tst_sales_dashboard.moc"
