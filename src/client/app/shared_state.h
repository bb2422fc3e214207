#pragma once

#include <QList>

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;
class ServerConnection;
class TSonucBilgisi;

namespace app {

class BasketAccess;
class Page;
class WaitAnimation;

/// What the main window shares with its pages: the connection `bagc`, the login record `sbilgi`,
/// the search bar and the tab host. The window owns all of it; pages keep a reference.
struct SharedState {
    ServerConnection& bagc;
    TSonucBilgisi& sbilgi;
    QWidget* window = nullptr;  ///< owner of the pages' dialogs and messages
    QTabWidget* tabs = nullptr;
    QLineEdit* araedit = nullptr;
    QAbstractButton* ara = nullptr;      ///< "Ara" (SpeedButton2)
    QAbstractButton* temizle = nullptr;  ///< "Temizle" (SpeedButton1)
    QList<Page*> pages;                  ///< in tab order
    BasketAccess* basket = nullptr;      ///< the basket page, for the catalogue's openers

    /// The page of the given type, or nullptr.
    template <class P>
    P* page() const {
        for (Page* p : pages) {
            if (auto* found = dynamic_cast<P*>(p)) {
                return found;
            }
        }
        return nullptr;
    }

    /// A wait animation of the search bar by component name ("gifstokara", "gifyeniler", ...).
    WaitAnimation* waitAnimation(const char* name) const;

    /// Selects the whole search text and focuses the search box when it is enabled.
    void focusSearch() const;
};

/// What other subjects may ask of the basket (the catalogue's openers, the quick order, the
/// account change). Implemented by the basket page.
class BasketAccess {
public:
    virtual ~BasketAccess() = default;
    /// Reloads the basket from the server and recomputes the totals.
    virtual void SepetiYukle() = 0;
    /// Whether the basket table was ever loaded.
    virtual bool isLoaded() const = 0;
    /// The line number (`SIRANO`) of the basket line holding `stockNo`, or -1.
    virtual int lineOfStock(int stockNo) const = 0;
    /// Opens the stock line dialog for the basket line `lineNo` (its change is sent, the basket
    /// reloaded).
    virtual void SepetSatiriDegistir(int lineNo) = 0;
};

}  // namespace app
