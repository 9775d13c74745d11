#include "sales/sales_charts_order.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;
    QString mPath;

private Q_SLOTS:
    void init() {
        mPath = mDir.filePath(u"preferences.json"_qs);
        QFile::remove(mPath);
        PreferenceUtils::initAt(mPath);
    }
    void cleanup() { PreferenceUtils::close(); }

    void aFreshMachineReadsEveryDefault() {
        QCOMPARE(Preferences::get<int>(DashKeys::LOJA_SELECIONADA), 1);
        QCOMPARE(Preferences::get<bool>(DashKeys::USAR_PRODUTOS_OTIMIZADOS), false);
        QCOMPARE(Preferences::get<bool>(DashKeys::TEMPO_REAL), false);
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 1);
        QCOMPARE(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS),
                 (QStringList{u"sales_by_product"_qs, u"monthly_variation"_qs, u"sales_by_store"_qs,
                              u"sales_by_seller"_qs, u"average_ticket"_qs, u"sales_by_payment_method"_qs}));
        QCOMPARE(Preferences::get<int>(DashKeys::GRAFICO_PRODUTOS), 0);
        QCOMPARE(Preferences::get<bool>(DashKeys::EXIBIR_DESCRICAO_DETALHADA), true);
        QCOMPARE(Preferences::get<int>(DashKeys::DIAS_CONSULTA), 1);
        QCOMPARE(Preferences::get<int>(DashKeys::MATR), 0);
    }

    // The table knows no chart: the sales layer puts its keys in, and a stored order is mended to them.
    void theChartOrderEntryTakesTheSalesChartKeys() {
        QCOMPARE(settingChoices(SettingId::ordemGraficosVendas), defaultSalesChartsOrder());
        QCOMPARE(mendedSalesChartsOrder({u"average_ticket"_qs, u"nada"_qs}),
                 (QStringList{u"average_ticket"_qs, u"sales_by_product"_qs, u"monthly_variation"_qs,
                              u"sales_by_store"_qs, u"sales_by_seller"_qs, u"sales_by_payment_method"_qs}));
    }

    void setIsReadBackAtOnceAndStoredUnderItsKey() {
        Preferences::set(DashKeys::TEMPO_REAL, true);
        Preferences::set(DashKeys::LOJA_SELECIONADA, 0);
        const QStringList order{u"average_ticket"_qs,  u"sales_by_product"_qs, u"sales_by_payment_method"_qs,
                                u"sales_by_seller"_qs, u"sales_by_store"_qs,   u"monthly_variation"_qs};
        Preferences::set(DashKeys::ORDEM_GRAFICOS_VENDAS, order);
        QCOMPARE(Preferences::get<bool>(DashKeys::TEMPO_REAL), true);
        QCOMPARE(Preferences::get<int>(DashKeys::LOJA_SELECIONADA), 0);
        QCOMPARE(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS), order);
        QCOMPARE(PreferenceUtils::store()->boolean(u"temporeal"_qs), std::optional<bool>(true));
        QCOMPARE(PreferenceUtils::store()->integer(u"lojaselecionada"_qs), std::optional<int>(0));
    }

    void theSessionsEntriesAreTheSameEntries() {
        PreferenceUtils::setInt(Settings::diasConsulta, 7);
        PreferenceUtils::setInt(Settings::matr, 57);
        QCOMPARE(Preferences::get<int>(DashKeys::DIAS_CONSULTA), 7);
        QCOMPARE(Preferences::get<int>(DashKeys::MATR), 57);
    }

    void aWronglyTypedSetIsRefusedAndWritesNothing_data() {
        QTest::addColumn<DashKeys::Key>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("real-time with an integer") << DashKeys::TEMPO_REAL << QVariant(1);
        QTest::newRow("store with a boolean") << DashKeys::LOJA_SELECIONADA << QVariant(true);
        QTest::newRow("store with a text") << DashKeys::LOJA_SELECIONADA << QVariant(u"1"_qs);
        QTest::newRow("chart order with one text") << DashKeys::ORDEM_GRAFICOS_VENDAS << QVariant(u"a"_qs);
        QTest::newRow("interval with a fraction") << DashKeys::TEMPO_ATUALIZAR << QVariant(1.5);
        QTest::newRow("interval with nothing") << DashKeys::TEMPO_ATUALIZAR << QVariant();
    }
    void aWronglyTypedSetIsRefusedAndWritesNothing() {
        QFETCH(DashKeys::Key, key);
        QFETCH(QVariant, value);
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, Preferences::set(key, value));
        QVERIFY(!PreferenceUtils::store()->contains(DashKeys::key(key)));
    }

    void askingWithAnotherTypeIsRefused() {
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, Preferences::get<int>(DashKeys::TEMPO_REAL));
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, Preferences::get<bool>(DashKeys::MATR));
    }

    void aHandEditedEntryOfAnotherTypeReadsAsTheDefault() {
        PreferenceUtils::store()->setText(u"tempoatualizar"_qs, u"5"_qs);
        QTest::ignoreMessage(QtWarningMsg, "Preference tempoatualizar is not an integer - using its default");
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 1);
    }

    void awaitedSetReportsTheWrite() {
        QCOMPARE(QCoro::waitFor(Preferences::set(DashKeys::GRAFICO_PRODUTOS, 14)), true);
        PreferenceUtils::close();
        PreferenceUtils::initAt(mPath);
        QCOMPARE(Preferences::get<int>(DashKeys::GRAFICO_PRODUTOS), 14);
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
