// Feeds arbitrary answers to the code that turns the server's sales answers into records. A refusal
// must be a WexoError with a message; anything else (a crash, another exception, a sanitizer report)
// is a finding. So is a products answer that the quick reader takes and the general path reads
// differently or refuses: both must give the same records.
#include "common/wexo_error.h"
#include "sales/products_reader.h"
#include "sales/sales_shaping.h"

#include <QUtf8StringView>
#include <cstddef>
#include <cstdint>

namespace {
bool sameRecords(const SalesRecords& quick, const SalesRecords& general) {
    if (quick.size() != general.size())
        return false;
    for (qsizetype i = 0; i < quick.size(); ++i) {
        if (quick[i].keys() != general[i].keys())
            return false;
        for (auto entry = quick[i].cbegin(); entry != quick[i].cend(); ++entry) {
            const QVariant other = general[i].value(entry.key());
            if (entry.value().typeId() != other.typeId() || entry.value() != other)
                return false;
        }
    }
    return true;
}

void compareReaders(const HttpResponse& answer) {
    if (!QUtf8StringView(answer.body).isValidUtf8())
        return;
    const std::optional<SalesRecords> quick = ProductsReader::read(answer.body);
    if (!quick)
        return;
    HttpResponse utf8 = answer;
    utf8.contentType = "application/json; charset=utf-8";
    try {
        if (!sameRecords(*quick, SalesShaping::productsFromDocument(utf8)))
            __builtin_trap();
    } catch (const WexoError&) {
        __builtin_trap();
    }
}
} // namespace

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
    if (selector % 6 == 5)
        compareReaders(answer);
    return 0;
}
