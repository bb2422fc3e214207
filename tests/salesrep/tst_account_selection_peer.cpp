// "Cari Seçimi" and "Raporlar" against a protocol-level peer that records every request: the
// counters' captions, the search text as sent, an account numbered 0 that cannot be chosen, the
// three report entries with the report number, account, representative and dates they send and
// the file they save, a report stream shorter than announced, "Vazgeç", and the reports window
// sending dates without time.
#include <QAction>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cmath>

#include "../app/support/modal.h"
#include "../app/support/screenshot.h"
#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/salesrep/account_selection_dialog.h"
#include "client/salesrep/date_dialog.h"
#include "client/salesrep/report_download.h"
#include "client/salesrep/reports_dialog.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"
#include "test_peer.h"
#include "wire/ole_date.h"
#include "wire/records/sonuc_bilgisi.h"
#include "wire/records/transfer_record.h"
#include "wire/records/tus_sonuclari.h"
#include "workstation/money.h"

namespace {

/// Records the files the desktop was asked to open.
class FileOpener : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

/// Two accounts as CariAra answers them: number 1234 of "Ayşe Demir", and one numbered 0.
std::shared_ptr<wire::ClientTable> accountRows() {
    using enum wire::FieldType;
    auto table = std::make_shared<wire::ClientTable>();
    table->defineColumns({{"CARINO", Integer, 0},
                          {"CARIKOD", Text, 25},
                          {"CARIADI", Text, 100},
                          {"SATICISI", Text, 50},
                          {"TLBAKIYE", Real, 0},
                          {"DURUM", Text, 20},
                          {"ADRES1", Text, 100},
                          {"ILCE", Text, 50},
                          {"IL", Text, 50}});
    table->appendRow({1234, "120.01.1234", "Güneş Oto Elektrik", "Ayşe Demir", 1234.5, "Borçlu",
                      "Atatürk Cad. No: 5", "Bornova", "İZMİR"});
    table->appendRow({0, "SIFIR", "Numarasız Cari", "Mehmet Kaya", 0.0, "", "", "", ""});
    return table;
}

struct ReportCase {
    const char* entry;
    int role;
    int focusedRow;
    bool twoDates;
    int raporno;
    int carino;
    QString saticiadi;
    QString file;
};

}  // namespace

