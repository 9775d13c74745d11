// Feeds arbitrary answers to the code that turns the server's sales answers into records. A refusal
// must be a WexoError with a message; anything else (a crash, another exception, a sanitizer report)
// is a finding.
#include "common/wexo_error.h"
#include "sales/sales_shaping.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte picks the shaper and the declared charset; the rest is the body.
    const std::uint8_t selector = data[0];
    HttpResponse answer;
    answer.status = 200;
    answer.contentType =
        (selector & 0x80) ? QByteArray("application/json; charset=utf-8") : QByteArray("application/json");
    answer.body = QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        switch (selector % 6) {
        case 0:
            SalesShaping::values(answer, true);
            break;
        case 1:
            SalesShaping::values(answer, false);
            break;
        case 2:
            SalesShaping::records(answer);
            break;
        case 3:
            SalesShaping::averageTicket(answer);
            break;
        case 4:
            SalesShaping::monthlyVariation(answer, 1, 12);
            break;
        default:
            SalesShaping::products(answer);
            break;
        }
    } catch (const WexoError& refusal) {
        if (refusal.message().isEmpty())
            __builtin_trap();
    }
    return 0;
}
