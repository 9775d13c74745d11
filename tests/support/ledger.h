#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace test {

// Read-only SQL over a company database the reference server generated: the expectations of the
// tests.
class Ledger {
public:
    explicit Ledger(const QString& file);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;
    QList<QVariantList> rows(const char* sql, const QVariantList& params = {}) const;
    QVariant scalar(const char* sql, const QVariantList& params = {}) const;
    // Whether the last `days` days of the test day (7 days and 23 hours still count as 7, as the
    // server counts a user's days limit) hold orders of `store` from the year before: only in the
    // first days of January does a user held to them see any of last year.
    bool allowedDaysReachLastYear(int store, int days) const;

private:
    sqlite3* mDb = nullptr;
};

} // namespace test
