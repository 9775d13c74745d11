#pragma once

#include "sales/sales_records.h"

#include <QByteArrayView>
#include <QVariant>
#include <optional>

// The usual products answer read in one pass straight into records: an array of flat objects whose
// fields are texts, numbers, true, false or null. Anything else (nested values, a missing or mistyped
// field, bad syntax) answers nothing, so that the general path reads the answer and names what is
// wrong.
class ProductsReader {
public:
    // `utf8` is valid UTF-8.
    static std::optional<SalesRecords> read(QByteArrayView utf8);

    // One reshaped record: "custo" from the two answer values, "quantidade" already truncated. A server
    // withholds "lucro" from a user who may not see costs; the record then has neither "lucro" nor
    // "custo", rather than figures made up from nothing.
    static QVariantMap record(double vendas, std::optional<double> lucro, double quantidade,
                              QVariant descricao);
};
