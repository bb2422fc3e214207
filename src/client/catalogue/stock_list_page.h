#pragma once

#include <memory>

#include "client/app/page.h"
#include "client/app/tab_load.h"
#include "wire/client_table.h"

class QMenu;
class QAction;

namespace catalogue {

/// "Stok Listesi": the stock search's result list `stok` in the grid `cxGrid1` with its menu
/// `popstok`. Loads on a search from the search bar (Enter in `araedit` or "Ara"), not on show.
///
/// Keyboard: letters typed into the search box are folded to plain Latin ones; Down in the box
/// moves into the list; Enter on a list row opens the item as a double click does; after the
/// item's dialog the search box has the focus with its text selected.
class StockListPage : public app::Page {
    Q_OBJECT
public:
    StockListPage(app::SharedState& shared, QWidget* sheet);
    ~StockListPage() override;

    ui::DataGrid* grid() const { return cxGrid1; }
    const wire::ClientTable& table() const { return stok; }

    void applyRole(int role) override;

    /// "Ara": searches when the search box is enabled (no search running).
    void SpeedButton2Click();
    /// "Temizle": empties the list and the search box unless a search is running.
    void SpeedButton1Click();
    /// The width rule: the wide or narrow layout by the main window's width, then the columns
    /// shared out by weight.
    void StokSutunlariAyarla();
    /// Opens the focused row's item ("Sepete Ekle", double click, Enter on a row).
    void S2Click();
    /// "Siparişleri Göster": every order line of the focused item.
    void S3Click();
    /// After the account changed: the list emptied, the caption "0=Stok Listesi", the tab shown.
    void startOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Starts a search for the search box's text (Enter in the box and "Ara").
    void araeditEnter();
    void searchFinished(bool hata);
    void emptyList();
    void openRow(int row);

    wire::ClientTable stok;
    ui::DataGrid* cxGrid1 = nullptr;
    QMenu* popstok = nullptr;
    std::unique_ptr<app::TabLoad> load_;
    bool campaignsHidden_ = false;
    /// Whether the widths were measured over rows since the list was last empty.
    bool rowsMeasured_ = false;
};

}  // namespace catalogue
