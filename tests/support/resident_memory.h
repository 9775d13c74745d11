#pragma once

#include <QFile>
#include <QList>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define WEXO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEXO_ASAN 1
#endif
#endif
#ifdef WEXO_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime exports it without shipping the header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

// The process's resident set in KiB (0 when it cannot be read): what the benches compare with a bare
// window and the soak test follows across refreshes.
inline long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The live heap in KiB as AddressSanitizer counts it, blocks waiting in its quarantine left out; -1
// without the sanitizer. Every malloc is in it, the JavaScript heap's own pages aside.
inline long liveHeapKiB() {
#ifdef WEXO_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return -1;
#endif
}

// Both at one moment.
struct MemoryUse {
    long residentKiB = 0;
    long liveHeapKiB = -1;

    static MemoryUse now() { return {::residentKiB(), ::liveHeapKiB()}; }
};
