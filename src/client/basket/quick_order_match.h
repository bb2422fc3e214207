#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "client/basket/quick_order_lines.h"

namespace wire {
class ClientTable;
}

namespace basket {

/// A stock item found for a code, with what a basket line is built from.
struct StockCandidate {
    int stokno = 0;
    QString barkod;
    QString adi;
    double kdv = 0;
    double fiyat = 0;
    double ind1 = 0, ind2 = 0, ind3 = 0, ind4 = 0;
    int k = 0;
};

/// The items of a stock search result whose own code (BARKOD), OEM numbers (OEM1-OEM4, OEMNO) or
/// maker code (URETICIKODU) equal `normalisedCode` after normalisation; each item once.
QList<StockCandidate> exactMatches(const wire::ClientTable& results, const QString& normalisedCode);

/// What became of one pasted line.
struct LineOutcome {
    enum Kind { Resolved, Ambiguous, Unknown, Invalid };
    Kind kind = Unknown;
    PastedLine line;
    CodeReading reading;            ///< the reading that matched (Resolved)
    StockCandidate item;            ///< Resolved
    QList<StockCandidate> choices;  ///< Ambiguous: every item the line could mean
};

/// Decides a line from the matches of its readings' normalised codes (`matches` holds every code
/// that was searched). A line is resolved only when exactly one item matches across its readings;
/// never guessed.
LineOutcome decideLine(const PastedLine& line,
                       const QHash<QString, QList<StockCandidate>>& matches);

/// One basket request: an item and the summed quantity of every resolved line that means it.
struct QuickOrderItem {
    StockCandidate item;
    int quantity = 0;
    QStringList codes;  ///< the codes as typed that led to it
};

/// The resolved lines summed per item, in the order the items first appear.
QList<QuickOrderItem> sumByItem(const QList<LineOutcome>& outcomes);

/// The status text of an outcome as the result list shows it.
QString outcomeText(const LineOutcome& outcome);

}  // namespace basket
