/*
 * Supplies the fixed word lists and company plans from which the demo databases are built. Each
 * list is made on its first call and handed out by reference for the rest of the run, while a plan
 * is returned by value. Positions matter: brands, suppliers and payment methods get their table id
 * from their place in the list, and families and brands are drawn modulo the list's length, so
 * inserting or removing an entry changes the generated data. A database made earlier the same day
 * by the same generator version is kept, so an edit here does not reach it.
 */
#include "demo_catalog.h"

namespace wexo::server::demo {

// A row needs at least one noun and one size, or the pick in insertCatalog would divide by zero,
// and its lower price must not exceed the upper. The price range holds for all sizes of the row: a
// 1kg and a 5kg bag of rice both cost from 6.99 to 32.99. A noun's first word makes its group, so
// the two Feijão entries share one.
const std::vector<Family>& families() {
    // One line per family reads as the table it is.
    // clang-format off
    static const std::vector<Family> list = {
        {"Mercearia", "Grãos", {"Arroz Branco Tipo 1", "Arroz Integral", "Feijão Carioca", "Feijão Preto"}, {"1kg", "2kg", "5kg"}, 699, 3299},
        {"Mercearia", "Massas", {"Macarrão Espaguete", "Macarrão Parafuso", "Lasanha"}, {"500g", "1kg"}, 399, 1299},
        {"Mercearia", "Óleos", {"Óleo de Soja", "Azeite Extra Virgem"}, {"500ml", "900ml"}, 699, 4999},
        {"Mercearia", "Matinais", {"Café Torrado e Moído", "Café Solúvel", "Achocolatado em Pó"}, {"250g", "500g"}, 899, 2899},
        {"Mercearia", "Açúcares", {"Açúcar Refinado", "Açúcar Cristal", "Adoçante Líquido"}, {"1kg", "5kg", "100ml"}, 399, 2499},
        {"Mercearia", "Biscoitos", {"Biscoito Recheado", "Biscoito Cream Cracker", "Biscoito Maisena"}, {"140g", "200g", "400g"}, 249, 899},
        {"Bebidas", "Refrigerantes", {"Refrigerante Cola", "Refrigerante Guaraná", "Refrigerante Limão"}, {"350ml", "2L"}, 349, 1199},
        {"Bebidas", "Sucos", {"Suco de Uva", "Suco de Laranja", "Néctar de Pêssego"}, {"1L", "1,5L"}, 599, 1899},
        {"Bebidas", "Águas", {"Água Mineral sem Gás", "Água Mineral com Gás"}, {"500ml", "1,5L", "5L"}, 199, 1099},
        {"Bebidas", "Cervejas", {"Cerveja Pilsen", "Cerveja Puro Malte"}, {"350ml", "600ml"}, 299, 1299},
        {"Laticínios", "Leites", {"Leite Integral", "Leite Desnatado"}, {"1L"}, 449, 749},
        {"Laticínios", "Queijos", {"Queijo Mussarela", "Queijo Prato", "Requeijão Cremoso"}, {"200g", "500g"}, 799, 3999},
        {"Laticínios", "Iogurtes", {"Iogurte Natural", "Iogurte de Morango"}, {"170g", "900g"}, 299, 1499},
        {"Hortifrúti", "Frutas", {"Banana Prata", "Maçã Gala", "Laranja Pera", "Mamão Formosa"}, {"kg"}, 399, 1299},
        {"Hortifrúti", "Legumes", {"Tomate Italiano", "Batata Inglesa", "Cebola Branca", "Cenoura"}, {"kg"}, 299, 999},
        {"Açougue", "Bovinos", {"Alcatra", "Patinho", "Carne Moída", "Picanha"}, {"kg"}, 2999, 8999},
        {"Açougue", "Aves", {"Peito de Frango", "Coxa de Frango", "Frango Inteiro"}, {"kg"}, 1299, 2999},
        {"Padaria", "Pães", {"Pão Francês", "Pão de Forma", "Pão de Queijo"}, {"kg", "500g"}, 699, 2599},
        {"Padaria", "Bolos", {"Bolo de Chocolate", "Bolo de Cenoura", "Bolo de Fubá"}, {"400g", "1kg"}, 1199, 3499},
        {"Limpeza", "Roupas", {"Sabão em Pó", "Amaciante", "Alvejante"}, {"1kg", "2L", "5L"}, 899, 4499},
        {"Limpeza", "Cozinha", {"Detergente Neutro", "Esponja Multiuso", "Limpador Multiuso"}, {"500ml", "un"}, 199, 1299},
        {"Higiene", "Cabelos", {"Xampu", "Condicionador", "Creme para Pentear"}, {"350ml", "1L"}, 899, 3999},
        {"Higiene", "Bucal", {"Creme Dental", "Escova Dental", "Enxaguante Bucal"}, {"90g", "un", "500ml"}, 399, 2999},
        {"Higiene", "Corpo", {"Sabonete em Barra", "Desodorante Aerossol", "Hidratante Corporal"}, {"90g", "150ml", "400ml"}, 299, 3499},
    };
    // clang-format on
    return list;
}

const std::vector<const char*>& brands() {
    static const std::vector<const char*> list = {
        "Bom Sabor",   "Sol Nascente", "Vale Verde", "Estrela do Sul", "Campo Bom", "Serra Azul",
        "Nossa Terra", "Boa Mesa",     "Fazendinha", "Prátik",         "Lumière",   "Maré Alta",
        "Ipê",         "Cristal",      "Aurora",     "Tropical",       "Recanto",   "Mineirinha",
    };
    return list;
}

// insertCatalog picks a supplier as (family * 7 + brand) modulo the 12 entries, all counted from
// zero. Family 1 with brand 0 gives 7, which is supplier id 8.
const std::vector<const char*>& suppliers() {
    static const std::vector<const char*> list = {
        "Distribuidora Paulista Ltda",
        "Atacadão Central",
        "Comercial Nordeste",
        "Alimentos São Jorge S.A.",
        "Laticínios Minas Gerais",
        "Frigorífico Bom Corte",
        "Hortifrúti Ceasa",
        "Bebidas Tropical",
        "Higiene & Cia",
        "Limpeza Total",
        "Panificadora Trigo Dourado",
        "Importadora Atlântico",
    };
    return list;
}

// Used when a noun, brand and size come up again; the product id modulo 10 chooses, so product 23
// becomes Premium. Repeats are common: Leites has 2 nouns, 18 brands and 1 size, so 36 plain
// descriptions, while 2000 products over 24 families average about 83 each.
const std::vector<const char*>& variants() {
    static const std::vector<const char*> list = {"Tradicional", "Light",   "Zero",     "Premium",
                                                  "Econômico",   "Família", "Orgânico", "Integral",
                                                  "Especial",    "Caseiro"};
    return list;
}

// The weights add up to 100 and so read as percentages, but only their proportions count, since
// Weighted scales by their sum.
const std::vector<PaymentMethod>& paymentMethods() {
    static const std::vector<PaymentMethod> list = {
        {"Dinheiro", 18}, {"Cartão de Crédito", 30}, {"Cartão de Débito", 22},
        {"Pix", 22},      {"Vale Refeição", 5},      {"Crediário", 3},
    };
    return list;
}

// Each store needs at least one seller with its loja, because insertOrders draws from that list.
// Neither count of special products may exceed products, or insertCatalog would never finish
// picking them.
CompanyPlan demoCompany(int daysOfSales) {
    CompanyPlan c;
    c.name = "demo";
    c.seed = 0x57E0DE30ULL;
    c.products = 2000;
    c.lossMakingProducts = 14;
    c.productsWithoutDescription = 9;
    c.days = daysOfSales;
    c.stores = {
        {1, "Matriz", 34},         {2, "Centro", 28},    {3, "São Cristóvão", 24},
        {4, "Jardim América", 20}, {5, "Vila Nova", 16}, {6, "Praia Grande", 12},
    };
    c.sellers = {
        {10, "Carlos Eduardo Lima", 1}, {11, "Ana Paula Souza", 1},     {12, "João Pedro Alves", 1},
        {13, "Mariana Costa", 1},       {14, "Luís Fernando Rocha", 1}, {20, "Fernanda Oliveira", 2},
        {21, "Ricardo Gomes", 2},       {22, "Juliana Martins", 2},     {23, "Paulo Sérgio Dias", 2},
        {57, "Patrícia Araújo", 2},     {30, "Rafael Mendes", 3},       {31, "Camila Ribeiro", 3},
        {32, "Bruno Carvalho", 3},      {33, "Letícia Fernandes", 3},   {40, "Gustavo Pereira", 4},
        {41, "Aline Barbosa", 4},       {42, "Thiago Nascimento", 4},   {43, "Vanessa Cardoso", 4},
        {50, "Rodrigo Teixeira", 5},    {51, "Beatriz Moreira", 5},     {52, "Diego Correia", 5},
        {53, "Larissa Pinto", 5},       {60, "Marcelo Castro", 6},      {61, "Simone Freitas", 6},
        {62, "Otávio Monteiro", 6},
    };
    // Users 10 and 57 repeat the number, name and store of two sellers above. Nothing in the
    // schema ties them together, so they have to be kept equal by hand.
    c.users = {
        {1, "Administrador", "demo123", "DAL,DLC,DOV", "edv", 3, 1, 365},
        {10, "Carlos Eduardo Lima", "gerente", "DAL,DLC,DOV", "edv", 1, 1, 90},
        {57, "Patrícia Araújo", "vendedor", "DUD", "edv", 1, 2, 7},
        {99, "Usuário sem Acesso", "semacesso", "", "", 1, 1, 1},
    };
    return c;
}

// Covers a fixed 90 days instead of a span passed in. It goes to a file of its own, so store and
// user numbers may repeat those of the other company.
CompanyPlan filialCompany() {
    CompanyPlan c;
    c.name = "filial";
    c.seed = 0xF111A1ULL;
    c.products = 150;
    c.lossMakingProducts = 3;
    c.productsWithoutDescription = 2;
    c.days = 90;
    c.stores = {{1, "Filial Norte", 10}, {2, "Filial Sul", 8}};
    c.sellers = {
        {101, "Eduardo Santana", 1}, {102, "Renata Lopes", 1},  {103, "Fábio Cunha", 1},
        {201, "Tatiane Reis", 2},    {202, "Márcio Duarte", 2}, {203, "Cláudia Nunes", 2},
    };
    c.users = {{1, "Administrador", "filial123", "DAL,DLC,DOV", "edv", 3, 1, 365}};
    return c;
}

} // namespace wexo::server::demo
