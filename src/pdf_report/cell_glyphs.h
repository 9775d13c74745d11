#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

// Table cells set without shaping. They are short figures and names in a Latin font, where looking each
// character up in the font's map gives the glyphs shaping would; the run is made once, measures the
// cell, and is painted as it is, so a cell costs a shaping neither to measure nor to paint.
class CellGlyphs {
public:
    explicit CellGlyphs(const QFont& font);

    struct Cell {
        QGlyphRun run; // on a baseline at x = 0; empty when the text needs shaping (see `set`)
        double advance = 0;
    };
    // Empty when the font lacks a character of `text`, or it has one a lookup cannot set (marks that
    // combine, right-to-left scripts): those cells are drawn as text.
    Cell set(const QString& text) const;

private:
    QRawFont mFont;
    double mSpacing = 0;
};
