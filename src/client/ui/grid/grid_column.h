#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QPainter;
class QStyleOptionViewItem;

namespace ui {

/// Whether a column is shown, and whether the user may change that.
enum class ColumnVisibility {
    Shown,
    Hidden,        ///< hidden at start; the column chooser offers it
    HiddenLocked,  ///< hidden and never offered to the user
};

/// How a cell is drawn.
enum class CellKind {
    Text,
    WrappedText,  ///< several lines, vertically centred
    StockState,   ///< the stock-state icon of the value 0-5, optionally with its description
    Picture,      ///< a picture icon for 1, nothing otherwise
    Flag,         ///< a green flag icon for 1, nothing otherwise
    CheckBox,     ///< ticked for 1, empty otherwise; never editable
    Custom,       ///< drawn by the grid's owner, see GridColumn::paint
};

/// Paints one cell of a custom-drawn column. `sourceRow` is the table row; the painter is already
/// clipped to the cell, and the option carries the cell rectangle and whether it is selected.
using CellPainter =
    std::function<void(QPainter* painter, const QStyleOptionViewItem& option, int sourceRow)>;
/// What a screen reader reads for a custom-drawn cell of the table row `sourceRow`.
using CellReader = std::function<QString(int sourceRow)>;

/// One column of a grid's column table.
struct GridColumn {
    QString field;    ///< table field it shows; may be absent from the table (an empty column)
    QString caption;  ///< header text; empty shows the field name
    int weight = 1;   ///< share of the grid width (SutunlariYay)
    ColumnVisibility visibility = ColumnVisibility::Shown;
    CellKind kind = CellKind::Text;
    Qt::Alignment alignment = {};  ///< {} chooses by type: numbers right, everything else left
    Qt::Alignment headerAlignment = {};  ///< {} uses the grid's (centred or left)
    bool captionSuppressed = false;      ///< the header shows nothing at all
    bool showStateDescription = false;   ///< StockState: the description after the icon
    QStringList stateDescriptions;       ///< StockState: overrides of the six descriptions
    CellPainter paint;                   ///< Custom: the owner's painter
    CellReader read;                     ///< Custom: what the cell reads to a screen reader

    QString headerText() const {
        if (captionSuppressed)
            return {};
        return title();
    }
    /// What menus, lists and files call the column: its caption, else its field name, also when
    /// the header shows nothing.
    QString title() const { return caption.isEmpty() ? field : caption; }
    bool offeredToUser() const { return visibility != ColumnVisibility::HiddenLocked; }
};

using GridColumns = QList<GridColumn>;

/// The usual entry of a column table; `field` and `caption` in UTF-8.
inline GridColumn column(const char* field, const char* caption, int weight = 1,
                         ColumnVisibility visibility = ColumnVisibility::Shown,
                         CellKind kind = CellKind::Text, Qt::Alignment alignment = {}) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.caption = QString::fromUtf8(caption);
    c.weight = weight;
    c.visibility = visibility;
    c.kind = kind;
    c.alignment = alignment;
    return c;
}

/// A column whose header shows nothing at all.
inline GridColumn silentColumn(const char* field, int weight, ColumnVisibility visibility) {
    GridColumn c = column(field, "", weight, visibility);
    c.captionSuppressed = true;
    return c;
}

/// Short names for column tables.
inline constexpr ColumnVisibility kShown = ColumnVisibility::Shown;
inline constexpr ColumnVisibility kHidden = ColumnVisibility::Hidden;
inline constexpr ColumnVisibility kLocked = ColumnVisibility::HiddenLocked;

}  // namespace ui
