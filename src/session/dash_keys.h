#pragma once

#include "session/settings_table.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The dashboards' settings, as entries of the settings table.
class DashKeys {
    Q_GADGET
public:
    enum Key {
        LOJA_SELECIONADA,
        USAR_PRODUTOS_OTIMIZADOS,
        TEMPO_REAL,
        TEMPO_ATUALIZAR,
        ORDEM_GRAFICOS_VENDAS,
        GRAFICO_PRODUTOS,
        EXIBIR_DESCRICAO_DETALHADA,
        DIAS_CONSULTA,
        MATR,
    };
    Q_ENUM(Key)

    using Type = SettingType;

    static SettingId setting(Key k);
    static QString key(Key k);
    static Type type(Key k);
    // An int, a bool or a QStringList, as the declared type says.
    static QVariant defaultValue(Key k);
    static QList<Key> values();
};
