#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The dashboards' settings: each with the text it is stored under, its declared type and its default.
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

    enum class Type { integer, boolean, textList };

    static QString key(Key k);
    static Type type(Key k);
    // An int, a bool or a QStringList, as the declared type says.
    static QVariant defaultValue(Key k);
    static QList<Key> values();
};
