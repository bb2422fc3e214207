// The order panel of the basket tab against the real server: the choices, the checks in order,
// the confirmation and a real order whose total is the one confirmed.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "basket_session.h"
#include "client/basket/order_confirmation.h"
#include "client/basket/order_panel.h"
#include "client/basket/radio_group.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"
#include "support/accessible_names.h"
#include "support/screenshot.h"
#include "workstation/money.h"

using basketsupport::showBasket;

class TestOrderPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void deliveryKinds_data();
    void deliveryKinds();
    void cargoFirms();
    void checksInOrder_data();
    void checksInOrder();
    void confirmationSummary();
    void realOrder();
    void failedOrderKeepsNote();

private:
    basket::OrderPanel* panel() { return showBasket(*form_)->orderPanel(); }
    void chooseCargoType(basket::OrderPanel* p, int index) { p->boxkargo->button(index)->click(); }
    int basketLines() { return session_.serverMarks(form_->sbilgi.CARINO()).size(); }

    basketsupport::Session session_;
    std::unique_ptr<app::TForm1> form_;
    int item10_ = 0;
};

void TestOrderPanel::initTestCase() {
    QVERIFY2(session_.start(), qPrintable(session_.server().error()));
    item10_ = session_.stockItem(7);
    QVERIFY(session_.server().execSql(
        QStringLiteral("UPDATE stock SET kdv = 10 WHERE stokno = %1").arg(item10_)));
    form_ = session_.login();
    QVERIFY(form_);
}

void TestOrderPanel::init() {
    form_->bagc.Port = QString::number(session_.server().port());
    session_.clearBasket(form_->sbilgi);
    session_.addLine(form_->sbilgi, session_.stockItem(2), 4);
    session_.addLine(form_->sbilgi, item10_, 3);
}

void TestOrderPanel::deliveryKinds_data() {
    QTest::addColumn<int>("kinds");
    QTest::addColumn<int>("chosen");
    QTest::newRow("four") << 4 << 1;
    QTest::newRow("three: the second") << 3 << 1;
    QTest::newRow("one: that one") << 1 << 0;
}

void TestOrderPanel::deliveryKinds() {
    QFETCH(int, kinds);
    QFETCH(int, chosen);
    ui::ScriptedMessages messages;
    DemoServer& db = session_.server();
    QVERIFY(db.execSql(QStringLiteral("DELETE FROM delivery_kinds WHERE id > %1").arg(kinds)));
    basket::OrderPanel* p = panel();
    QCOMPARE(p->teslimbox->count(), kinds);
    QCOMPARE(p->teslimbox->itemIndex(), chosen);
    QCOMPARE(p->boxkargo->count(), 3);
    QCOMPARE(p->boxkargo->itemIndex(), -1);
    QVERIFY(db.execSql(QStringLiteral(
        "INSERT OR IGNORE INTO delivery_kinds (id, adi) VALUES (2, 'Kargo ile Gönderim'), "
        "(3, 'Servis Aracı ile Teslim'), (4, 'Müşteri Teslim Alacak')")));
    QCOMPARE(messages.count(), 0);
}

void TestOrderPanel::cargoFirms() {
    ui::ScriptedMessages messages;
    basket::OrderPanel* p = panel();
    // "Anlaşmalı Ambar" has one firm: chosen at once with its note.
    chooseCargoType(p, 2);
    QCOMPARE(p->kargocombo->count(), 2);
    QCOMPARE(p->kargocombo->itemText(0), QStringLiteral(" "));
    QCOMPARE(p->kargocombo->currentText(), QStringLiteral("Sanayi Ambarı Nakliyat"));
    QCOMPARE(p->uyarikargo->text(), QStringLiteral("Ambar teslimi: cumartesi kapalıdır."));
    // "Alıcı Ödemeli" has three: none is chosen, the note is gone.
    chooseCargoType(p, 0);
    QCOMPARE(p->kargocombo->count(), 4);
    QCOMPARE(p->kargocombo->currentIndex(), 0);
    QCOMPARE(p->uyarikargo->text(), QString());
    p->kargocombo->setCurrentIndex(2);
    p->kargocomboChange();
    QCOMPARE(p->uyarikargo->text(), QStringLiteral("Antalya ve çevresine ertesi gün teslim."));
    p->kargocombo->setCurrentIndex(0);
    p->kargocomboChange();
    QCOMPARE(p->uyarikargo->text(), QString());
    QCOMPARE(messages.count(), 0);
}

