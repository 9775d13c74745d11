#include "dashboard/skeleton_values.h"

const QList<HeaderValue>& salesHeaderSkeletonValues() {
    static const QList<HeaderValue> values = [] {
        QList<HeaderValue> list;
        const std::pair<const char16_t*, double> figures[] = {
            {u"Venda", 29715042.12}, {u"Custo", 12715042.12},    {u"Lucro", 17715042.12},
            {u"Pedidos", 29715},     {u"Ticket Médio", 1042.12}, {u"Markup", 50},
        };
        for (const auto& [title, value] : figures)
            list.append(HeaderValue{QString::fromUtf16(title), value, {}, true, {}});
        return list;
    }();
    return values;
}
