#pragma once

#include "charts/items/chart_item.h"
#include "common/screen.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"
#include "ui/cards/legend_model.h"
#include "ui/cards/sales_table_model.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

struct Theme;
namespace charts {
class SalesChartData;
struct PieResult;
struct LegendLine;
} // namespace charts

// Feeds one card's chart item from the sales controller: rebuilds the chart description when the
// card's own data set changes (and only then, so one finished fetch redraws one card), when the
// card's box, the size class or the theme changes, and hands the card its legend, total and a text
// summary for screen readers.
class CardFeed : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(SalesController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(charts::ChartItem* chart READ chart WRITE setChart NOTIFY chartChanged)
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(bool darkTheme READ darkTheme WRITE setDarkTheme NOTIFY darkThemeChanged)
    // The card's content area, which the builders size the charts by.
    Q_PROPERTY(double boxWidth READ boxWidth WRITE setBoxWidth NOTIFY boxChanged)
    Q_PROPERTY(double boxHeight READ boxHeight WRITE setBoxHeight NOTIFY boxChanged)
    // The data set has not arrived yet: the chart is its placeholder.
    Q_PROPERTY(bool absent READ absent NOTIFY builtChanged)
    // The data set arrived without entries.
    Q_PROPERTY(bool empty READ empty NOTIFY builtChanged)
    // Rebuilt with the chart; empty on cards without a legend.
    Q_PROPERTY(LegendModel* legend READ legend CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY builtChanged)
    // The total in its compact form ("R$ 600M"), for a ring's hole too small for the whole figure.
    Q_PROPERTY(QString shortTotalText READ shortTotalText NOTIFY builtChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY builtChanged)
    // The costs right: without it no cost or profit reaches the chart, its hover texts, the table
    // view, the copied text or the CSV. Read from the stored rights at every use.
    Q_PROPERTY(bool costs READ costs NOTIFY costsChanged)
public:
    explicit CardFeed(QObject* parent = nullptr);
    ~CardFeed() override;

    SalesController* controller() const { return mController; }
    void setController(SalesController* controller);
    charts::ChartItem* chart() const { return mChart; }
    void setChart(charts::ChartItem* chart);
    int sizeClass() const { return mSizeClass; }
    void setSizeClass(int type);
    bool darkTheme() const { return mDark; }
    void setDarkTheme(bool dark);
    double boxWidth() const { return mBoxWidth; }
    void setBoxWidth(double width);
    double boxHeight() const { return mBoxHeight; }
    void setBoxHeight(double height);

    bool absent() const { return mAbsent; }
    bool empty() const { return mEmpty; }
    LegendModel* legend() { return &mLegend; }
    QString totalText() const { return mTotalText; }
    QString shortTotalText() const { return mShortTotalText; }
    QString summary() const { return mSummary; }
    static bool costs();

    // Builds at once what a queued rebuild would build.
    Q_INVOKABLE void buildNow();

    // Fills `model` with the card's data set as the report's CSV holds it, for the table view; no
    // rows while the data set is absent.
    Q_INVOKABLE void fillTable(SalesTableModel* model) const;
    // The same table tab-separated with a header line, put on the clipboard.
    Q_INVOKABLE void copyTable() const;
    // Write the table as CSV, or a picture of the card (a QImage; anything else fails) as PNG, to a
    // local file. A failure is told in the dashboard's passing messages and leaves any file already
    // there as it was.
    Q_INVOKABLE bool saveCsv(const QUrl& file) const;
    Q_INVOKABLE bool saveImage(const QVariant& image, const QUrl& file) const;
    // The file to offer, in the user's documents: the title and the period shown,
    // "Vendas por Loja 01-10-2025 a 31-10-2025.csv".
    Q_INVOKABLE QUrl suggestedFile(const QString& title, const QString& suffix) const;

Q_SIGNALS:
    void controllerChanged();
    void chartChanged();
    void sizeClassChanged();
    void darkThemeChanged();
    void boxChanged();
    void builtChanged();
    void costsChanged();

protected:
    struct Built {
        bool absent = true;
        bool empty = false;
        QList<LegendModel::Line> legend;
        QString totalText;
        QString shortTotalText;
        QString summary;
    };
    // Connects the signals of the controller fields this card shows to dataChanged().
    virtual void watch(SalesController& controller) = 0;
    // Hands the chart item its new description.
    virtual Built build(SalesController& controller, const charts::SalesChartData& data) = 0;
    // The card's data set as a table; empty while it is absent.
    virtual SalesTable table(SalesController& controller, Costs costs) const = 0;

    Screen::Type screen() const { return static_cast<Screen::Type>(mSizeClass); }
    bool compact() const { return screen() == Screen::phone || screen() == Screen::tablet; }
    const Theme& theme() const;
    // A change of the data set glides to the new chart; a change of layout or theme jumps to it.
    void dataChanged() { schedule(true); }
    void layoutChanged() { schedule(false); }

    static QString loadingSummary();
    static QString emptySummary();
    // What a screen reader hears of a card: loading, no data, or `lead` and the data's lines.
    static QString summaryOf(const Built& built, const QStringList& lines, const QString& lead = {});
    // A ring card's build: the ring handed to the chart item, the legend, and the summary its lines
    // make; with `total`, the total for the hole, which also leads the summary.
    Built ringBuilt(const std::optional<SalesRecords>& records, const charts::PieResult& result,
                    QList<LegendModel::Line> legend, bool total);
    static QList<LegendModel::Line> legendOf(const std::vector<charts::LegendLine>& lines);

private:
    void schedule(bool animate);
    SalesTable currentTable() const;
    // True for no failure; a failure is told in the dashboard's passing messages.
    bool told(const QString& failure) const;

    QPointer<SalesController> mController;
    QPointer<charts::ChartItem> mChart;
    QMetaObject::Connection mControllerGone;
    QList<QMetaObject::Connection> mWatches;
    int mSizeClass = Screen::desktop;
    bool mDark = false;
    double mBoxWidth = 0;
    double mBoxHeight = 0;
    bool mQueued = false;
    bool mAnimate = false;
    bool mAbsent = true;
    bool mEmpty = false;
    LegendModel mLegend{this};
    QString mTotalText;
    QString mShortTotalText;
    QString mSummary;

protected:
    // For watch(): a connection dropped when the controller changes; by default the data set's.
    template <class Signal> void follow(SalesController& controller, Signal signal) {
        follow(controller, signal, this, &CardFeed::dataChanged);
    }
    template <class Signal, class Receiver, class Slot>
    void follow(SalesController& controller, Signal signal, Receiver* receiver, Slot slot) {
        mWatches.append(connect(&controller, signal, receiver, slot));
    }
};
