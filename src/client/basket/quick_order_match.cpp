/*
 * Matches looked-up codes to stock items and decides what each pasted line means. exactMatches
 * narrows one stock search result to the rows whose code columns equal the normalised code.
 * decideLine pools the matches of all of a line's readings into Resolved, Ambiguous, Unknown or
 * Invalid. sumByItem then merges the resolved lines per item into basket requests, and outcomeText
 * gives the status shown for each outcome.
 */
#include "client/basket/quick_order_match.h"

#include <QStringList>
#include <algorithm>

#include "client/server/table_results.h"
#include "wire/client_table.h"
#include "wire/text/part_code.h"

namespace basket {

QList<StockCandidate> exactMatches(const wire::ClientTable& results,
                                   const QString& normalisedCode) {
    QList<StockCandidate> found;
    if (normalisedCode.isEmpty()) {
        return found;
    }
    // Code columns the result lacks are left out; a result with none of them matches nothing.
    QList<int> codeColumns;
    for (const char16_t* name :
         {u"BARKOD", u"OEM1", u"OEM2", u"OEM3", u"OEM4", u"OEMNO", u"URETICIKODU"}) {
        const int col = results.columnIndex(name);
        if (col >= 0) {
            codeColumns << col;
        }
    }
    const int stokno = results.columnIndex(u"STOK_STOKNO");
    // Without STOK_STOKNO the items cannot be told apart, so nothing is returned.
    if (stokno < 0) {
        return found;
    }
    auto number = [&](int row, const char16_t* name) { return numberField(results, row, name); };
    auto text = [&](int row, const char16_t* name) { return textField(results, row, name); };
    for (int row = 0; row < results.rowCount(); ++row) {
        bool matches = false;
        for (int col : codeColumns) {
            if (!results.isNull(row, col) &&
                wire::normalisePartCode(results.textAt(row, col)) == normalisedCode) {
                matches = true;
                break;
            }
        }
        const int item = results.integerAt(row, stokno);
        // Several rows can carry the same item under different codes; only its first matching row
        // is kept, and that row also supplies the prices.
        if (!matches || std::any_of(found.begin(), found.end(),
                                    [item](const StockCandidate& c) { return c.stokno == item; })) {
            continue;
        }
        StockCandidate c;
        c.stokno = item;
        c.barkod = text(row, u"BARKOD");
        c.adi = text(row, u"ADI");
        c.kdv = number(row, u"KDV");
        c.fiyat = number(row, u"FIYAT");
        c.ind1 = number(row, u"IND1");
        c.ind2 = number(row, u"IND2");
        c.ind3 = number(row, u"IND3");
        c.ind4 = number(row, u"IND4");
        c.k = int(number(row, u"K"));
        found << c;
    }
    return found;
}

LineOutcome decideLine(const PastedLine& line,
                       const QHash<QString, QList<StockCandidate>>& matches) {
    LineOutcome out;
    out.line = line;
    // A line with a bad quantity is Invalid whatever its codes would match.
    if (!line.problem.isEmpty()) {
        out.kind = LineOutcome::Invalid;
        return out;
    }
    // An item reached by two readings is counted once. If "1234 567 890" finds the same item as
    // the whole code and as "1234 567", the line still resolves, with the reading that found the
    // item first.
    for (const CodeReading& reading : line.readings) {
        for (const StockCandidate& c : matches.value(wire::normalisePartCode(reading.code))) {
            if (std::none_of(out.choices.begin(), out.choices.end(),
                             [&c](const StockCandidate& o) { return o.stokno == c.stokno; })) {
                out.choices << c;
                out.reading = reading;
            }
        }
    }
    if (out.choices.size() == 1) {
        out.kind = LineOutcome::Resolved;
        // takeFirst leaves choices empty on a Resolved outcome.
        out.item = out.choices.takeFirst();
    } else {
        out.kind = out.choices.isEmpty() ? LineOutcome::Unknown : LineOutcome::Ambiguous;
        if (out.choices.isEmpty()) {
            // Nothing matched: show the line as "code quantity", the usual way of typing it.
            out.reading = line.readings.last();
        }
    }
    return out;
}

QList<QuickOrderItem> sumByItem(const QList<LineOutcome>& outcomes) {
    QList<QuickOrderItem> items;
    QHash<int, int> position;
    for (const LineOutcome& o : outcomes) {
        if (o.kind != LineOutcome::Resolved) {
            continue;
        }
        // The first resolved line of an item fixes its position, and later lines add to it. Lines
        // "A 2" and "B 3" that both name item 7 give one request: quantity 5, codes A and B.
        auto at = position.constFind(o.item.stokno);
        if (at == position.constEnd()) {
            position.insert(o.item.stokno, int(items.size()));
            items << QuickOrderItem{o.item, 0, {}};
            at = position.constFind(o.item.stokno);
        }
        QuickOrderItem& item = items[*at];
        item.quantity += o.reading.quantity;
        // The same typed code on several lines is listed once.
        if (!item.codes.contains(o.reading.code)) {
            item.codes << o.reading.code;
        }
    }
    return items;
}

QString outcomeText(const LineOutcome& o) {
    switch (o.kind) {
        case LineOutcome::Resolved:
            return QStringLiteral("Bulundu");
        case LineOutcome::Ambiguous: {
            QStringList codes;
            for (const StockCandidate& c : o.choices) {
                codes << c.barkod;
            }
            return QStringLiteral("Birden fazla parça: %1").arg(codes.join(QStringLiteral(", ")));
        }
        case LineOutcome::Unknown:
            return QStringLiteral("Bulunamadı");
        case LineOutcome::Invalid:
            // Invalid shows the problem text written by the parser.
            return o.line.problem;
    }
    // Reached only for a Kind value outside the enum.
    return {};
}

}  // namespace basket
