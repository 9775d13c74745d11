#include "pdf_report/cell_glyphs.h"

#include <QChar>
#include <QList>
#include <QPointF>

CellGlyphs::CellGlyphs(const QFont& font)
    : mFont(QRawFont::fromFont(font))
    , mSpacing(font.letterSpacingType() == QFont::AbsoluteSpacing ? font.letterSpacing() : 0) {}

CellGlyphs::Cell CellGlyphs::set(const QString& text) const {
    Cell cell;
    if (!mFont.isValid() || text.isEmpty())
        return cell;
    for (const QChar c : text)
        if (c.isSurrogate() || c.isMark() || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return cell;
    const QList<quint32> glyphs = mFont.glyphIndexesForString(text);
    if (glyphs.contains(0u)) // not in this font: shaping finds another that has it
        return cell;
    const QList<QPointF> advances = mFont.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x() + mSpacing;
    }
    cell.run.setRawFont(mFont);
    cell.run.setGlyphIndexes(glyphs);
    cell.run.setPositions(positions);
    cell.advance = x;
    return cell;
}
