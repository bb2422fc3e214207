#include "client/ui/grid/column_widths.h"

#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "client/ui/grid/data_grid.h"

namespace ui {

namespace {

constexpr int kMeasuredRowsAtTop = 200;
constexpr int kSpreadSamples = 300;
constexpr int kCellPadding = 14;
constexpr int kFilterButtonRoom = 18;
constexpr int kIconColumnWidth = 36;
constexpr int kWrappedTextCap = 320;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// Widths of the texts of one font as QFontMetrics::horizontalAdvance gives them, each measured
/// once: a column's samples repeat their texts, and money, dates and document numbers differ in
/// their digits only. Texts alike but for their digits are measured once when the font's digits
/// are all as wide as each other and nothing kerns with them (checked once for the digits and once
/// for every character met beside one), so every such text has the same width.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font), exact_(font) {}

    int width(const QString& text) {
        QString key = text;
        bool digits = false;
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (isDigit(key[i])) {
                digits = true;
                key[i] = u'0';
            }
        }
        if (digits && !digitsInterchangeable(key))
            key = text;
        auto it = widths_.constFind(key);
        if (it == widths_.cend())
            it = widths_.insert(key, metrics_.horizontalAdvance(text));
        return *it;
    }

private:
    /// Whether every digit of `pattern` (digits written as '0') may stand for any other.
    bool digitsInterchangeable(const QString& pattern) {
        if (!uniformDigits_.has_value())
            uniformDigits_ = checkDigits();
        if (!*uniformDigits_)
            return false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (isDigit(pattern[i]))
                continue;
            const bool besideDigit = (i > 0 && isDigit(pattern[i - 1])) ||
                                     (i + 1 < pattern.size() && isDigit(pattern[i + 1]));
            if (besideDigit && !neighbourKernsNot(pattern[i]))
                return false;
        }
        return true;
    }

    /// The ten digits share one advance, and every pair of them measures two advances.
    bool checkDigits() {
        digitAdvance_ = exact_.horizontalAdvance(QChar(u'0'));
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (exact_.horizontalAdvance(QChar(d)) != digitAdvance_)
                return false;
        }
        QString pairs;  // every ordered pair of digits
        for (char16_t a = u'0'; a <= u'9'; ++a) {
            for (char16_t b = u'0'; b <= u'9'; ++b)
                pairs += QChar(a) + QString(QChar(b));
        }
        return exact_.horizontalAdvance(pairs) == digitAdvance_ * qreal(pairs.size());
    }

    /// `c` before and after every digit measures its advance plus the digit's.
    bool neighbourKernsNot(QChar c) {
        auto it = neighbours_.constFind(c);
        if (it != neighbours_.cend())
            return *it;
        QString around(c);
        for (char16_t d = u'0'; d <= u'9'; ++d)
            around += QChar(d) + QString(c);
        const bool plain = exact_.horizontalAdvance(around) ==
                           11 * exact_.horizontalAdvance(c) + 10 * digitAdvance_;
        neighbours_.insert(c, plain);
        return plain;
    }

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    QHash<QString, int> widths_;
    std::optional<bool> uniformDigits_;
    qreal digitAdvance_ = 0;
    QHash<QChar, bool> neighbours_;
};

/// The rows a column is measured on: the top rows (what the user sees first) and an even spread
/// over the rest.
QList<int> sampleRows(const GridModel& model) {
    const int rows = model.dataRowCount();
    QList<int> samples;
    for (int i = 0; i < std::min(rows, kMeasuredRowsAtTop); ++i)
        samples << model.orderedSourceRow(i);
    if (rows > kMeasuredRowsAtTop) {
        const int step = std::max(1, (rows - kMeasuredRowsAtTop) / kSpreadSamples);
        for (int i = kMeasuredRowsAtTop; i < rows; i += step)
            samples << model.orderedSourceRow(i);
    }
    return samples;
}

/// The room the widest of the column's sampled values takes.
int rowsWidth(const GridModel& model, TextWidths& text, const QList<int>& samples, int column) {
    int width = 0;
    for (int source : samples)
        width = std::max(width, text.width(model.displayText(source, column)) + kCellPadding);
    return width;
}

