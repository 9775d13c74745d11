#include "common/money.h"
#include "common/number_text.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestCommonTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void currency_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSymbol");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping and two decimals") << 1234.5 << 2 << true << u"R$ 1.234,50"_qs;
        QTest::newRow("negative") << -5000.0 << 2 << true << u"R$ -5.000,00"_qs;
        QTest::newRow("millions") << 29715042.12 << 2 << true << u"R$ 29.715.042,12"_qs;
        QTest::newRow("half a cent rounds up") << 0.005 << 2 << true << u"R$ 0,01"_qs;
        QTest::newRow("exact tie rounds away from zero") << 0.125 << 2 << true << u"R$ 0,13"_qs;
        QTest::newRow("binary value below the tie") << 2.675 << 2 << true << u"R$ 2,67"_qs;
        QTest::newRow("rounding carries into a new group") << 999.999 << 2 << true << u"R$ 1.000,00"_qs;
        QTest::newRow("three digits, no group") << 100.0 << 2 << true << u"R$ 100,00"_qs;
        QTest::newRow("zero") << 0.0 << 2 << true << u"R$ 0,00"_qs;
        QTest::newRow("negative that rounds to zero") << -0.001 << 2 << true << u"R$ 0,00"_qs;
        QTest::newRow("no decimals") << 1234567.4 << 0 << true << u"R$ 1.234.567"_qs;
        QTest::newRow("without symbol") << -1234.5 << 2 << false << u"-1.234,50"_qs;
        QTest::newRow("not a number") << std::nan("") << 2 << true << u"R$ -"_qs;
    }
    void currency() {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(bool, withSymbol);
        QFETCH(QString, expected);
        QCOMPARE(currencyText(amount, decimals, withSymbol), expected);
    }

    void compact_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << 72000.0 << u"72K"_qs;
        QTest::newRow("thousands with a decimal") << 57600.0 << u"57.6K"_qs;
        QTest::newRow("millions") << 1500000.0 << u"1.5M"_qs;
        QTest::newRow("three significant digits") << 1234.0 << u"1.23K"_qs;
        QTest::newRow("hundreds of millions") << 123456789.0 << u"123M"_qs;
        QTest::newRow("billions") << 2e9 << u"2B"_qs;
        QTest::newRow("trillions") << 2.5e12 << u"2.5T"_qs;
        QTest::newRow("rounding reaches the next suffix") << 999999.0 << u"1M"_qs;
        QTest::newRow("below a thousand") << 999.0 << u"999"_qs;
        QTest::newRow("below a thousand rounds up") << 999.5 << u"1K"_qs;
        QTest::newRow("fraction") << 12.345 << u"12.3"_qs;
        QTest::newRow("below one") << 0.5 << u"0.5"_qs;
        QTest::newRow("zero") << 0.0 << u"0"_qs;
        QTest::newRow("negative") << -1500.0 << u"-1.5K"_qs;
    }
    void compact() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(compactText(value), expected);
    }

    void decimal_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole int") << QVariant(3) << u"3"_qs;
        QTest::newRow("whole long long") << QVariant(qlonglong(-10)) << u"-10"_qs;
        QTest::newRow("fractional type with whole value") << QVariant(1.0) << u"1.0"_qs;
        QTest::newRow("negative fractional") << QVariant(-10.0) << u"-10.0"_qs;
        QTest::newRow("half") << QVariant(2.5) << u"2.5"_qs;
        QTest::newRow("cents") << QVariant(183456.12) << u"183456.12"_qs;
        QTest::newRow("shortest round trip") << QVariant(0.1 + 0.2) << u"0.30000000000000004"_qs;
        QTest::newRow("huge") << QVariant(1e21) << u"1e+21"_qs;
        QTest::newRow("tiny") << QVariant(1e-7) << u"1e-7"_qs;
        QTest::newRow("large but plain") << QVariant(1e20) << u"100000000000000000000.0"_qs;
    }
    void decimal() {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(decimalText(value), expected);
    }

    void decimalOverloadsFollowTheType() {
        QCOMPARE(decimalText(qint64(7)), u"7"_qs);
        QCOMPARE(decimalText(7.0), u"7.0"_qs);
        QCOMPARE(decimalText(std::numeric_limits<double>::infinity()), u"Infinity"_qs);
    }
};

QTEST_GUILESS_MAIN(TestCommonTexts)
#include "tst_common_texts.moc"
