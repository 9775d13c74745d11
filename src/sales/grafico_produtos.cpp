#include "sales/grafico_produtos.h"

#include <array>

namespace {
struct Texts {
    const char* name;
    const char* titulo;
    const char* medida;
    const char* agrupamento;
    const char* descricao;
};

constexpr const char* profitNote = "\nCalculado pela diferença entre o valor vendido e o preço de custo.";

const std::array<Texts, GraficoProdutos::count>& table() {
    static const std::array<Texts, GraficoProdutos::count> texts{{
        {"vendasPorProduto", "Vendas por produto", "VENDAS", "PRODUTO",
         "Exibe o total em vendas por Produto."},
        {"vendasPorEstruturaMercadologica", "Vendas por Estrutura Mercadológica", "VENDAS", "ESTRUTURA",
         "Exibe o total em vendas por Estrutura Mercadológica."},
        {"vendasPorGrupoSubGrupo", "Vendas por Grupo e Sub-Grupo", "VENDAS", "GRUPO",
         "Exibe o total em vendas por Grupo e Sub-Grupo."},
        {"vendasPorFornecedor", "Vendas por Fornecedor", "VENDAS", "FORNECEDOR",
         "Exibe o total em vendas por fornecedor."},
        {"vendasPorMarca", "Vendas por Marca", "VENDAS", "MARCA", "Exibe o total em vendas por Marca."},
        {"quantidadePorProduto", "Quantidade por produto", "QUANTIDADE", "PRODUTO",
         "Exibe a quantidade de Produtos vendidos."},
        {"quantidadePorEstruturaMercadologica", "Quantidade por Estrutura Mercadológica", "QUANTIDADE",
         "ESTRUTURA", "Exibe a quantidade de itens vendidos por Estrutura Mercadológica."},
        {"quantidadePorGrupoSubGrupo", "Quantidade por Grupo e Sub-Grupo", "QUANTIDADE", "GRUPO",
         "Exibe a quantidade de itens vendidos por Grupos e Sub-Grupos."},
        {"quantidadePorFornecedor", "Quantidade por Fornecedor", "QUANTIDADE", "FORNECEDOR",
         "Exibe a quantidade de itens vendidos por Fornecedores."},
        {"quantidadePorMarca", "Quantidade por Marca", "QUANTIDADE", "MARCA",
         "Exibe a quantidade de itens vendidos por Marcas."},
        {"lucroPorProduto", "Lucro por produto", "LUCRO", "PRODUTO",
         "Exibe o Lucro total dos Produtos mais vendidos."},
        {"lucroPorEstruturaMercadologica", "Lucro por Estrutura Mercadológica", "LUCRO", "ESTRUTURA",
         "Exibe o Lucro total pelas Estruturas Mercadológicas mais vendidas"},
        {"lucroPorGrupoSubGrupo", "Lucro por Grupo e Sub-Grupo", "LUCRO", "GRUPO",
         "Exibe o Lucro total pelos Grupos e Sub-Grupos mais vendidos"},
        {"lucroPorFornecedor", "Lucro por Fornecedor", "LUCRO", "FORNECEDOR",
         "Exibe o Lucro total pelos Fornecedores mais vendidos"},
        {"lucroPorMarca", "Lucro por Marca", "LUCRO", "MARCA",
         "Exibe o Lucro total pelas Marcas mais vendidos"},
    }};
    return texts;
}

const Texts& texts(GraficoProdutos g) {
    return table()[static_cast<std::size_t>(g.position())];
}
} // namespace

std::optional<GraficoProdutos> GraficoProdutos::at(int position) {
    if (position < 0 || position >= count)
        return std::nullopt;
    return GraficoProdutos(static_cast<Value>(position));
}

QList<GraficoProdutos> GraficoProdutos::values() {
    QList<GraficoProdutos> all;
    for (int i = 0; i < count; ++i)
        all.append(GraficoProdutos(static_cast<Value>(i)));
    return all;
}

QList<GraficoProdutos> GraficoProdutos::offered(bool costs) {
    QList<GraficoProdutos> list;
    for (const GraficoProdutos& g : values())
        if (g.offeredTo(costs))
            list.append(g);
    return list;
}

QString GraficoProdutos::name() const {
    return QString::fromLatin1(texts(*this).name);
}

QString GraficoProdutos::titulo() const {
    return QString::fromUtf8(texts(*this).titulo);
}

QString GraficoProdutos::agrupamento() const {
    return QString::fromLatin1(texts(*this).agrupamento);
}

QString GraficoProdutos::descricao() const {
    QString text = QString::fromUtf8(texts(*this).descricao);
    if (position() >= lucroPorProduto)
        text += QString::fromUtf8(profitNote);
    return text;
}

QString GraficoProdutos::medida() const {
    return QString::fromLatin1(texts(*this).medida);
}

QString GraficoProdutos::parametros() const {
    return QStringLiteral("by_product/") + medida() + u'/' + agrupamento();
}
