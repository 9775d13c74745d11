#pragma once

#include <QList>
#include <QString>
#include <optional>

// The fifteen variants of the products chart; the position is what the preferences store.
class GraficoProdutos {
public:
    enum Value {
        vendasPorProduto,
        vendasPorEstruturaMercadologica,
        vendasPorGrupoSubGrupo,
        vendasPorFornecedor,
        vendasPorMarca,
        quantidadePorProduto,
        quantidadePorEstruturaMercadologica,
        quantidadePorGrupoSubGrupo,
        quantidadePorFornecedor,
        quantidadePorMarca,
        lucroPorProduto,
        lucroPorEstruturaMercadologica,
        lucroPorGrupoSubGrupo,
        lucroPorFornecedor,
        lucroPorMarca,
    };
    static constexpr int count = 15;

    constexpr GraficoProdutos(Value value = vendasPorProduto)
        : mValue(value) {}
    // Empty for a position outside 0 to 14.
    static std::optional<GraficoProdutos> at(int position);
    static QList<GraficoProdutos> values();

    Value value() const { return mValue; }
    int position() const { return static_cast<int>(mValue); }
    QString name() const;
    QString titulo() const;
    QString agrupamento() const;
    QString descricao() const;
    QString medida() const;
    // "by_product/" + medida + "/" + agrupamento
    QString parametros() const;

    // Offered to a user without the costs right: the five "Vendas por" and the first four
    // "Quantidade por" variants; every profit ranking, and "Quantidade por Marca", needs the right.
    bool offeredTo(bool costs) const { return costs || mValue < quantidadePorMarca; }
    static QList<GraficoProdutos> offered(bool costs);
    // What is shown and fetched for this variant: itself when offered, otherwise "Quantidade por
    // produto", so a choice stored by another user or by hand never brings a profit ranking.
    GraficoProdutos shownTo(bool costs) const { return offeredTo(costs) ? *this : quantidadePorProduto; }

    friend bool operator==(GraficoProdutos a, GraficoProdutos b) { return a.mValue == b.mValue; }

private:
    Value mValue;
};
