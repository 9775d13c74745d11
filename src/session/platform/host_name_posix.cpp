#include "session/platform/host_name.h"

#include <QHostInfo>

QString fullyQualifiedHostName() {
    // The host name with the resolver's domain, unless the host name is already qualified.
    const QString host = QHostInfo::localHostName();
    const QString domain = QHostInfo::localDomainName();
    if (domain.isEmpty() || host.contains(u'.'))
        return host;
    return host + u'.' + domain;
}
