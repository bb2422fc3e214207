#include "client/ui/grid/cell_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>

namespace ui {

namespace {

constexpr char16_t kEllipsis = u'\x2026';

/// Characters drawn as their glyph alone: not control characters, not the soft hyphen (which
/// shaping hides), and nothing from the scripts beyond Latin.
bool needsShaping(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad;
}

/// Wrapped text as QPainter::drawText lays it out, except where it does not fit its cell: then the
/// lines that fit are shown, the last of them and any word wider than the cell cut with an
/// ellipsis, instead of a band of lines clipped at the top and the bottom or a code clipped at
/// the right, which would read as another code. A word may reach `reach` pixels past the right
/// edge before it is cut.
void drawWrappedLines(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                      const QString& text, int reach) {
    const int flags = int(alignment) | Qt::TextWordWrap;
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect needed = metrics.boundingRect(area, flags, text);
    const int widest = area.width() + reach;
    if (needed.height() <= area.height() && needed.width() <= widest) {
        painter->drawText(area, flags, text);
        return;
    }
    const int fit = std::max(1, (area.height() + metrics.leading()) / metrics.lineSpacing());
    QString oneLine = text;
    oneLine.replace(u'\n', u' ');
    QTextLayout layout(oneLine, painter->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        const QString rest = lines.size() == fit - 1
                                 ? oneLine.mid(line.textStart())
                                 : oneLine.mid(line.textStart(), line.textLength()).trimmed();
        lines << metrics.elidedText(rest, Qt::ElideRight, widest);
        if (lines.size() == fit)
            break;
    }
    layout.endLayout();
    painter->drawText(area, int(alignment), lines.join(u'\n'));
}

}  // namespace

bool CellTextPainter::useFont(const QFont& font) {
    if (raw_.isValid() && font == font_)
        return fontPlain_;
    font_ = font;
    glyphs_.fill(Glyph{});
    raw_ = QRawFont::fromFont(font);
    // Kerning, spacing and decorations change what shaping makes of the glyphs.
    fontPlain_ = raw_.isValid() && !font.kerning() && !font.underline() && !font.strikeOut() &&
                 !font.overline() && font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                 font.capitalization() == QFont::MixedCase;
    ellipsis_ = Glyph{};
    if (fontPlain_) {
        const QChar c(kEllipsis);
        int count = 1;
        if (raw_.glyphIndexesForChars(&c, 1, &ellipsis_.index, &count) && ellipsis_.index != 0) {
            QPointF advance;
            raw_.advancesForGlyphIndexes(&ellipsis_.index, &advance, 1, QRawFont::SeparateAdvances);
            ellipsis_.advance = advance.x();
            ellipsis_.kind = Kind::Plain;
        } else {
            fontPlain_ = false;  // the ellipsis would come from "..." or another font
        }
    }
    return fontPlain_;
}

const CellTextPainter::Glyph& CellTextPainter::glyph(char16_t c) {
    Glyph& g = glyphs_[c];
    if (g.kind != Kind::Unknown)
        return g;
    g.kind = Kind::Shaped;
    if (needsShaping(c))
        return g;
    const QChar character(c);
    int count = 1;
    if (!raw_.glyphIndexesForChars(&character, 1, &g.index, &count) || g.index == 0)
        return g;  // another font would draw it
    QPointF advance;
    raw_.advancesForGlyphIndexes(&g.index, &advance, 1, QRawFont::SeparateAdvances);
    g.advance = advance.x();
    g.overhang = std::max(0.0, raw_.boundingRect(g.index).right() - g.advance);
    g.kind = Kind::Plain;
    return g;
}

template <typename Array>
bool CellTextPainter::lookUp(const QString& text, Array& glyphs) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= kTableSize)
            return false;
        const Glyph& g = glyph(c);
        if (g.kind != Kind::Plain)
            return false;
        glyphs[i] = &g;
    }
    return true;
}

