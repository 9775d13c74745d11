#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class Funcoes {
public:
    // This machine's key: its fully qualified DNS name, UTF-8, standard Base64, lower case.
    static QCoro::Task<QString> getId();
    // The key of a machine with this name (PC01 -> uemwmq==).
    static QString deviceKeyFor(const QString& machineName);
};
