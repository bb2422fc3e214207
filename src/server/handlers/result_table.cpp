/*
 * Implements the column factories and ResultTable, which turns a list of column descriptions into
 * one SELECT list. The constructor selects each distinct SQL expression once and records, for
 * every column, the SELECT positions of its inputs. read() runs the query and copies each selected
 * value once per row. For each column it then passes the single input through, or calls the
 * column's make function with its inputs in order. In the handlers shown the tables are
 * function-local statics, so this mapping is computed once.
 */
#include "server/handlers/result_table.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "server/rules/money.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

ResultColumn column(const char* name, wire::FieldType type, int size, const char* sql,
                    ResultColumn::Make make = {}) {
    // Wraps the one SQL expression in a list so that all factories share ResultColumn's shape.
    return {columnDef(name, type, size), {QString::fromUtf8(sql)}, std::move(make)};
}

}  // namespace

wire::ColumnDef columnDef(const char* name, wire::FieldType type, int size) {
    return {QString::fromUtf8(name), type, size};
}

ResultColumn textColumn(const char* name, int size, const char* sql) {
    return column(name, wire::FieldType::Text, size, sql);
}

ResultColumn intColumn(const char* name, const char* sql) {
    return column(name, wire::FieldType::Integer, 0, sql);
}

ResultColumn realColumn(const char* name, const char* sql) {
    return column(name, wire::FieldType::Real, 0, sql);
}

ResultColumn moneyColumn(const char* name, const char* sql) {
    // Stored kuruş become lira; for example 12345 is sent as 123.45.
    return column(name, wire::FieldType::Real, 0, sql,
                  [](const QVariant* v) { return QVariant(toLira(v[0].toLongLong())); });
}

ResultColumn dateColumn(const char* name, const char* sql) {
    return column(name, wire::FieldType::Date, 0, sql,
                  [](const QVariant* v) { return QVariant(storedDateToOle(v[0].toString())); });
}

ResultColumn dayColumn(const char* name, const char* sql) {
    return column(name, wire::FieldType::Date, 0, sql, [](const QVariant* v) {
        // An OLE date's fractional part is the time of day, so floor keeps only the day; for
        // example 45000.75 becomes 45000.
        return QVariant(std::floor(storedDateToOle(v[0].toString())));
    });
}

ResultColumn clockColumn(const char* name, const char* sql) {
    // Takes characters 11 to 15 of the stored text, the "HH:MM" after the date and its separator;
    // for example "14:30".
    return column(name, wire::FieldType::Text, 8, sql,
                  [](const QVariant* v) { return QVariant(v[0].toString().mid(11, 5)); });
}

ResultColumn discountTextColumn(const char* name, const char* alias) {
    // Builds alias.ind1 to alias.ind4; alias "l" gives "l.ind1" … "l.ind4", which reach the make
    // function in that order.
    QStringList rates;
    for (const char* rate : {"ind1", "ind2", "ind3", "ind4"})
        rates << QStringLiteral("%1.%2").arg(QLatin1StringView(alias), QLatin1StringView(rate));
    return derivedColumn(columnDef(name, wire::FieldType::Text, 30), rates, [](const QVariant* v) {
        return QVariant(
            DiscountChain{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()}
                .text());
    });
}

ResultColumn fixedColumn(wire::ColumnDef def, QVariant value) {
    // Selects nothing and ignores its inputs. The constructor's assertion accepts it because make
    // is set.
    return {std::move(def), {}, [value](const QVariant*) { return value; }};
}

ResultColumn derivedColumn(wire::ColumnDef def, QStringList sql, ResultColumn::Make make) {
    return {std::move(def), std::move(sql), std::move(make)};
}

const ResultColumn& columnNamed(const QList<ResultColumn>& columns, const char* name) {
    // Linear search by exact name. An unknown name stops the program through qFatal, so a
    // misspelled column fails as soon as its list is built.
    for (const ResultColumn& c : columns)
        if (c.def.name == QLatin1StringView(name))
            return c;
    qFatal("no result column %s", name);
}

QList<ResultColumn> columnsNamed(const QList<ResultColumn>& from,
                                 std::initializer_list<const char*> names) {
    QList<ResultColumn> picked;
    // The picked columns are copies, in the order given; a name given twice gives the column
    // twice.
    picked.reserve(qsizetype(names.size()));
    for (const char* name : names)
        picked.append(columnNamed(from, name));
    return picked;
}

ResultTable::ResultTable(QList<ResultColumn> columns) : columns_(std::move(columns)) {
    QHash<QString, int> position;
    QStringList select;
    for (const ResultColumn& c : columns_) {
        // A column without make must read exactly one expression, because read() passes
        // positions[0] through unchanged.
        Q_ASSERT_X(c.make || c.sql.size() == 1, "ResultTable", qPrintable(c.def.name));
        QList<int> in;
        for (const QString& expression : c.sql) {
            // Identical expression text is selected once and shared; two columns reading "o.idno"
            // both point to the same position. An expression containing "?" that appears twice
            // would therefore bind only one value.
            auto it = position.constFind(expression);
            if (it == position.constEnd()) {
                it = position.insert(expression, int(select.size()));
                select.append(expression);
            }
            in.append(*it);
        }
        inputs_.append(in);
    }
    selected_ = int(select.size());
    selectList_ = select.join(QStringLiteral(", "));
}

QList<wire::ColumnDef> ResultTable::definitions() const {
    QList<wire::ColumnDef> defs;
    defs.reserve(columns_.size());
    for (const ResultColumn& c : columns_)
        defs.append(c.def);
    return defs;
}

int ResultTable::columnIndex(const char* name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].def.name == QLatin1StringView(name))
            return i;
    return -1;
}

std::shared_ptr<wire::ClientTable> ResultTable::read(DbConnection& db, const QString& rest,
                                                     const QVariantList& values,
                                                     const Filter& keep) const {
    auto table = std::make_shared<wire::ClientTable>();
    table->defineColumns(definitions());
    // Values bind first to any "?" in the SELECT list and then to those in rest, in the order the
    // text holds them.
    QSqlQuery& q = db.run(QStringLiteral("SELECT ") + selectList_ + u' ' + rest, values);
    QVariantList read(selected_);
    QVariantList row(columns_.size());
    // A fixed buffer for make inputs; no column may read more than eight expressions.
    QVariant in[8];
    while (q.next()) {
        for (int i = 0; i < selected_; ++i)
            read[i] = q.value(i);
        for (int c = 0; c < columns_.size(); ++c) {
            const QList<int>& positions = inputs_[c];
            if (!columns_[c].make) {
                row[c] = read[positions[0]];
                continue;
            }
            Q_ASSERT(positions.size() <= 8);
            for (int i = 0; i < positions.size(); ++i)
                in[i] = read[positions[i]];
            row[c] = columns_[c].make(in);
        }
        // The filter sees the converted row as sent, indexed by column, not the raw values read.
        if (!keep || keep(row))
            table->appendRow(row);
    }
    return table;
}

wire::Value ResultTable::reader(DbConnection& db, const QString& rest, const QVariantList& values,
                                const Filter& keep) const {
    // reader and packet send the same table under different wire kinds; only reader accepts a
    // filter.
    return wire::Value::table(wire::Kind::RowReader, read(db, rest, values, keep));
}

wire::Value ResultTable::packet(DbConnection& db, const QString& rest,
                                const QVariantList& values) const {
    return wire::Value::table(wire::Kind::TablePacket, read(db, rest, values));
}

}  // namespace server
