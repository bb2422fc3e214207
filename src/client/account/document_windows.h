#pragma once

class ServerConnection;

namespace wire {
class ClientTable;
}

namespace app {
struct SharedState;
}

namespace account {

// The document behind a statement movement, fetched on the main connection: each fetch opens it
// with the retrying open (the connection-error message shown when that fails, and the fetch then
// skipped), shows an error the server answers with, and closes it again.

/// The invoice's lines (`FaturaGetir`) into `fatura`; false when the connection did not open.
bool FaturaSatirlariAl(ServerConnection& bagc, int carino, int idno, wire::ClientTable& fatura);
/// The invoice's totals (`FaturaAltGetir`) into `alt`; false when the connection did not open.
bool FaturaToplamlariAl(ServerConnection& bagc, int idno, wire::ClientTable& alt);
/// The collection's lines (`Tahsilat`) into `tah` and its card payment number
/// (`SanalposSiranoVer`) into `sirano` (0 when there is none or the fetch failed); false when the
/// connection did not open.
bool TahsilatSatirlariAl(ServerConnection& bagc, int idno, wire::ClientTable& tah, int& sirano);

/// "Evrak Ayrıntısı" of invoice `idno`, modal over the main window.
void FaturaPenceresiAc(app::SharedState& shared, int idno);
/// "Evrak Ayrıntı" of collection or payment `idno`, modal over the main window.
void TahsilatPenceresiAc(app::SharedState& shared, int idno);

}  // namespace account
