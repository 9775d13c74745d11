#pragma once

#include "charts/items/chart_item.h"
#include "pdf_tools.h"
#include "reference_server.h"
#include "sales/sales_controller.h"
#include "ui/cards/card_feed.h"
#include "ui_harness.h"

#include <QFile>
#include <QMap>
#include <QUrl>
#include <array>

// The signed-in window: the shipped sales page as the tests look at it, signed in, with its controller,
// its cards by chart key, and the sales requests the server counted.
class SalesPage {
public:
    static constexpr std::array<const char*, 6> cards{"sales_by_product", "monthly_variation",
                                                      "sales_by_store",   "sales_by_seller",
                                                      "average_ticket",   "sales_by_payment_method"};

    SalesPage(UiHarness& ui, ReferenceServer& server)
        : mUi(ui)
        , mServer(server) {}

    // Signs `matr` in through the service, as the login screen would, and waits until the page is on
    // screen, its first load perhaps still running.
    [[nodiscard]] bool open(const QString& matr = QStringLiteral("1"),
                            const QString& senha = QStringLiteral("demo123")) const {
        test::await(AuthController::instance().logIn(matr, senha, QStringLiteral("demo")));
        return QTest::qWaitFor([this] { return mUi.findShown("salesDashboard") != nullptr; }, 15000);
    }
    // Opens the page and waits until every chart has settled: where each test of the loaded page starts.
    [[nodiscard]] bool signIn(const QString& matr = QStringLiteral("1"),
                              const QString& senha = QStringLiteral("demo123")) const {
        return open(matr, senha) && QTest::qWaitFor([this] { return settled(); }, 20000);
    }

    QQuickItem* dashboard() const { return mUi.find("salesDashboard"); }
    SalesController* sales() const {
        QQuickItem* page = dashboard();
        return page ? page->property("salesController").value<SalesController*>() : nullptr;
    }
    QQuickItem* card(const char* key) const {
        return itemsNamed(mUi.window()->contentItem(), QString::fromLatin1(key)).value(0);
    }
    CardFeed* feed(const char* key) const {
        QQuickItem* c = card(key);
        return c ? c->findChild<CardFeed*>() : nullptr;
    }
    charts::ChartItem* chart(const char* key) const {
        QQuickItem* c = card(key);
        return c ? c->findChild<charts::ChartItem*>(QStringLiteral("chart")) : nullptr;
    }
    // The card shows a chart of real data, drawn at least once.
    bool filled(const char* key) const {
        CardFeed* f = feed(key);
        charts::ChartItem* c = chart(key);
        return f && c && !f->absent() && !f->empty() && !c->skeleton() && c->isVisible() &&
               c->paintCount() > 0;
    }
    // Every data set in and nothing in flight.
    bool loaded() const {
        SalesController* s = sales();
        return s && !s->updating() && s->headerValues() && s->productsData() && s->monthlyVariation() &&
               s->salesByStore() && s->salesBySeller() && s->averageTicket() && s->salesByPaymentMethod() &&
               !s->loadingProducts() && !s->loadingMonthlyVariation() && !s->loadingSalesByStore() &&
               !s->loadingSalesBySeller() && !s->loadingAverageTicket() && !s->loadingSalesByPaymentMethod();
    }
    // Every data set is on screen, however often ticks reload it: the header's figures and the six
    // cards' data, none of them failed.
    bool everythingShown() const {
        SalesController* s = sales();
        return s && s->headerValues() && s->productsData() && s->monthlyVariation() && s->salesByStore() &&
               s->salesBySeller() && s->averageTicket() && s->salesByPaymentMethod() &&
               s->failures().isEmpty();
    }
    // Loaded, and every chart drawn and done gliding to its data.
    bool settled() const {
        if (!loaded())
            return false;
        for (const char* key : cards)
            if (!filled(key) || chart(key)->animationProgress() != 1.0)
                return false;
        return true;
    }
    // Qt's own file dialog, shown in the window (there is no desktop dialog here), or nullptr.
    QObject* shownFileDialog() const {
        QQuickWindow* window = mUi.window();
        for (QObject* o : window->findChildren<QObject*>())
            if (o->inherits("QQuickFileDialogImpl") && o->property("visible").toBool())
                return o;
        for (QObject* o : window->contentItem()->parent()->findChildren<QObject*>())
            if (o->inherits("QQuickFileDialogImpl") && o->property("visible").toBool())
                return o;
        return nullptr;
    }
    // "Salvar relatório em PDF…" by Ctrl+P: the dialog opens on a name of its own (put in `offered`),
    // the user picks `path`, and the report is written off the UI thread. Answers the report's text, or
    // what went wrong.
    QString saveReport(const QString& path, QString* offered = nullptr) const {
        QObject* saver = mUi.find<QObject>("reportSaver");
        if (!saver || !saver->findChild<QObject*>(QStringLiteral("reportDialog")))
            return QStringLiteral("no dialog");
        QTest::keyClick(mUi.window(), Qt::Key_P, Qt::ControlModifier);
        QObject* shown = nullptr;
        if (!QTest::qWaitFor([&] { return (shown = shownFileDialog()) != nullptr; }, 5000))
            return QStringLiteral("the dialog did not open");
        if (offered)
            *offered = shown->property("selectedFile").toUrl().fileName();
        shown->setProperty("selectedFile", QUrl::fromLocalFile(path));
        QMetaObject::invokeMethod(shown, "accept");
        QObject* exporter = saver->findChild<QObject*>(QStringLiteral("reportExport"));
        // The window keeps turning its event loop while the worker writes.
        if (!QTest::qWaitFor([&] { return QFile::exists(path) && !exporter->property("busy").toBool(); },
                             60000))
            return QStringLiteral("no report written");
        return pdf::text(path, false);
    }
    // Sales requests per endpoint since `before` (mServer.salesRequests()), by endpoint name.
    QMap<QString, qint64> sent(const QMap<QString, qint64>& before) const {
        static const QString route = QStringLiteral("/api/v1/sales/");
        QMap<QString, qint64> diff;
        const auto now = mServer.salesRequests();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != before.value(it.key()))
                diff.insert(it.key().mid(route.size()), it.value() - before.value(it.key()));
        return diff;
    }

private:
    UiHarness& mUi;
    ReferenceServer& mServer;
};
