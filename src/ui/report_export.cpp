#include "ui/report_export.h"

#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "pdf_report/report_pdf.h"
#include "sales/sales_controller.h"
#include "session/acesso.h"
#include "session/preference_utils.h"
#include "ui/cards/atomic_save.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

ReportExport::ReportExport(QObject* parent)
    : QObject(parent) {
    connect(&mWatcher, &QFutureWatcher<QString>::finished, this, [this] {
        const QString failure = mWatcher.result();
        if (!failure.isEmpty() && mController && mController->dashboardsController())
            mController->dashboardsController()->messages()->show(failure);
        Q_EMIT busyChanged();
        Q_EMIT finished(mFile, failure);
    });
}

// The worker owns its copy of the data; a window closed meanwhile waits for it here.
ReportExport::~ReportExport() {
    mWatcher.waitForFinished();
}

void ReportExport::setController(SalesController* controller) {
    if (mController == controller)
        return;
    mController = controller;
    Q_EMIT controllerChanged();
}

QUrl ReportExport::suggestedFile() const {
    QString name = QStringLiteral("vendas.pdf");
    if (mController && mController->dashboardsController()) {
        const DashboardQuery shown = mController->dashboardsController()->query();
        name = ReportTexts::fileName(shown.store, shown.begin.toLocalTime().date(), shown.end.toLocalTime().date());
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(name));
}

ReportDocument ReportExport::document() const {
    ReportDocument d;
    if (!mController)
        return d;
    SalesController& sales = *mController;
    ReportData& data = d.data;
    data.costs = Acesso::verificar(Acesso::DLC) ? Costs::shown : Costs::hidden;
    // A set without values is loading unless its fetch failed.
    const QVariantMap failures = sales.failures();
    auto take = [&](const QString& key, const auto& value, auto& into) {
        if (value)
            into = *value;
        else if (failures.contains(key))
            d.failures.insert(key, failures.value(key).toString());
        else
            d.loading << key;
    };
    take(QStringLiteral("header"), sales.headerValues(), data.header);
    take(QStringLiteral("sales_by_product"), sales.productsData(), data.products);
    take(QStringLiteral("monthly_variation"), sales.monthlyVariation(), data.monthlyVariation);
    take(QStringLiteral("sales_by_store"), sales.salesByStore(), data.salesByStore);
    take(QStringLiteral("sales_by_seller"), sales.salesBySeller(), data.salesBySeller);
    take(QStringLiteral("average_ticket"), sales.averageTicket(), data.averageTicket);
    take(QStringLiteral("sales_by_payment_method"), sales.salesByPaymentMethod(), data.salesByPaymentMethod);
    // The builder colours the payment records in place; the table holds what the server sent.
    for (QVariantMap& record : data.salesByPaymentMethod)
        record.remove(QStringLiteral("color"));

    d.chartsOrder = sales.chartsOrder();
    d.productsTitle = sales.graficoProdutos().shownTo(data.costs == Costs::shown).titulo();
    d.database = PreferenceUtils::getString(Settings::empresa);
    d.madeAt = QDateTime::currentDateTime();
    if (DashboardsController* dashboards = sales.dashboardsController()) {
        const DashboardQuery shown = dashboards->query();
        data.begin = shown.begin;
        data.end = shown.end;
        data.store = shown.store;
        d.period = ReportTexts::period(shown.begin.dateTime(), shown.end.dateTime(),
                                       dashboards->usarConsultaEmTempoReal());
        d.store = QString::number(shown.store);
        if (dashboards->stores())
            for (const StoreEntry& entry : *dashboards->stores())
                if (entry.id == shown.store)
                    d.store += QStringLiteral(" - ") + entry.name;
        for (const DashboardEntry& entry : DashboardsController::dashboards())
            if (entry.key == dashboards->currentPage())
                d.dashboard = entry.name;
    }
    if (d.dashboard.isEmpty())
        d.dashboard = QStringLiteral("Vendas");
    return d;
}

bool ReportExport::save(const QUrl& file) {
    if (busy())
        return false;
    mFile = file;
    mWatcher.setFuture(QtConcurrent::run([document = document(), file] {
        const QByteArray bytes = reportPdf(document);
        return saveAtomically(file, [&bytes](QIODevice& out) {
            return !bytes.isEmpty() && out.write(bytes) == bytes.size();
        });
    }));
    Q_EMIT busyChanged();
    return true;
}
