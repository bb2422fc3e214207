// The statement tab against a real varlenta-server: the running balance and its letter in the
// server's order, the closing balance, the document each movement type opens, the invoice and
// collection windows, the card payment receipt, an empty statement and a dead server.
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "account_fixture.h"
#include "client/account/closing_balance_bar.h"
#include "client/account/collection_dialog.h"
#include "client/account/invoice_dialog.h"
#include "client/account/receipt_download.h"
#include "client/account/statement_page.h"
#include "client/app/theme.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "receipt_support.h"
#include "scripted_messages.h"
#include "support/demo_login.h"
#include "support/screenshot.h"
#include "test_peer.h"

namespace {

QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class TstStatement : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<app::TForm1> form_;
    QTemporaryDir home_;
    int carino_ = 0;       // the test account: five movements
    int cardPayment_ = 0;  // the card payment behind its collection

    account::StatementPage* page() const { return form_->page<account::StatementPage>(); }

    /// Shows the statement of `carino` (as the account selection would set it) and waits for it.
    void showStatement(int carino) {
        form_->sbilgi.SetCARINO(carino);
        form_->sPageControl1->setCurrentWidget(form_->sstoklistesi);
        form_->sPageControl1->setCurrentWidget(form_->sccariekstre);
        QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
    }

    QStringList column(QStringView field) const {
        const wire::ClientTable& t = page()->statement();
        QStringList values;
        const int col = t.columnIndex(field);
        for (int row = 0; col >= 0 && row < t.rowCount(); ++row) {
            values << t.textAt(row, col);
        }
        return values;
    }

private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        qputenv("HOME", home_.path().toUtf8());
        server_ = std::make_unique<DemoServer>();
        QVERIFY2(server_->started(), qPrintable(server_->error()));

        // Debit 100, credit 150, debit 50, then two movements of no amount.
        DemoServer& s = *server_;
        carino_ = accounttest::addAccount(s, QStringLiteral("TST-EKSTRE"),
                                          QStringLiteral("EKSTRE DENEME LTD."));
        QVERIFY(carino_ > 0);
        // Entered before the invoice but dated after it: the server lists the invoice first.
        const int collection =
            accounttest::addMovement(s, carino_, "2026-01-08", "Tahsilat", "THS-T1", 0, 15000);
        const int invoice = accounttest::addMovement(s, carino_, "2026-01-07", "Satış Faturası",
                                                     "FTR-T1", 10000, 0);
        QVERIFY(invoice && collection);
        QVERIFY(accounttest::addMovement(s, carino_, "2026-01-10", "Tediye", "TDY-T1", 5000, 0));
        QVERIFY(
            accounttest::addMovement(s, carino_, "2026-01-11", "Tahsilat Makbuzu", "THM-T1", 0, 0));
        QVERIFY(accounttest::addMovement(s, carino_, "2026-01-12", "tahsilat", "THS-T2", 0, 0));
        QVERIFY(s.execSql(
            QStringLiteral(
                "INSERT INTO invoice_lines (idno, stokno, miktar, birimfiyat, kdv, tutar, "
                "indirim_tutar, net_birim, net_tutar, vergi_tutar) VALUES "
                "(%1, (SELECT MIN(stokno) FROM stock), 2, 3000, 20, 6000, 0, 3000, 6000, 1200), "
                "(%1, (SELECT MAX(stokno) FROM stock), 1, 2000, 10, 2000, 0, 2000, 2000, 200)")
                .arg(invoice)));
        QVERIFY(s.execSql(
            QStringLiteral("INSERT INTO collection_lines (idno, tarih, turu, cins, vade, tutar, "
                           "evrakno, ref) VALUES (%1, '2026-01-08T10:00:00', 'Tahsilat', "
                           "'Kredi Kartı', '2026-01-08', 15000, 'THS-T1', 'R1')")
                .arg(collection)));
        QVERIFY(s.execSql(
            QStringLiteral("INSERT INTO card_payments (idno, tarih, kart_sahibi, kart_no, tutar, "
                           "taksit, onay_kodu) VALUES (%1, '2026-01-08T10:00:00', 'AYŞE DEMİR', "
                           "'4543 12** **** 3456', 15000, 1, '482913')")
                .arg(collection)));
        cardPayment_ =
            s.queryValue(
                 QStringLiteral("SELECT sirano FROM card_payments WHERE idno = %1").arg(collection))
                .toInt();
        QVERIFY(cardPayment_ > 0);

