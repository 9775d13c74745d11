#pragma once

#include <QObject>
#include <QString>

// The access codes the dashboards ask about. The user's codes are read from the preference store on
// every call, so a check always answers from the last rights fetch.
class Acesso {
    Q_GADGET
public:
    enum Code { DUD, DAL, DLC, DOV };
    Q_ENUM(Code)

    static QString code(Code c);
    static QString descricao(Code c);
    // "Acesso.DUD", …
    static QString toString(Code c);

    // The user holds the code, or his level is 3 or more.
    static bool verificar(Code c);
    // The user holds the code; the level does not count.
    static bool somenteAcesso(Code c);
};
