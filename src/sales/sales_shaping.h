#pragma once

#include "dashboard/header_value.h"
#include "sales/sales_records.h"
#include "session/http_client.h"

#include <QList>

// Decoding and shaping of the sales answers, each failing with a WexoError that says what is wrong.
// Plain functions without coroutines: the fuzz build compiles them with the sanitizers.
class SalesShaping {
public:
    static QList<HeaderValue> values(const HttpResponse& answer, bool withCost);
    // The key figure of that title is one that only the costs right shows.
    static bool isCostFigure(const QString& title);
    static SalesRecords records(const HttpResponse& answer);
    static QList<double> averageTicket(const HttpResponse& answer);
    static MonthlyTotals monthlyVariation(const HttpResponse& answer, int fromMonth, int toMonth);
    static SalesRecords products(const HttpResponse& answer);
    // The products answer read through the general JSON document, which names what is wrong with any
    // answer; `products` takes this road for whatever the quick reader declines.
    static SalesRecords productsFromDocument(const HttpResponse& answer);
};
