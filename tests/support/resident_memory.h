#pragma once

#include <QFile>
#include <QList>
#include <unistd.h>

// The process's resident set in KiB (0 when it cannot be read): what the benches compare with a bare
// window and the soak test follows across refreshes.
inline long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
