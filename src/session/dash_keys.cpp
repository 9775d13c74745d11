#include "session/dash_keys.h"

SettingId DashKeys::setting(Key k) {
    switch (k) {
    case LOJA_SELECIONADA:
        return Settings::lojaSelecionada.id;
    case USAR_PRODUTOS_OTIMIZADOS:
        return Settings::produtosOtimizados.id;
    case TEMPO_REAL:
        return Settings::tempoReal.id;
    case TEMPO_ATUALIZAR:
        return Settings::tempoAtualizar.id;
    case ORDEM_GRAFICOS_VENDAS:
        return Settings::ordemGraficosVendas.id;
    case GRAFICO_PRODUTOS:
        return Settings::graficoProdutos.id;
    case EXIBIR_DESCRICAO_DETALHADA:
        return Settings::exibirDescricaoDetalhada.id;
    case DIAS_CONSULTA:
        return Settings::diasConsulta.id;
    case MATR:
        return Settings::matr.id;
    }
    Q_UNREACHABLE();
}

QString DashKeys::key(Key k) {
    return settingRow(setting(k)).key;
}

DashKeys::Type DashKeys::type(Key k) {
    return settingRow(setting(k)).type;
}

QVariant DashKeys::defaultValue(Key k) {
    return settingRow(setting(k)).whenAbsent;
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
