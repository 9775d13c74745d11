#include "ui/cards/card_feed.h"

#include "charts/items/chart_item.h"
#include "charts/items/chart_items.h"
#include "common/money.h"
#include "common/number_text.h"
#include "dashboard/passing_messages.h"
#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"
#include "session/acesso.h"
#include "session/preference_utils.h"
#include "theme/temas.h"
#include "ui/cards/card_export.h"

#include <QImage>
#include <algorithm>
#include <utility>

CardFeed::CardFeed(QObject* parent)
    : QObject(parent) {
    // Rights fetched again after a token refresh may differ: the chart follows at once.
    connect(&PreferenceUtils::notifier(), &PreferenceNotifier::changed, this, [this](SettingId id) {
        if (id == SettingId::acesso || id == SettingId::nivel) {
            Q_EMIT costsChanged();
            layoutChanged();
        }
    });
}

bool CardFeed::costs() {
    return Acesso::verificar(Acesso::DLC);
}

CardFeed::~CardFeed() = default;

void CardFeed::setController(SalesController* controller) {
    if (mController == controller)
        return;
    for (const auto& c : std::as_const(mWatches))
        disconnect(c);
    mWatches.clear();
    mController = controller;
    if (controller)
        watch(*controller);
    Q_EMIT controllerChanged();
    schedule(false);
}

void CardFeed::setChart(charts::ChartItem* chart) {
    if (mChart == chart)
        return;
    mChart = chart;
    Q_EMIT chartChanged();
    schedule(false);
}

void CardFeed::setSizeClass(int type) {
    if (mSizeClass == type)
        return;
    mSizeClass = type;
    Q_EMIT sizeClassChanged();
    layoutChanged();
}

void CardFeed::setDarkTheme(bool dark) {
    if (mDark == dark)
        return;
    mDark = dark;
    Q_EMIT darkThemeChanged();
    layoutChanged();
}

void CardFeed::setBoxWidth(double width) {
    if (qFuzzyCompare(mBoxWidth + 1, width + 1))
        return;
    mBoxWidth = width;
    Q_EMIT boxChanged();
    layoutChanged();
}

void CardFeed::setBoxHeight(double height) {
    if (qFuzzyCompare(mBoxHeight + 1, height + 1))
        return;
    mBoxHeight = height;
    Q_EMIT boxChanged();
    layoutChanged();
}

const Theme& CardFeed::theme() const {
    return DashboardTemas::forDark(mDark);
}

// Several inputs change together (a resize moves width, height and often the size class): one build
// serves them all, before the next frame.
void CardFeed::schedule(bool animate) {
    mAnimate = mAnimate || animate;
    if (mQueued)
        return;
    mQueued = true;
    QMetaObject::invokeMethod(this, &CardFeed::buildNow, Qt::QueuedConnection);
}

void CardFeed::buildNow() {
    mQueued = false;
    const bool animate = std::exchange(mAnimate, false);
    if (!mController || !mChart)
        return;
    const charts::SalesChartData data(theme(), screen());
    const int duration = mChart->animationDuration();
    if (!animate)
        mChart->setAnimationDuration(0);
    mChart->setDarkTheme(mDark);
    Built built = build(*mController, data);
    mChart->setSkeleton(built.absent);
    mChart->setAnimationDuration(duration);
    mAbsent = built.absent;
    mEmpty = built.empty;
    mLegend.setLines(std::move(built.legend));
    mTotalText = std::move(built.totalText);
    mShortTotalText = std::move(built.shortTotalText);
    mSummary = std::move(built.summary);
    Q_EMIT builtChanged();
}

QString CardFeed::loadingSummary() {
    return QStringLiteral("Carregando os dados.");
}

QString CardFeed::emptySummary() {
    return QStringLiteral("Sem dados a serem exibidos");
}

SalesTable CardFeed::currentTable() const {
    return mController ? table(*mController, costs() ? Costs::shown : Costs::hidden) : SalesTable{};
}

void CardFeed::fillTable(SalesTableModel* model) const {
    if (model)
        model->setTable(CardExport::tableView(currentTable()));
}

void CardFeed::copyTable() const {
    CardExport::copy(currentTable());
}

bool CardFeed::told(const QString& failure) const {
    if (failure.isEmpty())
        return true;
    if (mController && mController->dashboardsController())
        mController->dashboardsController()->messages()->show(failure);
    return false;
}

bool CardFeed::saveCsv(const QUrl& file) const {
    return told(CardExport::saveCsv(currentTable(), file));
}

bool CardFeed::saveImage(const QVariant& image, const QUrl& file) const {
    return told(CardExport::savePng(image.value<QImage>(), file));
}

QUrl CardFeed::suggestedFile(const QString& title, const QString& suffix) const {
    std::optional<DashboardQuery> shown;
    if (mController && mController->dashboardsController())
        shown = mController->dashboardsController()->query();
    return CardExport::suggestedFile(title, suffix, shown);
}

CardFeed::Built CardFeed::ringBuilt(const std::optional<SalesRecords>& records,
                                    const charts::PieResult& result, QList<LegendModel::Line> legend,
                                    bool total) {
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    if (auto* pie = qobject_cast<charts::PieChartItem*>(chart()))
        pie->setChart(result.chart);
    QStringList lines;
    for (const LegendModel::Line& line : legend)
        lines.append(line.label + QStringLiteral(": ") + line.value);
    built.legend = std::move(legend);
    QString lead;
    if (total) {
        built.totalText = currencyText(result.total);
        built.shortTotalText = QStringLiteral("R$ ") + compactText(result.total);
        lead = QStringLiteral("Total: ") + built.totalText + QStringLiteral(". ");
    }
    built.summary = summaryOf(built, lines, lead);
    return built;
}

QList<LegendModel::Line> CardFeed::legendOf(const std::vector<charts::LegendLine>& lines) {
    QList<LegendModel::Line> legend;
    for (const charts::LegendLine& line : lines)
        legend.append(LegendModel::line(line.color, line.label, line.value));
    return legend;
}

QString CardFeed::summaryOf(const Built& built, const QStringList& lines, const QString& lead) {
    if (built.absent)
        return loadingSummary();
    if (built.empty)
        return emptySummary();
    return lead + lines.join(QStringLiteral("; ")) + u'.';
}
