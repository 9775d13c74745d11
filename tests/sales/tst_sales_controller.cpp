// The sales controller against the reference server: the full load and its messages, what each
// change clears and reloads, one signal set per finished fetch, failures keeping the data, the
// real-time tick and its timer, the settings, and destruction with work still pending.
#include "common/clock.h"
#include "sales/sales_controller.h"
#include "session/preferences.h"
#include "signed_in.h"
#include "test_day.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

namespace {
const QString kSales = QStringLiteral("/api/v1/sales/");

// Every signal of an object, to see which ones a step emits.
class AllSignals {
public:
    // Walks the object's meta-object and puts one spy on each signal. Starting at methodOffset()
    // leaves out what the base classes declare, such as QObject's destroyed. Counting begins here,
    // so a test builds this after its set-up load and before the step it measures.
    explicit AllSignals(QObject* object) {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            mNames << QString::fromLatin1(method.name());
            mSpies.push_back(std::make_unique<QSignalSpy>(object, method));
        }
    }
    // Gives a set, so neither order nor repetition shows. Comparing the whole set with the
    // expected one also proves that no other signal of the class was emitted. For order there is
    // SignalOrder, for repetition count().
    std::set<QString> emitted() const {
        std::set<QString> names;
        for (std::size_t i = 0; i < mSpies.size(); ++i)
            if (mSpies[i]->count() > 0)
                names.insert(mNames[static_cast<qsizetype>(i)]);
        return names;
    }
    // The name must be that of a signal the constructor found: indexOf() gives -1 for another,
    // which is no index into mSpies.
    int count(const QString& name) const {
        return static_cast<int>(mSpies[static_cast<std::size_t>(mNames.indexOf(name))]->count());
    }

private:
    // Parallel to mSpies: the constructor appends to both in the same turn, so one index finds a
    // signal's name and its spy.
    QStringList mNames;
    // Held by pointer because a QSignalSpy can be neither copied nor moved, which a growing vector
    // would ask of its elements.
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
};
} // namespace

// The names of an object's signals in the order they were emitted.
class SignalOrder : public QObject {
    Q_OBJECT
public:
    // Connects each signal the object's own class declares to the single slot record(). The slot
    // takes no arguments, so it fits a signal of whatever signature. With sender and receiver in
    // one thread the calls are direct, and the list grows in the order of emission.
    explicit SignalOrder(QObject* object) {
        const QMetaObject* meta = object->metaObject();
        // The slot is looked up by its normalized signature as text. Renaming record() or giving
        // it a parameter makes the lookup fail at run time, not at compile time.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(object, meta->method(i), this, slot);
    }
    const QStringList& names() const { return mNames; }

private Q_SLOTS:
    // sender() and senderSignalIndex() mean something only while a signal is calling this slot, so
    // record() must not be called directly. The index counts from the root of the sender's
    // meta-object, which is why it goes to method() without an offset.
    void record() {
        mNames << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }

private:
    QStringList mNames;
};

