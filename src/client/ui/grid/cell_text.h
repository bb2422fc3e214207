#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>

class QPainter;
class QRect;

namespace ui {

/// Draws cell text as QPainter::drawText does, but from glyphs looked up once per character
/// instead of shaping every cell's text anew: a screen of new cells is painted at every search.
/// Only characters that need no shaping are drawn this way (Latin letters, digits and
/// punctuation the font has, with kerning off); any other text goes through QPainter::drawText.
class CellTextPainter {
public:
    /// One line, cut with an ellipsis at the right when it is too wide (as with
    /// QFontMetrics::elidedText), aligned in `area`.
    void draw(QPainter* painter, const QRect& area, Qt::Alignment alignment, const QString& text);
    /// Wrapped at blanks into as many lines as it needs (as with Qt::TextWordWrap); text taller
    /// than `area` shows the lines that fit, the last of them cut with an ellipsis, and a word
    /// reaching more than `reach` pixels past its right edge is cut with an ellipsis there.
    void drawWrapped(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                     const QString& text, int reach = 0);

private:
    enum class Kind : quint8 { Unknown, Plain, Shaped };
    struct Glyph {
        Kind kind = Kind::Unknown;
        quint32 index = 0;
        qreal advance = 0;
        qreal overhang = 0;  ///< how far the ink reaches right of the advance
    };
    /// Glyphs [from, to) of a text drawn as one line whose top is `top`.
    struct GlyphLine {
        qsizetype from;
        qsizetype to;
        qreal top;
    };
    static constexpr char16_t kTableSize = 0x250;  ///< through Latin Extended-B

    bool useFont(const QFont& font);
    const Glyph& glyph(char16_t c);
    /// The glyphs of `text` into `glyphs`; false when some character needs shaping.
    template <typename Array>
    bool lookUp(const QString& text, Array& glyphs);
    qreal lineHeight() const;
    static qreal top(const QRect& area, Qt::Alignment alignment, qreal height);
    void drawLines(QPainter* painter, const QPointF& origin, const Glyph* const* glyphs,
                   const GlyphLine* lines, qsizetype lineCount) const;
    void drawShaped(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                    const QString& text) const;

    QFont font_;
    bool fontPlain_ = false;  ///< whether `font_` draws without shaping
    QRawFont raw_;
    std::array<Glyph, kTableSize> glyphs_{};
    Glyph ellipsis_;
};

}  // namespace ui
