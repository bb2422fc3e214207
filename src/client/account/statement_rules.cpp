#include "client/account/statement_rules.h"

#include "wire/client_table.h"
#include "workstation/money.h"

namespace account {
namespace {

QString letterOf(double balance) {
    if (balance > 0) {
        return QStringLiteral("B");
    }
    if (balance < 0) {
        return QStringLiteral("A");
    }
    return QStringLiteral(" ");
}

double amountAt(const wire::ClientTable& table, int row, int col) {
    return col < 0 || table.isNull(row, col) ? 0.0 : table.numberAt(row, col);
}

}  // namespace

void BakiyeHesapla(wire::ClientTable& ekstre) {
    const int borc = ekstre.columnIndex(u"BORC");
    const int alacak = ekstre.columnIndex(u"ALACAK");
    const int bakiye = ekstre.columnIndex(u"BAKIYE");
    const int d = ekstre.columnIndex(u"D");
    double balance = 0;
    for (int row = 0; row < ekstre.rowCount(); ++row) {
        balance =
            IkiHaneYuvarla(balance + amountAt(ekstre, row, borc) - amountAt(ekstre, row, alacak));
        if (bakiye >= 0) {
            ekstre.setValue(row, bakiye, balance);
        }
        if (d >= 0) {
            ekstre.setValue(row, d, letterOf(balance));
        }
    }
}

int HareketTuruBul(const QString& turAdi) {
    if (turAdi == u"Tediye" || turAdi == u"Tahsilat") {
        return 1;
    }
    if (turAdi.contains(u"Fatura")) {
        return 2;
    }
    return 0;
}

ClosingBalance closingBalance(const wire::ClientTable& ekstre) {
    ClosingBalance closing;
    const int bakiye = ekstre.columnIndex(u"BAKIYE");
    if (ekstre.rowCount() > 0 && bakiye >= 0) {
        closing.amount = amountAt(ekstre, ekstre.rowCount() - 1, bakiye);
        closing.letter = letterOf(closing.amount);
    }
    return closing;
}

}  // namespace account
