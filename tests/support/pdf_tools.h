#pragma once

// Reads a PDF back with poppler-utils, as a reader's tools see it.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdf {

inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text, every run of white space made one blank; -layout keeps a table's row on one line.
// From `firstPage` on.
inline QString text(const QString& file, bool layout, int firstPage = 1) {
    QStringList arguments{u"-enc"_qs, u"UTF-8"_qs, u"-f"_qs, QString::number(firstPage)};
    if (layout)
        arguments << u"-layout"_qs;
    arguments << file << u"-"_qs;
    return run(u"pdftotext"_qs, arguments).simplified();
}

inline int pages(const QString& file) {
    const QRegularExpressionMatch m =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_qs, QRegularExpression::MultilineOption)
            .match(run(u"pdfinfo"_qs, {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The rows of `pdfimages -list` below its two heading lines: one per picture in the file.
inline int images(const QString& file) {
    const QStringList lines = run(u"pdfimages"_qs, {u"-list"_qs, file}).split(u'\n', Qt::SkipEmptyParts);
    return lines.size() < 2 ? -1 : int(lines.size()) - 2;
}

// The "emb" column of `pdffonts`, one entry per font.
inline QStringList fontsEmbedded(const QString& file) {
    const QStringList lines = run(u"pdffonts"_qs, {file}).split(u'\n', Qt::SkipEmptyParts);
    QStringList emb;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // name type encoding emb sub uni object ID: the last five columns are fixed.
        const QStringList cells = lines.at(i).split(u' ', Qt::SkipEmptyParts);
        if (cells.size() >= 6)
            emb << cells.at(cells.size() - 5);
    }
    return emb;
}

} // namespace pdf
