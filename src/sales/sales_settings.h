#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <limits>

// The sales dashboard's own settings: the order of its charts, the optimized products table and the
// refresh interval. Read from the preference store once; each change is stored and announced.
class SalesSettings : public QObject {
    Q_OBJECT
public:
    // The largest interval a timer can wait, in minutes.
    static constexpr int maxTimeToUpdate =
        std::chrono::milliseconds(std::numeric_limits<int>::max()) / std::chrono::minutes(1);

    explicit SalesSettings(QObject* parent = nullptr);

    const QStringList& chartsOrder() const { return mChartsOrder; }
    bool usarProdutosOtimizados() const { return mUsarProdutosOtimizados; }
    int timeToUpdate() const { return mTimeToUpdate; }

    QCoro::Task<void> reorderCharts(QStringList order);
    // Takes a whole number of minutes typed by the user; gives the line to show when it is refused or
    // cannot be stored, else an empty text. An empty `text` changes nothing.
    QCoro::Task<QString> setTimeToUpdate(QString text);
    QCoro::Task<void> alternarUsarProdutosOtimizados(bool value);

Q_SIGNALS:
    void chartsOrderChanged();
    void usarProdutosOtimizadosChanged();
    void timeToUpdateChanged();

private:
    QStringList mChartsOrder;
    bool mUsarProdutosOtimizados = false;
    int mTimeToUpdate = 1;
};
