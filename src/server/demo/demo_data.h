#pragma once

#include <QDate>
#include <QString>

namespace server {

class DbConnection;

struct DemoOptions {
    int stockItems = 50000;
    /// Accounts; the stock items decide how many of them trade (1 per 250 items, 12 to 2000),
    /// the rest only exist. Fewer than the trading ones changes nothing.
    int accounts = 0;
    /// Dates of orders and movements are counted back from this day.
    QDate today = QDate::currentDate();
    /// This machine's computer identifier, bound to a customer user; empty to skip.
    QString localComputerId;
};

struct DemoSummary {
    int stockItems = 0;
    int accounts = 0;
    int users = 0;
    int orders = 0;
    int movements = 0;
};

/// Fills an empty database with the demo data in one transaction. The same options give the same
/// data. A database that already holds stock items is left as it is (returns an empty summary).
DemoSummary fillDemoData(DbConnection& db, const DemoOptions& options);

/// The fixed demo logins: computer identifier, user name, password, role.
struct DemoLogin {
    const char* computerId;
    const char* user;
    const char* password;
    int role;
};
const QList<DemoLogin>& demoLogins();

}  // namespace server
