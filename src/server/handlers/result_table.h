#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

#include "wire/client_table.h"
#include "wire/value.h"

namespace server {

class DbConnection;

/// One column of a table result: its name, type and width as the client receives them, and where
/// its value comes from: the SQL expressions it reads and how they become the value.
struct ResultColumn {
    using Make = std::function<QVariant(const QVariant* read)>;

    wire::ColumnDef def;
    QStringList sql;  ///< expressions read, in the order `make` gets them; none for a constant
    Make make;        ///< null: the single expression's value as read
};

wire::ColumnDef columnDef(const char* name, wire::FieldType type, int size = 0);

// Columns whose value is one SQL expression as read.
ResultColumn textColumn(const char* name, int size, const char* sql);
ResultColumn intColumn(const char* name, const char* sql);
ResultColumn realColumn(const char* name, const char* sql);
/// An amount stored in kuruş, sent in lira.
ResultColumn moneyColumn(const char* name, const char* sql);
/// A stored date and time, sent as an OLE Automation date.
ResultColumn dateColumn(const char* name, const char* sql);
/// The day of a stored date (time of day cut off), as an OLE Automation date.
ResultColumn dayColumn(const char* name, const char* sql);
/// "HH:MM" of a stored date.
ResultColumn clockColumn(const char* name, const char* sql);
/// The discount chain "20+10" of four rate expressions (alias: the table's prefix, e.g. "l").
ResultColumn discountTextColumn(const char* name, const char* alias);
/// The same value in every row.
ResultColumn fixedColumn(wire::ColumnDef def, QVariant value);
/// A value worked out from several expressions.
ResultColumn derivedColumn(wire::ColumnDef def, QStringList sql, ResultColumn::Make make);

/// The column "name" of a list; for building one list from a shared set of columns.
const ResultColumn& columnNamed(const QList<ResultColumn>& columns, const char* name);
/// The columns of `from` with these names, in this order.
QList<ResultColumn> columnsNamed(const QList<ResultColumn>& from,
                                 std::initializer_list<const char*> names);

/// A table result defined by one list of columns: the list gives the wire columns and the SELECT
/// list (each distinct expression selected once), and turns every row read into the row sent.
class ResultTable {
public:
    explicit ResultTable(QList<ResultColumn> columns);

    QList<wire::ColumnDef> definitions() const;
    /// "e1, e2, …" for "SELECT %1 FROM …".
    const QString& selectList() const { return selectList_; }
    int columnIndex(const char* name) const;

    /// Keeps a row when it returns true; reads the row's values by column index.
    using Filter = std::function<bool(const QVariantList& row)>;

    /// Runs "SELECT <list> " + rest (FROM, WHERE, ORDER BY) with the values bound in order.
    std::shared_ptr<wire::ClientTable> read(DbConnection& db, const QString& rest,
                                            const QVariantList& values = {},
                                            const Filter& keep = {}) const;
    wire::Value reader(DbConnection& db, const QString& rest, const QVariantList& values = {},
                       const Filter& keep = {}) const;
    wire::Value packet(DbConnection& db, const QString& rest,
                       const QVariantList& values = {}) const;

private:
    QList<ResultColumn> columns_;
    QList<QList<int>> inputs_;  ///< per column: its expressions' positions in the SELECT list
    QString selectList_;
    int selected_ = 0;
};

}  // namespace server
