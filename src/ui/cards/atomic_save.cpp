#include "ui/cards/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>

QString saveAtomically(const QUrl& file, const std::function<bool(QIODevice&)>& write) {
    const QString path = file.toLocalFile();
    QString reason;
    if (path.isEmpty()) {
        reason = QStringLiteral("o endereço não é um arquivo local");
    } else {
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && write(out) && out.commit())
            return {};
        reason = out.errorString();
        out.cancelWriting();
    }
    const QString name = path.isEmpty() ? file.toString() : QFileInfo(path).fileName();
    QString text = QStringLiteral("Não foi possível salvar %1").arg(name);
    text += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
    return text;
}
