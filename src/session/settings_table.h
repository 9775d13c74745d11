#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <vector>

// Every entry the program keeps in the preference store: the name code knows it by (also the name of
// its QML property), the text it is stored under, its type, what it reads as when absent, and the rule a
// stored value must meet (none: any value of the type will do).
#define WEXO_SETTINGS(X)                                                                                     \
    /* where the web service is */                                                                           \
    X(ip, "ip", QString, QString(), readHost)                                                                \
    X(port, "port", QString, QString(), readPort)                                                            \
    X(useSsl, "usessl", bool, false, nullptr)                                                                \
    /* the session and the user's rights, written at sign-in */                                              \
    X(salvarSessao, "salvarsessao", bool, false, nullptr)                                                    \
    X(empresa, "empresa", QString, QString(), nullptr)                                                       \
    X(acesso, "acesso", QString, QString(), nullptr)                                                         \
    X(menus, "menus", QString, QString(), nullptr)                                                           \
    X(nivel, "nivel", int, 1, nullptr)                                                                       \
    X(lojaFunc, "lojafunc", int, 1, nullptr)                                                                 \
    X(matr, "matr", int, 0, nullptr)                                                                         \
    X(diasConsulta, "diasconsulta", int, 1, nullptr)                                                         \
    /* the dashboards */                                                                                     \
    X(lojaSelecionada, "lojaselecionada", int, 1, nullptr)                                                   \
    X(produtosOtimizados, "produtosotimizados", bool, false, nullptr)                                        \
    X(tempoReal, "temporeal", bool, false, nullptr)                                                          \
    X(tempoAtualizar, "tempoatualizar", int, 1, readInterval)                                                \
    X(ordemGraficosVendas, "ordemgraficosvendas", QStringList, QStringList(), readChartsOrder)               \
    X(graficoProdutos, "graficoprodutos", int, 0, nullptr)                                                   \
    X(exibirDescricaoDetalhada, "exibirdescricaodetalhada", bool, true, nullptr)

// Connection entries kept for the server's own tools: loaded with the address, read by nothing.
#define WEXO_RESERVED_SETTINGS(X)                                                                            \
    X(ipBanco, "ipbanco", QString, QString(), nullptr)                                                       \
    X(bancoDados, "bancodados", QString, QString(), nullptr)                                                 \
    X(portaBanco, "portabanco", QString, QString(), nullptr)                                                 \
    X(username, "username", QString, QString(), nullptr)                                                     \
    X(password, "password", QString, QString(), nullptr)

enum class SettingId {
#define WEXO_SETTING_ID(name, key, type, absent, rule) name,
    WEXO_SETTINGS(WEXO_SETTING_ID) WEXO_RESERVED_SETTINGS(WEXO_SETTING_ID)
#undef WEXO_SETTING_ID
};

enum class SettingType { text, integer, boolean, textList };

// One entry of the table; T is the type of its value.
template <class T> struct Setting { SettingId id; };

// The table's entries by name: Settings::ip, Settings::tempoReal, ...
namespace Settings {
#define WEXO_SETTING_KEY(name, key, type, absent, rule) inline constexpr Setting<type> name{SettingId::name};
WEXO_SETTINGS(WEXO_SETTING_KEY)
WEXO_RESERVED_SETTINGS(WEXO_SETTING_KEY)
#undef WEXO_SETTING_KEY
} // namespace Settings

// What a stored value of the entry's type reads as: itself, a mended copy, or an invalid QVariant when
// only the entry's default will do. The file is outside input: hand-edited, or written by someone else.
using SettingRule = QVariant (*)(const QVariant& stored);

// A row of the table, for code that walks all of it.
struct SettingRow {
    SettingId id;
    const char* name; // in code and in QML
    QString key;      // in the store
    SettingType type;
    QVariant whenAbsent; // int, bool, QString or QStringList, as `type` says
    bool reserved;
    SettingRule rule; // null when any value of the type will do
};

// Every row, in table order.
const std::vector<SettingRow>& settingRows();
const SettingRow& settingRow(SettingId id);
std::optional<SettingId> settingOfKey(const QString& key);
std::optional<SettingId> settingNamed(const QString& name);

// What `stored` reads as under the entry's rule (see SettingRule).
QVariant readAs(const SettingRow& row, const QVariant& stored);

// The texts a list entry may hold, in the order it reads as when nothing is stored. The layer that
// owns them puts them in before the store is read (the sales layer, the chart keys): the table itself
// knows no chart.
void setSettingChoices(SettingId id, const QStringList& ordered);
QStringList settingChoices(SettingId id);
// Known texts only, each once, in the given order; those missing follow in the entry's own order.
QStringList mendedChoices(SettingId id, const QStringList& texts);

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
