// Earlier orders → order detail (lines, footer, totals, seller's note, a dead server) → all order
// lines, and ordering again, through the main window against a real varlenta-server.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "client/app/theme.h"
#include "workstation/money.h"
#include "client/orders/all_orders_dialog.h"
#include "client/orders/order_detail_dialog.h"
#include "client/orders/order_history_page.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"
#include "support/demo_login.h"
#include "support/demo_server.h"
#include "support/modal.h"
#include "support/screenshot.h"

namespace {

QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

/// The column `field` of every row of `table`.
QList<QVariant> columnValues(const wire::ClientTable& table, QStringView field) {
    // An unknown field gives a negative column index, which stops the loop before any row, so the
    // result is an empty list rather than a read out of range.
    QList<QVariant> values;
    const int col = table.columnIndex(field);
    for (int row = 0; col >= 0 && row < table.rowCount(); ++row) {
        values << table.valueAt(row, col);
    }
    return values;
}

}  // namespace

class TstOrderHistory : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every test function, so database edits made by
    // one test (such as satici_notu) are still there for the later ones.
    std::unique_ptr<DemoServer> server_;
    // Reset in cleanupTestCase, so the window is torn down at the end of the run, before the
    // server member goes.
    std::unique_ptr<app::TForm1> form_;
    // A connection separate from the window's, used only by withProxy to ask the server directly
    // for the values the GUI is compared against.
    std::unique_ptr<ServerConnection> direct_;
    // XDG_CONFIG_HOME points into this directory, so configuration the client writes during the
    // run lands in a throw-away place.
    QTemporaryDir home_;

    // Fetched from the main window on each call instead of being cached in a member.
    orders::OrderHistoryPage* page() const { return form_->page<orders::OrderHistoryPage>(); }

    /// Shows the earlier-orders tab and waits for its load.
    void showOrders() {
        // Going through the stock list first makes the switch to sonceki a real tab change on
        // every call, even when an earlier test left that tab current, so whatever the page does
        // on becoming current runs again.
        form_->sPageControl1->setCurrentWidget(form_->sstoklistesi);
        form_->sPageControl1->setCurrentWidget(form_->sonceki);
        QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
    }

    /// The row of order `idno` in the earlier-orders table.
    int rowOf(int idno) const {
        // Compares QVariant(idno) against each IDNO value and gives the first match, or -1 when
        // the order is not listed.
        return columnValues(page()->orders(), u"IDNO").indexOf(QVariant(idno));
    }

    // Opens direct_, lets `use` make its calls through a proxy bound to it, closes the connection
    // and hands back the callable's result, so each batch of expected values comes from one
    // open/close cycle.
    template <class F>
    auto withProxy(F&& use) {
        direct_->open();
        TServerMethods1Client proxy(*direct_);
        auto result = use(proxy);
        direct_->close();
        return result;
    }

