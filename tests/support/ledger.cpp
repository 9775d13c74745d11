#include "ledger.h"

#include "test_day.h"

#include <sqlite3.h>

namespace test {

Ledger::Ledger(const QString& file) {
    if (sqlite3_open_v2(file.toUtf8().constData(), &mDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(file));
}

Ledger::~Ledger() {
    sqlite3_close(mDb);
}

QList<QVariantList> Ledger::rows(const char* sql, const QVariantList& params) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("bad test SQL: %s", sqlite3_errmsg(mDb));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
    }
    QList<QVariantList> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            default:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        out << row;
    }
    sqlite3_finalize(stmt);
    return out;
}

QVariant Ledger::scalar(const char* sql, const QVariantList& params) const {
    const auto r = rows(sql, params);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

bool Ledger::allowedDaysReachLastYear(int store, int days) const {
    const QDateTime now = testday::now().dateTime();
    const qint64 earliest = now.toMSecsSinceEpoch() - (days + 1) * qint64(86400000) + 1;
    const qint64 yearBegins = QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    return scalar("SELECT COUNT(*) FROM pedidos WHERE loja = ?1 AND datahora >= ?2 AND datahora < ?3",
                  {store, earliest, yearBegins})
               .toLongLong() > 0;
}

} // namespace test
