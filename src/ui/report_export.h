#pragma once

#include "pdf_report/report_document.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class SalesController;

// "Salvar relatório em PDF…": takes what the sales page shows at that moment, writes the PDF on a
// worker thread (the window stays responsive) and saves it as the card exports do, atomically, a
// failure told in the dashboard's passing messages.
class ReportExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SalesController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // A report is being written.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit ReportExport(QObject* parent = nullptr);
    ~ReportExport() override;

    SalesController* controller() const { return mController; }
    void setController(SalesController* controller);
    bool busy() const { return mWatcher.isRunning(); }

    // The file to offer, in the user's documents: "vendas-loja-1-2026-12-01-a-2026-12-15.pdf".
    Q_INVOKABLE QUrl suggestedFile() const;
    // Starts writing the report to `file`; false when one is being written already.
    Q_INVOKABLE bool save(const QUrl& file);

    // What the page shows now, as the report holds it.
    ReportDocument document() const;

Q_SIGNALS:
    void controllerChanged();
    void busyChanged();
    // The report was written (`failure` empty) or not.
    void finished(const QUrl& file, const QString& failure);

private:
    QPointer<SalesController> mController;
    QFutureWatcher<QString> mWatcher;
    QUrl mFile;
};