/// The room the column's total takes in the footer; 0 while the footer is hidden.
int totalWidth(const DataGrid& grid, const QFontMetrics& footer, int column) {
    return grid.isFooterVisible()
               ? footer.horizontalAdvance(grid.model()->footerText(column)) + kCellPadding
               : 0;
}

/// An amount cut to "2.235…" reads as another amount, a date cut to "14.1…" as no date at all.
/// Number and date columns whose widest value (or total) does not fit their share get the room
/// they need from the text columns, which give up at most half of theirs; when even that is not
/// enough, the numbers and dates get what there is.
void keepNumbersWhole(const DataGrid& grid, const QList<int>& columns, QHash<int, int>& widths) {
    const GridModel& model = *grid.model();
    auto whole = [&model](int c) { return model.isNumberColumn(c) || model.isDateColumn(c); };
    const QList<int> samples = sampleRows(model);
    if (samples.isEmpty())
        return;
    TextWidths text(grid.appearance().cellFont());
    const QFontMetrics footer(grid.appearance().footerFont());
    QHash<int, int> missingIn;  // number column -> pixels missing
    int missing = 0;
    for (int c : columns) {
        const GridColumn& column = model.column(c);
        if (column.kind != CellKind::Text || column.weight <= 0 || !whole(c))
            continue;
        const int need = std::max(rowsWidth(model, text, samples, c), totalWidth(grid, footer, c));
        if (need > widths[c]) {
            missingIn.insert(c, need - widths[c]);
            missing += need - widths[c];
        }
    }
    if (missing == 0)
        return;
    QHash<int, int> spare;  // text column -> pixels it may give
    int spareTotal = 0;
    for (int c : columns) {
        const GridColumn& column = model.column(c);
        if ((column.kind == CellKind::Text || column.kind == CellKind::WrappedText) && !whole(c) &&
            widths[c] > 0) {
            spare.insert(c, widths[c] / 2);
            spareTotal += widths[c] / 2;
        }
    }
    const int moved = std::min(missing, spareTotal);
    if (moved <= 0)
        return;
    for (auto it = missingIn.cbegin(); it != missingIn.cend(); ++it)
        widths[it.key()] += int(qint64(it.value()) * moved / missing);
    for (auto it = spare.cbegin(); it != spare.cend(); ++it)
        widths[it.key()] -= int((qint64(it.value()) * moved + spareTotal - 1) / spareTotal);
}

/// The narrowest width at which `text` shows whole wrapped onto two lines at most between words
/// (as headers and wrapped cells show it), `measure` giving a text's width.
template <class Measure>
int twoLineWidth(const QString& text, Measure&& measure) {
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    int best = measure(text);
    for (qsizetype split = 1; split < words.size(); ++split) {
        best = std::min(best, std::max(measure(words.mid(0, split).join(u' ')),
                                       measure(words.mid(split).join(u' '))));
    }
    return best;
}

/// The room the widest of a wrapped column's sampled values takes on two lines.
int wrappedRowsWidth(const GridModel& model, TextWidths& text, const QList<int>& samples,
                     int column) {
    int width = 0;
    for (int source : samples) {
        width = std::max(width, twoLineWidth(model.displayText(source, column),
                                             [&text](const QString& t) { return text.width(t); }) +
                                    kCellPadding);
    }
    return width;
}

