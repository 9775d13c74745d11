#include "ui/report_export.h"

#include "dashboard/passing_messages.h"
#include "pdf_report/report_pdf.h"
#include "pdf_report/screen_document.h"
#include "sales/sales_controller.h"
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
        name = ReportTexts::fileName(shown.store, shown.begin.toLocalTime().date(),
                                     shown.end.toLocalTime().date());
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(name));
}

ReportDocument ReportExport::document() const {
    return mController ? screenDocument(*mController) : ReportDocument{};
}

bool ReportExport::save(const QUrl& file) {
    if (busy())
        return false;
    mFile = file;
    mWatcher.setFuture(QtConcurrent::run([document = document(), file] {
        const QByteArray bytes = reportPdf(document);
        return saveAtomically(
            file, [&bytes](QIODevice& out) { return !bytes.isEmpty() && out.write(bytes) == bytes.size(); });
    }));
    Q_EMIT busyChanged();
    return true;
}
