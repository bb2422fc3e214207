// "Hızlı Sipariş" against the real server: good, ambiguous, unknown and repeated codes, an item
// already in the basket, and the window opened by Ctrl+Shift+V.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include "basket_session.h"
#include "client/basket/quick_order_dialog.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"
#include "support/accessible_names.h"
#include "support/screenshot.h"
#include "wire/text/part_code.h"

using basketsupport::showBasket;

class TestQuickOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resolveAndAdd();
    void nothingToAdd();
    void stoppingARun();
    void openedByShortcut();
    void closingWithCodesLeft();

private:
    QString barkod(int stokno) {
        return session_.server()
            .queryValue(QStringLiteral("SELECT barkod FROM stock WHERE stokno = %1").arg(stokno))
            .toString();
    }
    /// The quantity of an item's line in the account's basket (0: no line), and the number of its
    /// lines.
    std::pair<double, int> basketLine(int stokno) {
        DemoServer& db = session_.server();
        const QString where = QStringLiteral("FROM basket WHERE carino = %1 AND stokno = %2")
                                  .arg(form_->sbilgi.CARINO())
                                  .arg(stokno);
        return {db.queryValue(u"SELECT COALESCE(SUM(miktar), 0) "_qs + where).toDouble(),
                db.queryValue(u"SELECT COUNT(*) "_qs + where).toInt()};
    }

    basketsupport::Session session_;
    std::unique_ptr<app::TForm1> form_;
};

void TestQuickOrder::initTestCase() {
    QVERIFY2(session_.start(), qPrintable(session_.server().error()));
    form_ = session_.login();
    QVERIFY(form_);
}

void TestQuickOrder::resolveAndAdd() {
    ui::ScriptedMessages messages;
    DemoServer& db = session_.server();
    const int inBasket = session_.stockItem(10), fresh = session_.stockItem(11),
              shared = session_.stockItem(12), other = session_.stockItem(13);
    // `other` also carries `shared`'s code as an OEM number: that code names two items.
    const QString sharedCode = barkod(shared);
    QVERIFY(db.execSql(QStringLiteral("UPDATE stock SET oem4 = '%1', search_text = search_text || "
                                      "'%2|' WHERE stokno = %3")
                           .arg(sharedCode, wire::normalisePartCode(sharedCode))
                           .arg(other)));
    session_.clearBasket(form_->sbilgi);
    session_.addLine(form_->sbilgi, inBasket, 2);
    showBasket(*form_);

    basket::QuickOrderDialog dialog(form_->shared(), form_.get());
    dialog.show();
    const QString inBasketCode = barkod(inBasket).toLower().remove(u'-');
    dialog.codesEdit->setPlainText(inBasketCode + u"\t3\n"_qs + barkod(fresh) + u";1\n"_qs +
                                   sharedCode + u"\n"_qs + u"YOK-BOYLE-BIR-KOD 2\n"_qs +
                                   barkod(fresh) + u" 4\n"_qs);
    dialog.checkButton->click();
    QTRY_VERIFY(!dialog.busy());
    QList<int> kinds;
    for (const basket::LineOutcome& o : dialog.outcomes()) {
        kinds << o.kind;
    }
    QCOMPARE(kinds, (QList<int>{basket::LineOutcome::Resolved, basket::LineOutcome::Resolved,
                                basket::LineOutcome::Ambiguous, basket::LineOutcome::Unknown,
                                basket::LineOutcome::Resolved}));
    QCOMPARE(dialog.resultGrid->model()->rowCount(), 5);
    QCOMPARE(dialog.statusLabel->text(),
             QStringLiteral("5 satır: 3 bulundu, 1 birden fazla parçaya uyuyor, 1 bulunamadı"));
    QCOMPARE(dialog.progressBar->value(), dialog.progressBar->maximum());
    QCOMPARE(dialog.progressBar->text(), QStringLiteral("%100"));
    QVERIFY(!testsupport::saveScreenshot(&dialog, QStringLiteral("quick_order")).isEmpty());
    QVERIFY2(testsupport::unnamedControls(&dialog).isEmpty(),
             qPrintable(testsupport::unnamedControls(&dialog).join(u", ")));
    QVERIFY2(testsupport::unreadLabels(&dialog).isEmpty(),
             qPrintable(testsupport::unreadLabels(&dialog).join(u", ")));
    QCOMPARE(messages.count(), 0);

    dialog.addButton->click();
    QTRY_VERIFY(messages.count() == 1);
    QCOMPARE(messages.last().text, u"2 satır sepete eklendi.\nEklenmeyen kodlar: "_qs + sharedCode +
                                       u", YOK-BOYLE-BIR-KOD"_qs);
    // The item already in the basket was raised on its own line; the repeated code was summed.
    QCOMPARE(basketLine(inBasket), (std::pair<double, int>{5, 1}));
    QCOMPARE(basketLine(fresh), (std::pair<double, int>{5, 1}));
    QCOMPARE(basketLine(shared).second, 0);
    QCOMPARE(basketLine(other).second, 0);
    // The basket tab was reloaded; the window keeps what was not added, for correcting.
    QCOMPARE(form_->sPageControl1->tabText(form_->sPageControl1->indexOf(form_->ssepet)),
             QStringLiteral("2=Sepet"));
    QCOMPARE(dialog.codesEdit->toPlainText(), sharedCode + u"\nYOK-BOYLE-BIR-KOD 2"_qs);
    QCOMPARE(dialog.resultGrid->model()->rowCount(), 2);

    // Dropping the problems leaves nothing to add.
    dialog.dropButton->click();
    QCOMPARE(dialog.codesEdit->toPlainText(), QString());
}

