/*
 * Checks after a run that the server holds exactly the orders that were sent, with the right lines
 * and totals, and that each basket shows what was kept and what was ordered. auditOrders logs in
 * once and groups the sent orders by account. For each account it lists the account's orders,
 * matches them to sent orders by their note text, and hands the first match's details to
 * checkOrder. It then reads the basket marks. Every finding goes through note, and found counts
 * the orders whose lines and totals both agree.
 */
#include "order_audit.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <cmath>

namespace {

// Every problem raises its own counter, but only the first ten texts across all kinds are kept, so
// the counters can add up to more than the problems listed.
void note(AuditResult& audit, int& counter, const QString& problem) {
    ++counter;
    if (audit.problems.size() < 10)
        audit.problems << problem;
}

/// The lines of one order against the basket lines it was made from, and its totals against
/// the sums of its lines.
void checkOrder(AuditResult& audit, const SentOrder& sent, const wire::ClientTable& order, int row,
                const wire::ClientTable& lines) {
    const int indirim = columnOf(lines, "INDIRIMTUTAR"), kdv = columnOf(lines, "KDV");
    const QList<ExpectedLine> read = linesOf(lines);
    qint64 sumTutar = 0, sumNet = 0, sumVergi = 0;
    // Lines read back, keyed by basket line; if two lines share a basket line, the later one
    // replaces the earlier.
    QHash<int, ExpectedLine> got;
    // A different number of lines fails the check even when every sent line finds a match.
    bool linesAgree = read.size() == sent.lines.size();
    for (int r = 0; r < read.size(); ++r) {
        const ExpectedLine& l = read[r];
        got.insert(l.basketLine, l);
        sumTutar += l.tutar;
        sumNet += l.netTutar;
        sumVergi += l.vergiTutari;
        // The line's own amounts: quantity × unit price less the discount is the net amount,
        // and the VAT is the net amount at the line's rate (each rounded to the kuruş).
        const double vat = double(l.netTutar) * lines.numberAt(r, kdv) / 100.0;
        // The discount must match exactly in kuruş, while the amount and the VAT may each be one
        // kuruş off for rounding. For example, with quantity 3 and unit price 1234, the amount
        // 3703 passes and 3704 fails. A net of 3702 at rate 18 gives 666.36, so a VAT of 665 to
        // 667 passes.
        if (l.tutar - l.netTutar != kurus(lines.numberAt(r, indirim)) ||
            std::llabs(l.tutar - std::llround(l.miktar * double(l.birimFiyat))) > 1 ||
            std::llabs(l.vergiTutari - std::llround(vat)) > 1)
            linesAgree = false;
    }
    for (const ExpectedLine& e : sent.lines) {
        // A sent line whose basket line is missing from the answer is compared against a
        // default-constructed line.
        const ExpectedLine g = got.value(e.basketLine);
        if (g.stokno != e.stokno || g.miktar != e.miktar || g.birimFiyat != e.birimFiyat ||
            g.tutar != e.tutar || g.netTutar != e.netTutar || g.vergiTutari != e.vergiTutari)
            linesAgree = false;
    }
    if (!linesAgree)
        note(audit, audit.wrongLines,
             QStringLiteral("\"%1\": its lines differ from the basket it was made from")
                 .arg(sent.note));
    // The order row holds its totals in lira; kurus turns them into whole kuruş so they can be
    // compared exactly with the summed line amounts.
    const qint64 orderTutar = kurus(order.numberAt(row, columnOf(order, "TUTAR")));
    const qint64 orderNet = kurus(order.numberAt(row, columnOf(order, "NETTUTAR")));
    const qint64 orderVergi = kurus(order.numberAt(row, columnOf(order, "VERGI")));
    const bool totalsAgree = orderTutar == sumTutar && orderNet == sumNet && orderVergi == sumVergi;
    if (!totalsAgree)
        note(audit, audit.badTotals,
             QStringLiteral("\"%1\": totals %2/%3/%4 kuruş, lines add up to %5/%6/%7")
                 .arg(sent.note)
                 .arg(orderTutar)
                 .arg(orderNet)
                 .arg(orderVergi)
                 .arg(sumTutar)
                 .arg(sumNet)
                 .arg(sumVergi));
    // Only an order that passes both checks counts as found, and run compares found with the
    // number of orders sent.
    if (linesAgree && totalsAgree)
        ++audit.found;
}

}  // namespace

