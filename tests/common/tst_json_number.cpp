#include "common/json_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestJsonNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeNumbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("expected");
        QTest::newRow("12") << QByteArray("12") << true << 12;
        QTest::newRow("-7") << QByteArray("-7") << true << -7;
        QTest::newRow("written with a zero fraction") << QByteArray("3.0") << true << 3;
        QTest::newRow("exponent") << QByteArray("2e3") << true << 2000;
        QTest::newRow("largest int") << QByteArray("2147483647") << true << 2147483647;
        QTest::newRow("smallest int") << QByteArray("-2147483648") << true << -2147483647 - 1;
        QTest::newRow("one past the largest") << QByteArray("2147483648") << false << 0;
        QTest::newRow("one past the smallest") << QByteArray("-2147483649") << false << 0;
        QTest::newRow("fraction") << QByteArray("1.5") << false << 0;
        QTest::newRow("text of digits") << QByteArray("\"12\"") << false << 0;
        QTest::newRow("null") << QByteArray("null") << false << 0;
        QTest::newRow("true") << QByteArray("true") << false << 0;
        QTest::newRow("object") << QByteArray("{}") << false << 0;
    }
    void wholeNumbers() {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QFETCH(int, expected);
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().at(0);
        const std::optional<int> number = wholeNumber(value);
        QCOMPARE(number.has_value(), read);
        if (read)
            QCOMPARE(*number, expected);
    }
};

QTEST_GUILESS_MAIN(TestJsonNumber)
#include "tst_json_number.moc"