/// Codes and names cut to "0385 633…" or "V KAYIŞI SOL PE…" beside columns wider than anything
/// they hold: text columns that do not fit their share (on two lines where the column wraps)
/// take what the one-line text, number and date columns have beyond their widest value, total
/// and caption. Wrapped columns give nothing: the second line already pays for their share.
/// The columns missing least are made whole first, so as many as possible read whole; no column
/// is cut by giving, and the grid keeps its width.
void giveCutTextsTheSpareRoom(const DataGrid& grid, const QList<int>& columns,
                              QHash<int, int>& widths) {
    const GridModel& model = *grid.model();
    const QList<int> samples = sampleRows(model);
    if (samples.isEmpty())
        return;
    TextWidths text(grid.appearance().cellFont());
    const QFontMetrics footer(grid.appearance().footerFont());
    const QFontMetrics header(grid.appearance().headerFont);
    QList<std::pair<int, int>> missing;  // (pixels missing, column) of the cut text columns
    QHash<int, int> spare;               // column -> pixels beyond its need
    int spareTotal = 0;
    for (int c : columns) {
        const GridColumn& column = model.column(c);
        const bool wrapped = column.kind == CellKind::WrappedText;
        // A stock state shown with its description is an icon followed by a one-line text.
        const bool described = column.kind == CellKind::StockState && column.showStateDescription;
        if ((column.kind != CellKind::Text && !wrapped && !described) || column.weight <= 0 ||
            widths[c] <= 0)
            continue;
        const int caption = twoLineWidth(column.headerText(), [&header](const QString& t) {
            return header.horizontalAdvance(t);
        });
        const int rows = wrapped     ? wrappedRowsWidth(model, text, samples, c)
                         : described ? rowsWidth(model, text, samples, c) + kIconColumnWidth
                                     : rowsWidth(model, text, samples, c);
        const int need = std::max({rows, totalWidth(grid, footer, c), caption + kCellPadding});
        if (need < widths[c] && !wrapped) {
            spare.insert(c, widths[c] - need);
            spareTotal += widths[c] - need;
        } else if (need > widths[c] &&
                   (described || (!model.isNumberColumn(c) && !model.isDateColumn(c)))) {
            missing.append({need - widths[c], c});
        }
    }
    if (missing.isEmpty() || spareTotal == 0)
        return;
    std::sort(missing.begin(), missing.end());
    int given = 0;
    for (const auto& [pixels, c] : missing) {
        const int take = std::min(pixels, spareTotal - given);
        widths[c] += take;
        given += take;
    }
    // The givers pay in proportion to their spare room, rounded up so the grid never widens.
    int paid = 0;
    for (auto it = spare.cbegin(); it != spare.cend() && paid < given; ++it) {
        const int pay = std::min({it.value(), given - paid,
                                  int((qint64(it.value()) * given + spareTotal - 1) / spareTotal)});
        widths[it.key()] -= pay;
        paid += pay;
    }
}

}  // namespace

int SutunlariYay(DataGrid& grid) {
    const QList<int> columns = grid.visibleColumns();
    int weights = 0;
    for (int c : columns)
        weights += grid.model()->column(c).weight;
    if (weights <= 0)
        return 0;
    const int unit = (grid.width() - 30) / weights;
    QHash<int, int> widths;
    for (int c : columns)
        widths.insert(c, grid.model()->column(c).weight * unit);
    keepNumbersWhole(grid, columns, widths);
    giveCutTextsTheSpareRoom(grid, columns, widths);
    grid.setUpdatesEnabled(false);
    for (int c : columns)
        grid.view()->setColumnWidth(c, widths.value(c));
    grid.setUpdatesEnabled(true);
    return unit;
}

void fitColumnsToContent(DataGrid& grid) {
    const GridModel& model = *grid.model();
    TextWidths text(grid.appearance().cellFont());
    const QFontMetrics header(grid.appearance().headerFont);
    const QFontMetrics footer(grid.appearance().footerFont());
    const QList<int> samples = sampleRows(model);

    grid.setUpdatesEnabled(false);
    for (int c : grid.visibleColumns()) {
        const GridColumn& column = model.column(c);
        int width =
            header.horizontalAdvance(column.headerText()) + kCellPadding + kFilterButtonRoom;
        switch (column.kind) {
            case CellKind::Picture:
            case CellKind::Flag:
            case CellKind::CheckBox:
            case CellKind::Custom:
                width = std::max(width, kIconColumnWidth);
                break;
            case CellKind::StockState:
                if (!column.showStateDescription) {
                    width = std::max(width, kIconColumnWidth);
                    break;
                }
                [[fallthrough]];
            case CellKind::Text:
            case CellKind::WrappedText: {
                const int extra = column.kind == CellKind::StockState ? kIconColumnWidth : 0;
                if (!samples.isEmpty())
                    width = std::max(width, rowsWidth(model, text, samples, c) + extra);
                if (column.kind == CellKind::WrappedText)
                    width = std::min(width, kWrappedTextCap);
                break;
            }
        }
        // A total is wider than any of its rows.
        width = std::max(width, totalWidth(grid, footer, c));
        grid.view()->setColumnWidth(c, width);
    }
    grid.setUpdatesEnabled(true);
}

}  // namespace ui