private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        // The retry pause becomes a no-op, so failing connections, as in
        // deadServerGivesMessageAndEmptyWindow, do not wait between attempts.
        setConnectionRetryPause([](int) {});
        // Connection errors go through ui::showConnectionError, which the tests capture with
        // ScriptedMessages and compare against kConnectionErrorText.
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        server_ = std::make_unique<DemoServer>();
        QVERIFY2(server_->started(), qPrintable(server_->error()));
        form_ = testsupport::loggedInWindow(server_->address(), QStringLiteral("DEMO-3"));
        QVERIFY(form_);
        // Fixed size before the first screenshot, so every saved image has the same layout.
        form_->resize(1400, 800);
        form_->show();
        direct_ = testsupport::connectionTo(server_->host(), server_->port());
    }

    void cleanupTestCase() { form_.reset(); }

    void earlierOrdersListAndMenu() {
        showOrders();
        const wire::ClientTable& table = page()->orders();
        QVERIFY(table.rowCount() > 0);
        // The server's row count for the logged-in account's CARINO; the page's table must have
        // exactly that many rows.
        const int server = withProxy([&](TServerMethods1Client& p) {
            return p.OncekiSiparisler(form_->sbilgi.CARINO())->rows().rowCount();
        });
        QCOMPARE(table.rowCount(), server);
        ui::DataGrid* grid = page()->grid();
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->columnWidth(u"VERENINNOTU"), 200);
        QCOMPARE(grid->columnWidth(u"ALANNOTU"), 200);
        // CARIKOD starts hidden but can be shown from the column menu; KURTL is not offered at
        // all.
        QVERIFY(!grid->isColumnShown(u"CARIKOD") && grid->isColumnOffered(u"CARIKOD"));
        QVERIFY(!grid->isColumnOffered(u"KURTL"));
        QVERIFY(
            testsupport::saveScreenshot(form_.get(), QStringLiteral("onceki_siparisler")).size());

        // No focused row: "Siparişi İncele" does nothing.
        grid->setCurrentSourceRow(-1);
        // The check runs only when the grid accepted -1 as "no current row". S1Click must then
        // open no modal and raise no message.
        if (grid->currentSourceRow() < 0) {
            ui::ScriptedMessages messages;
            page()->S1Click();
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(messages.count(), 0);
        }
    }

    void orderDetail() {
        showOrders();
        const wire::ClientTable& table = page()->orders();
        const int idno = table.integerAt(0, table.columnIndex(u"IDNO"));
        const QString note = QStringLiteral("Kargo ücreti alıcıya aittir.");
        // Writes a known seller's note straight into the database before the dialog opens, so the
        // dialog has a note it must show.
        QVERIFY(
            server_->execSql(QStringLiteral("UPDATE orders SET satici_notu = '%1' WHERE idno = %2")
                                 .arg(note)
                                 .arg(idno)));
        // Bundles the line count and the footer, so a single withProxy call returns both.
        struct Expected {
            int lines;
            TSiparisDipAyrinti footer;
        };
        const Expected expected = withProxy([&](TServerMethods1Client& p) {
            Expected e;
            e.lines = p.SiparisAyrintisi2(form_->sbilgi.CARINO(), idno)->rows().rowCount();
            e.footer.Kopyala(*p.SiparisAytintisiDip(0, idno));
            return e;
        });
        QVERIFY(expected.lines > 0);
        // Confirms the server already returns the note, so a later mismatch points at the dialog
        // rather than the data.
        QCOMPARE(expected.footer.SaticiNotu(), note);
        const int row = rowOf(idno);
        // Values from the order's row in the listed table, which the dialog's total labels must
        // agree with.
        const double netTutar = table.numberAt(row, table.columnIndex(u"NETTUTAR"));
        const double tutar = table.numberAt(row, table.columnIndex(u"TUTAR"));
        const double vergi = table.numberAt(row, table.columnIndex(u"VERGI"));

        // Set only at the end of the handler, so the test fails if the dialog never opened or a
        // check inside it stopped early.
        bool checked = false;
        testsupport::whenModalOpens<orders::Tayrinti_siparis>([&](orders::Tayrinti_siparis* w) {
            // A failing QCOMPARE returns from the lambda, and the guard still closes the dialog,
            // so the modal loop ends and S1Click returns.
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            QCOMPARE(w->windowTitle(), QStringLiteral("Sipariş Ayrıntısı"));
            QCOMPARE(w->sepet.rowCount(), expected.lines);
            QCOMPARE(labelText(w, "_sipdurun"), expected.footer.Durumu());
            QCOMPARE(labelText(w, "_teslimcinsi"), expected.footer.TeslimCinsi());
            QCOMPARE(labelText(w, "_kargocinsi"), expected.footer.KargoCinsi());
            QCOMPARE(labelText(w, "_veren"), expected.footer.Veren());
            QCOMPARE(w->findChild<QPlainTextEdit*>(QStringLiteral("_sizin"))->toPlainText(),
                     expected.footer.SizinMesaj());
            // The seller's note: exactly three lines under the dealer's own note.
            const QStringList bizim =
                w->findChild<QPlainTextEdit*>(QStringLiteral("_bizim"))->toPlainText().split(u'\n');
            QVERIFY(bizim.size() >= 3);
            // The last three lines must be the separator, the heading and the note. All lines
            // before them come from BizimMesaj: with "a\nb" the editor holds 2 + 3 = 5 lines, and
            // with an empty BizimMesaj just the 3.
            QCOMPARE(bizim.mid(bizim.size() - 3),
                     (QStringList{"----------------------", "Satıcı Notu:", note}));
            QCOMPARE(bizim.size() - 3, expected.footer.BizimMesaj().isEmpty()
                                           ? 0
                                           : int(expected.footer.BizimMesaj().split(u'\n').size()));
            // The totals agree with the order as the server lists it.
            QCOMPARE(labelText(w, "aratoplaml"), formatNumber(tutar));
            QCOMPARE(labelText(w, "nettutarl"), formatNumber(netTutar));
            const QString grand = labelText(w, "geneltoplaml");
            // Strips the group separators before parsing. With a Turkish locale, "1.481.481,47"
            // becomes "1481481,47" and then 1481481.47.
            const double shown =
                formattingLocale().toDouble(QString(grand).remove(formattingLocale().groupSeparator()));
            // One cent of tolerance per line, plus an epsilon, because the dialog rounds after
            // each addition; with three lines, up to 0.03 difference passes.
            QVERIFY2(std::abs(shown - (netTutar + vergi)) <= 0.01 * expected.lines + 1e-9,
                     qPrintable(grand));
            // Tab reaches the two notes; read-only, they have no caret, so the focused one shows
            // it by its frame (a keyboard user saw nothing move between the grid and the buttons).
            auto* sizin = w->findChild<QPlainTextEdit*>(QStringLiteral("_sizin"));
            // Read-only editors show no caret, so the only visible sign of focus is the frame. The
            // grab taken after setFocus must differ from this one.
            const QImage unfocused = sizin->grab().toImage();
            sizin->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(sizin->hasFocus());
            QVERIFY(sizin->grab().toImage() != unfocused);
            // The dialog must sit 50 pixels right of its screen's left edge.
            QCOMPARE(w->geometry().x(), w->screen()->geometry().x() + 50);
            QVERIFY(testsupport::saveScreenshot(w, QStringLiteral("ayrinti_siparis")).size());
            checked = true;
            // Closes through the dialog's own button; the scope guard covers the paths where a
            // failed check returns early.
            w->Button1Click();
        });
        // Selects the order's row first, because S1Click opens the detail of the focused row.
        page()->grid()->setCurrentSourceRow(row);
        page()->S1Click();
        QVERIFY(checked);
    }

    void blankSellerNoteAddsNothing() {
        showOrders();
        const wire::ClientTable& table = page()->orders();
        const int idno = table.integerAt(0, table.columnIndex(u"IDNO"));
        // A blank-only seller's note and a one-line dealer's note: the editor must hold the
        // dealer's note alone, with no separator or heading.
        QVERIFY(server_->execSql(
            QStringLiteral("UPDATE orders SET satici_notu = '   ', bizim_notu = 'Hazırlanıyor' "
                           "WHERE idno = %1")
                .arg(idno)));
        QString bizim;
        testsupport::whenModalOpens<orders::Tayrinti_siparis>([&](orders::Tayrinti_siparis* w) {
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            bizim = w->findChild<QPlainTextEdit*>(QStringLiteral("_bizim"))->toPlainText();
            w->Button1Click();
        });
        // Opens the detail by idno directly, without going through the grid's selection.
        page()->openDetail(idno);
        QCOMPARE(bizim, QStringLiteral("Hazırlanıyor"));
    }

    void deadServerGivesMessageAndEmptyWindow() {
        showOrders();
        const wire::ClientTable& table = page()->orders();
        const int idno = table.integerAt(0, table.columnIndex(u"IDNO"));
        // Listens on a port the OS chooses on localhost, reads its number and closes it, which
        // leaves a port with nothing listening on it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString deadPort = QString::number(probe.serverPort());
        probe.close();
        // The window's port is swapped for the dead one and restored right after openDetail,
        // before any check in this function can return, so later tests reach the live server
        // again.
        const QString port = form_->bagc.Port;
        form_->bagc.Port = deadPort;
        ui::ScriptedMessages messages;
        QStringList totals;
        int rows = -1;
        testsupport::whenModalOpens<orders::Tayrinti_siparis>([&](orders::Tayrinti_siparis* w) {
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            rows = w->sepet.rowCount();
            for (const char* name :
                 {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml", "_sipdurun"}) {
                totals << labelText(w, name);
            }
            // Pressing Down in the empty grid must not fail, and the reorder button must stay
            // disabled when there are no lines.
            w->grid()->view()->setFocus();
            QTest::keyClick(w->grid()->view(), Qt::Key_Down);
            QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("reorderButton"))->isEnabled());
            QVERIFY(testsupport::saveScreenshot(w, QStringLiteral("ayrinti_siparis_baglantisiz"))
                        .size());
            w->Button1Click();
        });
        page()->openDetail(idno);
        form_->bagc.Port = port;
        QCOMPARE(rows, 0);
        // An empty order shows zeros. The grand total uses the two-integer-digit pattern, hence
        // "00,00", and the status label stays empty.
        QCOMPARE(totals, (QStringList{"0,00", "0,00", "0,00", "0,00", "00,00", ""}));
        // Exactly one message: the connection error, of kind Error.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QString::fromUtf8(ui::kConnectionErrorText));
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    }

    void allOrderLines() {
        showOrders();
        const int carino = form_->sbilgi.CARINO();
        // With 0 as the second argument the server gives every order line of the account; the
        // dialog opened by T1Click must show the same count and report stokno() 0.
        const int all = withProxy([&](TServerMethods1Client& p) {
            return p.TumSiparislerVer(carino, 0)->rows().rowCount();
        });
        int stokno = 0;
        int shown = -1;
        testsupport::whenModalOpens<orders::Ttumsiparisler>([&](orders::Ttumsiparisler* w) {
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            QCOMPARE(w->windowTitle(), QStringLiteral("Sipariş Hareketleri"));
            QCOMPARE(w->stokno(), 0);
            shown = w->lines().rowCount();
            // A customer (role 3) sees neither "Durum" nor "Eldeki".
            QVERIFY(!w->grid()->isColumnShown(u"DURUM") && !w->grid()->isColumnOffered(u"DURUM"));
            QVERIFY(!w->grid()->isColumnShown(u"ELDEKI"));
            // The first line's stock number is kept so the dialog can be reopened filtered to that
            // one item.
            stokno = w->lines().integerAt(0, w->lines().columnIndex(u"STOK_STOKNO"));
            QVERIFY(testsupport::saveScreenshot(w, QStringLiteral("tumsiparisler")).size());
            w->Button1Click();
        });
        page()->T1Click();
        QCOMPARE(shown, all);
        QVERIFY(stokno > 0);

        // One item, as the stock list asks.
        QList<QVariant> items;
        testsupport::whenModalOpens<orders::Ttumsiparisler>([&](orders::Ttumsiparisler* w) {
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            QCOMPARE(w->stokno(), stokno);
            items = columnValues(w->lines(), u"STOK_STOKNO");
            w->Button1Click();
        });
        // Opens the dialog as the stock list does, for one stokno. Every line must be of that
        // item, and there must be fewer lines than the unfiltered count, which relies on the demo
        // data holding lines of other items.
        orders::TumSiparisleriAc(form_->shared(), stokno);
        QVERIFY(!items.isEmpty());
        QVERIFY(items.size() < all);
        for (const QVariant& v : items) {
            QCOMPARE(v.toInt(), stokno);
        }
    }

    void orderAgain() {
        showOrders();
        const wire::ClientTable& table = page()->orders();
        const int carino = form_->sbilgi.CARINO();
        const int idno = table.integerAt(0, table.columnIndex(u"IDNO"));
        // Quantities per item in the order and in the basket before.
        auto quantities = [](const wire::ClientTable& t, QStringView key) {
            QHash<int, double> q;
            const int k = t.columnIndex(key), m = t.columnIndex(u"MIKTAR");
            for (int row = 0; row < t.rowCount(); ++row) {
                q[t.integerAt(row, k)] += t.numberAt(row, m);
            }
            return q;
        };
        // The order's lines are keyed by STOK_STOKNO and the basket by STOKNO; both feed the same
        // helper with their own key column.
        const QHash<int, double> ordered = withProxy([&](TServerMethods1Client& p) {
            return quantities(p.SiparisAyrintisi2(carino, idno)->rows(), u"STOK_STOKNO");
        });
        const QHash<int, double> before = withProxy(
            [&](TServerMethods1Client& p) { return quantities(*p.SepetVer2(carino), u"STOKNO"); });
        QVERIFY(!ordered.isEmpty());

        ui::ScriptedMessages messages;
        testsupport::whenModalOpens<orders::Tayrinti_siparis>([&](orders::Tayrinti_siparis* w) {
            const auto closeAfter = qScopeGuard([w] { w->close(); });
            // Reorders from inside the dialog, then closes it, so openDetail returns.
            w->findChild<QPushButton*>(QStringLiteral("reorderButton"))->click();
            w->Button1Click();
        });
        page()->openDetail(idno);
        QCOMPARE(messages.count(), 1);
        // The count in the message is the number of distinct items in the order, ordered.size(),
        // not the number of lines.
        QCOMPARE(messages.last().text,
                 QStringLiteral("%1 satır sepete eklendi.").arg(ordered.size()));

        const QHash<int, double> after = withProxy(
            [&](TServerMethods1Client& p) { return quantities(*p.SepetVer2(carino), u"STOKNO"); });
        for (auto it = ordered.begin(); it != ordered.end(); ++it) {
            // Each ordered item's basket quantity must grow by exactly the ordered amount.
            // QHash::value gives 0 for an item that was not in the basket before.
            QCOMPARE(after.value(it.key()), before.value(it.key()) + it.value());
        }
    }
};

QTEST_MAIN(TstOrderHistory)
#include "tst_order_history.moc"
