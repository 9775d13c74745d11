// The signed-in sales dashboard as a screen reader gets it: the program's own accessibility bridge
// on the AT-SPI bus, walked from another process (tests/ui/atspi_walker.py), compared with what the
// page shows: every key figure, card title, legend line and chart summary, each once, in a fitting
// role, inside its card.
#include "sales_page.h"
#include "session/auth_controller.h"

#include <QAccessible>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include <memory>

namespace {

using Node = QJsonObject;

QString role(const Node& n) {
    return n.value(u"role"_qs).toString();
}
QString name(const Node& n) {
    return n.value(u"name"_qs).toString();
}
QString description(const Node& n) {
    return n.value(u"description"_qs).toString();
}
bool showing(const Node& n) {
    return n.value(u"showing"_qs).toBool();
}
QList<Node> children(const Node& n) {
    QList<Node> out;
    for (const QJsonValue& child : n.value(u"children"_qs).toArray())
        out.append(child.toObject());
    return out;
}

// Every showing node under `root` (itself included) that `match` accepts, in tree order. A node
// that is not showing hides its subtree, as it does from a screen reader's review.
void collect(const Node& root, const std::function<bool(const Node&)>& match, QList<Node>& out) {
    if (!showing(root))
        return;
    if (match(root))
        out.append(root);
    for (const Node& child : children(root))
        collect(child, match, out);
}
QList<Node> find(const Node& root, const std::function<bool(const Node&)>& match) {
    QList<Node> out;
    collect(root, match, out);
    return out;
}
// The same outside the cards (panels), which hold texts of their own.
void collectOutside(const Node& root, const std::function<bool(const Node&)>& match, QList<Node>& out) {
    if (!showing(root) || role(root) == u"panel"_qs || role(root) == u"grouping"_qs)
        return;
    if (match(root))
        out.append(root);
    for (const Node& child : children(root))
        collectOutside(child, match, out);
}

// The showing tree as indented lines, for failure messages and the log.
void render(const Node& n, int depth, QString& out) {
    if (!showing(n))
        return;
    out += QString(depth * 2, u' ') + u'[' + role(n) + u"] "_qs + name(n);
    if (!description(n).isEmpty())
        out += u" — "_qs + QString(description(n)).replace(u"\n"_qs, u" / "_qs);
    out += u'\n';
    for (const Node& child : children(n))
        render(child, depth + 1, out);
}
QString rendered(const Node& n) {
    QString out;
    render(n, 0, out);
    return out;
}

// The roles a screen reader may meet each of these as.
QStringList textRoles() {
    return {u"label"_qs, u"static"_qs};
}
QStringList cardRoles() {
    return {u"panel"_qs, u"grouping"_qs};
}
QStringList chartRoles() {
    return {u"chart"_qs, u"image"_qs};
}

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;
    Node mTree;

    // The tree as the walker saw it, run while this event loop keeps answering the bus.
    Node walk() {
        QProcess walker;
        walker.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(WEXO_ATSPI_WALKER), QString::number(QCoreApplication::applicationPid())});
        if (!walker.waitForStarted())
            return Node{{u"error"_qs, u"the walker did not start: "_qs + walker.errorString()}};
        // The bridge answers the walker from this thread: spin, do not block.
        if (!QTest::qWaitFor([&] { return walker.state() == QProcess::NotRunning; }, 100000)) {
            walker.kill();
            walker.waitForFinished();
            return Node{{u"error"_qs, u"the walker did not finish"_qs}};
        }
        const QByteArray err = walker.readAllStandardError();
        if (walker.exitStatus() != QProcess::NormalExit || walker.exitCode() != 0)
            return Node{{u"error"_qs, QString::fromUtf8(err)}};
        QJsonParseError parsed;
        const QJsonDocument doc = QJsonDocument::fromJson(walker.readAllStandardOutput(), &parsed);
        if (parsed.error != QJsonParseError::NoError)
            return Node{{u"error"_qs, u"the walker's output is not JSON: "_qs + parsed.errorString()}};
        return doc.object();
    }

