/*
 * Runs one catalogue list request on a worker's own connection and returns the formatted table, or
 * nothing when the connection cannot be opened.
 */
#include "client/catalogue/catalogue_load.h"

#include <QScopeGuard>

#include "workstation/table_checks.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"

namespace catalogue {

app::LoadResult loadList(ServerConnection& clone, const ListCall& call) {
    if (!BaglantiKur(clone, false)) {
        return std::nullopt;
    }
    // The guard closes the connection whenever the function leaves after opening it, whether by
    // return or by an exception from the call or from loadTable.
    const auto closing = qScopeGuard([&clone] { clone.close(); });
    wire::ClientTable table;
    {
        TServerMethods1Client proxy(clone);
        loadTable(table, call(proxy));
    }
    FloatBicimle(table);
    return table;
}

}  // namespace catalogue
