#pragma once

#include <QIODevice>
#include <QString>
#include <QUrl>
#include <functional>

// Writes a local file through a temporary one that replaces it only once complete, so a failure
// leaves any file already there as it was. Answers "" on success, else the line to show:
// "Não foi possível salvar dados.csv: <reason>". Safe on any thread.
QString saveAtomically(const QUrl& file, const std::function<bool(QIODevice&)>& write);
