// docs/tables.md against the real server: every table the server answers carries exactly the
// columns the page lists, in its order, with its types and text widths, and every method of the
// desktop client that answers a table is on the page. Outsiders write clients from that page.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <map>

#include "proxy_connection.h"
#include "wire/methods/method_catalogue.h"

namespace {

/// One "### `A`, `B`" section of the page: the methods it names and its column rows as
/// "NAME type" (a text column's type with its width, "text(50)").
struct DocumentedTable {
    QStringList methods;
    QStringList columns;
};

QList<DocumentedTable> readDocumentedTables(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression method(QStringLiteral("`(\\w+)`"));
    static const QRegularExpression columnRow(
        QStringLiteral("^\\| `([^`]+)` \\| ([a-z]+(?:\\(\\d+\\))?) \\|"));
    QList<DocumentedTable> tables;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"### ")) {
            DocumentedTable t;
            for (const QRegularExpressionMatch& m : method.globalMatch(line))
                t.methods << m.captured(1);
            tables << t;
        } else if (const QRegularExpressionMatch m = columnRow.match(line);
                   m.hasMatch() && !tables.isEmpty()) {
            tables.last().columns << m.captured(1) + u' ' + m.captured(2);
        }
    }
    return tables;
}

QStringList columnsOf(const wire::ClientTable& table) {
    QStringList columns;
    for (int i = 0; i < table.columnCount(); ++i) {
        const wire::ColumnDef& c = table.column(i);
        QString type = wire::fieldTypeName(c.type);
        if (c.type == wire::FieldType::Text)
            type += QStringLiteral("(%1)").arg(c.size);
        columns << c.name + u' ' + type;
    }
    return columns;
}

/// The first row's value of a column whose other column holds `wanted`.
QVariant firstWhere(const Rows& rows, const char* column, const char* where,
                    const QString& wanted) {
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.text(r, where) == wanted)
            return rows.at(r, column);
    }
    return {};
}

}  // namespace

class TstDocumentedTables : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerFixture> fixture_;

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<ServerFixture>();
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
    }

    void cleanupTestCase() {
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    void everyTableAnswersTheDocumentedColumns() {
        const QList<DocumentedTable> documented =
            readDocumentedTables(QStringLiteral(VARLENTA_SOURCE_DIR "/docs/tables.md"));
        QVERIFY2(!documented.isEmpty(), "docs/tables.md has no table sections");

        ProxyConnection s(*fixture_);
        TServerMethods1Client& p = *s.proxy;
        const TSonucBilgisi customer = s.login(QStringLiteral("DEMO-3"));
        const TSonucBilgisi staff = s.login(QStringLiteral("DEMO-2"));
        const int carino = customer.CARINO();
        auto copy = [](const TSonucBilgisi& r) { return ProxyConnection::copy(r); };

        // Rows the detail methods need: an order, an invoice and a collection of the account.
        const Rows orders(p.OncekiSiparisler(carino));
        QVERIFY(orders.count() > 0);
        const int order = orders.integer(0, "IDNO");
        const Rows statement(p.CariEkstreVer(carino));
        const int invoice = firstWhere(statement, "IDNO", "TURADI", "Satış Faturası").toInt();
        const int collection = firstWhere(statement, "IDNO", "TURADI", "Tahsilat").toInt();
        QVERIFY(invoice > 0 && collection > 0);
        const double from = 40000, to = 60000;  // 2009 to 2064: every demo order

        using Call = std::function<wire::ClientTable()>;
        auto rows = [](auto* reader) { return Rows(reader).table; };
        auto packet = [](const std::shared_ptr<const wire::ClientTable>& t) { return *t; };
        const std::map<QString, Call> calls = {
            {"StokAraGetirVarlenta",
             [&] { return packet(p.StokAraGetirVarlenta("fil", copy(customer))); }},
            {"YenilerVer2", [&] { return packet(p.YenilerVer2(carino)); }},
            {"KampanyaliVer2", [&] { return packet(p.KampanyaliVer2(carino, 0)); }},
            {"SepetVer2", [&] { return packet(p.SepetVer2(carino)); }},
            {"TeslimVer", [&] { return rows(p.TeslimVer()); }},
            {"KargoVer", [&] { return rows(p.KargoVer()); }},
            {"KargolarVer", [&] { return rows(p.KargolarVer(1)); }},
            {"OncekiSiparisler", [&] { return rows(p.OncekiSiparisler(carino)); }},
            {"SiparisAyrintisi2", [&] { return rows(p.SiparisAyrintisi2(carino, order)); }},
            {"TumSiparislerVer", [&] { return rows(p.TumSiparislerVer(carino, 0)); }},
            {"BakiyelerVer2", [&] { return rows(p.BakiyelerVer2(carino)); }},
            {"CariEkstreVer", [&] { return rows(p.CariEkstreVer(carino)); }},
            {"FaturaGetir", [&] { return rows(p.FaturaGetir(carino, invoice)); }},
            {"FaturaAltGetir", [&] { return rows(p.FaturaAltGetir(invoice)); }},
            {"Tahsilat", [&] { return rows(p.Tahsilat(collection)); }},
            {"CariAra", [&] { return rows(p.CariAra(copy(staff), QString())); }},
            {"CariSepetVer", [&] { return rows(p.CariSepetVer(copy(staff), 1)); }},
            {"BalonGetir", [&] { return rows(p.BalonGetir(copy(customer))); }},
            {"RaporAlinanSiparisler",
             [&] { return rows(p.RaporAlinanSiparisler(copy(staff), from, to)); }},
            {"RaporEnCokSatilanStoklar",
             [&] { return rows(p.RaporEnCokSatilanStoklar(copy(staff), from, to)); }},
        };

        QStringList seen;
        for (const DocumentedTable& doc : documented) {
            QVERIFY2(
                !doc.methods.isEmpty() && !doc.columns.isEmpty(),
                qPrintable(u"a section without methods or columns: "_qs + doc.methods.join(u", ")));
            for (const QString& method : doc.methods) {
                const auto call = calls.find(method);
                QVERIFY2(call != calls.end(),
                         qPrintable(u"no call for the documented "_qs + method));
                const wire::ClientTable answer = call->second();
                const QStringList sent = columnsOf(answer);
                if (sent != doc.columns) {
                    qWarning().noquote() << method << "sends:\n " << sent.join(u"\n  ")
                                         << "\ndocumented:\n " << doc.columns.join(u"\n  ");
                    QFAIL(qPrintable(u"docs/tables.md does not match the columns of "_qs + method));
                }
                seen << method;
            }
        }
        // Every method of the desktop client that answers a table is on the page.
        for (const wire::MethodSpec& spec : wire::methodCatalogue()) {
            const bool table =
                spec.result == wire::Kind::RowReader || spec.result == wire::Kind::TablePacket;
            if (spec.calledByClient && table)
                QVERIFY2(seen.contains(spec.name),
                         qPrintable(spec.name +
                                    u" answers a table that docs/tables.md does not list"_qs));
        }
    }
};

QTEST_GUILESS_MAIN(TstDocumentedTables)
#include "tst_documented_tables.moc"
