#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <vector>

// The chart keys of the sales page, in the order it shows them until the user changes it.
QStringList defaultSalesChartsOrder();

// Every entry the program keeps in the preference store: the name code knows it by (also the name of
// its QML property), the text it is stored under, its type, and what it reads as when absent.
#define WEXO_SETTINGS(X)                                                                                     \
    /* where the web service is */                                                                           \
    X(ip, "ip", QString, QString())                                                                          \
    X(port, "port", QString, QString())                                                                      \
    X(useSsl, "usessl", bool, false)                                                                         \
    /* the session and the user's rights, written at sign-in */                                              \
    X(salvarSessao, "salvarsessao", bool, false)                                                             \
    X(empresa, "empresa", QString, QString())                                                                \
    X(acesso, "acesso", QString, QString())                                                                  \
    X(menus, "menus", QString, QString())                                                                    \
    X(nivel, "nivel", int, 1)                                                                                \
    X(lojaFunc, "lojafunc", int, 1)                                                                          \
    X(matr, "matr", int, 0)                                                                                  \
    X(diasConsulta, "diasconsulta", int, 1)                                                                  \
    /* the dashboards */                                                                                     \
    X(lojaSelecionada, "lojaselecionada", int, 1)                                                            \
    X(produtosOtimizados, "produtosotimizados", bool, false)                                                 \
    X(tempoReal, "temporeal", bool, false)                                                                   \
    X(tempoAtualizar, "tempoatualizar", int, 1)                                                              \
    X(ordemGraficosVendas, "ordemgraficosvendas", QStringList, defaultSalesChartsOrder())                    \
    X(graficoProdutos, "graficoprodutos", int, 0)                                                            \
    X(exibirDescricaoDetalhada, "exibirdescricaodetalhada", bool, true)

// Connection entries kept for the server's own tools: loaded with the address, read by nothing.
#define WEXO_RESERVED_SETTINGS(X)                                                                            \
    X(ipBanco, "ipbanco", QString, QString())                                                                \
    X(bancoDados, "bancodados", QString, QString())                                                          \
    X(portaBanco, "portabanco", QString, QString())                                                          \
    X(username, "username", QString, QString())                                                              \
    X(password, "password", QString, QString())

enum class SettingId {
#define WEXO_SETTING_ID(name, key, type, absent) name,
    WEXO_SETTINGS(WEXO_SETTING_ID) WEXO_RESERVED_SETTINGS(WEXO_SETTING_ID)
#undef WEXO_SETTING_ID
};

enum class SettingType { text, integer, boolean, textList };

// One entry of the table; T is the type of its value.
template <class T> struct Setting { SettingId id; };

// The table's entries by name: Settings::ip, Settings::tempoReal, ...
namespace Settings {
#define WEXO_SETTING_KEY(name, key, type, absent) inline constexpr Setting<type> name{SettingId::name};
WEXO_SETTINGS(WEXO_SETTING_KEY)
WEXO_RESERVED_SETTINGS(WEXO_SETTING_KEY)
#undef WEXO_SETTING_KEY
} // namespace Settings

// A row of the table, for code that walks all of it.
struct SettingRow {
    SettingId id;
    const char* name; // in code and in QML
    QString key;      // in the store
    SettingType type;
    QVariant whenAbsent; // int, bool, QString or QStringList, as `type` says
    bool reserved;
};

// Every row, in table order.
const std::vector<SettingRow>& settingRows();
const SettingRow& settingRow(SettingId id);
std::optional<SettingId> settingOfKey(const QString& key);

template <class T> constexpr SettingType settingTypeOf() {
    if constexpr (std::is_same_v<T, QString>)
        return SettingType::text;
    else if constexpr (std::is_same_v<T, int>)
        return SettingType::integer;
    else if constexpr (std::is_same_v<T, bool>)
        return SettingType::boolean;
    else {
        static_assert(std::is_same_v<T, QStringList>, "a setting is QString, int, bool or QStringList");
        return SettingType::textList;
    }
}
