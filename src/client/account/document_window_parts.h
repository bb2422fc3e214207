#pragma once

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace ui {
class DataGrid;
}

namespace account {

/// A value label named `name` in the next row of `form`, after its caption; the caption is also
/// the value's accessible name.
QLabel* addValueRow(QGridLayout* form, const QString& caption, const char* name);

/// A read-only grid of a document window (`cxGrid2`, view `cxGridDBTableView1`) with a footer.
ui::DataGrid* documentGrid(const QString& accessibleName, QWidget* parent);

/// Fits the visible columns to their contents, then widens them in proportion when they leave
/// part of the grid's width empty (they never shrink below their contents).
void fitColumnsToWidth(ui::DataGrid& grid);
/// Keeps the grid's columns fitted to its width (fitColumnsToWidth) whenever it is resized.
void fitColumnsOnResize(ui::DataGrid* grid);

/// Places a document window 40 pixels from the left of its screen, 80 narrower and 150 lower
/// than the screen.
void placeDocumentWindow(QWidget* window);

}  // namespace account
