#pragma once

#include <QString>

namespace wire {
class ClientTable;
}

namespace account {

/// Writes the running balance into every row of the statement, in the table's own row order
/// (the server's): BAKIYE = the sum of BORC − ALACAK up to and including the row, rounded to two
/// decimals after every addition, an empty amount counting as 0; D = "B" while the balance is
/// above zero (the account owes), "A" below zero (in credit), " " at exactly zero. A table without
/// BAKIYE or D keeps the one it lacks unwritten.
void BakiyeHesapla(wire::ClientTable& ekstre);

/// The document window a movement type opens: 1 (collection or payment) for exactly "Tahsilat" or
/// "Tediye", else 2 (invoice) when the name contains "Fatura", else 0 (none). Case matters.
int HareketTuruBul(const QString& turAdi);

/// The balance after the last movement and its letter, as the last row carries them (0 and " "
/// for a statement without rows).
struct ClosingBalance {
    double amount = 0;
    QString letter = QStringLiteral(" ");
};
ClosingBalance closingBalance(const wire::ClientTable& ekstre);

}  // namespace account
