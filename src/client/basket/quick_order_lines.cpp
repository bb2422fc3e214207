/*
 * Turns the quick order text into PastedLine records. parsePastedLines splits the text into rows
 * and reads a row as fields when it has a tab, ";" or ",", and as blank-separated words otherwise.
 * It drops rows that give no reading. Both readers use readQuantity, so a token that looks numeric
 * but is out of range or fractional becomes the line's problem instead of part of its code.
 */
#include "client/basket/quick_order_lines.h"

#include <QRegularExpression>
#include <QStringList>

namespace basket {

namespace {

// NotANumber means the token is code or other text; Invalid means it looks numeric but is no
// usable quantity.
enum class QuantityText { NotANumber, Valid, Invalid };

/// Whether a field is a quantity: a whole number from 1 to the limit.
QuantityText readQuantity(const QString& field, int* quantity) {
    // Signed numbers and decimals such as "-3" or "2.5" match too, so they count as attempted
    // quantities rather than text.
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+([.]\\d+)?$"));
    if (!number.match(field).hasMatch()) {
        return QuantityText::NotANumber;
    }
    bool whole = false;
    // toInt fails on "2.5", and "0", "-3" or "10001" fall outside 1..kMaxQuickQuantity, so all of
    // these come back Invalid.
    const int value = field.toInt(&whole);
    if (!whole || value < 1 || value > kMaxQuickQuantity) {
        return QuantityText::Invalid;
    }
    *quantity = value;
    return QuantityText::Valid;
}

PastedLine readFields(PastedLine line) {
    static const QRegularExpression separators(QStringLiteral("[\\t;,]"));
    QStringList fields;
    for (const QString& f : line.text.split(separators)) {
        if (!f.trimmed().isEmpty()) {
            fields << f.trimmed();
        }
    }
    // A row of separators only, such as ";;", has no fields and is returned without a reading,
    // which parsePastedLines then drops.
    if (fields.isEmpty()) {
        return line;
    }
    CodeReading reading{fields.first(), 1};
    // Non-numeric fields after the code are skipped and the first numeric one decides:
    // "ABC;Filtre;5" gives quantity 5, while "ABC;0" keeps quantity 1 and sets a problem.
    for (int i = 1; i < fields.size(); ++i) {
        int quantity = 0;
        const QuantityText kind = readQuantity(fields[i], &quantity);
        if (kind == QuantityText::Valid) {
            reading.quantity = quantity;
            break;
        }
        if (kind == QuantityText::Invalid) {
            line.problem = QStringLiteral("Geçersiz miktar: %1 (1 ile %2 arası olmalı)")
                               .arg(fields[i])
                               .arg(kMaxQuickQuantity);
            break;
        }
    }
    line.readings << reading;
    return line;
}

PastedLine readWords(PastedLine line) {
    const QStringList words = line.text.split(u' ', Qt::SkipEmptyParts);
    line.readings << CodeReading{words.join(u' '), 1};
    int quantity = 0;
    // "1234 567 890" gets the readings {"1234 567 890", 1} and {"1234 567", 890}; a single word
    // gets only the first reading.
    if (words.size() > 1 && readQuantity(words.last(), &quantity) == QuantityText::Valid) {
        line.readings << CodeReading{words.mid(0, words.size() - 1).join(u' '), quantity};
    }
    return line;
}

}  // namespace

QList<PastedLine> parsePastedLines(const QString& text) {
    QList<PastedLine> lines;
    const QStringList rows = text.split(u'\n');
    for (int i = 0; i < rows.size(); ++i) {
        PastedLine line;
        // Numbered before blank rows are skipped, so lineNo stays the row's place in the text.
        line.lineNo = i + 1;
        line.text = rows[i].trimmed();
        if (line.text.isEmpty()) {
            continue;
        }
        static const QRegularExpression strong(QStringLiteral("[\\t;,]"));
        lines << (line.text.contains(strong) ? readFields(line) : readWords(line));
        // Removes the row readFields left without a reading.
        if (lines.last().readings.isEmpty()) {
            lines.removeLast();
        }
    }
    return lines;
}

}  // namespace basket
