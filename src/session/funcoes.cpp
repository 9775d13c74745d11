#include "session/funcoes.h"

#include "session/platform/host_name.h"

QCoro::Task<QString> Funcoes::getId() {
    co_return deviceKeyFor(fullyQualifiedHostName());
}

QString Funcoes::deviceKeyFor(const QString& machineName) {
    return QString::fromLatin1(machineName.toUtf8().toBase64().toLower());
}
