// The signed-in dashboard on the screens people have, light and dark, with the longest data a store
// sends (60-character names, R$ 99.999.999,99): every text it shows either fits where it is drawn, or
// is elided, faded or scrolled with its whole text left to a screen reader; every chart's labels lie
// inside the chart and apart; a ring's total stays inside its hole. Run once at scale 1 and once at
// QT_SCALE_FACTOR=2, where it takes the 2560×1440 screen.
#include "charts/items/chart_items.h"
#include "charts/render/chart_painter.h"
#include "sales_page.h"
#include "ui/system_color_scheme.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sixty characters each, with the accents a store's names carry.
QString longName(const QString& start, int i) {
    // The number sits well inside the first sixty characters, so names stay different after
    // padding and cutting. "Loja" with 1 gives 4 + 34 = 38 characters, then 22 "ç" fill it up to
    // 60.
    QString name = start + u" número %1 de uma loja de São João "_s.arg(i);
    while (name.size() < 60)
        name += u'ç';
    return name.left(60);
}

// The fixtures mostly use this figure less a small index, which keeps it at full printed length
// while each row still gets its own value.
constexpr double kMost = 99'999'999.99;

// Everything is compared in scene coordinates, because a text, its clipping holders and its card
// each have their own local origin.
QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// An item's opacity() is only its own, so a faded-out ancestor has to be found by walking up to
// the root.
bool shown(const QQuickItem* item) {
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    return true;
}

// Asked by class name because the C++ class is private to Qt Quick. List and grid views derive
// from it, so they count as scrollers too.
bool isScroller(const QQuickItem* item) {
    return item->inherits("QQuickFlickable");
}

// A fade over the end of `text`, drawn by it, its box or its scroller.
bool fadedOut(const QQuickItem* text) {
    // Looks at the direct children of the text itself and of its three nearest ancestors, four
    // levels in all. A fade is known only by its object name, so renaming one in the QML makes its
    // text count as cut.
    const QQuickItem* at = text;
    for (int up = 0; up < 4 && at; ++up, at = at->parentItem())
        for (const QQuickItem* child : at->childItems())
            if ((child->objectName() == u"fade"_s || child->objectName() == u"titleFade"_s) &&
                child->isVisible())
                return true;
    return false;
}

// Whether a screen reader hears `whole` on the text or on what holds it.
bool heardWhole(QQuickItem* text, const QString& whole) {
    // Goes up at most eight levels, the text included, since a row or card may speak for its
    // texts. A holder may join several texts in one name, so containing the whole text is enough.
    // An empty text would match anything; problemWith returns before asking about one.
    int up = 0;
    for (QQuickItem* at = text; at && up < 8; at = at->parentItem(), ++up) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
        if (face && (face->text(QAccessible::Name).contains(whole) ||
                     face->text(QAccessible::Description).contains(whole)))
            return true;
    }
    return false;
}

// An item that is hidden or practically transparent ends the walk for its whole subtree. The walk
// goes on below texts and charts, so a text placed inside a chart is collected too.
void collect(QQuickItem* item, QList<QQuickItem*>& texts, QList<charts::ChartItem*>& charts) {
    if (!item || !item->isVisible() || item->opacity() <= 0.01)
        return;
    if (item->inherits("QQuickText"))
        texts << item;
    if (auto* chart = qobject_cast<charts::ChartItem*>(item))
        charts << chart;
    // Follows the visual tree, which can differ from the QObject parents that findChild uses.
    for (QQuickItem* child : item->childItems())
        collect(child, texts, charts);
}

} // namespace

