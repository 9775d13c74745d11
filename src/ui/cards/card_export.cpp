#include "ui/cards/card_export.h"

#include "ui/cards/atomic_save.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace CardExport {

TableView tableView(const SalesTable& table) {
    TableView view{table.headers, {}, {}, {}};
    for (const QString& h : table.headers)
        view.widths << int(h.size());
    view.longest.resize(table.headers.size());
    view.rows.reserve(table.rows.size());
    for (const QVariantList& row : table.rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i) {
            cells << SalesTables::cellText(row.at(i));
            view.widths[i] = std::max(view.widths.at(i), int(cells.last().size()));
            if (i < view.longest.size() && cells.last().size() > view.longest.at(i).size())
                view.longest[i] = cells.last();
        }
        view.rows << cells;
    }
    return view;
}

void copy(const SalesTable& table) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(SalesTables::tabSeparated(table));
}

QString saveCsv(const SalesTable& table, const QUrl& file) {
    const QByteArray bytes = SalesTables::csv(table).toUtf8();
    return saveAtomically(file, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

QString savePng(const QImage& picture, const QUrl& file) {
    return saveAtomically(file,
                          [&](QIODevice& out) { return !picture.isNull() && picture.save(&out, "PNG"); });
}

QUrl suggestedFile(const QString& title, const QString& suffix, const std::optional<DashboardQuery>& shown) {
    QString name = title.trimmed();
    // Characters some file systems refuse.
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'-';
    if (name.isEmpty())
        name = QStringLiteral("dados");
    if (shown) {
        const QString format = QStringLiteral("dd-MM-yyyy");
        name += u' ' + shown->begin.toLocalTime().date().toString(format) + QStringLiteral(" a ") +
                shown->end.toLocalTime().date().toString(format);
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(name + u'.' + suffix));
}

} // namespace CardExport
