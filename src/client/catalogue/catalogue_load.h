#pragma once

#include <functional>
#include <memory>

#include "client/app/tab_load.h"

class ServerConnection;
class TServerMethods1Client;

namespace catalogue {

/// Asks the server for one list through the proxy.
using ListCall =
    std::function<std::shared_ptr<const wire::ClientTable>(TServerMethods1Client& proxy)>;

/// The worker part of a catalogue list load: opens `clone` (a connection of the worker's own)
/// with BaglantiKur without a message, makes the call, gives the table's money columns their
/// display format and closes the connection. Nothing when the server could not be reached; an
/// error of the call itself propagates.
app::LoadResult loadList(ServerConnection& clone, const ListCall& call);

}  // namespace catalogue