// One server, harness and page serve all the rows: initTestCase loads the dashboard once, and each
// row then only changes the colour scheme and window size before measuring. Rows therefore must
// not depend on state left by an earlier one.
class TestScreenFit : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    // Built from both the harness and the server, so it is declared last and reset first.
    std::unique_ptr<SalesPage> mPage;

    // Registers a fixed reply through the server's fault list, with status 200 so the client takes
    // it as an ordinary answer. The body travels as a string, and the UTF-8 conversion keeps the
    // accents of the long names.
    void answerWith(const QString& path, const QJsonValue& body) {
        const QByteArray json = body.isArray()
                                    ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                    : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        mServer->addFault({{u"path"_s, path}, {u"status"_s, 200}, {u"body"_s, QString::fromUtf8(json)}});
    }

    // What is wrong with how `text` is drawn, or nothing.
    QString problemWith(QQuickItem* text) {
        // The text property holds the full string even when the drawn one is elided, so this is
        // what a screen reader has to be able to say.
        const QString whole = text->property("text").toString();
        if (whole.trimmed().isEmpty())
            return {};
        const QString where = u"\""_s + whole + u"\" ("_s + text->objectName() + u")"_s;
        // Truncated alone is not enough: a text cut by its maximum line count with no elide mode
        // shows no ellipsis, and so does not count as elided.
        const bool elided =
            text->property("truncated").toBool() && text->property("elide").toInt() != Qt::ElideNone;
        const bool faded = fadedOut(text);
        // A wrapping text's natural width is its one-line width; only its height can overflow.
        const bool wraps = text->property("wrapMode").toInt() != 0;
        // One pixel of slack absorbs rounding. An elided single line still counts as overflowing,
        // since its implicit width stays the natural one: 210 wanted in 200 passes the next check
        // when elided, but must then be heard whole at the end.
        const bool overflows = (!wraps && text->implicitWidth() > text->width() + 1) ||
                               (text->implicitHeight() > text->height() + 1 && !elided);
        if (overflows && !elided && !faded)
            return where + u" is cut: it needs %1×%2 and has %3×%4"_s.arg(text->implicitWidth())
                               .arg(text->implicitHeight())
                               .arg(text->width())
                               .arg(text->height());
        // What the text's clipping holders leave of it: a scroller's edge is fine (what is past it is
        // a scroll away), any other clip must leave it whole.
        QRectF visible = sceneRect(text);
        bool scrolled = false;
        // Works outwards from the text, and each scroller trims the visible part before the next
        // holder is looked at. An outer clip is thus judged only on what the inner scroller lets
        // through.
        for (QQuickItem* up = text->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            const QRectF room = sceneRect(up);
            if (isScroller(up)) {
                // The text is shrunk by a pixel on each side first, so one that merely touches the
                // scroller's edge is not taken for partly scrolled away.
                scrolled = scrolled || !room.contains(visible.adjusted(1, 1, -1, -1));
                visible = visible.intersected(room);
                if (visible.isEmpty())
                    return {}; // scrolled out of view
            } else if (!faded && !room.adjusted(-1, -1, 1, 1).contains(visible)) {
                return where + u" is cut by its holder "_s +
                       QString::fromLatin1(up->metaObject()->className()) + u" "_s + up->objectName();
            }
        }
        // Nor may it run past its card, where the next card or the page's edge would cover it.
        for (QQuickItem* up = text->parentItem(); up; up = up->parentItem()) {
            // Stops at the nearest ancestor named as a card. A text outside every card passes
            // through the loop unchecked.
            if (!std::any_of(SalesPage::cards.begin(), SalesPage::cards.end(),
                             [up](const char* key) { return up->objectName() == QLatin1String(key); }))
                continue;
            // Compares the part left after scrolling, not the full rectangle, so a long list
            // inside a card does not count as running past it.
            if (!sceneRect(up).adjusted(-1, -1, 1, 1).contains(visible))
                return where + u" runs past its card "_s + up->objectName();
            break;
        }
        // Being shown in part is allowed on this one condition, whichever of the three ways the
        // text lost some of itself.
        if ((overflows || scrolled || faded) && !heardWhole(text, whole))
            return where + u" is shown in part and no screen reader hears it whole"_s;
        return {};
    }

    // What is wrong with a chart's labels, or nothing.
    static QString problemWith(charts::ChartItem* chart) {
        const std::vector<QPolygonF>& outlines = chart->labelOutlines();
        const QRectF inside(0, 0, chart->width(), chart->height());
        // The name comes from the nearest card-like ancestor, starting at the chart itself. It
        // goes into the messages and also decides whether the monthly check below applies.
        QString name;
        for (const QQuickItem* up = chart; up && name.isEmpty(); up = up->parentItem())
            if (up->objectName().startsWith(u"sales_"_s) || up->objectName().endsWith(u"_variation"_s) ||
                up->objectName() == u"average_ticket"_s)
                name = up->objectName();
        // A monthly chart in full keeps every month's cells: thinning is for axis figures, not the table.
        if (name == u"monthly_variation"_s && chart->contentWidth() <= chart->width() + 1 &&
            outlines.size() < 13)
            return u"the monthly table lost cells: %1 labels in %2×%3"_s.arg(outlines.size())
                       .arg(chart->width())
                       .arg(chart->height()) +
                   QDebug::toString(chart->labelBoxes());
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            // The bounding box is enough for the outer edge: a polygon lies inside an upright
            // rectangle exactly when its box does.
            const QRectF box = outlines[i].boundingRect();
            if (!inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
                return u"a label of %1 lies outside its chart: "_s.arg(name) + QDebug::toString(box);
            for (std::size_t j = i + 1; j < outlines.size(); ++j) {
                // Intersects the outlines and not their boxes, because slanted labels can have
                // overlapping boxes without touching. The shared part must exceed the border in
                // both directions, so neighbouring cells with a common edge pass.
                const QRectF both = outlines[i].intersected(outlines[j]).boundingRect();
                if (both.width() > charts::kSharedBorder && both.height() > charts::kSharedBorder)
                    return u"two labels of %1 overlap: "_s.arg(name) + QDebug::toString(box) +
                           QDebug::toString(outlines[j].boundingRect());
            }
        }
        return {};
    }

    // The total in the middle of a ring keeps inside the ring's hole.
    QString totalProblem(const char* key) {
        QQuickItem* card = mPage->card(key);
        auto* pie = card ? card->findChild<charts::PieChartItem*>(u"chart"_s) : nullptr;
        // No ring to check is no problem: a missing card, a hidden chart or a pie without a hole
        // ends here.
        if (!pie || !pie->isVisible() || pie->holeRadius() <= 0)
            return {};
        const QPointF centre = pie->mapToScene(pie->boundingRect().center());
        const double r = pie->holeRadius() + 1;
        for (const QString& part : {u"totalCaption"_s, u"totalAmount"_s}) {
            auto* text = card->findChild<QQuickItem*>(part);
            if (!text)
                return u"%1 has no %2"_s.arg(QString::fromLatin1(key), part);
            // Measures the drawn text, since the item itself may be wider. The corners below
            // assume that text is centred in its item.
            const double w = text->property("contentWidth").toDouble();
            const double h = text->property("contentHeight").toDouble();
            const QPointF mid = text->mapToScene(QPointF(text->width() / 2, text->height() / 2));
            for (const QPointF corner : {QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2),
                                         QPointF(-w / 2, h / 2), QPointF(w / 2, h / 2)}) {
                // A rectangle lies in a circle exactly when its four corners do. An 80×20 text at
                // the centre has corners hypot(40, 10) ≈ 41.2 away: a hole of radius 41 passes
                // with the extra pixel, one of 40 fails.
                const QPointF d = mid + corner - centre;
                if (std::hypot(d.x(), d.y()) > r)
                    return u"%1's \"%2\" reaches past the ring's hole (radius %3)"_s
                        .arg(QString::fromLatin1(key), text->property("text").toString())
                        .arg(pie->holeRadius());
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        // Done before any of the interface is built; heardWhole relies on the accessible
        // interfaces being there.
        QAccessible::setActive(true);
        mServer = std::make_unique<ReferenceServer>();
        QJsonArray stores, byStore, sellers, payments, products, months, tickets;
        for (int i = 1; i <= 6; ++i) {
            stores << QJsonObject{{u"loja"_s, i}, {u"lojad"_s, longName(u"Loja"_s, i)}};
            byStore << QJsonObject{
                {u"loja"_s, i}, {u"lojad"_s, longName(u"Loja"_s, i)}, {u"invoicing"_s, kMost - i}};
            sellers << QJsonObject{{u"seller"_s, longName(u"Vendedora"_s, i)},
                                   {u"orders"_s, 99999},
                                   {u"loja"_s, i},
                                   {u"invoicing"_s, kMost - i},
                                   {u"lucro"_s, kMost / 3}};
            payments << QJsonObject{{u"payment_method"_s, longName(u"Cartão"_s, i)}, {u"total"_s, kMost - i}};
        }
        for (int i = 1; i <= 12; ++i) {
            // Every fourth product has a negative profit, which adds a minus sign to an already
            // long figure.
            products << QJsonObject{{u"descricao"_s, longName(u"Produto"_s, i)},
                                    {u"vendas"_s, kMost - i},
                                    {u"lucro"_s, i % 4 ? kMost / 3 : -kMost / 3},
                                    {u"quantidade"_s, 99999}};
            // Months 3, 6, 9 and 12 take the full amount and the others a fraction, so high and
            // low points alternate along the chart.
            months << QJsonObject{{u"mes"_s, i}, {u"total"_s, i % 3 ? kMost / i : kMost}};
            tickets << QJsonObject{{u"mes"_s, i}, {u"markup"_s, i % 2 ? kMost : 1234.56}};
        }
        // All replies are in place before the login below, so the dashboard's first requests
        // already get the long data.
        answerWith(u"/api/v1/stores"_s, stores);
        answerWith(u"/api/v1/sales/by_store*"_s, byStore);
        answerWith(u"/api/v1/sales/by_seller*"_s, sellers);
        answerWith(u"/api/v1/sales/by_payment_method*"_s, payments);
        answerWith(u"/api/v1/sales/by_product/*"_s, products);
        answerWith(u"/api/v1/sales/monthly_variation*"_s, months);
        answerWith(u"/api/v1/sales/average_ticket*"_s, tickets);
        answerWith(u"/api/v1/sales/values*"_s, QJsonObject{{u"sales_amount"_s, kMost},
                                                           {u"orders"_s, 99999999},
                                                           {u"average_ticket"_s, kMost},
                                                           {u"cost"_s, kMost},
                                                           {u"lucre"_s, kMost},
                                                           {u"markup"_s, 99999.99}});
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        // The size of a 1366×768 screen less the same 40 pixels that the rows take off for a
        // panel.
        QVERIFY(mUi->showLogin({1366, 728}));
        test::await(AuthController::instance().logIn(u"1"_s, u"demo123"_s, u"demo"_s));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->dashboard(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 30000);
        QVERIFY(mPage->sales()->failures().isEmpty());
    }
    void cleanupTestCase() {
        // Taken down in the reverse order of construction, so nothing outlives what it was built
        // on; the server stops last.
        mPage.reset();
        mUi.reset();
        QVERIFY(mServer->stop());
    }

    void everythingFitsOnEveryScreen_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        const qreal scale = qApp->devicePixelRatio();
        // Screens as people have them; a desktop window leaves room for a panel.
        const QList<std::pair<QSize, qreal>> screens{{{1280, 720}, 1},  {{1366, 768}, 1},  {{1536, 864}, 1},
                                                     {{1920, 1080}, 1}, {{2560, 1440}, 2}, {{800, 1280}, 1},
                                                     {{412, 915}, 1}};
        for (const auto& [screen, factor] : screens) {
            // The scale is fixed for the whole process, so each run takes only its own screens:
            // six at scale 1, making twelve rows with both schemes, and one at scale 2, making
            // two.
            if (!qFuzzyCompare(factor, scale))
                continue;
            const bool desktop = screen.width() > screen.height();
            // Window sizes are in device-independent pixels, hence the division: 2560×1440 becomes
            // 2560×1400 and then 1280×700. Portrait screens keep their full height.
            const QSize window = QSize(screen.width(), screen.height() - (desktop ? 40 : 0)) / factor;
            for (const bool dark : {false, true})
                QTest::addRow("%dx%d at %g, %s", screen.width(), screen.height(), factor,
                              dark ? "dark" : "light")
                    << window << dark;
        }
    }
    void everythingFitsOnEveryScreen() {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        // Fetches the engine's own instance, the one the QML is bound to; a separately created
        // object would change nothing on screen.
        auto* scheme = mUi->engine().singletonInstance<SystemColorScheme*>(
            qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
        QVERIFY(scheme);
        scheme->setDark(dark);
        mUi->window()->resize(window);
        QTRY_COMPARE(mUi->window()->size(), window);
        // The layout follows the size, then every chart glides to its new box.
        QTest::qWait(100);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
        mUi->window()->grabWindow(); // paints every chart at its new size

        // Collected anew for each row, after the layout has settled, because the bare pointers are
        // good only while those items exist.
        QList<QQuickItem*> texts;
        QList<charts::ChartItem*> charts;
        collect(mUi->window()->contentItem(), texts, charts);
        // Without these floors, a page that failed to show anything would pass with nothing to
        // find fault with.
        QVERIFY(texts.size() > 40);
        QVERIFY(charts.size() >= 6);
        QStringList problems;
        // Problems are gathered instead of failing at the first, so one run lists all that is
        // wrong at this size.
        for (QQuickItem* text : std::as_const(texts))
            if (shown(text))
                if (const QString p = problemWith(text); !p.isEmpty())
                    problems << p;
        for (charts::ChartItem* chart : std::as_const(charts))
            if (const QString p = problemWith(chart); !p.isEmpty())
                problems << p;
        for (const char* key : {"sales_by_store", "sales_by_payment_method"})
            if (const QString p = totalProblem(key); !p.isEmpty())
                problems << p;
        // The same text can appear in several places and give the same message each time.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"\n"_s)));
    }
};

// Needs the full GUI application, since it opens a real window and grabs its picture.
QTEST_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