void TestOrderPanel::checksInOrder_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("text");
    QTest::newRow("no marked line") << "marks"
                                    << "Gönderilecek Parça Yok ";
    QTest::newRow("no delivery") << "teslim"
                                 << "Lütfen Teslim Durumu Seçiniz !";
    QTest::newRow("no cargo type") << "tur"
                                   << "Lütfen Kargo Türünü Seçiniz !";
    QTest::newRow("no firm") << "firma"
                             << "Lütfen Kargo  Seçiniz !";
    QTest::newRow("blank firm chosen again") << "bos"
                                             << "Lütfen Kargo  Seçiniz !";
}

void TestOrderPanel::checksInOrder() {
    QFETCH(QString, missing);
    QFETCH(QString, text);
    ui::ScriptedMessages messages;
    basket::OrderPanel* p = panel();
    // Everything before the missing choice is in place, everything after it is missing too:
    // the first failing check is the one that speaks.
    if (missing == u"marks") {
        form_->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    } else if (missing == u"teslim") {
        p->teslimbox->setItemIndex(-1);
    } else if (missing == u"firma") {
        chooseCargoType(p, 0);
    } else if (missing == u"bos") {
        chooseCargoType(p, 2);
        p->kargocombo->setCurrentIndex(0);
        p->kargocomboChange();
    }
    // Shown, so that the choices added after the window was built can take the focus.
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_VERIFY(p->teslimbox->button(0)->isVisible() && p->boxkargo->button(0)->isVisible());
    const int linesBefore = basketLines();
    messages.clear();
    p->Button1->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, text);
    QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
    QCOMPARE(messages.last().buttons, QList<ui::MessageButton>{ui::MessageButton::Ok});
    // The keyboard is taken to the missing choice.
    if (missing == u"firma" || missing == u"bos") {
        QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(p->kargocombo));
    } else if (missing == u"teslim") {
        QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(p->teslimbox->button(0)));
    } else if (missing == u"tur") {
        QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(p->boxkargo->button(0)));
    }
    QCOMPARE(basketLines(), linesBefore);
}

void TestOrderPanel::confirmationSummary() {
    ui::ScriptedMessages messages;
    basket::OrderPanel* p = panel();
    chooseCargoType(p, 2);
    p->aciklamagir->setPlainText(QStringLiteral("Acil gönderin\nİkinci satır"));
    // The overdue warning arrives on its own; the demo account has one.
    auto* lbluyarbakiye = form_->findChild<QLabel*>(QStringLiteral("lbluyarbakiye"));
    QTRY_VERIFY(!lbluyarbakiye->text().isEmpty());
    QString summary;
    QString warning;
    QStringList unnamed;
    QStringList unread = testsupport::unreadLabels(form_.get());
    testsupport::whenModalOpens<basket::TONAYSIP>([&](basket::TONAYSIP* dialog) {
        summary = dialog->Label2->text();
        warning = dialog->Label3->text();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Sipariş Onay"));
        QVERIFY(dialog->Label2->font().fixedPitch());
        testsupport::saveScreenshot(dialog, QStringLiteral("order_confirmation"));
        unnamed = testsupport::unnamedControls(dialog);
        unread << testsupport::unreadLabels(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("Hayir"))->click();
    });
    p->Button1->click();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    // The totals, the overdue warning and the order's summary read what they show.
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(u", ")));
    const QStringList lines = summary.split(u'\n');
    QCOMPARE(lines.size(), 8);
    QCOMPARE(
        lines,
        (QStringList{
            u"Kullanıcı: "_qs + form_->sbilgi.ADI(), u"Cari     : "_qs + form_->sbilgi.CariAdi(),
            u"Teslim   : "_qs + p->teslimbox->itemText(1),
            QStringLiteral("Kargo    : Anlaşmalı Ambar"),
            u"Tutar    : "_qs + form_->findChild<QLabel*>(QStringLiteral("geneltoplaml"))->text(),
            QStringLiteral("Kargo    : Sanayi Ambarı Nakliyat"),
            QStringLiteral("Açıklama : Acil gönderin"), QStringLiteral("İkinci satır")}));
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(lines[i].indexOf(u':'), 9);
    }
    QCOMPARE(warning, lbluyarbakiye->text());
    // "Hayır" sends nothing.
    QCOMPARE(messages.count(), 0);
    QCOMPARE(basketLines(), 2);
    QCOMPARE(p->aciklamagir->toPlainText(), QStringLiteral("Acil gönderin\nİkinci satır"));
}

