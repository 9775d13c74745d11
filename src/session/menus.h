#pragma once

#include <QObject>
#include <QString>

// The menu codes the dashboards ask about; checked like Acesso, but searched in lower case.
class Menus {
    Q_GADGET
public:
    enum Code { EDV };
    Q_ENUM(Code)

    static QString code(Code c);
    static QString label(Code c);
    // "Menus.EDV"
    static QString toString(Code c);

    // The user holds the menu code (stored in lower case), or his level is 3 or more.
    static bool verificar(Code c);
};