// One server and one signed-in session object serve the whole run, while the two controllers and
// the page are built anew by start() and dropped by cleanup(). Most tests begin with start(),
// which loads nothing, or with loaded(), which leaves a complete load behind with counters and
// messages at zero. They then drive the controller and compare three things: its data, the signals
// it emitted and the requests the server counted.
class TestSalesController : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<SignedIn> mSession;
    std::unique_ptr<DashboardsController> mDashboards;
    // Built on the raw pointer of mDashboards, so it has to go first. The order of declaration
    // gives that on destruction, and cleanup() keeps it by hand.
    std::unique_ptr<SalesController> mSales;
    std::unique_ptr<PageHandle> mPage;

    // Signs in, builds both controllers and returns the sales one before it has loaded anything. A
    // test that depends on a stored preference, such as real time, writes it before this call, so
    // that the controllers find it when they are built.
    SalesController& start(const QString& matr = u"1"_qs, const QString& senha = u"demo123"_qs) {
        mSession->signIn(matr, senha);
        mDashboards = std::make_unique<DashboardsController>();
        // Ends the run with qFatal instead of QVERIFY, since that macro leaves by a bare return
        // and this function has to return a reference.
        if (!QTest::qWaitFor([this] { return mDashboards->stores().has_value(); }, 10000))
            qFatal("the store list did not arrive");
        mSales = std::make_unique<SalesController>(mDashboards.get());
        mPage = std::make_unique<PageHandle>();
        // Drops the requests of the sign-in and the store list, so the tests count from the first
        // sales request.
        mServer->resetCounters();
        return *mSales;
    }
    // After the full load the closing message is cleared and the counters go back to zero. What a
    // test then sees in messages() or salesRequests() comes from its own step.
    SalesController& loaded() {
        SalesController& sales = start();
        test::await(sales.getInitialData(mPage.get()));
        mDashboards->messages()->clearAll();
        mServer->resetCounters();
        return sales;
    }
    // Takes the path with its arguments, as in average_ticket/2024/1, and so tells which year or
    // store was asked for. routes() takes the bare route name and counts its requests whatever
    // their arguments.
    qint64 route(const char* name) {
        return mServer->requestsTo(u"/api/v1/sales/"_qs + QString::fromLatin1(name));
    }
    // Asks the server for its counters on each call, so it can be polled inside QTRY_VERIFY. A
    // route that was not requested has no entry, and toInteger() on the missing value gives 0.
    qint64 routes(const char* name) {
        const QJsonObject counters =
            QJsonDocument::fromJson(mServer->request("GET", u"/control/counters"_qs).body)
                .object()
                .value(u"routes"_qs)
                .toObject();
        return counters.value(u"/api/v1/sales/"_qs + QString::fromLatin1(name)).toInteger();
    }
    // Adds up the counters whose route begins with kSales. Requests to other routes, the one for
    // the counters included, do not count. A full load therefore gives 7, one for each data set.
    qint64 salesRequests() {
        const QJsonObject counters =
            QJsonDocument::fromJson(mServer->request("GET", u"/control/counters"_qs).body)
                .object()
                .value(u"routes"_qs)
                .toObject();
        qint64 n = 0;
        for (auto it = counters.begin(); it != counters.end(); ++it)
            if (it.key().startsWith(kSales))
                n += it.value().toInteger();
        return n;
    }
    // The queue belongs to the dashboards controller, so this works only between start() and the
    // reset of mDashboards.
    PassingMessages& messages() { return *mDashboards->messages(); }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mSession = std::make_unique<SignedIn>(*mServer);
    }
    void init() { mSession->reset(); }
    // The order matters. The sales controller goes before the dashboards controller it points to,
    // and the 50 ms wait turns the event loop in between, so work left over from the sales
    // controller meets a living dashboards controller. The clock is set again here because tests
    // call Clock::setFixed() and setMinute() without undoing them.
    void cleanup() {
        mSales.reset();
        mPage.reset();
        QTest::qWait(50);
        mDashboards.reset();
        testday::useClock();
        mSession->finish();
    }
    // The session was built on the server, so it goes first.
    void cleanupTestCase() {
        mSession.reset();
        mServer.reset();
    }

    // The load is looked at twice. Before the await, the part that runs at the call itself has
    // already shown the opening message and raised the busy flags; after it, all seven data sets
    // are there and the flags are down.
    void theFirstLoadFetchesSevenAtOnceWithBothMessages() {
        SalesController& sales = start();
        QVERIFY(sales.headerValuesVariant().isNull());
        // The task is kept and not awaited yet: the checks that follow hold only while the answers
        // are still on their way.
        auto load = sales.getInitialData(mPage.get());
        QVERIFY(messages().text().startsWith(u"Carregando dados da loja: 1 e data entre "_qs));
        QVERIFY(sales.loadingProducts() && sales.loadingMonthlyVariation() && sales.loadingAverageTicket() &&
                sales.loadingSalesByStore() && sales.loadingSalesBySeller() &&
                sales.loadingSalesByPaymentMethod());
        test::await(std::move(load));
        // Seven requests against six busy flags: the header values are fetched too but have no
        // flag of their own.
        QCOMPARE(salesRequests(), 7);
        QVERIFY(sales.headerValues() && sales.productsData() && sales.monthlyVariation() &&
                sales.salesByStore() && sales.salesBySeller() && sales.averageTicket() &&
                sales.salesByPaymentMethod());
        QVERIFY(!sales.loadingProducts() && !sales.loadingMonthlyVariation() &&
                !sales.loadingAverageTicket() && !sales.loadingSalesByStore() &&
                !sales.loadingSalesBySeller() && !sales.loadingSalesByPaymentMethod());
        QCOMPARE(sales.headerValues()->size(), 6);
        QCOMPARE(sales.averageTicket()->size(), 12);
        QCOMPARE(sales.monthlyVariationVariant().toList().size(), 12);
        QVERIFY(!sales.productsDataVariant().toList().isEmpty());
        QVERIFY(messages().text().startsWith(u"Dados da loja 1 e do período entre "_qs));
        QCOMPARE(messages().waitingCount(), 0);
        // Without real time a finished load arms no timer. In the real-time tests the same call
        // leaves one pending.
        QVERIFY(!sales.timerPending());
        QCOMPARE(sales.context(), mPage.get());
    }

    // The second call brings a new page handle for the same period and store. No request and no
    // message follow, yet the controller must take over the new handle as its context.
    void theSamePeriodAndStoreLoadNothingUnlessRefreshed() {
        SalesController& sales = loaded();
        PageHandle rebuilt;
        test::await(sales.getInitialData(&rebuilt));
        QCOMPARE(salesRequests(), 0);
        QVERIFY(!messages().showing());
        QCOMPARE(sales.context(), &rebuilt);

        // Refresh: everything again, the shown data staying until replaced.
        AllSignals signal(&sales);
        auto refresh = sales.getInitialData(&rebuilt, true);
        QVERIFY(sales.headerValues() && sales.salesBySeller() && sales.averageTicket());
        QVERIFY(sales.loadingSalesBySeller());
        test::await(std::move(refresh));
        QCOMPARE(salesRequests(), 7);
        // Once, and not twice: the old list was replaced directly, without a step in which it was
        // absent.
        QCOMPARE(signal.count(u"salesBySellerChanged"_qs), 1);
    }

    // Besides sending no request, the call must not record a period as loaded, for nothing was.
    void aHiddenPageLoadsNothing() {
        SalesController& sales = start();
        mPage->setShown(false);
        test::await(sales.getInitialData(mPage.get()));
        QCOMPARE(salesRequests(), 0);
        QVERIFY(!sales.loadedPeriod());
    }

    // Where there are two names, the busy flag comes first, because the test counts the emissions
    // of expected.first(). The header row has a single name, as that fetch has no flag.
    void oneFetchEmitsOnlyItsOwnSignals_data() {
        QTest::addColumn<int>("fetch");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("header") << 0 << QStringList{u"headerValuesChanged"_qs};
        QTest::newRow("payment") << 1
                                 << QStringList{u"loadingSalesByPaymentMethodChanged"_qs,
                                                u"salesByPaymentMethodChanged"_qs};
        QTest::newRow("ticket") << 2
                                << QStringList{u"loadingAverageTicketChanged"_qs, u"averageTicketChanged"_qs};
        QTest::newRow("seller") << 3
                                << QStringList{u"loadingSalesBySellerChanged"_qs, u"salesBySellerChanged"_qs};
        QTest::newRow("store") << 4
                               << QStringList{u"loadingSalesByStoreChanged"_qs, u"salesByStoreChanged"_qs};
        QTest::newRow("monthly") << 5
                                 << QStringList{u"loadingMonthlyVariationChanged"_qs,
                                                u"monthlyVariationChanged"_qs};
        QTest::newRow("products") << 6
                                  << QStringList{u"loadingProductsChanged"_qs, u"productsDataChanged"_qs};
    }
    void oneFetchEmitsOnlyItsOwnSignals() {
        QFETCH(int, fetch);
        QFETCH(QStringList, expected);
        SalesController& sales = loaded();
        // Built after the full load, whose own signals would otherwise fill the set.
        AllSignals signal(&sales);
        switch (fetch) {
        case 0:
            test::await(sales.getHeaderValues());
            break;
        case 1:
            test::await(sales.getSalesByPaymentMethod());
            break;
        case 2:
            test::await(sales.getAverageTicket());
            break;
        case 3:
            test::await(sales.getSalesBySeller());
            break;
        case 4:
            test::await(sales.getSalesByStore());
            break;
        case 5:
            // 0 stands for the last twelve months, already the choice here, so no signal about the
            // year joins the expected pair.
            test::await(sales.getMonthlyVariation(0));
            break;
        default:
            test::await(sales.getProductsData());
        }
        // Each fetch that brings data is a completed load: "Última atualização" moves too.
        std::set<QString> wanted(expected.begin(), expected.end());
        wanted.insert(u"lastUpdateChanged"_qs);
        QCOMPARE(signal.emitted(), wanted);
        if (expected.size() == 2)
            QCOMPARE(signal.count(expected.first()), 2); // set, then cleared
        QCOMPARE(salesRequests(), 1);
    }

    // Whatever order the answers come in, each one announces its own data set and then its own busy
    // flag, and nothing else: a card redraws only for its own data.
    void eachFetchOfAFullLoadEndsWithItsOwnSignalsOnly() {
        SalesController& sales = loaded();
        SignalOrder order(&sales);
        test::await(sales.getInitialData(mPage.get(), true));
        // Maps each data signal to the busy flag that must follow it. The empty string for the
        // header values says that nothing follows.
        const QMap<QString, QString> flagOf{
            {u"headerValuesChanged"_qs, QString()},
            {u"productsDataChanged"_qs, u"loadingProductsChanged"_qs},
            {u"monthlyVariationChanged"_qs, u"loadingMonthlyVariationChanged"_qs},
            {u"salesByStoreChanged"_qs, u"loadingSalesByStoreChanged"_qs},
            {u"salesBySellerChanged"_qs, u"loadingSalesBySellerChanged"_qs},
            {u"averageTicketChanged"_qs, u"loadingAverageTicketChanged"_qs},
            {u"salesByPaymentMethodChanged"_qs, u"loadingSalesByPaymentMethodChanged"_qs},
        };
        QStringList seen = order.names();
        // First the six busy flags, raised as the fetches start.
        QCOMPARE(seen.mid(0, 6),
                 (QStringList{u"loadingProductsChanged"_qs, u"loadingMonthlyVariationChanged"_qs,
                              u"loadingSalesByStoreChanged"_qs, u"loadingSalesBySellerChanged"_qs,
                              u"loadingAverageTicketChanged"_qs, u"loadingSalesByPaymentMethodChanged"_qs}));
        seen = seen.mid(6);
        // Last, once: the load has completed.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.takeLast(), u"lastUpdateChanged"_qs);
        QStringList landed;
        // Takes the list apart from the front: a data signal, then at once its own flag. For
        // salesByStoreChanged, loadingSalesByStoreChanged, headerValuesChanged the first turn
        // takes two names and the second takes one. If two fetches mixed their signals, a flag
        // would turn up where a data name is due, and flagOf.contains() would fail.
        while (!seen.isEmpty()) {
            const QString data = seen.takeFirst();
            QVERIFY2(flagOf.contains(data), qPrintable(data));
            landed << data;
            if (!flagOf.value(data).isEmpty()) {
                QVERIFY2(!seen.isEmpty(), qPrintable(data));
                QCOMPARE(seen.takeFirst(), flagOf.value(data));
            }
        }
        // The answers may land in whatever order, so both lists are sorted before they are
        // compared. Being lists and not sets, they also differ when a data set was announced
        // twice.
        landed.sort();
        QStringList all = flagOf.keys();
        all.sort();
        QCOMPARE(landed, all);
    }

    void aFailedFetchKeepsItsDataAndSaysWhy_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("fetch");
        QTest::addColumn<QString>("message");
        // True where the error replaces what is on screen and empties the queue, false where it
        // waits behind the message already shown. In this table only the products fetch does the
        // former.
        QTest::addColumn<bool>("clears");
        QTest::newRow("stores") << u"by_store/*"_qs << 0 << u"Exception: Erro ao obter dados das Lojas!\n"_qs
                                << false;
        QTest::newRow("products") << u"by_product/*"_qs << 1 << u"Exception: Something get wrong! "_qs
                                  << true;
        QTest::newRow("monthly, another year")
            << u"monthly_variation/*"_qs << 2 << u"Exception: Erro ao obter dados da Variação Mensal!\n"_qs
            << false;
    }
    void aFailedFetchKeepsItsDataAndSaysWhy() {
        QFETCH(QString, path);
        QFETCH(int, fetch);
        QFETCH(QString, message);
        QFETCH(bool, clears);
        SalesController& sales = loaded();
        const QVariant stores = sales.salesByStoreVariant();
        const QVariant products = sales.productsDataVariant();
        const QVariant months = sales.monthlyVariationVariant();
        // Added after loaded(), so the first load succeeds and there is data to keep. The star
        // covers the arguments, so the row holds for whatever period and store are selected.
        mServer->addFault({{u"path"_qs, kSales + path}, {u"status"_qs, 404}, {u"body"_qs, u"não"_qs}});
        // A message already on screen makes the two ways of reporting an error distinguishable: it
        // is either replaced or still there with the error waiting.
        messages().show(u"antes"_qs);
        AllSignals signal(&sales);
        // The products fetch must report its error without logging a warning, so a single warning
        // fails the row. The other two must log one: ignoreMessage() also fails the test when the
        // announced message does not come.
        if (fetch == 1)
            QTest::failOnWarning(QRegularExpression(u".*"_qs));
        else
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro ao obter dados"_qs));
        switch (fetch) {
        case 0:
            test::await(sales.getSalesByStore());
            QCOMPARE(sales.salesByStoreVariant(), stores);
            QVERIFY(!sales.loadingSalesByStore());
            QCOMPARE(signal.emitted(), std::set<QString>{u"loadingSalesByStoreChanged"_qs});
            break;
        case 1:
            test::await(sales.getProductsData());
            QCOMPARE(sales.productsDataVariant(), products);
            QVERIFY(!sales.loadingProducts());
            QCOMPARE(signal.emitted(), std::set<QString>{u"loadingProductsChanged"_qs});
            break;
        default:
            test::await(sales.getMonthlyVariation(2025));
            // The new year stays beside the old totals.
            QCOMPARE(sales.monthlyVariationYear(), 2025);
            QCOMPARE(sales.monthlyVariationVariant(), months);
            QVERIFY(!sales.loadingMonthlyVariation());
        }
        if (clears) {
            QVERIFY2(messages().text().startsWith(message), qPrintable(messages().text()));
            QCOMPARE(messages().waitingCount(), 0);
        } else {
            QCOMPARE(messages().text(), u"antes"_qs);
            // Dismissing the shown message brings up the next one in the queue, which has to be
            // the error.
            messages().dismiss();
            QVERIFY2(messages().text().startsWith(message), qPrintable(messages().text()));
        }
    }

    // The five data sets that depend on the period are cleared at the call and fetched again: 7
    // less the monthly variation and the average ticket. Those two stay visible throughout, and
    // the ticket does not even emit its signal.
    void aNewPeriodReloadsOnlyThePeriodsData() {
        SalesController& sales = loaded();
        const MicroDateTime begin = mDashboards->beginDate().addDays(-3);
        const MicroDateTime end = mDashboards->endDate();
        AllSignals signal(&sales);
        auto change = sales.changeDates(begin, end);
        QVERIFY(!sales.headerValues() && !sales.productsData() && !sales.salesByStore() &&
                !sales.salesBySeller() && !sales.salesByPaymentMethod());
        QVERIFY(sales.monthlyVariation() && sales.averageTicket());
        QVERIFY(messages().loading());
        test::await(std::move(change));
        QCOMPARE(mDashboards->beginDate(), begin);
        QVERIFY(sales.headerValues() && sales.productsData() && sales.salesByStore() &&
                sales.salesBySeller() && sales.salesByPaymentMethod());
        QCOMPARE(salesRequests(), 5);
        QCOMPARE(routes("average_ticket"), 0);
        QCOMPARE(routes("monthly_variation"), 0);
        QVERIFY(!signal.emitted().count(u"averageTicketChanged"_qs));
        QVERIFY(messages().text().startsWith(u"Dados da loja"_qs));

        // The same period again: nothing.
        mServer->resetCounters();
        // Both dates equal the current ones, so the call ends without a request.
        test::await(sales.changeDates(begin, end));
        QCOMPARE(salesRequests(), 0);
        // The last full load was for another period: the next one reloads everything.
        test::await(sales.getInitialData(mPage.get()));
        QCOMPARE(salesRequests(), 7);
    }

    // The average ticket is of last year, or of the period's year when that is older: a period that
    // moves that year fetches it again, and the year shown is told.
    void aPeriodInAnOlderYearFetchesThatYearsTickets_data() {
        QTest::addColumn<int>("yearsBack");
        // The expected year is the older of last year and the period's year. Were this year 2026,
        // a period in 2026 or 2025 would give 2025, one year back, and a period in 2024 would give
        // 2024, two years back.
        QTest::addColumn<int>("ticketYearsBack");
        QTest::newRow("this year: last year's") << 0 << 1;
        QTest::newRow("last year: last year's") << 1 << 1;
        QTest::newRow("two years back: its own") << 2 << 2;
    }
    void aPeriodInAnOlderYearFetchesThatYearsTickets() {
        QFETCH(int, yearsBack);
        QFETCH(int, ticketYearsBack);
        SalesController& sales = loaded();
        const int thisYear = Clock::now().date().year();
        QCOMPARE(sales.averageTicketYear(), thisYear - 1);
        QSignalSpy yearTold(&sales, &SalesController::averageTicketYearChanged);
        const int year = thisYear - yearsBack;
        auto change = sales.changeDates(MicroDateTime::local(year, 3, 1), MicroDateTime::local(year, 3, 31));
        // The controller starts on last year's tickets, so the year moves only in the row that
        // expects another one. The remaining checks hang on this: card cleared, one request and
        // one signal, or none of them.
        const bool moves = ticketYearsBack != 1;
        // A card whose year is no longer the period's waits for its own under the placeholder.
        QCOMPARE(!sales.averageTicket(), moves);
        test::await(std::move(change));
        QVERIFY(sales.averageTicket());
        QCOMPARE(routes("average_ticket"), moves ? 1 : 0);
        // The request must carry the right year in its path; the count by route name alone would
        // not show that.
        QCOMPARE(route(qPrintable(u"average_ticket/%1/1"_qs.arg(thisYear - ticketYearsBack))), moves ? 1 : 0);
        QCOMPARE(sales.averageTicketYear(), thisYear - ticketYearsBack);
        QCOMPARE(yearTold.count(), moves ? 1 : 0);
    }

    // "Última atualização" is when the last load that brought data began, whatever started it; a load
    // in which nothing came leaves it.
    void theLastUpdateIsTheLastLoadThatBroughtData_data() {
        QTest::addColumn<QString>("load");
        QTest::addColumn<bool>("answered");
        // Each name is both the row's title and the value the test branches on. A name without a
        // branch of its own falls through to the retry.
        for (const char* load : {"reload", "period", "store", "products", "year", "retry"})
            QTest::newRow(load) << QString::fromLatin1(load) << true;
        QTest::newRow("reload, nothing came") << u"reload"_qs << false;
    }
    void theLastUpdateIsTheLastLoadThatBroughtData() {
        QFETCH(QString, load);
        QFETCH(bool, answered);
        SalesController& sales = loaded();
        const MicroDateTime before = sales.lastUpdate();
        // One fixed day later, the time of the load can be compared exactly and cannot be mistaken
        // for that of the first load.
        const MicroDateTime moment = before.addDays(1);
        Clock::setFixed(moment);
        // Each sales request is answered with 500, so the refresh runs to its end without bringing
        // data, and the old time must stand.
        if (!answered)
            mServer->addFault({{u"path"_qs, kSales + u"*"_qs}, {u"status"_qs, 500}});
        if (load == u"reload")
            test::await(sales.getInitialData(mPage.get(), true));
        else if (load == u"period")
            test::await(sales.changeDates(mDashboards->beginDate().addDays(-1), mDashboards->endDate()));
        else if (load == u"store")
            test::await(sales.changeStore(3));
        else if (load == u"products")
            test::await(sales.alternarGraficoProdutos(5));
        else if (load == u"year")
            test::await(sales.getMonthlyVariation(moment.date().year() - 2));
        else
            sales.retry(u"sales_by_seller"_qs);
        // The retry is started without a task to await, so its end is polled for. For the other
        // loads, already awaited, this passes at once.
        QTRY_COMPARE(sales.fetchesRunning(), 0);
        QTRY_VERIFY(!sales.loadingSalesBySeller());
        QCOMPARE(sales.lastUpdate(), answered ? moment : before);
    }

    // The chosen store changes at the call, before an answer is there, and six data sets are
    // cleared with it. The store chart keeps its data and is not requested, hence 6 requests and
    // not 7.
    void anotherStoreReloadsAllButTheStoreChart() {
        SalesController& sales = loaded();
        const QVariant stores = sales.salesByStoreVariant();
        auto change = sales.changeStore(3);
        QCOMPARE(mDashboards->store(), 3);
        QVERIFY(!sales.headerValues() && !sales.productsData() && !sales.monthlyVariation() &&
                !sales.salesBySeller() && !sales.averageTicket() && !sales.salesByPaymentMethod());
        QCOMPARE(sales.salesByStoreVariant(), stores);
        QVERIFY(messages().text().startsWith(u"Carregando dados da loja: 3 "_qs));
        test::await(std::move(change));
        QCOMPARE(salesRequests(), 6);
        QCOMPARE(routes("by_store"), 0);
        QVERIFY(sales.averageTicket() && sales.salesBySeller());
        QVERIFY(messages().text().startsWith(u"Dados da loja 3 "_qs));
        // The choice is polled for, since the stored value may arrive after the load has ended.
        QTRY_COMPARE(Preferences::get<int>(DashKeys::LOJA_SELECIONADA), 3);

        mServer->resetCounters();
        test::await(sales.changeStore(3));
        // Neither the store already chosen nor an absent choice starts a load.
        test::await(sales.changeStore(std::nullopt));
        QCOMPARE(salesRequests(), 0);
    }

    // The closing message of a load clears the queue; a failure met during the load is told after it.
    void aFailureDuringALoadIsToldAfterItsClosingMessage_data() {
        QTest::addColumn<int>("load");
        QTest::newRow("refresh") << 0;
        QTest::newRow("new period") << 1;
        QTest::newRow("new store") << 2;
    }
    void aFailureDuringALoadIsToldAfterItsClosingMessage() {
        QFETCH(int, load);
        SalesController& sales = loaded();
        // Set after loaded(), so only the load under test meets it. The other fetches succeed, and
        // the load still reaches its closing message.
        mServer->addFault({{u"path"_qs, kSales + u"by_seller/*"_qs}, {u"status"_qs, 500}});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro ao obter dados dos Vendedores"_qs));
        if (load == 0)
            test::await(sales.getInitialData(mPage.get(), true));
        else if (load == 1)
            test::await(sales.changeDates(mDashboards->beginDate().addDays(-2), mDashboards->endDate()));
        else
            test::await(sales.changeStore(2));
        QVERIFY2(messages().text().contains(u" carregados!"_qs), qPrintable(messages().text()));
        // Exactly one message waits behind the closing one. If the error had been queued before
        // the closing message cleared the queue, the count would be 0.
        QCOMPARE(messages().waitingCount(), 1);
        messages().dismiss();
        QVERIFY2(messages().text().startsWith(u"Exception: Erro ao obter dados dos Vendedores!"_qs),
                 qPrintable(messages().text()));
        mServer->clearFaults();
    }

    void aRealTimeTickMovesTheEndToNowQuietly_data() {
        QTest::addColumn<int>("year");
        // A tick asks for the last twelve months again, since their totals move with the present,
        // and leaves a chosen year alone.
        QTest::addColumn<int>("monthlyRequests");
        QTest::newRow("last twelve months") << 0 << 1;
        QTest::newRow("a chosen year") << 2025 << 0;
    }
    // A tick is to go unnoticed: the period's end and the data move on while no card empties, no
    // busy flag rises and no message appears. Only updating tells of it, once up and once down.
    void aRealTimeTickMovesTheEndToNowQuietly() {
        QFETCH(int, year);
        QFETCH(int, monthlyRequests);
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        const MicroDateTime now = Clock::now();
        // With the clock standing still, the dates the controllers take from it can be compared
        // for equality. In real time the period begins at midnight today, as the check after
        // start() shows.
        Clock::setFixed(now);
        SalesController& sales = start();
        QCOMPARE(mDashboards->beginDate(),
                 MicroDateTime::local(now.date().year(), now.date().month(), now.date().day()));
        if (year)
            test::await(sales.getMonthlyVariation(year));
        test::await(sales.getInitialData(mPage.get()));
        QVERIFY(sales.timerPending());
        QCOMPARE(sales.timerIntervalMs(), 60000);
        messages().clearAll();
        mServer->resetCounters();

        // Moves the fixed clock on by 5 seconds, written in microseconds. The period's end and the
        // last update must then equal tickNow exactly, not the time of the first load.
        Clock::setFixed(
            MicroDateTime::fromMicrosecondsSinceEpoch(now.toMicrosecondsSinceEpoch() + 5'000'000));
        const MicroDateTime tickNow = Clock::now();
        QSignalSpy updating(&sales, &SalesController::updatingChanged);
        bool anyAbsent = false, anyBusy = false;
        // Samples the state at each signal during the tick. A card emptied and filled again would
        // look right at the end, so checking only then would miss it.
        auto watch = [&] {
            anyAbsent = anyAbsent || !sales.headerValues() || !sales.productsData() || !sales.salesBySeller();
            anyBusy = anyBusy || sales.loadingProducts() || sales.loadingSalesBySeller() ||
                      sales.loadingMonthlyVariation();
        };
        connect(&sales, &SalesController::headerValuesChanged, this, watch);
        connect(&sales, &SalesController::productsDataChanged, this, watch);
        connect(&sales, &SalesController::loadingProductsChanged, this, watch);
        connect(&sales, &SalesController::loadingMonthlyVariationChanged, this, watch);
        auto tickTask = sales.update(mPage.get());
        QVERIFY(sales.updating());
        test::await(std::move(tickTask));
        QVERIFY(!sales.updating());
        QCOMPARE(updating.count(), 2);
        QVERIFY(!anyAbsent);
        QVERIFY(!anyBusy);
        QVERIFY(!messages().showing());
        QCOMPARE(mDashboards->endDate(), tickNow);
        QCOMPARE(sales.lastUpdate(), tickNow);
        QCOMPARE(routes("average_ticket"), 0);
        QCOMPARE(routes("monthly_variation"), monthlyRequests);
        QCOMPARE(routes("values"), 1);
        // The tick arms the next one itself; without that the refreshing would stop after a single
        // turn.
        QVERIFY(sales.timerPending());
    }

    // A tick that falls due while a card is retried waits for the retry: never two loads of one data set.
    void aTickWaitsForARetry() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        SalesController& sales = start();
        test::await(sales.getInitialData(mPage.get()));
        // Only the latency is set, so the answer still comes in order, 800 ms late, and holds the
        // retry open.
        mServer->addFault({{u"path"_qs, kSales + u"by_seller/*"_qs}, {u"latency_ms"_qs, 800}});
        mServer->resetCounters();
        sales.retry(u"sales_by_seller"_qs);
        QCOMPARE(sales.fetchesRunning(), 1);
        // Ticks fall due every 50 ms meanwhile.
        Clock::setMinute(std::chrono::milliseconds(50));
        sales.setTimer(mPage.get());
        // In 400 ms some eight ticks fall due, and the retry, with its 800 ms, is still running at
        // the end. No request for the header values shows that no tick started, and the one for
        // the sellers is the retry's own.
        QTest::qWait(400);
        QCOMPARE(sales.fetchesRunning(), 1);
        QCOMPARE(routes("values"), 0);
        QCOMPARE(routes("by_seller"), 1);
        // Once it is over, the ticks come again.
        mServer->clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(routes("values") > 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(routes("by_seller") > 1, 5000);
        // A null page disarms the timer. A tick already running still has to finish, so the last
        // line waits for its fetches.
        sales.setTimer(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(sales.fetchesRunning(), 0, 5000);
    }

    void ticksFollowEachOtherAtIntervalZeroUntilThePageGoes() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        SalesController& sales = start();
        test::await(sales.setTimeToUpdate(u"0"_qs));
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 0);
        test::await(sales.getInitialData(mPage.get()));
        QVERIFY(sales.timerPending());
        QCOMPARE(sales.timerIntervalMs(), 0);
        const MicroDateTime firstEnd = mDashboards->endDate();
        // The first load accounts for one of these requests, so four mean at least three ticks.
        QTRY_VERIFY(routes("values") >= 4);
        QVERIFY(mDashboards->endDate() > firstEnd);
        // Closing the page: the tick running now does not re-arm.
        mPage->setShown(false);
        QTRY_VERIFY(!sales.timerPending() && !sales.updating());
        const qint64 after = routes("values");
        // At interval 0 a tick still armed would run many times in 200 ms, so an unchanged count
        // proves the chain has ended.
        QTest::qWait(200);
        QCOMPARE(routes("values"), after);
    }

    // Here update() finds the period unchanged and sends nothing, but it does arm the timer, which
    // the load before it had not done. At the default of one minute that is 60000 ms.
    void aTickOutsideRealTimeReloadsOnlyAChangedPeriod() {
        SalesController& sales = loaded();
        test::await(sales.update(mPage.get()));
        QCOMPARE(salesRequests(), 0);
        QVERIFY(sales.timerPending());
        QCOMPARE(sales.timerIntervalMs(), 60000);
        QVERIFY(!sales.updating());
        sales.setTimer(nullptr);
        QVERIFY(!sales.timerPending());
    }

    // Outside real time an interval of 0 asks for no refresh of its own: no timer that would tick at
    // every turn of the event loop. Below 0 means nothing and reads as the default minute.
    void aHandEditedIntervalOutsideRealTime_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("armedMs"); // -1: no timer
        QTest::newRow("0") << 0 << 0 << -1;
        QTest::newRow("-1") << -1 << 1 << 60000;
    }
    void aHandEditedIntervalOutsideRealTime() {
        QFETCH(int, stored);
        QFETCH(int, read);
        QFETCH(int, armedMs);
        // Written into the stored settings before loaded() builds the controllers. For -1 the read
        // falls back to the default of 1, announced by a warning, and gives a timer of 1 minute or
        // 60000 ms.
        mSession->handEdit({{u"tempoatualizar"_qs, stored}, {u"temporeal"_qs, false}});
        if (stored < 0)
            QTest::ignoreMessage(
                QtWarningMsg, "Preference tempoatualizar holds -1, which cannot be used - using its default");
        SalesController& sales = loaded();
        QCOMPARE(sales.timeToUpdate(), read);

        // The settings dialog's call, and a direct arming: both leave no 0 ms timer.
        test::await(sales.update(mPage.get()));
        QCOMPARE(sales.timerPending(), armedMs >= 0);
        sales.setTimer(mPage.get());
        QCOMPARE(sales.timerPending(), armedMs >= 0);
        if (armedMs >= 0)
            QCOMPARE(sales.timerIntervalMs(), armedMs);
        // Time enough for a 0 ms timer to fire many times over. Not updating and without requests
        // after it, no tick has run.
        QTest::qWait(100);
        QVERIFY(!sales.updating());
        QCOMPARE(salesRequests(), 0);

        // Real time switched on arms it, whatever the interval.
        test::await(mDashboards->alternarUsarConsultaEmTempoReal(true));
        test::await(sales.update(mPage.get()));
        QVERIFY(sales.timerPending());
        sales.setTimer(nullptr);
    }

    // Inactive (the window minimised), a due tick is held; it runs at once when the controller is
    // active again, unless the page went meanwhile.
    void aTickDueWhileInactiveWaitsForTheWindow_data() {
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("pageShown");
        // Tells whether the page is still shown when the window comes back. A held tick runs only
        // in the row where it is due and the page is there.
        QTest::addColumn<int>("ticks");
        QTest::newRow("due, page still shown") << true << true << 1;
        QTest::newRow("not due yet") << false << true << 0;
        QTest::newRow("due, page closed meanwhile") << true << false << 0;
    }
    void aTickDueWhileInactiveWaitsForTheWindow() {
        QFETCH(bool, due);
        QFETCH(bool, pageShown);
        QFETCH(int, ticks);
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        SalesController& sales = start();
        test::await(sales.getInitialData(mPage.get()));
        QVERIFY(sales.timerPending());
        mServer->resetCounters();
        QSignalSpy active(&sales, &SalesController::activeChanged);

        sales.setActive(false);
        QVERIFY(!sales.active());
        if (due) {
            // Due at the next turn of the event loop; the interval of the next arming is back to a minute.
            test::await(sales.setTimeToUpdate(u"0"_qs));
            sales.setTimer(mPage.get());
            test::await(sales.setTimeToUpdate(u"1"_qs));
            // The timer has fired, so it is no longer pending, but its tick is held and sends
            // nothing for as long as the controller is inactive.
            QTRY_VERIFY(sales.tickHeld());
            QVERIFY(!sales.timerPending());
            QTest::qWait(50);
            QCOMPARE(salesRequests(), 0);
            QVERIFY(!sales.updating());
        }
        if (!pageShown)
            mPage->setShown(false);

        sales.setActive(true);
        QCOMPARE(active.count(), 2);
        // The hold is lifted in each row, also where the page has gone and the tick is dropped.
        QVERIFY(!sales.tickHeld());
        // The held tick starts here, not at some later turn.
        QCOMPARE(sales.updating(), ticks > 0);
        QTRY_VERIFY(!sales.updating());
        QCOMPARE(routes("values"), ticks);
        QCOMPARE(routes("average_ticket"), 0);
        // Armed again after the tick; a timer not yet due keeps running through the pause.
        QCOMPARE(sales.timerPending(), pageShown);
        if (pageShown)
            QCOMPARE(sales.timerIntervalMs(), 60000);
    }

    // Three things are open when the controllers go: a full load, a single fetch of another year
    // and a timer due at once. Neither task is awaited, and each answer is 300 ms late.
    void destroyedWithFetchesAndTimerPending() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        SalesController& sales = start();
        test::await(sales.setTimeToUpdate(u"0"_qs));
        mServer->addFault({{u"path"_qs, kSales + u"*"_qs}, {u"latency_ms"_qs, 300}});
        sales.getInitialData(mPage.get());
        sales.getMonthlyVariation(2024);
        // Due at the next turn of the event loop: it must die with the controller.
        sales.setTimer(mPage.get());
        QVERIFY(sales.timerPending());
        // Sign-out discards the page tree with both controllers while the answers are on their way.
        mSales.reset();
        mDashboards.reset();
        // Seven requests of the full load and one for the monthly variation of 2024. The wait of
        // 500 ms outlasts the delayed answers, and a tick surviving the controller would push the
        // count above 8.
        QTRY_COMPARE(salesRequests(), 8);
        QTest::qWait(500);
        QCOMPARE(salesRequests(), 8);
    }

    void productVariants() {
        SalesController& sales = loaded();
        QCOMPARE(sales.graficoProdutos(), GraficoProdutos(GraficoProdutos::vendasPorProduto));
        // 0 is the variant already shown. 15 and an absent choice are passed over too, without a
        // message or a request.
        test::await(sales.alternarGraficoProdutos(0));
        test::await(sales.alternarGraficoProdutos(15));
        test::await(sales.alternarGraficoProdutos(std::nullopt));
        QCOMPARE(salesRequests(), 0);

        QSignalSpy variant(&sales, &SalesController::graficoProdutosChanged);
        test::await(sales.alternarGraficoProdutos(12));
        QCOMPARE(sales.graficoProdutosPosition(), 12);
        QCOMPARE(sales.graficoProdutosTitulo(), u"Lucro por Grupo e Sub-Grupo"_qs);
        QCOMPARE(variant.count(), 1);
        QCOMPARE(Preferences::get<int>(DashKeys::GRAFICO_PRODUTOS), 12);

        // A failed switch keeps the variant on screen but the new position for the next start.
        mServer->addFault(
            {{u"path"_qs, kSales + u"by_product/*"_qs}, {u"status"_qs, 404}, {u"body"_qs, u"x"_qs}});
        // The position is stored although the fetch fails, so screen and preference part: 12 is
        // still shown and 4 is what the next controller would read.
        test::await(sales.alternarGraficoProdutos(4));
        QCOMPARE(sales.graficoProdutosPosition(), 12);
        QCOMPARE(Preferences::get<int>(DashKeys::GRAFICO_PRODUTOS), 4);
        QVERIFY(messages().text().startsWith(u"Exception: Something get wrong! "_qs));
        QVERIFY(!sales.loadingProducts());

        // The optimized switch goes with the next products request.
        mServer->clearFaults();
        test::await(sales.alternarUsarProdutosOtimizados(true));
        QVERIFY(Preferences::get<bool>(DashKeys::USAR_PRODUTOS_OTIMIZADOS));
        mServer->resetCounters();
        test::await(sales.getProductsData());
        // Builds the tail of the request path as the controller must send it: both dates in UTC,
        // their spaces as %20, then the store.
        const QString period = mDashboards->beginDate().toUtc().toWireText().replace(u' ', u"%20"_qs) + u'/' +
                               mDashboards->endDate().toUtc().toWireText().replace(u' ', u"%20"_qs) + u'/' +
                               QString::number(mDashboards->store());
        // LUCRO and GRUPO belong to position 12, so the failed switch to 4 has not leaked into
        // later requests. The true after them is the optimized switch.
        QCOMPARE(mServer->requestsTo(kSales + u"by_product/LUCRO/GRUPO/true/"_qs + period), 1);

        // A stored position this program never writes starts as the first variant.
        test::await(Preferences::set(DashKeys::GRAFICO_PRODUTOS, 99));
        // A second controller is built because the stored position is read at construction; the
        // one under test would still answer 12.
        QCOMPARE(SalesController(mDashboards.get()).graficoProdutosPosition(), 0);
    }

    // Goes through the refresh interval, the order of the charts and the year choices. Interval
    // text that is empty or equal to the present value changes nothing, so the three calls up to
    // 10 emit a single signal.
    void settings() {
        SalesController& sales = loaded();
        QSignalSpy interval(&sales, &SalesController::timeToUpdateChanged);
        test::await(sales.setTimeToUpdate(QString()));
        QCOMPARE(sales.timeToUpdate(), 1);
        test::await(sales.setTimeToUpdate(u"1"_qs));
        test::await(sales.setTimeToUpdate(u"10"_qs));
        QCOMPARE(sales.timeToUpdate(), 10);
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 10);
        QCOMPARE(interval.count(), 1);
        QVERIFY(!messages().showing());

        // Too many digits for an integer, so the text is reported as no valid number, not as out
        // of range.
        test::await(sales.setTimeToUpdate(u"99999999999999999999"_qs));
        QCOMPARE(messages().text(), u"Exception: Número inválido: \"99999999999999999999\""_qs);
        messages().clearAll();
        // The limit comes from the timer's milliseconds: 35791 minutes are 2147460000 ms, the last
        // whole minute that fits a 32-bit int, whose maximum is 2147483647. The refused value
        // changes neither the interval nor the preference, both still 10.
        test::await(sales.setTimeToUpdate(u"40000"_qs));
        QCOMPARE(messages().text(), u"Exception: O intervalo deve estar entre 0 e 35791 minutos."_qs);
        QCOMPARE(sales.timeToUpdate(), 10);
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 10);

        // A hand-edited interval beyond a timer's reach waits as long as a timer can.
        test::await(Preferences::set(DashKeys::TEMPO_ATUALIZAR, 100000));
        // A typed interval above the limit is refused, a stored one is capped when the timer is
        // armed. A fresh controller is used so that it meets the stored 100000.
        SalesController edited(mDashboards.get());
        edited.setTimer(mPage.get());
        QCOMPARE(edited.timerIntervalMs(), SalesController::maxTimeToUpdate * 60 * 1000);

        // The six chart names, without the header values, which are no chart. The order must reach
        // the controller and the preference alike.
        const QStringList order{u"average_ticket"_qs,    u"sales_by_store"_qs,
                                u"sales_by_product"_qs,  u"sales_by_seller"_qs,
                                u"monthly_variation"_qs, u"sales_by_payment_method"_qs};
        test::await(sales.reorderCharts(order));
        QCOMPARE(sales.chartsOrder(), order);
        QCOMPARE(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS), order);

        // With the year fixed at 2024 the choices are 0 for the last twelve months, then ten years
        // counting down from 2024 to 2015: 11 in all.
        Clock::setFixed(MicroDateTime::local(2024, 5, 1));
        const auto options = SalesController::monthlyVariationOptions();
        QCOMPARE(options.size(), 11);
        QCOMPARE(options.first(), (std::pair<int, QString>{0, u"Últimos"_qs}));
        QCOMPARE(options.at(1), (std::pair<int, QString>{2024, u"2024"_qs}));
        QCOMPARE(options.last(), (std::pair<int, QString>{2015, u"2015"_qs}));
    }
};

// Runs the tests under a QCoreApplication: there is an event loop for timers and requests, but no
// display is needed. The moc output is included after it because the Q_OBJECT classes are defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSalesController)
#include "tst_sales_controller.moc"
