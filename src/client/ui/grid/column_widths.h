#pragma once

namespace ui {

class DataGrid;

/// Shares the grid's width among its visible columns by weight, within one display update:
/// U = (grid width - 30) / (sum of the visible weights), truncated; each column gets weight × U,
/// except that a number column too narrow for its values or total takes the room from the text
/// columns (never more than half of theirs), and a text column cut in its share takes what the
/// others have beyond their widest value. Returns U (0 when no visible column has a weight).
int SutunlariYay(DataGrid& grid);

/// Fits every visible column to its header and content. Large tables are sampled rather than
/// measured row by row, so this stays quick on 100,000 rows.
void fitColumnsToContent(DataGrid& grid);

}  // namespace ui