private Q_SLOTS:
    void initTestCase() {
        // The AT-SPI bridge belongs to the X11 platform and talks over the session bus: without
        // either the program is silent to screen readers, which is a failure, not a skip.
        QVERIFY2(QGuiApplication::platformName() == u"xcb"_qs,
                 qPrintable(u"needs the xcb platform on an X display (xvfb-run), not "_qs +
                            QGuiApplication::platformName()));
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY2(session.isConnected(),
                 "needs a D-Bus session (scripts/with-keyring runs the tests inside one)");
        // A desktop session starts the accessibility bus at login; the bridge waits for it to appear.
        const QDBusReply<void> started = session.interface()->startService(u"org.a11y.Bus"_qs);
        QVERIFY2(started.isValid(), qPrintable(u"the AT-SPI bus does not start (at-spi2-core): "_qs +
                                               started.error().message()));
        mServer = std::make_unique<ReferenceServer>();
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->window());
        mUi->window()->resize(1920, 1000);
        // The pointer of a fresh display sits in its middle, over a card, whose hover text would join
        // the tree; park it below the window.
        QCursor::setPos(mUi->window()->screen()->geometry().bottomRight());
        mUi->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mUi->window()));
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                                  "the accessibility bridge did not connect to the AT-SPI bus", 15000);
        QTRY_VERIFY(mUi->find("login"));
        QVERIFY(mPage->signIn());

        mTree = walk();
        QVERIFY2(!mTree.contains(u"error"_qs), qPrintable(mTree.value(u"error"_qs).toString()));
        QVERIFY2(!find(mTree, [](const Node& n) { return role(n) == u"panel"_qs; }).isEmpty(),
                 qPrintable(u"the walker saw no card:\n"_qs + rendered(mTree)));
    }
    void cleanupTestCase() {
        if (mPage && mPage->sales())
            QTRY_VERIFY_WITH_TIMEOUT(!mPage->sales()->updating(), 20000);
        mPage.reset();
        mUi.reset();
        mServer.reset();
    }

    // Each key figure of the header is one label that reads its title and its value, as the tile
    // shows them.
    void everyKeyFigureIsOneLabel() {
        QStringList shown;
        for (QQuickItem* tile : itemsNamed(mUi->find("salesHeader"), u"figure"_qs))
            if (tile->isVisible())
                shown.append(tile->property("title").toString() + u' ' +
                             itemsNamed(tile, u"figureBox"_qs).value(0)->property("text").toString());
        QCOMPARE(shown.size(), mPage->sales()->headerValues()->size());
        QCOMPARE(shown.size(), 6);
        for (const QString& figure : shown) {
            QList<Node> heard;
            collectOutside(
                mTree, [&](const Node& n) { return name(n) == figure; }, heard);
            QVERIFY2(heard.size() == 1, qPrintable(figure + u" heard "_qs + QString::number(heard.size()) +
                                                   u" times in\n"_qs + rendered(mTree)));
            QVERIFY2(textRoles().contains(role(heard[0])), qPrintable(role(heard[0])));
        }
    }

    void everyCardReadsItsTitleSummaryAndLegend_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("hasLegend");
        for (const char* key : SalesPage::cards) {
            const QString k = QString::fromLatin1(key);
            QTest::newRow(key) << k << (k != u"monthly_variation"_qs && k != u"average_ticket"_qs);
        }
    }
    // A card is one panel named by the title it shows; inside it, the chart with its summary as
    // description and each legend line once, as the legend shows it.
    void everyCardReadsItsTitleSummaryAndLegend() {
        QFETCH(QString, key);
        QFETCH(bool, hasLegend);
        QQuickItem* card = mPage->card(key.toLatin1());
        const QString title = card->property("title").toString();
        QVERIFY(!title.isEmpty());
        const QList<Node> panels =
            find(mTree, [&](const Node& n) { return name(n) == title && cardRoles().contains(role(n)); });
        QVERIFY2(panels.size() == 1, qPrintable(title + u" is not one panel in\n"_qs + rendered(mTree)));
        const Node& panel = panels[0];

        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(mPage->chart(key.toLatin1()));
        QVERIFY(chart);
        const QString summary = chart->text(QAccessible::Description);
        QCOMPARE(summary, mPage->feed(key.toLatin1())->summary());
        const QList<Node> charts = find(panel, [](const Node& n) { return chartRoles().contains(role(n)); });
        QVERIFY2(charts.size() == 1, qPrintable(rendered(panel)));
        QCOMPARE(description(charts[0]), summary);

        QStringList legend;
        for (QQuickItem* line : itemsNamed(card, u"legendLine"_qs))
            if (line->isVisible())
                legend.append(line->property("label").toString() + u": "_qs +
                              line->property("value").toString());
        for (QQuickItem* text : itemsNamed(card, u"legendText"_qs))
            if (text->isVisible())
                legend.append(text->property("text").toString());
        QCOMPARE(!legend.isEmpty(), hasLegend);
        // A pie's legend shows every line of its feed, scrolled or not.
        if (const int lines = mPage->feed(key.toLatin1())->legend()->rowCount())
            QCOMPARE(legend.size(), lines);
        QStringList heard;
        for (const Node& line : find(panel, [](const Node& n) { return role(n) == u"list item"_qs; }))
            heard.append(name(line));
        QCOMPARE(heard, legend);
        // A legend is a list a screen reader can name.
        for (const Node& list : find(panel, [](const Node& n) { return role(n) == u"list"_qs; }))
            QVERIFY2(!name(list).isEmpty(), qPrintable(rendered(panel)));
    }

    // No line is heard again in its parts: a node that reads a text (a label, a legend line, a
    // button) has no showing children that repeat any of it. Containers are named by a title and
    // hold what they contain.
    void noTextIsReadTwice() {
        static const QStringList containers{u"application"_qs, u"frame"_qs, u"panel"_qs,
                                            u"grouping"_qs,    u"list"_qs,  u"filler"_qs};
        const QList<Node> texts =
            find(mTree, [](const Node& n) { return !containers.contains(role(n)) && !name(n).isEmpty(); });
        QVERIFY(texts.size() > 20);
        for (const Node& text : texts) {
            const QList<Node> repeated = find(text, [&](const Node& n) {
                return !name(n).isEmpty() && n != text && name(text).contains(name(n));
            });
            QVERIFY2(repeated.isEmpty(), qPrintable(u"read twice:\n"_qs + rendered(text)));
        }
    }

    // Once the page has loaded, nothing tells a screen reader it still is loading.
    void nothingLoadingIsHeardOnceLoaded() {
        const QList<Node> busy = find(mTree, [](const Node& n) {
            return name(n) == u"Carregando"_qs || role(n) == u"progress bar"_qs || role(n) == u"animation"_qs;
        });
        QVERIFY2(busy.isEmpty(), qPrintable(rendered(mTree)));
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