        form_ = testsupport::loggedInWindow(server_->address(), QStringLiteral("DEMO-1"));
        QVERIFY(form_);
        form_->resize(1400, 800);
        form_->show();
    }

    void cleanupTestCase() { form_.reset(); }

    void runningBalanceInServerOrder() {
        ui::ScriptedMessages messages;
        showStatement(carino_);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(column(u"TURADI"), (QStringList{"Satış Faturası", "Tahsilat", "Tediye",
                                                 "Tahsilat Makbuzu", "tahsilat"}));
        QCOMPARE(column(u"BAKIYE"), (QStringList{"100", "-50", "0", "0", "0"}));
        QCOMPARE(column(u"D"), (QStringList{"B", "A", " ", " ", " "}));
        ui::DataGrid* grid = page()->grid();
        QCOMPARE(grid->model()->footerText(grid->columnOf(u"BORC")), QStringLiteral("150,00"));
        QCOMPARE(grid->model()->footerText(grid->columnOf(u"ALACAK")), QStringLiteral("150,00"));
        QCOMPARE(grid->model()->displayText(0, grid->columnOf(u"BAKIYE")),
                 QStringLiteral("100,00"));
        QVERIFY(!grid->isColumnShown(u"IDNO") && !grid->isColumnOffered(u"IDNO"));
        QVERIFY(!grid->isColumnShown(u"CARINO") && !grid->isColumnOffered(u"CARINO"));
        QCOMPARE(page()->balanceBar()->balanceLabel()->text(),
                 QStringLiteral("Güncel Bakiye: 0,00"));
        QVERIFY(!page()->balanceBar()->payButton()->isVisibleTo(form_.get()));

        // A click on a header does not sort: the balance keeps reading the server's order.
        QHeaderView* header = grid->view()->horizontalHeader();
        const int borc = grid->columnOf(u"BORC");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(borc) + 10, header->height() / 2));
        QCOMPARE(grid->model()->displayText(grid->model()->orderedSourceRow(0),
                                            grid->columnOf(u"TURADI")),
                 QStringLiteral("Satış Faturası"));
        QVERIFY(testsupport::saveScreenshot(form_.get(), QStringLiteral("cari_ekstre")).size());
    }

    void documentOfEachMovementType_data() {
        QTest::addColumn<QString>("turAdi");
        QTest::addColumn<QString>("window");
        QTest::newRow("invoice") << "Satış Faturası"
                                 << "ayrinti_fatura";
        QTest::newRow("collection") << "Tahsilat"
                                    << "ayrinti_tahsilat";
        QTest::newRow("payment") << "Tediye"
                                 << "ayrinti_tahsilat";
        QTest::newRow("collection receipt") << "Tahsilat Makbuzu"
                                            << "";
        QTest::newRow("lower case") << "tahsilat"
                                    << "";
    }

    void documentOfEachMovementType() {
        QFETCH(QString, turAdi);
        QFETCH(QString, window);
        ui::ScriptedMessages messages;
        showStatement(carino_);
        page()->grid()->setCurrentSourceRow(int(column(u"TURADI").indexOf(turAdi)));
        QAction* h1 = form_->findChild<QAction*>(QStringLiteral("H1"));
        QVERIFY(h1);
        QCOMPARE(accounttest::modalOpenedBy([h1] { h1->trigger(); }), window);
        QCOMPARE(messages.count(), 0);
    }

    void invoiceWindow() {
        ui::ScriptedMessages messages;
        showStatement(carino_);
        page()->grid()->setCurrentSourceRow(0);
        const QString opened = accounttest::modalOpenedBy(
            [this] { page()->H1Click(); },
            [](QDialog* dialog) {
                auto* w = qobject_cast<account::Tayrinti_fatura*>(dialog);
                QVERIFY(w);
                QCOMPARE(w->windowTitle(), QStringLiteral("Evrak Ayrıntısı"));
                QCOMPARE(w->fatura.rowCount(), 2);
                QCOMPARE(labelText(w, "_evrakno"), QStringLiteral("FTR-T1"));
                QCOMPARE(labelText(w, "_evrakcinsi"), QStringLiteral("Satış Faturası"));
                QCOMPARE(labelText(w, "_saticiadi"), QStringLiteral("Ayşe Demir"));
                QCOMPARE(labelText(w, "_vadegun"), QStringLiteral("30"));
                QVERIFY(labelText(w, "_tarih").startsWith(u"07.01.2026"_qs));
                QCOMPARE(labelText(w, "aratoplaml"), QStringLiteral("80,00"));
                QCOMPARE(labelText(w, "indiriml"), QStringLiteral("0,00"));
                QCOMPARE(labelText(w, "nettutarl"), QStringLiteral("80,00"));
                QCOMPARE(labelText(w, "vergil"), QStringLiteral("14,00"));
                QCOMPARE(labelText(w, "geneltoplaml"), QStringLiteral("94,00"));
                ui::DataGrid* grid = w->grid();
                QCOMPARE(grid->model()->footerText(grid->columnOf(u"OEMNO")), QStringLiteral("2"));
                QCOMPARE(grid->model()->footerText(grid->columnOf(u"STOKHAR_MIKTAR")),
                         QStringLiteral("3,00"));
                QCOMPARE(grid->columnOf(u"STOKHAR_INDIRIM1") >= 0, true);
                QCOMPARE(w->geometry().x(), w->screen()->geometry().x() + 40);
                QVERIFY(testsupport::saveScreenshot(w, QStringLiteral("evrak_ayrintisi")).size());
            });
        QCOMPARE(opened, QStringLiteral("ayrinti_fatura"));
        QCOMPARE(messages.count(), 0);
    }

    void collectionReceipt() {
        ui::ScriptedMessages messages;
        showStatement(carino_);
        // A receipt downloaded earlier is replaced, never opened in place of the new one.
        const QString path = account::receiptPath(cardPayment_);
        QVERIFY(path.startsWith(home_.path()));
        QVERIFY(accounttest::writeStaleReceipt(path));

        accounttest::FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        page()->grid()->setCurrentSourceRow(1);
        bool pdfButtonShown = false;
        const QString opened = accounttest::modalOpenedBy(
            [this] { page()->H1Click(); },
            [&](QDialog* dialog) {
                auto* w = qobject_cast<account::Tayrinti_tahsilat*>(dialog);
                QVERIFY(w);
                QCOMPARE(w->windowTitle(), QStringLiteral("Evrak Ayrıntı"));
                QCOMPARE(w->TAH.rowCount(), 1);
                QCOMPARE(w->sirano, cardPayment_);
                auto* pdf = w->findChild<QPushButton*>(QStringLiteral("belgeyaz"));
                pdfButtonShown = pdf->isVisibleTo(w);
                ui::DataGrid* grid = w->grid();
                QCOMPARE(grid->model()->displayText(0, grid->columnOf(u"Tutar")),
                         QStringLiteral("150,00"));
                QVERIFY(grid->isColumnOffered(u"Ref") && !grid->isColumnShown(u"Ref"));
                QVERIFY(!grid->isColumnOffered(u"Döviz Tutar"));
                QVERIFY(testsupport::saveScreenshot(w, QStringLiteral("evrak_ayrinti")).size());
                QTest::mouseClick(pdf, Qt::LeftButton);
            });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opened, QStringLiteral("ayrinti_tahsilat"));
        QVERIFY(pdfButtonShown);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});

        // The saved file is the receipt, as a PDF reader sees it.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(20000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(u"482913"_qs) && text.contains(u"EKSTRE DENEME"_qs),
                 qPrintable(text));
    }

    void paymentWithoutCardHasNoReceipt() {
        ui::ScriptedMessages messages;
        showStatement(carino_);
        page()->grid()->setCurrentSourceRow(2);  // the "Tediye"
        bool pdfButtonShown = true;
        accounttest::modalOpenedBy(
            [this] { page()->H1Click(); },
            [&](QDialog* dialog) {
                auto* w = qobject_cast<account::Tayrinti_tahsilat*>(dialog);
                QVERIFY(w);
                QCOMPARE(w->sirano, 0);
                pdfButtonShown =
                    w->findChild<QPushButton*>(QStringLiteral("belgeyaz"))->isVisibleTo(w);
            });
        QVERIFY(!pdfButtonShown);
    }

    void emptyStatementAndDebitBalance() {
        ui::ScriptedMessages messages;
        const int empty = accounttest::addAccount(*server_, QStringLiteral("TST-BOS"),
                                                  QStringLiteral("BOŞ CARİ"));
        showStatement(empty);
        ui::DataGrid* grid = page()->grid();
        QCOMPARE(page()->statement().rowCount(), 0);
        QCOMPARE(grid->model()->footerText(grid->columnOf(u"BORC")), QStringLiteral("0,00"));
        QCOMPARE(grid->model()->footerText(grid->columnOf(u"ALACAK")), QStringLiteral("0,00"));
        QVERIFY(!page()->balanceBar()->payButton()->isVisibleTo(form_.get()));

        QVERIFY(accounttest::addMovement(*server_, empty, "2026-02-01", "Satış Faturası", "FTR-T9",
                                         123456, 0));
        showStatement(empty);
        QCOMPARE(page()->balanceBar()->balanceLabel()->text(),
                 QStringLiteral("Güncel Bakiye: 1.234,56 B"));
        QVERIFY(page()->balanceBar()->payButton()->isVisibleTo(form_.get()));
        QCOMPARE(messages.count(), 0);
    }

    void deadServerKeepsRows() {
        showStatement(carino_);
        ui::ScriptedMessages messages;
        const QString port = form_->bagc.Port;
        form_->bagc.Port = QString::number(TestPeer::unusedPort());
        showStatement(carino_);
        form_->bagc.Port = port;
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QString::fromUtf8(ui::kConnectionErrorText));
        QCOMPARE(column(u"D"), (QStringList{"B", "A", " ", " ", " "}));
        QVERIFY(page()->grid()->isEnabled());
    }

    void endedSessionIsNotALostConnection() {
        // Twelve hours on, or after the dealer's logout, the server refuses the session; the tab
        // said the connection could not be made, and trying again could never help.
        showStatement(carino_);
        ui::ScriptedMessages messages;
        const QByteArray session = ServerConnection::sessionToken();
        ServerConnection::setSessionToken(QByteArray(session.size(), '\x5a'));
        showStatement(carino_);
        ServerConnection::setSessionToken(session);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 u"Oturum geçersiz veya süresi dolmuş; lütfen programa yeniden giriş yapınız."_qs);
        QCOMPARE(column(u"D"), (QStringList{"B", "A", " ", " ", " "}));
        QVERIFY(page()->grid()->isEnabled());
    }
};

QTEST_MAIN(TstStatement)
#include "tst_statement.moc"
