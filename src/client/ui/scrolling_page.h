#pragma once

class QScrollArea;
class QWidget;

namespace ui {

class DataGrid;

/// A page whose content scrolls up and down when its window is lower than the content (a grid
/// kept at a useful height with panels under it, on a 768-pixel screen). Whatever takes the
/// focus inside comes into view, by Tab, Shift+Tab or a check that sends the user to a control;
/// a control inside `broughtWhole` brings all of that widget (a panel with its totals).
QScrollArea* scrollingPage(QWidget* content, QWidget* parent, QWidget* broughtWhole = nullptr);

/// The height at which `grid` shows `lines` whole rows under its header, above its footer and a
/// horizontal scroll bar.
int gridHeightFor(const DataGrid& grid, int lines);

}  // namespace ui
