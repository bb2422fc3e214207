#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "client/ui/grid/cell_text.h"

using ui::CellTextPainter;

// Cell text drawn from looked-up glyphs must come out pixel for pixel as QPainter::drawText lays
// it out (elided or wrapped), and text it cannot draw that way must still come out right.
class TestCellText : public QObject {
    Q_OBJECT

private:
    enum class Mode { Elided, Wrapped };

    static QFont cellFont(bool bold = false, bool kerning = false) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        font.setBold(bold);
        font.setKerning(kerning);
        return font;
    }

    static QImage render(const QFont& font, const QSize& cell, Qt::Alignment alignment,
                         const QString& text, Mode mode, CellTextPainter* fast) {
        QImage image(cell + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(20, 30, 40));
        const QRect area(QPoint(10, 10), cell);
        if (fast && mode == Mode::Elided) {
            fast->draw(&painter, area, alignment, text);
        } else if (fast) {
            fast->drawWrapped(&painter, area, alignment, text);
        } else if (mode == Mode::Elided) {
            painter.drawText(area, int(alignment),
                             painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        } else if (const int flags = int(alignment) | Qt::TextWordWrap;
                   area.contains(painter.fontMetrics().boundingRect(area, flags, text))) {
            painter.drawText(area, flags, text);
        } else if (painter.fontMetrics().lineSpacing() * 2 > area.height()) {
            // Too large for a cell of one line: that line, cut with an ellipsis.
            painter.drawText(area, int(alignment),
                             painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        } else {
            return {};  // cut in a cell of several lines: wrappedTextCutShowsWhereItIsCut
        }
        return image;
    }

    /// Every width from nothing to a little beyond the text, so every cut and every line break
    /// is met once.
    static void compareAtEveryWidth(const QFont& font, int height, Qt::Alignment alignment,
                                    const QString& text, Mode mode) {
        CellTextPainter fast;
        const int full = QFontMetrics(font).horizontalAdvance(text) + 8;
        for (int width = 0; width <= full; ++width) {
            const QSize cell(width, height);
            const QImage expected = render(font, cell, alignment, text, mode, nullptr);
            if (expected.isNull()) {
                continue;
            }
            const QImage actual = render(font, cell, alignment, text, mode, &fast);
            if (actual != expected) {
                expected.save(QStringLiteral("cell_text_expected.png"));
                actual.save(QStringLiteral("cell_text_actual.png"));
                QFAIL(qPrintable(QStringLiteral("\"%1\" differs at %2 x %3 (images saved)")
                                     .arg(text)
                                     .arg(width)
                                     .arg(height)));
            }
        }
    }

private Q_SLOTS:
    void singleLineMatchesTheFullLayout_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("bold");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("name") << u"FREN BALATASI ÖN TAKIM"_qs << left << false;
        QTest::newRow("turkish letters") << u"Şğİüöç ığşİÇÖ yağ filtresi"_qs << left << false;
        QTest::newRow("money right") << u"12.345,67"_qs << right << false;
        QTest::newRow("centred bold") << u"%25 + %5"_qs << int(Qt::AlignCenter) << true;
        QTest::newRow("top left") << u"Oem-1234/AB (2)"_qs << int(Qt::AlignLeft | Qt::AlignTop)
                                  << false;
        QTest::newRow("one letter") << u"W"_qs << left << false;
        // Not drawn from glyphs; must still come out as before.
        QTest::newRow("trailing blank") << u"KOD "_qs << right << false;
        QTest::newRow("combining mark") << u"Cafe\u0301 au lait"_qs << left << false;
        QTest::newRow("arabic") << u"قطع غيار"_qs << left << false;
        QTest::newRow("control character") << u"A\tB"_qs << left << false;
    }
    void singleLineMatchesTheFullLayout() {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, bold);
        compareAtEveryWidth(cellFont(bold), 38, Qt::Alignment(alignment), text, Mode::Elided);
    }

    void wrappedTextMatchesTheFullLayout_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::newRow("words") << u"FREN BALATASI ÖN TAKIM SERAMİK"_qs << 58;
        QTest::newRow("points and commas") << u"YAĞ FİLTRESİ 1.6 TDI, 2.0 TDI"_qs << 58;
        QTest::newRow("too short for the lines") << u"AMORTİSÖR TAKOZU ÖN SAĞ SOL"_qs << 20;
        // Break opportunities of their own: drawn through the full layout.
        QTest::newRow("slash and hyphen") << u"ÖN/ARKA AKS-KORUGU TAKIMI"_qs << 58;
        QTest::newRow("two blanks") << u"ROT  BAŞI"_qs << 58;
        QTest::newRow("line break") << u"DEBRİYAJ\nSETİ"_qs << 58;
    }
    void wrappedTextMatchesTheFullLayout() {
        QFETCH(QString, text);
        QFETCH(int, height);
        compareAtEveryWidth(cellFont(), height, Qt::AlignLeft | Qt::AlignVCenter, text,
                            Mode::Wrapped);
    }

    void wrappedTextCutShowsWhereItIsCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf");  // the cell is as wide as this text
        QTest::addColumn<QString>("whole");    // lines shown whole above the cut one
        QTest::addColumn<QString>("cutFrom");  // what the cell's last line is cut from
        // Three lines into a cell of two: not a band of the middle line clipped at the top and
        // the bottom.
        QTest::newRow("name of three lines")
            << u"KATALİTİK KONVERTÖR FIAT DOBLO 1.3 MULTIJET"_qs << u"KATALİTİK KONVERTÖR"_qs
            << u"KATALİTİK KONVERTÖR\n"_qs << u"FIAT DOBLO 1.3 MULTIJET"_qs;
        // A code that does not break: not clipped at the right, where "52-4428-8" would read as
        // another code.
        QTest::newRow("code wider than the cell")
            << u"52-4428-81"_qs << u"52-4428"_qs << QString() << u"52-4428-81"_qs;
    }
    void wrappedTextCutShowsWhereItIsCut() {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(QString, whole);
        QFETCH(QString, cutFrom);
        const QFontMetrics metrics(cellFont());
        const int width = metrics.horizontalAdvance(widthOf) + 2;
        const QSize cell(width, metrics.lineSpacing() * 2 + 4);
        const QString cut = metrics.elidedText(cutFrom, Qt::ElideRight, width);
        QVERIFY(cut.endsWith(QChar(0x2026)));
        const QString shown = whole + cut;
        for (bool kerning : {false, true}) {  // drawn from glyphs and through the full layout
            const QFont font = cellFont(false, kerning);
            CellTextPainter fast;
            QImage expected(cell + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(QColor(20, 30, 40));
                painter.drawText(QRect(QPoint(10, 10), cell), Qt::AlignLeft | Qt::AlignVCenter,
                                 shown);
            }
            QCOMPARE(
                render(font, cell, Qt::AlignLeft | Qt::AlignVCenter, text, Mode::Wrapped, &fast),
                expected);
        }
    }

    void kerningFontsKeepTheFullLayout() {
        // With kerning the glyphs move against each other; nothing is drawn from the table then.
        compareAtEveryWidth(cellFont(false, true), 38, Qt::AlignLeft | Qt::AlignVCenter,
                            u"AVATAR YAYLA TAKOZU"_qs, Mode::Elided);
        compareAtEveryWidth(cellFont(false, true), 58, Qt::AlignLeft | Qt::AlignVCenter,
                            u"AVATAR YAYLA TAKOZU"_qs, Mode::Wrapped);
    }

    void theFontCanChangeBetweenCells() {
        CellTextPainter fast;
        const QString text = u"HAVA FİLTRESİ"_qs;
        for (bool bold : {false, true, false}) {
            const QFont font = cellFont(bold);
            QCOMPARE(render(font, QSize(200, 30), Qt::AlignLeft, text, Mode::Elided, &fast),
                     render(font, QSize(200, 30), Qt::AlignLeft, text, Mode::Elided, nullptr));
        }
    }
};

QTEST_MAIN(TestCellText)
#include "tst_cell_text.moc"
