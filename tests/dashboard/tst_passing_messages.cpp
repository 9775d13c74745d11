// The message queue the window draws at its bottom: order, replacement, durations, dropping.
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestPassingMessages : public QObject {
    Q_OBJECT

    static QTimer* clockOf(PassingMessages& messages) { return messages.findChild<QTimer*>(); }

private Q_SLOTS:
    void plainMessagesQueueOneAfterAnother() {
        PassingMessages messages;
        QSignalSpy changed(&messages, &PassingMessages::currentChanged);
        messages.show(u"um"_qs);
        messages.show(u"dois"_qs);
        messages.show(u"três"_qs);
        QCOMPARE(messages.text(), u"um"_qs);
        QCOMPARE(messages.waitingCount(), 2);
        QCOMPARE(changed.count(), 1);
        messages.dismiss();
        QCOMPARE(messages.text(), u"dois"_qs);
        messages.dismiss();
        QCOMPARE(messages.text(), u"três"_qs);
        messages.dismiss();
        QVERIFY(!messages.showing());
        QCOMPARE(messages.text(), QString());
        QCOMPARE(changed.count(), 4);
        // Nothing left to dismiss: no signal.
        messages.dismiss();
        QCOMPARE(changed.count(), 4);
    }

    void clearAndLoadingReplaceEverything_data() {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("duration");
        QTest::newRow("clear") << true << false << 4000;
        QTest::newRow("loading") << false << true << 30000;
        QTest::newRow("both") << true << true << 30000;
    }
    void clearAndLoadingReplaceEverything() {
        QFETCH(bool, clear);
        QFETCH(bool, loading);
        QFETCH(int, duration);
        PassingMessages messages;
        messages.show(u"antiga"_qs);
        messages.show(u"esperando"_qs);
        messages.show(u"nova"_qs, clear, loading);
        QCOMPARE(messages.text(), u"nova"_qs);
        QCOMPARE(messages.loading(), loading);
        QCOMPARE(messages.durationMs(), duration);
        QCOMPARE(messages.waitingCount(), 0);
        QVERIFY(clockOf(messages)->isActive());
        QCOMPARE(clockOf(messages)->interval(), duration);
        messages.dismiss();
        QVERIFY(!messages.showing());
    }

    void theShownMessageLeavesWhenItsTimeIsUp() {
        PassingMessages messages;
        messages.show(u"carregando"_qs, false, true);
        messages.show(u"depois"_qs);
        QCOMPARE(clockOf(messages)->interval(), 30000);
        // Run the clock out without waiting thirty seconds.
        clockOf(messages)->start(1);
        QTRY_COMPARE(messages.text(), u"depois"_qs);
        QVERIFY(!messages.loading());
        QCOMPARE(clockOf(messages)->interval(), 4000);
        QVERIFY(clockOf(messages)->isActive());
    }

    void clearAllEmptiesTheQueue() {
        PassingMessages messages;
        messages.show(u"a"_qs);
        messages.show(u"b"_qs);
        QSignalSpy changed(&messages, &PassingMessages::currentChanged);
        messages.clearAll();
        QVERIFY(!messages.showing());
        QCOMPARE(messages.waitingCount(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!clockOf(messages)->isActive());
        messages.show(u"c"_qs);
        QCOMPARE(messages.text(), u"c"_qs);
    }
};

QTEST_GUILESS_MAIN(TestPassingMessages)
#include "tst_passing_messages.moc"
