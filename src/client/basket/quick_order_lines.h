#pragma once

#include <QList>
#include <QString>

namespace basket {

/// The largest quantity one pasted line may ask for (the stock line dialog's limit too).
inline constexpr int kMaxQuickQuantity = 10000;

/// One way to read a pasted line: a part code and a quantity.
struct CodeReading {
    QString code;      ///< as typed (normalised only for matching)
    int quantity = 1;  ///< 1 when the line gives none
};

/// A non-empty line of the quick order text.
struct PastedLine {
    int lineNo = 0;  ///< 1-based line number in the text
    QString text;    ///< the line, trimmed
    /// Usually one reading. A line of blank-separated words ending in a number has two: the whole
    /// line as a code (codes such as "1234 567 890" contain blanks), and the words before the
    /// number as the code with the number as quantity. Matching decides which exists.
    QList<CodeReading> readings;
    QString problem;  ///< why the line cannot be used as typed (a bad quantity); empty when fine
};

/// Splits the quick order text into lines of "part code [quantity]": fields separated by tabs,
/// ";" or "," (spreadsheet columns: the code first, the first whole number after it is the
/// quantity), or by blanks. Blank lines are skipped.
QList<PastedLine> parsePastedLines(const QString& text);

}  // namespace basket
