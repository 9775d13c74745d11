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

private:
    sqlite3* mDb = nullptr;
};

} // namespace test
