#include "session/acesso.h"

#include "session/preference_utils.h"

#include <QMetaEnum>

QString Acesso::code(Code c) {
    return QString::fromLatin1(QMetaEnum::fromType<Code>().valueToKey(c));
}

QString Acesso::descricao(Code c) {
    switch (c) {
    case DUD:
        return QStringLiteral("No Dashboard, permite Consultar dados somente dos últimos dias determinados.");
    case DAL:
        return QStringLiteral("No Dashboard, permite alterar a loja.");
    case DLC:
        return QStringLiteral("No Dashboard, permite Visualizar Lucro e Custo.");
    case DOV:
        return QStringLiteral("No Dashboard, permite Visualizar dados de outros Vendedores.");
    }
    return {};
}

QString Acesso::toString(Code c) {
    return QStringLiteral("Acesso.") + code(c);
}

bool Acesso::somenteAcesso(Code c) {
    // A plain, case-sensitive substring test: the server's format has no separators we could rely on.
    return PreferenceUtils::getString(Settings::acesso).contains(code(c));
}

bool Acesso::verificar(Code c) {
    return somenteAcesso(c) || PreferenceUtils::getInt(Settings::nivel) >= 3;
}
