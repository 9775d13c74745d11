/*
 * Checks how the bytes of an HTTP body become text and which texts may go into a header. Both are
 * table tests: a _data slot fills the rows, and the slot of the same name runs once for each. The
 * functions are called directly, so no server or session is involved.
 */
#include "common/wexo_error.h"
#include "session/http_body.h"

#include <QTest>

class TestHttpBody : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected"); // null: refused
        const QByteArray utf8 = QStringLiteral("Cartão de Crédito").toUtf8();
        const QByteArray latin1 = QStringLiteral("Cartão de Crédito").toLatin1();
        QTest::newRow("utf-8 declared")
            << utf8 << QByteArray("application/json; charset=utf-8") << u"Cartão de Crédito"_qs;
        QTest::newRow("charset in quotes and capitals")
            << utf8 << QByteArray("application/json; Charset=\"UTF-8\"") << u"Cartão de Crédito"_qs;
        QTest::newRow("no charset reads Latin-1")
            << latin1 << QByteArray("application/json") << u"Cartão de Crédito"_qs;
        QTest::newRow("no content type reads Latin-1") << latin1 << QByteArray() << u"Cartão de Crédito"_qs;
        // In UTF-8 "ã" is the two bytes C3 A3, which Latin-1 reads as "Ã" and "£".
        QTest::newRow("utf-8 read without charset is Latin-1")
            << utf8 << QByteArray("text/plain") << u"CartÃ£o de CrÃ©dito"_qs;
        // The Latin-1 byte E3 would open a three-byte sequence in UTF-8, but a plain "o" follows.
        // The body is refused, not read as Latin-1 instead.
        QTest::newRow("declared utf-8 but Latin-1 bytes")
            << latin1 << QByteArray("application/json; charset=utf-8") << QString();
        QTest::newRow("charset without a decoder reads Latin-1")
            << latin1 << QByteArray("text/plain; charset=x-nada") << u"Cartão de Crédito"_qs;
    }
    void decode() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        // Tests for null, not for empty, so a row could still expect an empty text.
        if (expected.isNull())
            QVERIFY_THROWS_EXCEPTION(WexoError, decodeBody(body, contentType));
        else
            QCOMPARE(decodeBody(body, contentType), expected);
    }

    void headerSafety_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << u"demo"_qs << true;
        QTest::newRow("accents and spaces") << u"Filial São João"_qs << true;
        QTest::newRow("CR LF") << u"demo\r\nX-Admin: 1"_qs << false;
        QTest::newRow("LF") << u"demo\nx"_qs << false;
        QTest::newRow("NUL") << QString(u"demo\0x"_qs) << false;
        QTest::newRow("tab") << u"de\tmo"_qs << false;
        // U+2028 lies far above the control characters, yet it breaks a line and is refused like
        // them.
        QTest::newRow("unicode line separator") << u"demo"_qs + QChar(0x2028) << false;
    }
    void headerSafety() {
        QFETCH(QString, text);
        QFETCH(bool, safe);
        QCOMPARE(isHeaderSafe(text), safe);
    }
};

QTEST_GUILESS_MAIN(TestHttpBody)
#include "tst_http_body.moc"
