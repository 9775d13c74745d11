#include "session/acesso.h"
#include "session/menus.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"

#include <QTemporaryDir>
#include <QTest>

class TestAccessRights : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    void init() { PreferenceUtils::initAt(mDir.filePath(u"preferences.json"_qs)); }
    void cleanup() {
        QFile::remove(PreferenceUtils::store()->filePath());
        PreferenceUtils::close();
    }

    void checks_data() {
        QTest::addColumn<QVariant>("acesso"); // null: nothing stored
        QTest::addColumn<QVariant>("menus");
        QTest::addColumn<QVariant>("nivel");
        // verificar for DUD, DAL, DLC, DOV, then Menus EDV, then somenteAcesso for DUD, DAL, DLC, DOV
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << QVariant() << u"0000 0 0000"_qs;
        QTest::newRow("manager codes")
            << QVariant(u"DAL,DLC,DOV"_qs) << QVariant(u"edv"_qs) << QVariant(1) << u"0111 1 0111"_qs;
        QTest::newRow("level 3 passes every verificar")
            << QVariant(u""_qs) << QVariant(u""_qs) << QVariant(3) << u"1111 1 0000"_qs;
        QTest::newRow("level 2 is not enough")
            << QVariant(u""_qs) << QVariant(u""_qs) << QVariant(2) << u"0000 0 0000"_qs;
        QTest::newRow("high level still held to DUD")
            << QVariant(u"DUD"_qs) << QVariant() << QVariant(5) << u"1111 1 1000"_qs;
        QTest::newRow("lower-case access code grants nothing")
            << QVariant(u"dlc"_qs) << QVariant() << QVariant(1) << u"0000 0 0000"_qs;
        QTest::newRow("upper-case menu code grants nothing")
            << QVariant() << QVariant(u"EDV"_qs) << QVariant(1) << u"0000 0 0000"_qs;
        QTest::newRow("a longer code containing DLC grants it")
            << QVariant(u"XDLCX"_qs) << QVariant(u"xedvx"_qs) << QVariant(1) << u"0010 1 0010"_qs;
    }
    void checks() {
        QFETCH(QVariant, acesso);
        QFETCH(QVariant, menus);
        QFETCH(QVariant, nivel);
        QFETCH(QString, expected);
        if (!acesso.isNull())
            PreferenceUtils::setString(Settings::acesso, acesso.toString());
        if (!menus.isNull())
            PreferenceUtils::setString(Settings::menus, menus.toString());
        if (!nivel.isNull())
            PreferenceUtils::setInt(Settings::nivel, nivel.toInt());

        auto bit = [](bool b) {
            return b ? u'1' : u'0';
        };
        QString got;
        for (auto c : {Acesso::DUD, Acesso::DAL, Acesso::DLC, Acesso::DOV})
            got += bit(Acesso::verificar(c));
        got += u' ';
        got += bit(Menus::verificar(Menus::EDV));
        got += u' ';
        for (auto c : {Acesso::DUD, Acesso::DAL, Acesso::DLC, Acesso::DOV})
            got += bit(Acesso::somenteAcesso(c));
        QCOMPARE(got, expected);
    }

    void newCodesAnswerAtOnce() {
        PreferenceUtils::setString(Settings::acesso, u"DLC"_qs);
        QVERIFY(Acesso::verificar(Acesso::DLC));
        PreferenceUtils::setString(Settings::acesso, u"DAL"_qs);
        QVERIFY(!Acesso::verificar(Acesso::DLC));
        QVERIFY(Acesso::verificar(Acesso::DAL));
    }

    void names() {
        QCOMPARE(Acesso::toString(Acesso::DOV), u"Acesso.DOV"_qs);
        QCOMPARE(Menus::toString(Menus::EDV), u"Menus.EDV"_qs);
        QCOMPARE(Menus::label(Menus::EDV), u"Dashboard"_qs);
        QCOMPARE(Acesso::descricao(Acesso::DAL), u"No Dashboard, permite alterar a loja."_qs);
    }
};

QTEST_GUILESS_MAIN(TestAccessRights)
#include "tst_access_rights.moc"