class TstAccountSelectionPeer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    std::unique_ptr<TestPeer> peer_;
    ServerConnection bag_;
    TSonucBilgisi bilgim_;
    QByteArray report_ = "%PDF-1.4\n" + QByteArray(3000, 'r');
    qint64 announced_ = 0;
    QString refusal_;  ///< when set, RaporGetir is refused with it

    std::unique_ptr<salesrep::Tseccari> window() {
        auto w = std::make_unique<salesrep::Tseccari>(nullptr);
        w->bag = &bag_;
        w->bilgim = &bilgim_;
        return w;
    }

    QList<wire::Request> requestsOf(const QString& method) const {
        QList<wire::Request> found;
        for (const wire::Request& r : peer_->requests()) {
            if (r.method == u"TServerMethods1."_qs + method) {
                found << r;
            }
        }
        return found;
    }

    /// A window listing accountRows(), focused on `row`.
    std::unique_ptr<salesrep::Tseccari> listed(int row) {
        auto w = window();
        w->CariAramaYap();
        w->grid()->setCurrentSourceRow(row);
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        app::initResources();
        app::applyTheme(*qApp);
        setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        peer_ = std::make_unique<TestPeer>();
        QVERIFY(peer_->isListening());
        peer_->answer(
            QStringLiteral("CariAra"),
            PeerReply::values({wire::Value::table(wire::Kind::RowReader, accountRows())}));
        peer_->answer(
            QStringLiteral("CariSepetVer"),
            PeerReply::values({wire::Value::table(wire::Kind::RowReader, accountRows())}));
        peer_->answer(QStringLiteral("RaporGetir"), [this](const wire::Request&) {
            if (!refusal_.isEmpty()) {
                return PeerReply::failure(QStringLiteral("EInvalidArgument"), refusal_);
            }
            return PeerReply::values(
                {wire::Value::longInteger(announced_), wire::Value::stream(report_)});
        });
        bag_.HostName = QStringLiteral("127.0.0.1");
        bag_.Port = QString::number(peer_->port());
        bilgim_.SetSirano(41);
        bilgim_.SetADI(QStringLiteral("TEMSILCI"));
        bilgim_.SetCARINO(77);
        bilgim_.SetMusteriTipi(1);
    }

    void init() { bilgim_.SetCARINO(77); }

    void countersAndTooltips_data() {
        QTest::addColumn<int>("baskets");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("below zero") << -2 << QString();
        QTest::newRow("three") << 3 << QStringLiteral("3");
    }

    void countersAndTooltips() {
        QFETCH(int, baskets);
        QFETCH(QString, caption);
        peer_->answer(QStringLiteral("SepetSayisi"),
                      PeerReply::values({wire::Value::integer(baskets)}));
        TTusSonuclari tus;
        tus.SetAlindi(5);
        tus.SetOnaylandi(0);
        tus.SetGoruldu(2);
        tus.SetParcaliHazirlandi(7);
        tus.SetHazirlandi(1);
        tus.SetSevkEdildi(9);
        peer_->answer(QStringLiteral("TusSonuclariVer"),
                      PeerReply::values({wire::Value::record(wire::recordToJson(tus))}));
        auto w = window();
        QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("goruldutus"))->text(),
                 QStringLiteral("0"));
        w->SepetSayisiYaz();
        w->TusSonuclari();
        const QList<std::tuple<const char*, QString, QString>> buttons = {
            {"sBitBtn2", QString(), "Tüm Carileri Listeler"},
            {"sepettus", caption, "Sipariş sepetinde \nstok olan carileri listeler."},
            {"alinditus", "5", "Yeni Alınan \nSiparişleri Listeler"},
            {"onaylanditus", "0", "Onaylanan Siparişler"},
            {"goruldutus", "2", "Görülen Siparişler"},
            {"parcalihazirlandi", "7", "Eksik Hazırlanan siparişler"},
            {"hazirlanditus", "1", "Hazırlanan Siparişler"},
            {"sevktus", "9", "Sevk Edilen Siparişler"}};
        for (const auto& [name, text, tip] : buttons) {
            auto* b = w->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(b, name);
            QCOMPARE(b->text(), text);
            QCOMPARE(b->toolTip(), tip);
            QVERIFY(!b->icon().isNull());
            QVERIFY(!b->accessibleName().isEmpty());
        }
        QCOMPARE(w->windowTitle(), QStringLiteral("Cari Seçimi"));
    }

    void searchTextAndStatusLists() {
        auto w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("NEdit1"));
        QCOMPARE(QApplication::focusWidget(), edit);
        // Typed letters become upper case; an "ı" that reaches the field is sent as "i".
        QTest::keyClicks(edit, QStringLiteral(" gunes "));
        QCOMPARE(edit->text(), QStringLiteral(" GUNES "));
        QTest::keyClick(edit, Qt::Key_Return);
        edit->setText(QStringLiteral("  ıSPARTA ıI "));
        QTest::keyClick(edit, Qt::Key_Enter);
        w->findChild<QToolButton*>(QStringLiteral("sBitBtn2"))->click();
        const QList<wire::Request> searches = requestsOf(QStringLiteral("CariAra"));
        QCOMPARE(searches.size(), 3);
        QCOMPARE(searches[0].params[1].toText(), QStringLiteral("GUNES"));
        QCOMPARE(searches[1].params[1].toText(), QStringLiteral("iSPARTA iI"));
        QCOMPARE(searches[2].params[1].toText(), QString());
        QVERIFY(edit->text().isEmpty());
        // The first row is focused and its details shown.
        QCOMPARE(w->grid()->currentSourceRow(), 0);
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("GroupBox1"))->isVisible());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("deger_BAKIYE"))->text(),
                 QStringLiteral("1.234,50 Borçlu"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("deger_ADRES"))->text(),
                 QStringLiteral("Atatürk Cad. No: 5\n\nBornova/İZMİR"));

        const char* names[] = {"sepettus",          "alinditus",     "onaylanditus", "goruldutus",
                               "parcalihazirlandi", "hazirlanditus", "sevktus"};
        for (const char* name : names) {
            w->findChild<QToolButton*>(QLatin1String(name))->click();
        }
        const QList<wire::Request> lists = requestsOf(QStringLiteral("CariSepetVer"));
        QCOMPARE(lists.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(lists[i].params[1].toInteger(), i + 1);
            // Every call carries a copy of the login record.
            QVERIFY(lists[i].params[0].bytes().contains("\"FSirano\":41"));
        }
        QCOMPARE(w->accounts().rowCount(), 2);
    }

    void accountZeroCannotBeChosen() {
        auto w = listed(1);
        w->show();
        w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        Q_EMIT w->grid()->rowActivated(1);
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(bilgim_.CARINO(), 77);
        // Reports on a row without a number are not even asked for (no date dialog opens).
        const int before = int(requestsOf(QStringLiteral("RaporGetir")).size());
        w->C1Click();
        w->CariAlSatTablosuSatcl1Click();
        QCOMPARE(int(requestsOf(QStringLiteral("RaporGetir")).size()), before);

        w->grid()->setCurrentSourceRow(0);
        w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(bilgim_.CARINO(), 1234);
        QCOMPARE(bilgim_.carikod(), QStringLiteral("120.01.1234"));
        QCOMPARE(bilgim_.CariAdi(), QStringLiteral("Güneş Oto Elektrik"));
    }

    void vazgecEndsTheProgram() {
        QList<int> ended;
        const app::ProcessEndHook previous =
            app::setProcessEndHook([&ended](int code) { ended << code; });
        auto w = listed(0);
        w->show();
        w->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        app::setProcessEndHook(previous);
        QCOMPARE(ended, QList<int>{0});
        QVERIFY(!w->isVisible());
        QCOMPARE(bilgim_.CARINO(), 77);
    }

    void reportEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("twoDates");
        QTest::addColumn<int>("raporno");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("saticiadi");
        QTest::addColumn<QString>("file");
        QTest::newRow("summary: the row's account and representative")
            << "C1" << 1 << false << 6 << 1234 << "Ayşe Demir"
            << "rapor1240.pdf";
        QTest::newRow("sales table: the chosen account, the row's representative")
            << "CariAlSatTablosuSatcl1" << 2 << true << 7 << 77 << "Ayşe Demir"
            << "rapor84.pdf";
        QTest::newRow("receivables, role 1: the user's name")
            << "CariTopluAlacakVadeleri1" << 1 << false << 6 << 0 << "TEMSILCI"
            << "rapor6.pdf";
        QTest::newRow("receivables, role 2: every representative")
            << "CariTopluAlacakVadeleri1" << 2 << false << 6 << 0 << "."
            << "rapor6.pdf";
    }

    void reportEntries() {
        QFETCH(QString, entry);
        QFETCH(int, role);
        QFETCH(bool, twoDates);
        QFETCH(int, raporno);
        QFETCH(int, carino);
        QFETCH(QString, saticiadi);
        QFETCH(QString, file);
        bilgim_.SetMusteriTipi(role);
        announced_ = report_.size();
        auto w = listed(0);
        const QString path = salesrep::reportPath(raporno, carino);
        QCOMPARE(QFileInfo(path).fileName(), file);
        const QDate d1(2026, 3, 14), d2(2026, 11, 2);
        bool secondShown = false;
        testsupport::whenModalOpens<salesrep::Ttarihsec>([&](salesrep::Ttarihsec* dialog) {
            secondShown = dialog->DateTimePicker2->isVisible();
            if (twoDates) {
                testsupport::saveScreenshot(dialog, QStringLiteral("tarih_sec"));
            }
            dialog->DateTimePicker1->setDate(d1);
            dialog->DateTimePicker2->setDate(d2);
            dialog->Button1->click();
        });
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        w->menu()->findChild<QAction*>(entry)->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        bilgim_.SetMusteriTipi(1);

        QCOMPARE(secondShown, twoDates);
        const wire::Request request = requestsOf(QStringLiteral("RaporGetir")).last();
        QCOMPARE(request.params[0].toInteger(), raporno);
        QCOMPARE(request.params[1].toInteger(), raporno);
        QCOMPARE(request.params[2].toInteger(), 41);
        QCOMPARE(request.params[3].toInteger(), carino);
        QCOMPARE(request.params[4].toText(), saticiadi);
        QCOMPARE(request.params[5].toReal(), wire::dateToOleDate(d1));
        QCOMPARE(request.params[6].toReal(), wire::dateToOleDate(twoDates ? d2 : d1));
        QCOMPARE(opener.opened, QStringList{path});
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), report_);
    }

    void reportNotChosen() {
        auto w = listed(0);
        const int before = int(requestsOf(QStringLiteral("RaporGetir")).size());
        testsupport::whenModalOpens<salesrep::Ttarihsec>(
            [](salesrep::Ttarihsec* dialog) { dialog->reject(); });
        w->C1Click();
        QCOMPARE(int(requestsOf(QStringLiteral("RaporGetir")).size()), before);
    }

    void shortReportSavesNothing_data() {
        QTest::addColumn<qint64>("announced");
        QTest::newRow("more announced than sent") << qint64(5000);
        QTest::newRow("less announced than sent") << qint64(1000);
        QTest::newRow("nothing announced") << qint64(0);
    }

    void shortReportSavesNothing() {
        QFETCH(qint64, announced);
        announced_ = announced;
        const QString path = salesrep::reportPath(6, 0);
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("an older report");
        stale.close();
        ui::ScriptedMessages messages;
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        auto w = window();
        w->RaporIndir(6, 0, QStringLiteral("."), QDate(2026, 1, 1), QDate(2026, 1, 1));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(messages.count(), 0);
        QVERIFY(!bag_.isOpen());
    }

    void refusedReportIsShown() {
        // The server refused the report (here: the sales table asked for with the account of the
        // login, none yet): nothing opened and nothing said.
        refusal_ = QStringLiteral("Rapor 7 bir cari hesap ister.");
        const QString path = salesrep::reportPath(7, 0);
        QFile::remove(path);
        ui::ScriptedMessages messages;
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        auto w = window();
        w->RaporIndir(7, 0, QStringLiteral("."), QDate(2026, 1, 1), QDate(2026, 1, 2));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        refusal_.clear();
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(u"Rapor 7 bir cari hesap ister."),
                 qPrintable(messages.last().text));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(!bag_.isOpen());
    }

    void reportsWindowSendsDaysOnly() {
        salesrep::Traporform window(nullptr, bag_, bilgim_);
        const QDateTime start(QDate(2026, 2, 1), QTime(17, 45));
        window.tarih1->setDateTime(start);
        window.Button1->click();
        window.PageControl1->setCurrentWidget(window.tabstok);
        window.Button1->click();
        for (const char* method : {"RaporAlinanSiparisler", "RaporEnCokSatilanStoklar"}) {
            const QList<wire::Request> sent = requestsOf(QLatin1String(method));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].params[1].toReal(), wire::dateToOleDate(start.date()));
            const double today = sent[0].params[2].toReal();
            QCOMPARE(today, std::floor(today));
            QCOMPARE(today, wire::dateToOleDate(QDate::currentDate()));
        }
    }
};

QTEST_MAIN(TstAccountSelectionPeer)
#include "tst_account_selection_peer.moc"
