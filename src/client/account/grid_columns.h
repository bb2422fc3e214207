#pragma once

#include "client/ui/grid/grid_column.h"

namespace account {

/// The statement grid `cxGrid5`: date, type, document, debit, credit, currency, running balance,
/// its letter and the description; the account and document keys stay hidden for good.
ui::GridColumns statementColumns();

/// The invoice lines of "Evrak Ayrıntısı": seventeen visible columns, the ones the user may add,
/// and the ones that stay hidden.
ui::GridColumns invoiceColumns();

/// The collection lines of "Evrak Ayrıntı", headed by the server's own field names.
ui::GridColumns collectionColumns();

}  // namespace account
