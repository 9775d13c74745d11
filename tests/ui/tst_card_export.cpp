// The cards' context menu in the shipped window against the reference server: how it opens, the
// table view, the copied text, the CSV (held against wexo-report's for the same period and store),
// the picture of the card, the PDF report (Ctrl+P and the menu's last entry), and a save that cannot
// be written; then the same for an account without the costs right, whose exports, report and hover
// texts carry no cost or profit.
#include "common/micro_date_time.h"
#include "dashboard/passing_messages.h"
#include "pdf_tools.h"
#include "sales/sales_controller.h"
#include "sales_page.h"
#include "session/acesso.h"
#include "test_day.h"
#include "ui/cards/card_feed.h"
#include "ui/cards/sales_table_model.h"
#include "ui_harness.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

struct CardCase {
    const char* card;
    // wexo-report's file for the card's data set.
    const char* csv;
    // Its columns of cost and profit, there only with the costs right.
    QStringList costColumns;
};
const CardCase kCards[] = {
    {"sales_by_product", "products.csv", {u"lucro"_qs, u"custo"_qs}},
    {"monthly_variation", "monthly_variation.csv", {}},
    {"sales_by_store", "sales_by_store.csv", {u"lucro"_qs}},
    {"sales_by_seller", "sales_by_seller.csv", {u"lucro"_qs}},
    {"average_ticket", "average_ticket.csv", {}},
    {"sales_by_payment_method", "sales_by_payment_method.csv", {}},
};
const QStringList kCostColumns{u"lucro"_qs, u"custo"_qs, u"cost"_qs, u"lucre"_qs, u"markup"_qs};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCardExport : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    // wexo-report's CSV files for the period and store the dashboard shows.
    QTemporaryDir mReport;
    QTemporaryDir mOut;
    // A closed month of last year, so the report can ask for the very same one, and the period shown as
    // the suggested file names write it.
    const QDate mFirst{testday::now().date().year() - 1, 10, 1};
    const QDate mLast{mFirst.year(), 10, 31};
    QString mPeriod = mFirst.toString(u"dd-MM-yyyy"_qs) + u" a "_qs + mLast.toString(u"dd-MM-yyyy"_qs);

    QQuickWindow* window() { return mUi->window(); }
    SalesController* sales() {
        return mUi->find("salesDashboard")->property("salesController").value<SalesController*>();
    }
    PassingMessages* messages() { return sales()->dashboardsController()->messages(); }
    QQuickItem* card(const char* key) {
        return itemsNamed(window()->contentItem(), QString::fromLatin1(key)).value(0);
    }
    QObject* menu(const char* key) { return card(key)->findChild<QObject*>(u"cardMenu"_qs); }
    QQuickItem* entry(const char* key, const char* name) {
        return qobject_cast<QQuickItem*>(menu(key)->findChild<QObject*>(QString::fromLatin1(name)));
    }
    QObject* fileDialog(const char* key, const char* name) {
        return card(key)->findChild<QObject*>(QString::fromLatin1(name));
    }
    int records(const char* key) {
        const QString k = QString::fromLatin1(key);
        if (k == u"sales_by_product")
            return int(sales()->productsData()->size());
        if (k == u"monthly_variation")
            return int(sales()->monthlyVariation()->size());
        if (k == u"sales_by_store")
            return int(sales()->salesByStore()->size());
        if (k == u"sales_by_seller")
            return int(sales()->salesBySeller()->size());
        if (k == u"average_ticket")
            return int(sales()->averageTicket()->size());
        return int(sales()->salesByPaymentMethod()->size());
    }

    QObject* openFileDialog() { return SalesPage(*mUi, *mServer).shownFileDialog(); }
    void clickAt(QQuickItem* item, Qt::MouseButton button) {
        QVERIFY(item && item->isVisible());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), button, {}, centre.toPoint());
    }
    void openMenu(const char* key) {
        clickAt(card(key), Qt::RightButton);
        QTRY_VERIFY(menu(key)->property("opened").toBool());
    }
    // Through the menu as a user goes: right click, then the entry.
    void choose(const char* key, const char* name) {
        openMenu(key);
        clickAt(entry(key, name), Qt::LeftButton);
        QTRY_VERIFY(!menu(key)->property("visible").toBool());
    }
    // "Salvar …" opens its dialog on the suggestion; the user picks `path` and confirms.
    void saveThrough(const char* key, const char* name, const char* dialogName, const QString& path,
                     const QString& suffix) {
        choose(key, name);
        QObject* dialog = fileDialog(key, dialogName);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        // Without a desktop dialog, Qt's own is shown in the window; the user picks the file there.
        QObject* shown = nullptr;
        QTRY_VERIFY((shown = openFileDialog()));
        const QString offered = shown->property("selectedFile").toUrl().fileName();
        QCOMPARE(offered, card(key)->property("title").toString() + u' ' + mPeriod + u'.' + suffix);
        QVERIFY(shown->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        QVERIFY(QMetaObject::invokeMethod(shown, "accept"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // "Salvar relatório em PDF…" by Ctrl+P: the dialog offers the name of the store and period shown;
    // the user picks `path`; the report is written off the UI thread. Answers the report's text.
    QString saveReport(const QString& path) {
        const int store = sales()->dashboardsController()->store();
        const DashboardQuery q = sales()->dashboardsController()->query();
        const QString expected =
            (store == 0 ? u"vendas-todas-as-lojas-"_qs : u"vendas-loja-%1-"_qs.arg(store)) +
            q.begin.toLocalTime().date().toString(Qt::ISODate) + u"-a-"_qs +
            q.end.toLocalTime().date().toString(Qt::ISODate) + u".pdf"_qs;
        QString offered;
        const QString text = SalesPage(*mUi, *mServer).saveReport(path, &offered);
        return offered == expected ? text : u"offered "_qs + offered;
    }

    // wexo-report's CSV files for the period given and the store and products variant shown.
    void runReport(const QString& user, const QString& password, const QString& from, const QString& to,
                   const QString& folder) {
        QProcess report;
        QProcessEnvironment env = testday::environment();
        env.insert(u"WEXO_PASSWORD"_qs, password);
        env.insert(u"HOME"_qs, mReport.path());
        report.setProcessEnvironment(env);
        QStringList arguments{u"--server"_qs,   mServer->baseUrl(),
                              u"--database"_qs, u"demo"_qs,
                              u"--user"_qs,     user,
                              u"--from"_qs,     from,
                              u"--to"_qs,       to,
                              u"--store"_qs,    QString::number(sales()->dashboardsController()->store()),
                              u"--products"_qs, QString::number(sales()->graficoProdutosPosition()),
                              u"--format"_qs,   u"csv"_qs,
                              u"--out"_qs,      folder};
        if (sales()->usarProdutosOtimizados())
            arguments << u"--optimized"_qs;
        report.start(QStringLiteral(WEXO_REPORT_BINARY), arguments);
        QVERIFY(report.waitForFinished(60000));
        QVERIFY2(report.exitCode() == 0, report.readAllStandardError().constData());
    }
    // What hovering the value of each of the seller card's legend lines shows, as a screen reader
    // hears it too.
    QStringList sellerHoverTexts() {
        QStringList texts;
        for (QQuickItem* line : itemsNamed(card("sales_by_seller"), u"legendLine"_qs)) {
            QQuickItem* value = itemsNamed(line, u"legendValue"_qs).value(0);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(value);
            if (!face)
                return {};
            texts << face->text(QAccessible::Description);
        }
        return texts;
    }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(mUi->showLogin());
        QVERIFY(SalesPage(*mUi, *mServer).open());
        // No refresh while the cards are compared with the report.
        test::await(sales()->setTimeToUpdate(QString::number(SalesController::maxTimeToUpdate)));
        test::await(sales()->changeDates(MicroDateTime::local(mFirst.year(), 10, 1, 0, 0, 0, 0, 0),
                                         MicroDateTime::local(mLast.year(), 10, 31, 23, 59, 59, 999, 999)));
        QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating() && sales()->productsData() &&
                                     sales()->monthlyVariation() && sales()->salesByStore() &&
                                     sales()->salesBySeller() && sales()->averageTicket() &&
                                     sales()->salesByPaymentMethod() && !sales()->loadingMonthlyVariation(),
                                 20000);
        for (const CardCase& c : kCards)
            QTRY_VERIFY2(!card(c.card)->findChild<CardFeed*>()->absent(), c.card);
        QVERIFY(!sales()->timerPending() || sales()->timerIntervalMs() > 3600 * 1000);

        runReport(u"1"_qs, u"demo123"_qs, mFirst.toString(Qt::ISODate), mLast.toString(Qt::ISODate),
                  mReport.filePath(u"csv"_qs));
    }
    void init() {
        messages()->clearAll();
        QGuiApplication::clipboard()->clear();
    }
    void cleanupTestCase() {
        mUi.reset();
        mServer.reset();
    }

    void theMenuOpensByRightClickAndByTheMenuKey_data() {
        QTest::addColumn<bool>("byKey");
        for (const CardCase& c : kCards) {
            QTest::addRow("%s, right click", c.card) << false;
            QTest::addRow("%s, Menu key", c.card) << true;
        }
    }
    void theMenuOpensByRightClickAndByTheMenuKey() {
        QFETCH(bool, byKey);
        const QByteArray key = QByteArray(QTest::currentDataTag()).split(',').first();
        if (byKey) {
            card(key)->forceActiveFocus();
            QTest::keyClick(window(), Qt::Key_Menu);
        } else {
            clickAt(card(key), Qt::RightButton);
        }
        QTRY_VERIFY(menu(key)->property("opened").toBool());
        QStringList shown;
        for (const char* name : {"viewTable", "copyData", "saveCsv", "saveImage", "saveReport"}) {
            QQuickItem* item = entry(key, name);
            QVERIFY(item && item->isVisible());
            shown << item->property("text").toString();
            // The menu is as wide as its widest entry: no entry is cut short.
            auto* label = item->property("contentItem").value<QQuickItem*>();
            QVERIFY(label);
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(shown.last()));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), shown.last());
            QCOMPARE(accessible->role(), QAccessible::MenuItem);
        }
        QCOMPARE(shown, (QStringList{u"Ver como tabela"_qs, u"Copiar dados"_qs, u"Salvar CSV…"_qs,
                                     u"Salvar imagem…"_qs, u"Salvar relatório em PDF…"_qs}));
        // The keyboard goes on from there: down to "Copiar dados" and run it.
        QTest::keyClick(window(), Qt::Key_Down);
        if (!byKey)
            QTest::keyClick(window(), Qt::Key_Down);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!menu(key)->property("visible").toBool());
        QTRY_COMPARE(QGuiApplication::clipboard()->text().count(u'\n'), records(key) + 1);
    }

    void escapeClosesTheMenu() {
        openMenu("sales_by_store");
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!menu("sales_by_store")->property("visible").toBool());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void copyGivesAHeaderAndALinePerRecord_data() {
        QTest::addColumn<QString>("csvFile");
        QTest::addColumn<QStringList>("costColumns");
        for (const CardCase& c : kCards)
            QTest::addRow("%s", c.card) << QString::fromLatin1(c.csv) << c.costColumns;
    }
    void copyGivesAHeaderAndALinePerRecord() {
        QFETCH(QString, csvFile);
        QFETCH(QStringList, costColumns);
        const QByteArray key = QTest::currentDataTag();
        choose(key, "copyData");
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), records(key) + 2);
        QCOMPARE(lines.last(), QString());
        // The report's columns, tab-separated.
        const QString reportHeader =
            QString::fromUtf8(fileBytes(mReport.filePath(u"csv/"_qs + csvFile))).section(u"\r\n"_qs, 0, 0);
        QCOMPARE(lines.first(), QString(reportHeader).replace(u',', u'\t'));
        const qsizetype columns = lines.first().count(u'\t');
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QCOMPARE(lines.at(i).count(u'\t'), columns);
        // This account holds the costs right: cost and profit go out.
        for (const QString& column : costColumns)
            QVERIFY2(lines.first().split(u'\t').contains(column), qPrintable(lines.first()));
    }

    void theSellerHoverTextsCarryCostsWithTheRight() {
        const QStringList texts = sellerHoverTexts();
        QCOMPARE(texts.size(), records("sales_by_seller"));
        for (const QString& text : texts)
            QVERIFY2(text.startsWith(u"Vendas: "_qs) && text.contains(u"\nCusto: "_qs) &&
                         text.contains(u"\nLucro: "_qs),
                     qPrintable(text));
    }

    void theCsvIsTheReports_data() { copyGivesAHeaderAndALinePerRecord_data(); }
    void theCsvIsTheReports() {
        QFETCH(QString, csvFile);
        const QByteArray key = QTest::currentDataTag();
        const QString path = mOut.filePath(QString::fromLatin1(key) + u".csv"_qs);
        saveThrough(key, "saveCsv", "csvDialog", path, u"csv"_qs);
        const QByteArray expected = fileBytes(mReport.filePath(u"csv/"_qs + csvFile));
        QVERIFY(expected.count('\n') > 1);
        QTRY_COMPARE(fileBytes(path), expected);
        QCOMPARE(messages()->text(), QString());
    }

    void theImageIsTheCardAsDrawn_data() { copyGivesAHeaderAndALinePerRecord_data(); }
    void theImageIsTheCardAsDrawn() {
        const QByteArray key = QTest::currentDataTag();
        const QString path = mOut.filePath(QString::fromLatin1(key) + u".png"_qs);
        saveThrough(key, "saveImage", "imageDialog", path, u"png"_qs);
        QTRY_VERIFY(QFile::exists(path));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        // The card's size in whole pixels; the layout gives it fractional ones.
        const QSizeF drawn = card(key)->size() * window()->effectiveDevicePixelRatio();
        QVERIFY2(qAbs(image.width() - drawn.width()) < 1 && qAbs(image.height() - drawn.height()) < 1,
                 qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(drawn.width())
                                .arg(drawn.height())));
        // Drawn, not blank: the card's surface and its chart differ.
        QVERIFY(image.pixel(image.width() / 2, image.height() / 2) != image.pixel(1, 1));
    }

    // The report as the screen shows it: every key figure and every legend line of the pies, with
    // their full names; no picture, fonts embedded.
    void theReportHoldsTheScreen() {
        const QString path = mOut.filePath(u"relatorio.pdf"_qs);
        const QString text = saveReport(path);
        QVERIFY2(text.contains(u"Relatório do dashboard de Vendas"_qs), qPrintable(text.left(200)));
        QVERIFY(text.contains(u"Período: De "_qs + mFirst.toString(u"dd/MM/yyyy"_qs) + u" a "_qs +
                              mLast.toString(u"dd/MM/yyyy"_qs)));
        QCOMPARE(messages()->text(), QString());
        QVERIFY(sales()->headerValues() && sales()->headerValues()->size() == 6);
        for (const HeaderValue& figure : *sales()->headerValues())
            QVERIFY2(text.contains(figure.title) && text.contains(figure.text()), qPrintable(figure.text()));
        int lines = 0;
        for (const char* key : {"sales_by_store", "sales_by_seller", "sales_by_payment_method"})
            for (const LegendModel::Line& line : card(key)->findChild<CardFeed*>()->legend()->lines()) {
                const QString shown = line.label + u": "_qs + line.value;
                QVERIFY2(text.contains(shown.simplified()), qPrintable(shown));
                ++lines;
            }
        QCOMPARE(lines,
                 records("sales_by_store") + records("sales_by_seller") + records("sales_by_payment_method"));
        QCOMPARE(pdf::images(path), 0);
        QVERIFY(!pdf::fontsEmbedded(path).isEmpty() && !pdf::fontsEmbedded(path).contains(u"no"_qs));
    }

    // The card menu's last entry opens the same dialog.
    void theCardMenuOffersTheReport() {
        choose("average_ticket", "saveReport");
        QObject* shown = nullptr;
        QTRY_VERIFY((shown = openFileDialog()));
        QVERIFY(shown->property("selectedFile").toUrl().fileName().startsWith(u"vendas-"_qs));
        QVERIFY(QMetaObject::invokeMethod(shown, "reject"));
        QTRY_VERIFY(!openFileDialog());
    }

    void anUnwritableFileIsToldAndTouchesNothing_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QString>("target");
        for (const auto& [entry, dialog, suffix] :
             {std::tuple{"saveCsv", "csvDialog", "csv"}, std::tuple{"saveImage", "imageDialog", "png"}}) {
            QTest::addRow("%s into a missing folder", entry)
                << QByteArray(entry) << QByteArray(dialog)
                << u"ausente/dados."_qs + QString::fromLatin1(suffix);
            QTest::addRow("%s under a name too long", entry)
                << QByteArray(entry) << QByteArray(dialog)
                << QString(300, u'a') + u'.' + QString::fromLatin1(suffix);
        }
    }
    void anUnwritableFileIsToldAndTouchesNothing() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, dialog);
        QFETCH(QString, target);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"pasta"_qs));
        QVERIFY(QFile(folder.filePath(u"pasta/guardado.txt"_qs)).open(QIODevice::WriteOnly));
        const auto listing = [&] {
            QStringList all;
            for (const QString& name :
                 QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                all << name;
            for (const QString& name : QDir(folder.filePath(u"pasta"_qs))
                                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                all << u"pasta/"_qs + name;
            return all;
        };
        const QStringList before = listing();
        saveThrough("sales_by_store", entry.constData(), dialog.constData(), folder.filePath(target),
                    entry == "saveCsv" ? u"csv"_qs : u"png"_qs);
        QTRY_VERIFY2(messages()->text().startsWith(u"Não foi possível salvar "_qs),
                     qPrintable(messages()->text()));
        QCOMPARE(listing(), before);
    }

    void theTableShowsARowPerRecord_data() { copyGivesAHeaderAndALinePerRecord_data(); }
    void theTableShowsARowPerRecord() {
        QFETCH(QString, csvFile);
        const QByteArray key = QTest::currentDataTag();
        choose(key, "viewTable");
        QObject* dialog = card(key)->findChild<QObject*>(u"cardTableDialog"_qs);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto* rows = dialog->findChild<QQuickItem*>(u"tableRows"_qs);
        QVERIFY(rows && rows->isVisible());
        QTRY_COMPARE(rows->property("count").toInt(), records(key));
        const QString reportHeader =
            QString::fromUtf8(fileBytes(mReport.filePath(u"csv/"_qs + csvFile))).section(u"\r\n"_qs, 0, 0);
        const auto* table = dialog->property("table").value<SalesTableModel*>();
        QVERIFY(table);
        QCOMPARE(table->headers().join(u','), reportHeader);
        // The column names are drawn over the rows, and no column is narrower than its name.
        auto* header = dialog->findChild<QQuickItem*>(u"columnNames"_qs);
        QVERIFY(header && header->isVisible() && header->height() > 0);
        QStringList drawn;
        QList<QQuickItem*> todo{header};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            todo << item->childItems();
            if (item->property("textFormat").isValid() && !item->property("text").toString().isEmpty()) {
                drawn << item->property("text").toString();
                QVERIFY2(item->isVisible() && !item->property("truncated").toBool(),
                         qPrintable(drawn.last()));
            }
        }
        QCOMPARE(drawn, table->headers());
        // Nor narrower than its cells, in the rows on screen.
        const QList<QQuickItem*> shownRows = itemsNamed(rows, u"tableRow"_qs);
        QVERIFY(!shownRows.isEmpty());
        for (QQuickItem* row : shownRows) {
            QList<QQuickItem*> cells{row};
            while (!cells.isEmpty()) {
                QQuickItem* item = cells.takeFirst();
                cells << item->childItems();
                if (item->property("textFormat").isValid())
                    QVERIFY2(!item->property("truncated").toBool(),
                             qPrintable(item->property("text").toString()));
            }
        }
        // Closed by Esc.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Last, as it signs in with another account: a seller with no costs right.
    void withoutTheCostsRightNoCostGoesOut() {
        QPointer<SalesController> before = sales();
        test::await(AuthController::instance().logOut());
        QTRY_VERIFY(mUi->find("login"));
        QTRY_VERIFY(!before);
        QVERIFY(SalesPage(*mUi, *mServer).open(u"57"_qs, u"vendedor"_qs));
        QVERIFY(!Acesso::verificar(Acesso::DLC));
        test::await(sales()->setTimeToUpdate(QString::number(SalesController::maxTimeToUpdate)));
        // Two closed days inside the seven this account may look back.
        const QDate first = testday::now().date().addDays(-2);
        const QDate last = testday::now().date().addDays(-1);
        test::await(sales()->changeDates(
            MicroDateTime::local(first.year(), first.month(), first.day()),
            MicroDateTime::local(last.year(), last.month(), last.day(), 23, 59, 59, 999, 999)));
        QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating() && sales()->productsData() &&
                                     sales()->salesBySeller() && sales()->salesByStore() &&
                                     sales()->salesByPaymentMethod() && !sales()->loadingMonthlyVariation(),
                                 20000);
        for (const CardCase& c : kCards)
            QTRY_VERIFY2(!card(c.card)->findChild<CardFeed*>()->absent(), c.card);
        mPeriod = first.toString(u"dd-MM-yyyy"_qs) + u" a "_qs + last.toString(u"dd-MM-yyyy"_qs);
        const QString folder = mReport.filePath(u"seller"_qs);
        runReport(u"57"_qs, u"vendedor"_qs, first.toString(Qt::ISODate), last.toString(Qt::ISODate), folder);

        // The seller card's hover texts: the detail without cost and profit.
        const QStringList texts = sellerHoverTexts();
        QVERIFY(!texts.isEmpty());
        for (const QString& text : texts)
            QVERIFY2(text.startsWith(u"Vendas: "_qs) && !text.contains(u"Custo"_qs) &&
                         !text.contains(u"Lucro"_qs),
                     qPrintable(text));

        for (const CardCase& c : kCards) {
            const QByteArray report = fileBytes(folder + u'/' + QString::fromLatin1(c.csv));
            const QStringList reportHeader = QString::fromUtf8(report).section(u"\r\n"_qs, 0, 0).split(u',');
            QVERIFY2(report.count('\n') > 1, c.card);
            for (const QString& column : kCostColumns)
                QVERIFY2(!reportHeader.contains(column), c.card);

            // "Ver como tabela"
            choose(c.card, "viewTable");
            QObject* dialog = card(c.card)->findChild<QObject*>(u"cardTableDialog"_qs);
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->property("opened").toBool());
            QCOMPARE(dialog->property("table").value<SalesTableModel*>()->headers(), reportHeader);
            QTest::keyClick(window(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->property("visible").toBool());

            // "Copiar dados"
            choose(c.card, "copyData");
            const QString copied = QGuiApplication::clipboard()->text();
            QCOMPARE(copied.section(u'\n', 0, 0).split(u'\t'), reportHeader);
            QCOMPARE(copied.count(u'\n'), records(c.card) + 1);

            // "Salvar CSV…": the report's file, byte for byte.
            const QString path = mOut.filePath(u"sem custos "_qs + QString::fromLatin1(c.card) + u".csv"_qs);
            saveThrough(c.card, "saveCsv", "csvDialog", path, u"csv"_qs);
            QTRY_COMPARE(fileBytes(path), report);
        }
        QVERIFY2(!messages()->text().startsWith(u"Não foi possível"_qs), qPrintable(messages()->text()));

        // The report: this seller's figures, without a word of cost or profit.
        const QString text = saveReport(mOut.filePath(u"relatorio sem custos.pdf"_qs));
        QVERIFY2(text.contains(u"Relatório do dashboard de Vendas"_qs), qPrintable(text.left(200)));
        for (const HeaderValue& figure : *sales()->headerValues())
            QVERIFY2(text.contains(figure.text()), qPrintable(figure.text()));
        for (const QString& word : kCostColumns + QStringList{u"Custo"_qs, u"Lucro"_qs, u"Markup"_qs})
            QVERIFY2(!text.contains(word), qPrintable(word));
    }
};

QTEST_MAIN(TestCardExport)
#include "tst_card_export.moc"