void TestQuickOrder::nothingToAdd() {
    ui::ScriptedMessages messages;
    basket::QuickOrderDialog dialog(form_->shared(), form_.get());
    dialog.addButton->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
    dialog.codesEdit->setPlainText(QStringLiteral("HIC-YOK-1\nHIC-YOK-2;0"));
    dialog.addButton->click();
    QTRY_VERIFY(messages.count() == 2);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Sepete eklenecek parça yok")));
    QCOMPARE(dialog.statusLabel->text(),
             QStringLiteral("2 satır: 0 bulundu, 1 bulunamadı, 1 geçersiz"));
}

void TestQuickOrder::stoppingARun() {
    // A list pasted by mistake: "Kapat" reads "Durdur" while the codes are looked up, and stops.
    ui::ScriptedMessages messages;
    basket::QuickOrderDialog dialog(form_->shared(), form_.get());
    dialog.show();
    QStringList unknown;
    for (int i = 0; i < 3000; ++i)
        unknown << QStringLiteral("YANLIS-%1").arg(i);
    dialog.codesEdit->setPlainText(unknown.join(u'\n'));
    dialog.checkButton->click();
    QCOMPARE(dialog.closeButton->text(), QStringLiteral("Durdur"));
    QVERIFY(dialog.closeButton->isEnabled());
    dialog.closeButton->click();
    QTRY_VERIFY(!dialog.busy());
    QVERIFY(dialog.isVisible());
    QVERIFY2(dialog.statusLabel->text().startsWith(u"Kontrol durduruldu: "_qs),
             qPrintable(dialog.statusLabel->text()));
    QVERIFY(dialog.outcomes().isEmpty());  // nothing reported as unknown that was not looked up
    QCOMPARE(dialog.closeButton->text(), QStringLiteral("Kapat"));

    // Adding stopped half-way: what was added is reported and in the reloaded basket.
    session_.clearBasket(form_->sbilgi);
    showBasket(*form_);
    QStringList codes;
    for (int i = 20; i < 220; ++i)
        codes << barkod(session_.stockItem(i));
    dialog.codesEdit->setPlainText(codes.join(u'\n'));
    dialog.checkButton->click();
    QTRY_VERIFY(!dialog.busy());
    QCOMPARE(dialog.outcomes().size(), 200);
    dialog.addButton->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);  // Escape stops as "Durdur" does
    QTRY_VERIFY(messages.count() == 1);
    QVERIFY(dialog.isVisible());
    const QString report = messages.last().text;
    QVERIFY2(report.startsWith(u"Durduruldu. "_qs), qPrintable(report));
    const int added = report.section(u' ', 1, 1).toInt();
    QVERIFY2(added < 200, qPrintable(report));
    const int lines =
        session_.server()
            .queryValue(QStringLiteral("SELECT COUNT(*) FROM basket WHERE carino = %1")
                            .arg(form_->sbilgi.CARINO()))
            .toInt();
    QCOMPARE(lines, added);
    QCOMPARE(dialog.resultGrid->model()->rowCount(), 200 - added);
}

void TestQuickOrder::openedByShortcut() {
    ui::ScriptedMessages messages;
    form_->sPageControl1->setCurrentWidget(form_->sstoklistesi);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    bool opened = false;
    testsupport::whenModalOpens<basket::QuickOrderDialog>([&](basket::QuickOrderDialog* dialog) {
        opened = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Hızlı Sipariş"));
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->codesEdit));
        dialog->closeButton->click();
    });
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(opened);
    // The basket tab has a button for it too.
    QVERIFY(form_->findChild<QPushButton*>(QStringLiteral("quickOrderButton")));
}

void TestQuickOrder::closingWithCodesLeft() {
    // Codes typed or left over from an add are not thrown away by a stray Escape: every way of
    // closing asks, on "Hayır"; an empty window closes at once.
    ui::ScriptedMessages messages;
    basket::QuickOrderDialog dialog(form_->shared(), form_.get());
    dialog.show();
    dialog.codesEdit->setPlainText(QStringLiteral(" \n\t"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!dialog.isVisible());

    const QString codes = QStringLiteral("12-3456-78 4\nA.123.456.78;2");
    dialog.show();
    dialog.codesEdit->setPlainText(codes);
    QTest::keyClick(&dialog, Qt::Key_Escape);  // answered with the focused button
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, ui::MessageKind::Confirmation);
    QCOMPARE(messages.last().focused, ui::MessageButton::No);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Sepete eklenmemiş kodlar var.")));
    QVERIFY(dialog.isVisible());
    messages.answer(ui::ModalResult::NoButton);  // the question's own close box
    dialog.close();
    QVERIFY(dialog.isVisible());
    messages.answer(ui::ModalResult::Yes);
    dialog.closeButton->click();
    QCOMPARE(messages.count(), 3);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.codesEdit->toPlainText(), codes);
}

QTEST_MAIN(TestQuickOrder)
#include "tst_quick_order.moc"
