#pragma once

#include <QList>
#include <QString>

#include "server/handlers/result_table.h"

namespace server {

/// The columns basket lines and order lines share, each with its SQL. Both queries call the line
/// "l" (a basket or an order line: same amount columns), its stock item "s", the account "a" and
/// the user who gave the line "u".
const QList<ResultColumn>& sharedLineColumns();

/// The result table of every list of order lines: an order's detail, all order lines of an
/// account and the outstanding balances. Read it with orderLinesFrom() and a WHERE clause.
const ResultTable& orderLineTable();
/// "FROM order_lines l JOIN orders o … " for orderLineTable().
QString orderLinesFrom();

}  // namespace server
