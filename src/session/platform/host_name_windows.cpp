#include "session/platform/host_name.h"

#include <vector>
#include <windows.h>

QString fullyQualifiedHostName() {
    DWORD size = 0;
    GetComputerNameExW(ComputerNameDnsFullyQualified, nullptr, &size);
    std::vector<wchar_t> name(size + 1);
    if (!GetComputerNameExW(ComputerNameDnsFullyQualified, name.data(), &size))
        return {};
    return QString::fromWCharArray(name.data(), static_cast<int>(size));
}
