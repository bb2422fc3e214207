/*
 * Runs the quick order's server work on worker threads. resolveCodes connects, runs the stock
 * search for a slice of the job's codes and stores each code's exact matches in that code's slot.
 * addItems reads the account's basket once, then for each summed item raises the quantity of an
 * existing line or adds a new one. Both check the stop and connection-lost flags between calls,
 * count progress in done and close the connection at the end.
 */
#include "client/basket/quick_order_work.h"

#include <QHash>

#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"
#include "wire/text/part_code.h"

namespace basket {

namespace {

// Each server call below is handed a new copy made with Kopyala, not the login passed in.
TSonucBilgisi* copyOf(const TSonucBilgisi& login) {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(login);
    return copy;
}

/// What a basket line holds for raising its quantity.
struct BasketLine {
    int sirano = 0;
    double miktar = 0;
    QString barkod;
    QString stokadi;
    double kdv = 0;
    double birimFiyat = 0;
    double ind1 = 0, ind2 = 0, ind3 = 0, ind4 = 0;
};

// Keyed by stock number, so when two basket rows hold the same item the later row is the one kept.
QHash<int, BasketLine> basketLines(const wire::ClientTable& sepet) {
    QHash<int, BasketLine> lines;
    const int stokno = sepet.columnIndex(u"STOKNO");
    // Without STOKNO no basket line can be found, so every item goes to SepetEkle2.
    if (stokno < 0) {
        return lines;
    }
    auto number = [&](int row, const char16_t* name) { return numberField(sepet, row, name); };
    auto text = [&](int row, const char16_t* name) { return textField(sepet, row, name); };
    for (int row = 0; row < sepet.rowCount(); ++row) {
        BasketLine l;
        l.sirano = int(number(row, u"SIRANO"));
        l.miktar = number(row, u"MIKTAR");
        l.barkod = text(row, u"BARKOD");
        l.stokadi = text(row, u"STOKADI");
        l.kdv = number(row, u"KDV");
        l.birimFiyat = number(row, u"BIRIMFIYAT");
        l.ind1 = number(row, u"INDIRIMORANI1");
        l.ind2 = number(row, u"INDIRIMORANI2");
        l.ind3 = number(row, u"INDIRIMORANI3");
        l.ind4 = number(row, u"INDIRIMORANI4");
        lines.insert(sepet.integerAt(row, stokno), l);
    }
    return lines;
}

}  // namespace

void resolveCodes(ServerConnection& connection, const TSonucBilgisi& login, ResolveJob& job,
                  int from, int to) {
    if (!BaglantiKur(connection, false)) {
        job.connectionLost = true;
        return;
    }
    {
        TServerMethods1Client proxy(connection);
        // The loop ends at the slice end, when a worker marks the connection lost, or when the
        // user stops.
        for (int i = from; i < to && !job.connectionLost && !job.stopped; ++i) {
            try {
                const auto results = proxy.StokAraGetirVarlenta(job.codes[i], copyOf(login));
                // With no result the code's slot stays empty, so the code names nothing.
                if (results) {
                    job.found[size_t(i)] = exactMatches(*results, job.codes[i]);
                }
            } catch (const wire::Error& e) {
                if (wire::isTransportError(e)) {
                    job.connectionLost = true;
                    break;
                }
                // The server refused the text (too long, say): the code names nothing.
            }
            // Refused codes are counted too, so a slice that runs to its end brings done up by its
            // full size.
            ++job.done;
        }
    }
    connection.close();
}

void addItems(ServerConnection& connection, const TSonucBilgisi& login, AddJob& job) {
    if (!BaglantiKur(connection, false)) {
        job.connectionLost = true;
        return;
    }
    {
        TServerMethods1Client proxy(connection);
        try {
            const auto sepet = proxy.SepetVer2(login.CARINO());
            const QHash<int, BasketLine> lines =
                sepet ? basketLines(*sepet) : QHash<int, BasketLine>();
            for (qsizetype i = 0; i < job.items.size() && !job.stopped; ++i) {
                const QuickOrderItem& it = job.items[i];
                const StockCandidate& c = it.item;
                try {
                    qint32 result = 0;
                    const auto line = lines.constFind(c.stokno);
                    if (line != lines.constEnd()) {
                        // The line gets old plus requested quantity (3 in the basket and 5
                        // requested gives 8), and the rest comes from the basket line. int() drops
                        // any fraction of the VAT, so 18.5 is sent as 18.
                        result = proxy.SepetGuncelle2(
                            copyOf(login), login.CARINO(), 0, line->barkod, line->stokadi,
                            line->miktar + it.quantity, double(int(line->kdv)), line->birimFiyat,
                            line->ind1, login.Sirano(), line->sirano, line->ind2, line->ind3,
                            line->ind4);
                    } else {
                        result =
                            proxy.SepetEkle2(copyOf(login), login.CARINO(), c.stokno, c.barkod,
                                             c.adi, it.quantity, double(int(c.kdv)), c.fiyat,
                                             c.ind1, login.Sirano(), c.k, c.ind2, c.ind3, c.ind4);
                    }
                    // Only a result of 1 counts as taken; any other value leaves the item not
                    // added and gives no error text.
                    job.added[size_t(i)] = result == 1;
                } catch (const wire::Error& e) {
                    if (wire::isTransportError(e)) {
                        // A transport error ends the whole loop in the outer catch; any other
                        // error is recorded for this item and the loop goes on.
                        throw;
                    }
                    job.errors[size_t(i)] = e.message();
                }
                ++job.done;
            }
        } catch (const wire::Error&) {
            // This also catches a failing SepetVer2, in which case no item is sent.
            job.connectionLost = true;
        }
    }
    connection.close();
}

}  // namespace basket