void TestOrderPanel::realOrder() {
    ui::ScriptedMessages messages;
    basket::OrderPanel* p = panel();
    DemoServer& db = session_.server();
    const int carino = form_->sbilgi.CARINO();
    // Only the line at 10 % is ordered; the other stays in the basket.
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    grid->view()->setCurrentIndex(grid->view()->model()->index(0, grid->columnOf(u"SEC")));
    Q_EMIT grid->rowActivated(0);
    chooseCargoType(p, 2);
    p->aciklamagir->setPlainText(QStringLiteral("Test siparişi"));
    QString tutar;
    testsupport::whenModalOpens<basket::TONAYSIP>([&](basket::TONAYSIP* dialog) {
        tutar = dialog->Label2->text().split(u'\n').value(4).mid(11);
        dialog->findChild<QPushButton*>(QStringLiteral("Evet"))->click();
    });
    const QVariant lastBefore =
        db.queryValue(QStringLiteral("SELECT MAX(idno) FROM orders WHERE carino = %1").arg(carino));
    p->Button1->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("Siparişiniz Gönderildi !"));
    QCOMPARE(messages.last().kind, ui::MessageKind::Information);
    QCOMPARE(p->aciklamagir->toPlainText(), QString());

    // The ordered line has left the basket; the order is on the server with the confirmed total.
    basket::BasketPage* page = form_->page<basket::BasketPage>();
    QCOMPARE(page->lineOfStock(item10_), -1);
    QCOMPARE(page->table().rowCount(), 1);
    const int idno =
        db.queryValue(QStringLiteral("SELECT MAX(idno) FROM orders WHERE carino = %1").arg(carino))
            .toInt();
    QVERIFY(idno > lastBefore.toInt());
    QCOMPARE(
        db.queryValue(QStringLiteral("SELECT stokno FROM order_lines WHERE idno = %1").arg(idno))
            .toInt(),
        item10_);
    const double total =
        db.queryValue(
              QStringLiteral("SELECT SUM(net_tutar + vergi_tutar) FROM order_lines WHERE idno = %1")
                  .arg(idno))
            .toLongLong() /
        100.0;
    QCOMPARE(tutar, formatNumber(total));
    QCOMPARE(
        db.queryValue(QStringLiteral("SELECT musteri_notu FROM orders WHERE idno = %1").arg(idno))
            .toString(),
        QStringLiteral("Test siparişi"));
}

void TestOrderPanel::failedOrderKeepsNote() {
    ui::ScriptedMessages messages;
    basket::OrderPanel* p = panel();
    chooseCargoType(p, 2);
    p->aciklamagir->setPlainText(QStringLiteral("Tekrar denenecek"));
    testsupport::whenModalOpens<basket::TONAYSIP>([](basket::TONAYSIP* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("Evet"))->click();
    });
    form_->bagc.Port = QStringLiteral("1");
    p->Button1->click();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.shown().first().text, QString::fromUtf8(ui::kConnectionErrorText));
    QCOMPARE(messages.last().text, QStringLiteral("Sipariş Göndermede Hata"));
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    QCOMPARE(p->aciklamagir->toPlainText(), QStringLiteral("Tekrar denenecek"));
    form_->bagc.Port = QString::number(session_.server().port());
    QCOMPARE(basketLines(), 2);
}

QTEST_MAIN(TestOrderPanel)
#include "tst_order_panel.moc"
