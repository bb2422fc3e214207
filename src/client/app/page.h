#pragma once

#include <QObject>
#include <QString>

class QMenu;
#include <QStringList>
class QWidget;

namespace ui {
class DataGrid;
}

namespace app {

struct SharedState;

/// One tab of the main window. A page owns its client table, its grid, its context menu and its
/// load, applies its own role rules and reacts to being shown and hidden. Other subjects reach its
/// data only through its functions.
class Page : public QObject {
    Q_OBJECT
public:
    /// `sheet` is the tab's widget (empty, with a vertical layout); the page fills it.
    Page(SharedState& shared, QWidget* sheet);
    ~Page() override;

    QWidget* sheet() const { return sheet_; }

    /// Adapts columns and menu entries to the role (`MusteriTipi`); called once after the login.
    virtual void applyRole(int role);
    /// The page's tab became the current one.
    virtual void shown();
    /// The page's tab stopped being the current one.
    virtual void hidden();
    /// The tab was chosen from the keyboard: the page puts the focus on its first control, now or
    /// once it is loaded, and answers true; false leaves it to the window (the page's grid, else
    /// its first control).
    virtual bool takeKeyboardFocus();

protected:
    SharedState& shared() const { return shared_; }
    /// Writes the caption of this page's tab.
    void setCaption(const QString& caption);
    /// Makes this page's tab the current one.
    void activate();
    bool isCurrent() const;
    /// Shows or hides this page's tab.
    void setTabVisible(bool visible);

    /// Makes a column of `grid` visible and offered to the column chooser, or hidden and never
    /// offered. A field the grid does not have is a programming error: throws std::logic_error.
    static void setColumnForRole(ui::DataGrid* grid, const QString& field, bool available);

    /// A grid named `gridName` with its view named `viewName`, added to the sheet's layout.
    ui::DataGrid* addGrid(const QString& gridName, const QString& viewName);
    /// The grid's context menu `name` with `items` in order ("-" a separator); it opens on a right
    /// click in the grid and from the keyboard's menu key.
    QMenu* addContextMenu(const QString& name, ui::DataGrid* grid, const QStringList& items);

private:
    SharedState& shared_;
    QWidget* sheet_;
};

}  // namespace app
