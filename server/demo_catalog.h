#pragma once

#include <string>
#include <vector>

namespace wexo::server::demo {

// The words the demo companies are made of. Texts are pt-BR as the stores would write them.

struct Family {
    const char* department; // estrutura mercadológica
    const char* section;    // grupo; the sub-group is the product's first word
    std::vector<const char*> nouns;
    std::vector<const char*> sizes;
    int minPriceCents;
    int maxPriceCents;
};

const std::vector<Family>& families();
const std::vector<const char*>& brands();
const std::vector<const char*>& suppliers();
const std::vector<const char*>& variants();

struct PaymentMethod {
    const char* name;
    int weight;
};
const std::vector<PaymentMethod>& paymentMethods();

struct StorePlan {
    int loja;
    std::string lojad;
    int ordersPerDay;
};

struct SellerPlan {
    int matr;
    std::string nome;
    int loja;
};

struct UserPlan {
    int matr;
    std::string nome;
    std::string senha;
    std::string acesso;
    std::string menus;
    int nivel;
    int loja;
    int diasconsulta;
};

struct CompanyPlan {
    std::string name;
    unsigned long long seed;
    int products;
    int lossMakingProducts;
    int productsWithoutDescription;
    int days; // span of sales, ending with today
    std::vector<StorePlan> stores;
    std::vector<SellerPlan> sellers;
    std::vector<UserPlan> users;
};

CompanyPlan demoCompany(int daysOfSales);
CompanyPlan filialCompany();

} // namespace wexo::server::demo
