#pragma once

// What the promotions' GUI tests share: the demo server and a logged-in main window (from the
// catalogue's tests), and the state of the start-up load.
#include <QTabWidget>

#include "../catalogue/catalogue_session.h"
#include "client/app/main_window.h"

namespace promo_test {

using catalogue_test::direct;
using catalogue_test::loggedIn;
using catalogue_test::useServer;

inline QString caption(const app::TForm1& form, QWidget* sheet) {
    return form.sPageControl1->tabText(form.sPageControl1->indexOf(sheet));
}

/// True once the start-up load is over (its completion ran) and wrote its last captions.
inline bool startupDone(const app::TForm1& form) {
    return form.startupFinished() && caption(form, form.sTabbakiyeler).contains(u"=Bakiyeler");
}

}  // namespace promo_test