AuditResult auditOrders(const ServerPlace& server, const QString& noteTag,
                        const QList<SentOrder>& sent, const QList<KeptLine>& kept) {
    // The audit reads every account's orders and basket: it works as the demo's representative.
    fetchLogin(server, QStringLiteral("DEMO-1"));
    AuditResult audit;
    // Pointers into `sent`, which outlives this call's use of them.
    QMultiHash<int, const SentOrder*> byAccount;
    QSet<int> accounts;
    for (const SentOrder& s : sent) {
        byAccount.insert(s.carino, &s);
        accounts.insert(s.carino);
    }
    // Every basket line that went into any order, gathered across all accounts.
    QSet<int> orderedLines;
    for (const SentOrder& s : sent)
        for (const ExpectedLine& l : s.lines)
            orderedLines.insert(l.basketLine);
    // Accounts that only kept lines, with no order sent, are still visited so that their baskets
    // get checked.
    for (const KeptLine& k : kept)
        accounts.insert(k.carino);

    for (int carino : accounts) {
        Operation op(server);
        const wire::ClientTable& orders = op.proxy->OncekiSiparisler(carino)->rows();
        const int idno = columnOf(orders, "IDNO"), noteCol = columnOf(orders, "VERENINNOTU");
        QMultiHash<QString, int> rowsByNote;
        for (int r = 0; r < orders.rowCount(); ++r) {
            const QString text = orders.textAt(r, noteCol);
            // Only orders whose note starts with this run's tag are considered, so other orders on
            // the account are ignored.
            if (text.startsWith(noteTag))
                rowsByNote.insert(text, r);
        }
        QSet<QString> expected;
        for (const SentOrder* s : byAccount.values(carino)) {
            expected.insert(s->note);
            // Matching is by the whole note text. A note listed more than once is reported as
            // duplicated but checked only once, against its first row.
            const QList<int> rows = rowsByNote.values(s->note);
            if (rows.isEmpty()) {
                note(audit, audit.lost, QStringLiteral("\"%1\" is not listed").arg(s->note));
                continue;
            }
            if (rows.size() > 1)
                note(audit, audit.duplicated,
                     QStringLiteral("\"%1\" is listed %2 times").arg(s->note).arg(rows.size()));
            // The details are fetched on a connection of their own, one Operation per call.
            Operation details(server);
            const wire::ClientTable& lines =
                details.proxy->SiparisAyrintisi2(carino, orders.integerAt(rows[0], idno))->rows();
            checkOrder(audit, *s, orders, rows[0], lines);
        }
        // A tagged order whose note no sent order of this account carries is reported once for
        // each of its rows.
        for (auto it = rowsByNote.cbegin(); it != rowsByNote.cend(); ++it)
            if (!expected.contains(it.key()))
                note(audit, audit.unexpected,
                     QStringLiteral("order %1 \"%2\" was never sent")
                         .arg(orders.integerAt(it.value(), idno))
                         .arg(it.key()));

        Operation basketOp(server);
        const wire::ClientTable& basket = *basketOp.proxy->SepetVer2(carino);
        const int sirano = columnOf(basket, "SIRANO"), sec = columnOf(basket, "SEC");
        // The SEC mark of each basket line, keyed by the line's SIRANO.
        QHash<int, int> marks;
        for (int r = 0; r < basket.rowCount(); ++r)
            marks.insert(basket.integerAt(r, sirano), basket.integerAt(r, sec));
        for (const KeptLine& k : kept)
            if (k.carino == carino && marks.value(k.basketLine, -1) != 0)
                note(audit, audit.basketFaults,
                     QStringLiteral("unmarked line %1 of account %2 left the basket or got marked")
                         .arg(k.basketLine)
                         .arg(carino));
        // An ordered line that still appears in this account's basket is a fault, whatever its
        // mark.
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            if (orderedLines.contains(it.key()))
                note(audit, audit.basketFaults,
                     QStringLiteral("ordered line %1 of account %2 is still in the basket")
                         .arg(it.key())
                         .arg(carino));
    }
    return audit;
}
