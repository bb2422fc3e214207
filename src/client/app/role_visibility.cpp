// What each role sees of the main window, applied once after the login.
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "client/app/main_window.h"
#include "client/app/page.h"

namespace app {

void TForm1::applyRole() {
    const int role = sbilgi.MusteriTipi();
    const bool staff = role == 1 || role == 2;
    // The dealer's staff act for a customer account and get the reports.
    musteritus->setVisible(staff);
    soncariler->setVisible(staff);
    R1->setVisible(staff);
    for (Page* page : shared_->pages) {
        page->applyRole(role);
    }
}

}  // namespace app
