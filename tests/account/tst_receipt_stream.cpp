// "PDF Al" of the collection window against a protocol-level peer that announces one receipt
// length and sends another: only a whole receipt is saved and opened, a receipt saved earlier
// under the same name never survives a failed download, and a server that cannot be reached is
// reported.
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "client/account/collection_dialog.h"
#include "client/account/receipt_download.h"
#include "client/server/server_connection.h"
#include "receipt_support.h"
#include "scripted_messages.h"
#include "test_peer.h"

namespace {

constexpr int kSirano = 7;

}  // namespace

class TstReceiptStream : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;

private Q_SLOTS:
    void initTestCase() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    }

    void download_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("saved");
        QTest::newRow("whole") << true << qint64(3000) << 3000 << true;
        QTest::newRow("shorter than announced") << true << qint64(3000) << 2048 << false;
        QTest::newRow("one block short") << true << qint64(2048) << 1024 << false;
        QTest::newRow("longer than announced") << true << qint64(1000) << 1500 << false;
        QTest::newRow("nothing announced") << true << qint64(0) << 0 << false;
        QTest::newRow("server gone") << false << qint64(3000) << 3000 << false;
    }

    void download() {
        QFETCH(bool, listening);
        QFETCH(qint64, announced);
        QFETCH(int, sent);
        QFETCH(bool, saved);
        TestPeer peer(listening ? TestPeer::Listening : TestPeer::NotListening);
        const QByteArray pdf = "%PDF-1.4\n" + QByteArray(sent - 9 > 0 ? sent - 9 : 0, 'x');
        peer.answer(QStringLiteral("SAnalPosPdfVer"),
                    PeerReply::values({wire::Value::longInteger(announced),
                                       wire::Value::stream(pdf.left(sent))}));
        const QString path = account::receiptPath(kSirano);
        QVERIFY(accounttest::writeStaleReceipt(path));

        ServerConnection con;
        con.HostName = QStringLiteral("127.0.0.1");
        con.Port = QString::number(listening ? peer.port() : TestPeer::unusedPort());
        account::Tayrinti_tahsilat window;
        window.sirano = kSirano;
        window.con = &con;
        window.EnIyile();
        auto* pdfButton = window.findChild<QPushButton*>(QStringLiteral("belgeyaz"));
        QVERIFY(pdfButton->isVisibleTo(&window));

        ui::ScriptedMessages messages;
        accounttest::FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        QTest::mouseClick(pdfButton, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(QFileInfo::exists(path), saved);
        QCOMPARE(opener.opened.size(), saved ? 1 : 0);
        if (saved) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), pdf);
        }
        // Only a server that cannot be reached is reported; a bad stream is quietly dropped.
        QCOMPARE(messages.count(), listening ? 0 : 1);
        QVERIFY(!con.isOpen());
    }
};

QTEST_MAIN(TstReceiptStream)
#include "tst_receipt_stream.moc"
