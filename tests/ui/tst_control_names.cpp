// What a screen reader hears of each control: its role, its name and its description. In a window of its
// own, rendered by the software scene graph.
#include "control_window.h"
#include "dashboard/store_list_model.h"

// Asks Qt's accessibility layer what it reports for the shared controls and compares role, name
// and description with a table. One QML column holds the controls; each row builds it again and
// looks at a single item by object name. Some of those names are set in the QML text here, while
// others, such as switchLabel or legendValue, belong to items inside the controls. The store list
// is supplied from C++ after the window is up.
class TestControlNames : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

    void screenReadersHearWhatIsShown_data() {
        // Values are fetched by column name and exact type. A string literal streamed into a row
        // is stored as a QString, and the role is cast to int on both sides to match its column.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("card title") << "titleText" << int(QAccessible::StaticText) << "Vendas por loja"
                                    << "Vendas por loja";
        QTest::newRow("card") << "card" << int(QAccessible::Grouping) << "Vendas por loja"
                              << "Vendas por loja";
        QTest::newRow("dialog title") << "dialogTitle" << int(QAccessible::Heading) << "Configurações"
                                      << "";
        QTest::newRow("switch") << "switch" << int(QAccessible::CheckBox) << "Mostrar devoluções"
                                << "Inclui as devoluções";
        QTest::newRow("switch label") << "switchLabel" << int(QAccessible::StaticText) << "Mostrar devoluções"
                                      << "Inclui as devoluções";
        QTest::newRow("menu item") << "menuItem" << int(QAccessible::MenuItem) << "Sair"
                                   << "Deslogar";
        // The line joins label and value into one name, while its description is the value's
        // tooltip. The two rows below look at the halves on their own.
        QTest::newRow("legend line") << "legendLine" << int(QAccessible::ListItem) << "Dinheiro: R$ 10,00"
                                     << "Dez reais";
        QTest::newRow("legend label") << "legendLabel" << int(QAccessible::StaticText) << "Dinheiro"
                                      << "Dinheiro";
        QTest::newRow("legend value") << "legendValue" << int(QAccessible::StaticText) << "R$ 10,00"
                                      << "Dez reais";
        // The name is the store's number and label joined, from store 0 and the text Todas set in
        // the test.
        QTest::newRow("store selector") << "storesPicker" << int(QAccessible::ComboBox) << "0 - Todas"
                                        << "";
        QTest::newRow("button") << "button" << int(QAccessible::Button) << "Salvar"
                                << "";
        // This check box is given no text, so its name is the one set through Accessible.name.
        QTest::newRow("check box") << "checkBox" << int(QAccessible::CheckBox) << "Ativar SSL"
                                   << "";
        QTest::newRow("text field") << "textField" << int(QAccessible::EditableText) << "Matrícula"
                                    << "";
    }
    void screenReadersHearWhatIsShown() {
        QFETCH(QString, item);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY(show(R"(
            Column {
                width: 500
                DashboardCard { objectName: "card"; title: "Vendas por loja"; width: 500; height: 120; Item {} }
                DialogTitle { objectName: "dialogTitle"; width: 500; text: "Configurações" }
                ConfigurationSwitch { label: "Mostrar devoluções"; tooltip: "Inclui as devoluções" }
                DashboardMenuItem { objectName: "menuItem"; icon: "\ue9ba"; text: "Sair"; tooltip: "Deslogar" }
                PieLegendIndicator { width: 300; color: "#016EAF"; label: "Dinheiro"; value: "R$ 10,00"
                                     valueTooltip: "Dez reais" }
                StoresDropDown { objectName: "storesDropDown"; selected: 0 }
                Button { objectName: "button"; text: "Salvar" }
                CheckBox { objectName: "checkBox"; Accessible.name: "Ativar SSL" }
                TextField { objectName: "textField"; width: 200; label: "Matrícula" }
            })",
                     1300));
        StoreListModel stores;
        stores.setStores({{0, u"Todas"_qs}});
        // Set for each row, though only the store selector row expects a name that depends on it.
        find("storesDropDown")->setProperty("stores", QVariant::fromValue(&stores));
        QQuickItem* target = find(item.toLatin1());
        QVERIFY(target);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(target);
        // Qt returns null for an object it has no interface for, so this stops the row before the
        // pointer is used.
        QVERIFY(reader);
        QCOMPARE(int(reader->role()), role);
        QCOMPARE(reader->text(QAccessible::Name), name);
        QCOMPARE(reader->text(QAccessible::Description), description);
    }
};

QTEST_MAIN(TestControlNames)
#include "tst_control_names.moc"
