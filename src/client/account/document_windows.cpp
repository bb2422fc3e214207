#include "client/account/document_windows.h"

#include <QScopeGuard>
#include <functional>

#include "client/account/collection_dialog.h"
#include "client/account/invoice_dialog.h"
#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "wire/records/sonuc_bilgisi.h"

namespace account {
namespace {

bool fetch(ServerConnection& bagc, const std::function<void(TServerMethods1Client&)>& call) {
    if (!BaglantiKur(bagc, true)) {
        return false;
    }
    const auto closing = qScopeGuard([&bagc] { bagc.close(); });
    app::runShowingErrors([&] {
        TServerMethods1Client proxy(bagc);
        call(proxy);
    });
    return true;
}

}  // namespace

bool FaturaSatirlariAl(ServerConnection& bagc, int carino, int idno, wire::ClientTable& fatura) {
    return fetch(bagc, [&](TServerMethods1Client& proxy) {
        wire::ClientTable lines;
        loadTable(lines, *proxy.FaturaGetir(carino, idno));
        fatura = std::move(lines);
    });
}

bool FaturaToplamlariAl(ServerConnection& bagc, int idno, wire::ClientTable& alt) {
    return fetch(bagc, [&](TServerMethods1Client& proxy) {
        wire::ClientTable totals;
        loadTable(totals, *proxy.FaturaAltGetir(idno));
        alt = std::move(totals);
    });
}

bool TahsilatSatirlariAl(ServerConnection& bagc, int idno, wire::ClientTable& tah, int& sirano) {
    sirano = 0;
    return fetch(bagc, [&](TServerMethods1Client& proxy) {
        wire::ClientTable lines;
        loadTable(lines, *proxy.Tahsilat(idno));
        const int number = proxy.SanalposSiranoVer(idno);
        tah = std::move(lines);
        sirano = number;
    });
}

void FaturaPenceresiAc(app::SharedState& shared, int idno) {
    Tayrinti_fatura window(shared.window);
    // After a connection that would not open, the totals would only wait for the same dead
    // server and repeat the same message.
    if (FaturaSatirlariAl(shared.bagc, shared.sbilgi.CARINO(), idno, window.fatura)) {
        FaturaToplamlariAl(shared.bagc, idno, window.alt);
    }
    window.EnIyile();
    window.exec();
}

void TahsilatPenceresiAc(app::SharedState& shared, int idno) {
    Tayrinti_tahsilat window(shared.window);
    TahsilatSatirlariAl(shared.bagc, idno, window.TAH, window.sirano);
    window.con = &shared.bagc;
    window.EnIyile();
    window.exec();
}

}  // namespace account
