#include "session/dash_keys.h"

#include <QStringList>

namespace {
struct Entry {
    const char* key;
    DashKeys::Type type;
};

Entry entry(DashKeys::Key k) {
    using T = DashKeys::Type;
    switch (k) {
    case DashKeys::LOJA_SELECIONADA:
        return {"lojaselecionada", T::integer};
    case DashKeys::USAR_PRODUTOS_OTIMIZADOS:
        return {"produtosotimizados", T::boolean};
    case DashKeys::TEMPO_REAL:
        return {"temporeal", T::boolean};
    case DashKeys::TEMPO_ATUALIZAR:
        return {"tempoatualizar", T::integer};
    case DashKeys::ORDEM_GRAFICOS_VENDAS:
        return {"ordemgraficosvendas", T::textList};
    case DashKeys::GRAFICO_PRODUTOS:
        return {"graficoprodutos", T::integer};
    case DashKeys::EXIBIR_DESCRICAO_DETALHADA:
        return {"exibirdescricaodetalhada", T::boolean};
    case DashKeys::DIAS_CONSULTA:
        return {"diasconsulta", T::integer};
    case DashKeys::MATR:
        return {"matr", T::integer};
    }
    Q_UNREACHABLE();
}
} // namespace

QString DashKeys::key(Key k) {
    return QString::fromLatin1(entry(k).key);
}

DashKeys::Type DashKeys::type(Key k) {
    return entry(k).type;
}

QVariant DashKeys::defaultValue(Key k) {
    switch (k) {
    case LOJA_SELECIONADA:
        return 1;
    case USAR_PRODUTOS_OTIMIZADOS:
        return false;
    case TEMPO_REAL:
        return false;
    case TEMPO_ATUALIZAR:
        return 1;
    case ORDEM_GRAFICOS_VENDAS:
        return QStringList{QStringLiteral("sales_by_product"), QStringLiteral("monthly_variation"),
                           QStringLiteral("sales_by_store"),   QStringLiteral("sales_by_seller"),
                           QStringLiteral("average_ticket"),   QStringLiteral("sales_by_payment_method")};
    case GRAFICO_PRODUTOS:
        return 0;
    case EXIBIR_DESCRICAO_DETALHADA:
        return true;
    case DIAS_CONSULTA:
        return 1;
    case MATR:
        return 0;
    }
    Q_UNREACHABLE();
}

QList<DashKeys::Key> DashKeys::values() {
    return {LOJA_SELECIONADA,
            USAR_PRODUTOS_OTIMIZADOS,
            TEMPO_REAL,
            TEMPO_ATUALIZAR,
            ORDEM_GRAFICOS_VENDAS,
            GRAFICO_PRODUTOS,
            EXIBIR_DESCRICAO_DETALHADA,
            DIAS_CONSULTA,
            MATR};
}
