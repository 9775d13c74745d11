// Text from outside the program (the server's answers, the user's file names) shown in the shipped
// window as it was sent: tags are drawn as characters, and nothing they name is fetched. The names
// planted here point a picture at a loopback port that only counts who knocks.
#include "../session/silent_server.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "sales_page.h"
#include "session/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

const QString kBold = u"<b>x</b>"_qs;
// A file name cannot hold the closing tag's slash; the opening tag alone is markup enough.
const QString kFileName = u"<b>x.csv"_qs;

void collectTexts(QQuickItem* item, QList<QQuickItem*>& out) {
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collectTexts(child, out);
}

} // namespace

class TestPlainText : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;
    // Where the planted picture points.
    std::unique_ptr<SilentServer> mTrap;
    QString mImage;
    // The same text as plain text would be drawn, to hold the page's texts against.
    std::unique_ptr<QQuickItem> mPlain;

    // Why `text` is not drawn as its own characters, or nothing when it is: it takes the room the same
    // text takes as plain text. Read as markup, "<b>x</b>" would draw one bold "x" and "<img …>" a
    // picture.
    QString notAsTyped(QQuickItem* text) {
        if (!mPlain) {
            QQmlComponent plain(&mUi->engine());
            plain.setData("import QtQuick\nText { textFormat: Text.PlainText }", QUrl());
            mPlain.reset(qobject_cast<QQuickItem*>(plain.create()));
        }
        for (const char* property : {"font", "wrapMode", "maximumLineCount", "elide", "width", "leftPadding",
                                     "rightPadding", "topPadding", "bottomPadding", "text"})
            mPlain->setProperty(property, text->property(property));
        const QSizeF drawn(text->implicitWidth(), text->implicitHeight());
        const QSizeF typed(mPlain->implicitWidth(), mPlain->implicitHeight());
        if (qAbs(drawn.width() - typed.width()) < 0.5 && qAbs(drawn.height() - typed.height()) < 0.5)
            return {};
        QString size;
        QDebug(&size) << drawn << "where its characters take" << typed;
        return u"\"%1\" is drawn "_qs.arg(text->property("text").toString()) + size;
    }

    QQuickWindow* window() { return mUi->window(); }
    void clickAt(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
        QVERIFY(item && item->isVisible());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QVERIFY2(window()->contentItem()->contains(centre), qPrintable(item->objectName()));
        QTest::mouseClick(window(), button, {}, centre.toPoint());
    }
    void answerWith(const QString& path, const QJsonArray& records) {
        mServer->addFault(
            {{u"path"_qs, path},
             {u"status"_qs, 200},
             {u"body"_qs, QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact))}});
    }
    // Every text item under `root` that shows one of `expected` draws it as typed, and each is shown.
    void checkTexts(const char* where, QQuickItem* root, const QStringList& expected) {
        QVERIFY2(root, where);
        QList<QQuickItem*> texts;
        collectTexts(root, texts);
        QStringList found;
        for (QQuickItem* text : std::as_const(texts)) {
            const QString shown = text->property("text").toString();
            if (std::none_of(expected.cbegin(), expected.cend(),
                             [&](const QString& e) { return shown.contains(e); }))
                continue;
            found << shown;
            const QString problem = notAsTyped(text);
            QVERIFY2(problem.isEmpty(), qPrintable(QString::fromLatin1(where) + u": "_qs + problem));
        }
        for (const QString& name : expected)
            QVERIFY2(!found.filter(name).isEmpty(),
                     qPrintable(QString::fromLatin1(where) + u": no text shows "_qs + name + u"; shown: "_qs +
                                found.join(u" | "_qs)));
    }
    // Whatever reached the picture's address until the page had a moment to fetch it.
    void checkNothingFetched() {
        QTest::qWait(300);
        QCOMPARE(mTrap->connections, 0);
    }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mTrap = std::make_unique<SilentServer>();
        QVERIFY(mTrap->isListening());
        // Quoted: Qt's styled text passes over an unquoted address.
        mImage = u"<img src=\"http://127.0.0.1:"_qs + mTrap->port() + u"/x.png\">"_qs;
    }
    void init() {
        mTrap->connections = 0;
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin({1600, 1000}));
    }
    void cleanup() {
        mServer->clearFaults();
        mPlain.reset();
        mPage.reset();
        mUi.reset();
        HttpClient::abortAll();
    }
    void cleanupTestCase() { QVERIFY(mServer->stop()); }

    // The names of stores, sellers, payment methods and products, wherever the page shows them: the
    // store selector and its list, each legend and its hover text, the table view of each card; and
    // what the message bar says about them.
    void namesFromTheServerShowAsSent() {
        answerWith(u"/api/v1/stores"_qs, {QJsonObject{{u"loja"_qs, 1}, {u"lojad"_qs, mImage}},
                                          QJsonObject{{u"loja"_qs, 2}, {u"lojad"_qs, kBold}}});
        answerWith(u"/api/v1/sales/by_store*"_qs,
                   {QJsonObject{{u"loja"_qs, 1}, {u"lojad"_qs, mImage}, {u"invoicing"_qs, 1500.5}},
                    QJsonObject{{u"loja"_qs, 2}, {u"lojad"_qs, kBold}, {u"invoicing"_qs, 700}}});
        answerWith(u"/api/v1/sales/by_seller*"_qs, {QJsonObject{{u"seller"_qs, mImage},
                                                                {u"orders"_qs, 4},
                                                                {u"loja"_qs, 1},
                                                                {u"invoicing"_qs, 900},
                                                                {u"lucro"_qs, 200}},
                                                    QJsonObject{{u"seller"_qs, kBold},
                                                                {u"orders"_qs, 2},
                                                                {u"loja"_qs, 2},
                                                                {u"invoicing"_qs, 400},
                                                                {u"lucro"_qs, 90}}});
        answerWith(u"/api/v1/sales/by_payment_method*"_qs,
                   {QJsonObject{{u"payment_method"_qs, mImage}, {u"total"_qs, 800}},
                    QJsonObject{{u"payment_method"_qs, kBold}, {u"total"_qs, 300}}});
        answerWith(
            u"/api/v1/sales/by_product/*"_qs,
            {QJsonObject{
                 {u"descricao"_qs, mImage}, {u"vendas"_qs, 120}, {u"lucro"_qs, 30}, {u"quantidade"_qs, 6}},
             QJsonObject{
                 {u"descricao"_qs, kBold}, {u"vendas"_qs, 80}, {u"lucro"_qs, 20}, {u"quantidade"_qs, 4}}});
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->dashboard(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);

        // Every message the bar shows, checked as it comes.
        PassingMessages* messages = mPage->sales()->dashboardsController()->messages();
        auto* messageText =
            qobject_cast<QQuickItem*>(mUi->find("messageBar")->findChild<QObject*>(u"messageText"_qs));
        QVERIFY(messageText);
        QStringList told, misdrawn;
        QObject listening;
        connect(messages, &PassingMessages::currentChanged, &listening, [&] {
            if (!messages->showing())
                return;
            told << messages->text();
            if (const QString problem = notAsTyped(messageText); !problem.isEmpty())
                misdrawn << problem;
        });

        // The selector's list, then the store picked from it in the selector itself.
        QQuickItem* picker = mUi->find("storesPicker");
        clickAt(picker);
        auto* popup = picker->property("popup").value<QObject*>();
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem* list = popup->property("contentItem").value<QQuickItem*>();
        checkTexts("store list", list, {mImage, kBold});
        QList<QQuickItem*> entries;
        collectTexts(list, entries);
        const auto first = std::find_if(entries.cbegin(), entries.cend(), [this](QQuickItem* t) {
            return t->property("text").toString() == u"1 - "_qs + mImage;
        });
        QVERIFY(first != entries.cend());
        clickAt(*first);
        QTRY_COMPARE(mPage->sales()->dashboardsController()->store(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
        checkTexts("store selector", picker, {mImage});

        for (const char* key : {"sales_by_store", "sales_by_seller", "sales_by_payment_method"})
            checkTexts(key, mPage->card(key), {mImage, kBold});

        // A legend line's hover text.
        QQuickItem* label = nullptr;
        for (QQuickItem* item : itemsNamed(mPage->card("sales_by_store"), u"legendLabel"_qs))
            if (item->property("text").toString().contains(mImage))
                label = item;
        QVERIFY(label);
        const QPointF over = label->mapToScene(QPointF(label->width() / 4, label->height() / 2));
        QVERIFY(window()->contentItem()->contains(over));
        QTest::mouseMove(window(), over.toPoint());
        const QList<QQuickItem*> parts = label->childItems();
        const auto hover = std::find_if(parts.cbegin(), parts.cend(),
                                        [](QQuickItem* c) { return c->inherits("QQuickLoader"); });
        QVERIFY(hover != parts.cend());
        QObject* tip = nullptr;
        QTRY_VERIFY((tip = (*hover)->property("item").value<QObject*>()) && tip->property("opened").toBool());
        checkTexts("legend hover text", tip->property("contentItem").value<QQuickItem*>(), {mImage});
        QTest::mouseMove(window(), QPoint(1, 1));

        // The table view of each card that lists names.
        for (const char* key :
             {"sales_by_store", "sales_by_seller", "sales_by_payment_method", "sales_by_product"}) {
            clickAt(mPage->card(key), Qt::RightButton);
            auto* menu = mPage->card(key)->findChild<QObject*>(u"cardMenu"_qs);
            QVERIFY(menu);
            QTRY_VERIFY(menu->property("opened").toBool());
            clickAt(qobject_cast<QQuickItem*>(menu->findChild<QObject*>(u"viewTable"_qs)));
            auto* dialog = mPage->card(key)->findChild<QObject*>(u"cardTableDialog"_qs);
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->property("opened").toBool());
            checkTexts(key, dialog->property("contentItem").value<QQuickItem*>(), {mImage, kBold});
            QTest::keyClick(window(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->property("visible").toBool());
        }

        // A file name the user chose, in the message bar.
        QTemporaryDir folder;
        QVERIFY(!mPage->feed("sales_by_store")
                     ->saveCsv(QUrl::fromLocalFile(folder.filePath(u"sem-pasta/"_qs) + kFileName)));
        QTRY_VERIFY(!told.filter(kFileName).isEmpty());
        checkTexts("message bar", messageText, {kFileName});
        // An error answer, in the message bar.
        mServer->addFault(
            {{u"path"_qs, u"/api/v1/sales/by_store*"_qs}, {u"status"_qs, 500}, {u"body"_qs, kBold + mImage}});
        QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked"));
        QTRY_VERIFY_WITH_TIMEOUT(!told.filter(u"Exception: "_qs).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->loaded(), 20000);
        QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn.join(u" | "_qs)));
        checkNothingFetched();
    }

    // A refused sign-in's answer, in the loading overlay's error notice.
    void aRefusalFromTheServerShowsAsSent() {
        mServer->addFault(
            {{u"path"_qs, u"/api/v2/auth"_qs}, {u"status"_qs, 401}, {u"body"_qs, mImage + kBold}});
        for (const auto& [name, value] :
             {std::pair{"matricula", u"1"_qs}, {"senha", u"demo123"_qs}, {"banco", u"demo"_qs}})
            mUi->find(name)->property("field").value<QQuickItem*>()->setProperty("text", value);
        clickAt(mUi->find("loginButton"));
        QTRY_COMPARE(mUi->overlayMode(), u"error"_qs);
        QCOMPARE(mUi->overlayMessage(), u"Exception: "_qs + mImage + kBold);
        checkTexts("overlay", mUi->findAnywhere("overlayMessage"), {mImage, kBold});
        checkNothingFetched();
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plain_text.moc"