void CellTextPainter::draw(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                           const QString& text) {
    const qsizetype length = text.size();
    QVarLengthArray<const Glyph*, 64> glyphs(length + 1);
    // Trailing blanks hang outside an aligned line; such text keeps the full layout.
    if (!useFont(painter->font()) || length == 0 || text.back() == u' ' || !lookUp(text, glyphs) ||
        lineHeight() > area.height()) {
        drawShaped(painter, area, alignment, text);
        return;
    }
    qreal width = 0;
    for (qsizetype i = 0; i < length; ++i)
        width += glyphs[i]->advance;

    qsizetype shown = length;
    if (width > area.width() && length == 1) {
        drawShaped(painter, area, alignment, text);  // never elided, clipped there
        return;
    }
    if (width > area.width()) {
        // As QFontMetrics::elidedText: characters up to the one that reaches the room left
        // beside the ellipsis, that one not included.
        const qreal room = area.width() - ellipsis_.advance;
        if (room < 0)
            return;
        qreal used = 0;
        shown = 0;
        for (qsizetype i = 0; i < length; ++i) {
            used += glyphs[i]->advance;
            shown = i;
            if (used >= room)
                break;
        }
        width = ellipsis_.advance;
        for (qsizetype i = 0; i < shown; ++i)
            width += glyphs[i]->advance;
        glyphs[shown] = &ellipsis_;
        ++shown;
    }

    qreal left = area.left();
    if (alignment & Qt::AlignRight)
        left += area.width() - width;
    else if (alignment & Qt::AlignHCenter)
        left += (area.width() - width) / 2;
    const GlyphLine line{0, shown, 0};
    drawLines(painter, QPointF(left, top(area, alignment, lineHeight())), glyphs.constData(), &line,
              1);
}

void CellTextPainter::drawWrapped(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                                  const QString& text, int reach) {
    const qsizetype length = text.size();
    QVarLengthArray<const Glyph*, 64> glyphs(length);
    const auto shaped = [&] { drawWrappedLines(painter, area, alignment, text, reach); };
    if (!useFont(painter->font()) || length == 0 || !lookUp(text, glyphs) ||
        (alignment & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)))
        return shaped();
    // Lines break only at single blanks between words of letters, digits, points and commas;
    // other characters offer breaks of their own and go through the full layout.
    if (text.front() == u' ' || text.back() == u' ')
        return shaped();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        if (c == u' ' ? text[i + 1] == u' ' : !(c.isLetterOrNumber() || c == u'.' || c == u','))
            return shaped();
    }

    // As QTextLine: a word goes on the line when the line, the blank before the word, the word
    // and the overhang of its last glyph fit; a word wider than the whole line overflows there.
    const qreal room = area.width();
    QVarLengthArray<GlyphLine, 4> lines;
    qreal lineWidth = 0;
    qsizetype lineStart = 0;
    for (qsizetype from = 0; from < length;) {
        qsizetype to = from;
        qreal word = 0;
        while (to < length && text[to] != u' ')
            word += glyphs[to++]->advance;
        const qreal overhang = glyphs[to - 1]->overhang;
        if (word + overhang > room)
            return shaped();
        if (from == 0) {
            lineWidth = word;
        } else if (const qreal blank = glyphs[from - 1]->advance;
                   lineWidth + blank + word + overhang > room) {
            lines.append({lineStart, from - 1, 0});
            lineStart = from;
            lineWidth = word;
        } else {
            lineWidth += blank + word;
        }
        from = to + 1;
    }
    lines.append({lineStart, length, 0});

    // As QPainter::drawText: lines on whole pixels, the font's leading between them.
    const qreal leading = raw_.leading();
    QVarLengthArray<qreal, 4> tops;
    qreal height = -leading;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        height = std::ceil(height + leading);
        tops.append(height);
        height += lineHeight();
    }
    if (height > area.height())
        return shaped();  // cut to the lines that fit
    const qreal y = top(area, alignment, height);
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].top = tops[i];
    drawLines(painter, QPointF(area.left(), y), glyphs.constData(), lines.constData(),
              lines.size());
}

qreal CellTextPainter::lineHeight() const {
    return raw_.ascent() + raw_.descent();
}

qreal CellTextPainter::top(const QRect& area, Qt::Alignment alignment, qreal height) {
    if (alignment & Qt::AlignBottom)
        return area.top() + area.height() - height;
    if (alignment & Qt::AlignVCenter)
        return area.top() + (area.height() - height) / 2;
    return area.top();
}

void CellTextPainter::drawLines(QPainter* painter, const QPointF& origin,
                                const Glyph* const* glyphs, const GlyphLine* lines,
                                qsizetype lineCount) const {
    qsizetype count = 0;
    for (qsizetype i = 0; i < lineCount; ++i)
        count += lines[i].to - lines[i].from;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(count);
    positions.reserve(count);
    for (qsizetype l = 0; l < lineCount; ++l) {
        const GlyphLine& line = lines[l];
        qreal x = 0;
        for (qsizetype i = line.from; i < line.to; ++i) {
            indexes.append(glyphs[i]->index);
            positions.append(QPointF(x, line.top));
            x += glyphs[i]->advance;
        }
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter->drawGlyphRun(origin + QPointF(0, raw_.ascent()), run);
}

void CellTextPainter::drawShaped(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                                 const QString& text) const {
    painter->drawText(area, int(alignment),
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

}  // namespace ui
