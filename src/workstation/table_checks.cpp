/*
 * Helpers over a client table: money formatting for floating-point columns, a has-data test, and a
 * marked-row test built on that has-data test.
 */
#include "table_checks.h"

#include "money.h"
#include "wire/client_table.h"

void FloatBicimle(wire::ClientTable& table) {
    const QString format = kMoneyPattern.toString();
    for (int col = 0; col < table.columnCount(); ++col) {
        if (wire::isFloatingPoint(table.column(col).type)) {
            table.setDisplayFormat(col, format);
        }
    }
}

bool VeriVarMi(const wire::ClientTable& table) {
    return table.isOpen() && table.rowCount() > 0;
}

bool SeciliVarMi(const wire::ClientTable& table) {
    if (!VeriVarMi(table)) {
        return false;
    }
    // A missing SEC column gives -1 and means no row is marked.
    const int sec = table.columnIndex(u"SEC");
    if (sec < 0) {
        return false;
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        // Null cells are skipped before conversion. Only exactly 1.0 counts, so 2 or 0.999 do not
        // mark a row.
        if (!table.isNull(row, sec) && table.valueAt(row, sec).toDouble() == 1.0) {
            return true;
        }
    }
    return false;
}
