#include "await_task.h"
#include "common/wexo_error.h"
#include "session/signed_in_channel.h"
#include "session/single_flight.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

namespace {
QCoro::Task<void> sleep(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}
} // namespace

class TestSessionPlumbing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesWaitForTheListenerInOrder() {
        SignedInChannel channel;
        channel.publish(false);
        channel.publish(true);
        QList<bool> seen;
        channel.listen([&](bool v) { seen << v; });
        QCOMPARE(seen, (QList<bool>{false, true}));
        channel.publish(false);
        QCOMPARE(seen, (QList<bool>{false, true, false}));
    }

    void concurrentCallersShareOneRun() {
        SingleFlight flight;
        int runs = 0;
        auto work = [&]() -> QCoro::Task<void> {
            ++runs;
            co_await sleep(20);
        };
        auto a = flight.run(work);
        auto b = flight.run(work);
        auto c = flight.run(work);
        QVERIFY(flight.running());
        test::await(std::move(a));
        test::await(std::move(b));
        test::await(std::move(c));
        QCOMPARE(runs, 1);
        QVERIFY(!flight.running());
        // A later call starts a new run.
        test::await(flight.run(work));
        QCOMPARE(runs, 2);
    }

    void aFailedRunFailsEveryCaller() {
        SingleFlight flight;
        auto work = []() -> QCoro::Task<void> {
            co_await sleep(10);
            throw WexoError(u"recusado"_qs);
        };
        auto first = flight.run(work);
        auto second = flight.run(work);
        QVERIFY_THROWS_EXCEPTION(WexoError, test::await(std::move(first)));
        QVERIFY_THROWS_EXCEPTION(WexoError, test::await(std::move(second)));
    }
};

QTEST_GUILESS_MAIN(TestSessionPlumbing)
#include "tst_session_plumbing.moc"
