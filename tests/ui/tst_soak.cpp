// The loaded sales page refreshed 300 times back to back against the reference server: the memory
// after them stays within 10 % of the memory after the first 30, so nothing grows per refresh, and
// LeakSanitizer finds nothing at exit.
#include "dashboard/passing_messages.h"
#include "resident_memory.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/http_client.h"

#include <memory>

namespace {
constexpr int kWarmUp = 30;
constexpr int kRefreshes = 300;
constexpr double kAllowedGrowth = 0.10;

// The reference server runs in a process of its own (ReferenceServer starts it), so only the
// program's side is counted here: the window, the controllers, the HTTP client and the QML engine.
struct Memory {
    // Resident set, in KiB: everything, the JavaScript heap's own pages included. Under
    // AddressSanitizer it also holds the sanitizer's quarantine and its record of allocation stacks;
    // the test's environment keeps both small (see CMakeLists.txt), or they alone would grow it by
    // several per cent over the run while the program's heap stays flat.
    qint64 residentKiB = 0;
    // The live heap as AddressSanitizer counts it (blocks in the quarantine are not in it); -1 without
    // the sanitizer. It sees every malloc, the JavaScript heap's own pages aside, so a leak of ours
    // shows here first.
    qint64 liveHeapKiB = -1;

    static Memory now() {
        Memory m;
        m.residentKiB = ::residentKiB();
#ifdef WEXO_ASAN
        m.liveHeapKiB = static_cast<qint64>(__sanitizer_get_current_allocated_bytes() / 1024);
#endif
        return m;
    }
};

bool within(qint64 after, qint64 before) {
    return static_cast<double>(after) <= static_cast<double>(before) * (1.0 + kAllowedGrowth);
}
} // namespace

class TestSoak : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;

    // What is only waiting to be collected is not growth: the JavaScript garbage and the objects whose
    // deletion is queued go before each reading.
    Memory settledMemory() {
        mUi->engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return Memory::now();
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void cleanupTestCase() {
        mPage.reset();
        mUi.reset();
        HttpClient::abortAll();
        QVERIFY(mServer->stop());
    }

    void refreshesDoNotGrowMemory() {
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
        QVERIFY(mPage->signIn());

        // A refresh is over when its closing message shows (every fetch has answered) and every card
        // has drawn its data.
        int concluded = 0;
        PassingMessages* messages = mPage->sales()->dashboardsController()->messages();
        connect(messages, &PassingMessages::currentChanged, this, [&] {
            if (messages->text().endsWith(u" carregados!"_qs))
                ++concluded;
        });
        QQuickItem* refreshButton = mUi->find("refreshButton");
        QVERIFY(refreshButton && refreshButton->isVisible());

        const auto before = mServer->salesRequests();
        Memory warm;
        for (int i = 1; i <= kRefreshes; ++i) {
            QVERIFY(QMetaObject::invokeMethod(refreshButton, "clicked"));
            QVERIFY2(QTest::qWaitFor([&] { return concluded == i; }, 30000), qPrintable(QString::number(i)));
            QVERIFY2(QTest::qWaitFor([&] { return mPage->settled(); }, 20000),
                     qPrintable(QString::number(i)));
            if (i == kWarmUp)
                warm = settledMemory();
        }
        const Memory soaked = settledMemory();

        // Each refresh asked for all seven data sets once: a refresh that did nothing would not grow.
        const auto sent = mPage->sent(before);
        QCOMPARE(sent.size(), 7);
        for (auto it = sent.begin(); it != sent.end(); ++it)
            QVERIFY2(it.value() == kRefreshes, qPrintable(it.key() + u' ' + QString::number(it.value())));

        qInfo("resident after %d refreshes: %lld KiB; after %d: %lld KiB", kWarmUp, warm.residentKiB,
              kRefreshes, soaked.residentKiB);
        qInfo("live heap after %d refreshes: %lld KiB; after %d: %lld KiB", kWarmUp, warm.liveHeapKiB,
              kRefreshes, soaked.liveHeapKiB);
        QVERIFY(warm.residentKiB > 0);
        QVERIFY2(within(soaked.residentKiB, warm.residentKiB), "the resident set grew by more than 10 %");
        if (warm.liveHeapKiB >= 0)
            QVERIFY2(within(soaked.liveHeapKiB, warm.liveHeapKiB), "the live heap grew by more than 10 %");
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
