#pragma once

#include <QList>
#include <QString>

#include "server/handlers/result_table.h"

namespace server {

/// The columns of a list of orders with their totals, each with its SQL (see ordersWithTotalsFrom).
const QList<ResultColumn>& orderTotalColumns();

/// "FROM orders o …": each order "o" with its account "a", the totals of its lines "t" (`tutar`,
/// `net`, `vergi`: sums of the lines' amounts, VAT as each line carries it), its cargo kind "k",
/// delivery kind "d", cargo firm "f", the user who gave it "u" and the account's
/// representative "r".
QString ordersWithTotalsFrom();

}  // namespace server
