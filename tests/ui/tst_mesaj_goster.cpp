/*
 * Tests MesajGoster first through the ScriptedMessages seam and then, without the seam, against a
 * real QMessageBox. The seam records each message's title, sound number, kind, text, font size,
 * button captions and focused button, and it returns queued answers. Tests on the real dialog
 * close it from a zero-delay timer that fires once the box's modal loop runs, so they never block
 * waiting for a user.
 */
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ui;

class TestMesajGoster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each kind has its own fixed title and sound number.
    void titleAndSoundFollowTheKind_data() {
        QTest::addColumn<MessageKind>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("ses");
        QTest::newRow("warning") << MessageKind::Warning << "Uyarı" << 48;
        QTest::newRow("error") << MessageKind::Error << "Hata" << 16;
        QTest::newRow("information") << MessageKind::Information << "Bilgi" << 64;
        QTest::newRow("confirmation") << MessageKind::Confirmation << "Soru" << 32;
    }
    void titleAndSoundFollowTheKind() {
        QFETCH(MessageKind, tur);
        QFETCH(QString, baslik);
        QFETCH(int, ses);
        ScriptedMessages mesajlar;
        MesajGoster("metin", tur, {MessageButton::Ok}, MessageButton::Ok);
        QCOMPARE(mesajlar.count(), 1);
        QCOMPARE(mesajlar.last().title, baslik);
        QCOMPARE(mesajlar.last().sound, ses);
        QCOMPARE(mesajlar.last().kind, tur);
        QCOMPARE(mesajlar.last().text, QString("metin"));
        // Every kind uses font size 15.
        QCOMPARE(mesajlar.last().fontSize, 15);
    }

    void everyButtonIsCaptionedInTurkish() {
        ScriptedMessages mesajlar;
        const QList<MessageButton> hepsi{MessageButton::Yes,      MessageButton::No,
                                         MessageButton::Ok,       MessageButton::Cancel,
                                         MessageButton::Abort,    MessageButton::Retry,
                                         MessageButton::Ignore,   MessageButton::NoToAll,
                                         MessageButton::YesToAll, MessageButton::Help};
        MesajGoster("?", MessageKind::Confirmation, hepsi, MessageButton::Ignore);
        // Captions follow the order in which the buttons were passed. The focused button is
        // recorded as given, even when it is not the first.
        QCOMPARE(mesajlar.last().buttonCaptions,
                 QStringList({"Evet", "Hayır", "Tamam", "Vazgeç", "İptal", "Tekrar", "Atla",
                              "Tümüne Hayır", "Tümüne Evet", "Yardım"}));
        QCOMPARE(mesajlar.last().focused, MessageButton::Ignore);
    }

    void scriptedAnswersAreReturnedInOrder() {
        ScriptedMessages mesajlar;
        // One queued answer is used by the first call only.
        mesajlar.answer(ModalResult::No);
        const QList<MessageButton> evetHayir{MessageButton::Yes, MessageButton::No};
        QCOMPARE(
            MesajGoster("Silinsin mi?", MessageKind::Confirmation, evetHayir, MessageButton::No),
            ModalResult::No);
        // With nothing scripted the focused button answers.
        QCOMPARE(
            MesajGoster("Silinsin mi?", MessageKind::Confirmation, evetHayir, MessageButton::Yes),
            ModalResult::Yes);
        QCOMPARE(mesajlar.count(), 2);
        // shown() keeps every message in order, so its first entry is the call that focused No.
        QCOMPARE(mesajlar.shown().first().focused, MessageButton::No);
    }

    void connectionErrorMessage() {
        ScriptedMessages mesajlar;
        showConnectionError();
        QCOMPARE(mesajlar.last().text, QString("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
        QCOMPARE(mesajlar.last().kind, MessageKind::Error);
        // The connection error offers a single Ok button, which is also the focused one.
        QCOMPARE(mesajlar.last().buttons, QList<MessageButton>{MessageButton::Ok});
        QCOMPARE(mesajlar.last().focused, MessageButton::Ok);
    }

    // The real dialog, without the seam: the focused button has the focus when it opens and
    // pressing it gives its modal result.
    void realDialogFocusesAndReturnsThePressedButton() {
        QString odaktaki, baslik;
        // Runs after MesajGoster has opened the box and entered its modal loop, which processes
        // this timer. Without a modal box nothing is recorded, and the comparisons below fail.
        QTimer::singleShot(0, [&] {
            auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!kutu)
                return;
            baslik = kutu->windowTitle();
            auto* odak = qobject_cast<QPushButton*>(kutu->focusWidget());
            if (odak) {
                odaktaki = odak->text();
                // Clicking the focused button ends the box with that button's result.
                odak->click();
            } else {
                kutu->done(0);  // never leave the test waiting on the box
            }
        });
        const ModalResult sonuc = MesajGoster(
            "Emin misiniz?", MessageKind::Confirmation,
            {MessageButton::Yes, MessageButton::No, MessageButton::Cancel}, MessageButton::Cancel);
        QCOMPARE(baslik, QString("Soru"));
        // Cancel holds the focus, though it is not the first button, because it was passed as the
        // focused one.
        QCOMPARE(odaktaki, QString("Vazgeç"));
        QCOMPARE(sonuc, ModalResult::Cancel);
    }

    // A question that fits the screen keeps its "?" on its line (Qt wraps at 500 pixels); a text
    // far wider than the screen still wraps.
    void shortTextsAreNotWrapped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("question") << "Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?" << true;
        QTest::newRow("very long") << QString("Çok uzun bir uyarı metni. ").repeated(20) << false;
    }

    void shortTextsAreNotWrapped() {
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        int labelHeight = 0, lineHeight = 0;
        QTimer::singleShot(0, [&] {
            auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!kutu)
                return;
            // The label found under this object name holds the message text. Its height against
            // the font's line spacing tells one line from several.
            auto* label = kutu->findChild<QLabel*>("qt_msgbox_label");
            labelHeight = label ? label->height() : 0;
            lineHeight = QFontMetrics(kutu->font()).lineSpacing();
            kutu->done(0);
        });
        MesajGoster(text, MessageKind::Confirmation, {MessageButton::Yes, MessageButton::No},
                    MessageButton::No);
        // lineHeight stays 0 if the box never opened, so the test cannot pass without measuring.
        QVERIFY(lineHeight > 0);
        // One line means any height below two line spacings.
        if (oneLine)
            QVERIFY2(labelHeight < 2 * lineHeight, qPrintable(QString::number(labelHeight)));
        else
            QVERIFY2(labelHeight >= 2 * lineHeight, qPrintable(QString::number(labelHeight)));
    }
};

QTEST_MAIN(TestMesajGoster)
#include "tst_mesaj_goster.moc"
