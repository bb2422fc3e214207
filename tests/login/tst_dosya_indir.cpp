// The forced update against a real HTTP server on loopback serving a stand-in setup script.
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "../app/support/screenshot.h"
#include "client/app/configuration.h"
#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/login/dosya_indir.h"
#include "http_stub.h"
#include "scripted_messages.h"

// Each test gets a fresh data directory from init(). runDialog() then drives one dialog to its end
// against an HttpStub, which serves the bytes that setupScript() builds.
class TestDosyaIndir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void download_data();
    void download();
    void existingSetupReplaced();
    void unwritableTarget();

private:
    /// A shell script standing in for the setup: it writes its arguments into `marker`.
    QByteArray setupScript(const QString& marker, int padding = 300 * 1024) const;
    /// Runs the dialog to its end; returns the exit codes it asked for.
    QList<int> runDialog(const QString& url,
                         const std::function<void(login::Tdosyaindir*)>& during = {});

    // Recreated by init() for every test, and XDG_DATA_HOME points at it, so files that one test
    // leaves under that directory never reach the next test.
    std::unique_ptr<QTemporaryDir> dataHome_;
    QString marker_;
};

void TestDosyaIndir::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
}

void TestDosyaIndir::init() {
    // Replacing the pointer destroys the previous QTemporaryDir, which removes that directory
    // together with its contents.
    dataHome_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", dataHome_->path().toUtf8());
    marker_ = dataHome_->filePath(QStringLiteral("setup-ran.txt"));
}

// Pads with 77-byte comment lines until the size reaches `padding`. With the default 300 * 1024 =
// 307200 bytes, the size shows as 0,29 Mb in the progress label. A padding of 0 leaves only the
// three script lines.
QByteArray TestDosyaIndir::setupScript(const QString& marker, int padding) const {
    // Written aside and renamed, so that the marker never exists empty while the test reads it.
    const QByteArray path = marker.toUtf8();
    QByteArray script = "#!/bin/sh\necho \"$@\" > '" + path + ".tmp' && mv '" + path + ".tmp' '" +
                        path + "'\nexit 0\n";
    while (script.size() < padding) {
        script += "# ..........................................................................\n";
    }
    return script;
}

// The `during` callback runs before exec(), so it can connect to the dialog's signals before its
// event loop starts. The process-end hook and the configuration are restored afterwards so that
// later tests see the defaults.
QList<int> TestDosyaIndir::runDialog(const QString& url,
                                     const std::function<void(login::Tdosyaindir*)>& during) {
    auto config = app::Configuration::defaults();
    config.downloadUrl = url;
    app::setConfiguration(config);
    QList<int> ended;
    // The hook captures `ended` by reference, so it must be replaced, as it is below, before this
    // function returns.
    auto previous = app::setProcessEndHook([&](int code) { ended << code; });
    std::unique_ptr<login::Tdosyaindir> dialog(login::Tdosyaindir::Yeni(nullptr, 5));
    if (during) {
        during(dialog.get());
    }
    // exec() blocks in a local event loop until the dialog finishes; the exit codes are collected
    // meanwhile.
    dialog->exec();
    app::setProcessEndHook(previous);
    app::setConfiguration(app::Configuration::defaults());
    return ended;
}

// The mode is stored as an int so that -1 can mean a server that no longer listens, which has no
// HttpStub mode.
void TestDosyaIndir::download_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("progressText");
    QTest::addColumn<bool>("setupStarts");
    QTest::addColumn<QString>("reason");  ///< of the error message, in Turkish
    using M = HttpStub::Mode;
    QTest::newRow("with length") << int(M::WithLength) << "Bilgi: %100,00  İndirilen: 0,29/0,29 Mb"
                                 << true << QString();
    // Without a length the label stays empty and the bar stays at 0.
    QTest::newRow("without length") << int(M::WithoutLength) << QString() << true << QString();
    QTest::newRow("in two parts, activated again meanwhile")
        << int(M::Slow) << "Bilgi: %100,00  İndirilen: 0,29/0,29 Mb" << true << QString();
    QTest::newRow("not found") << int(M::NotFound) << "Bilgi: %100,00  İndirilen: 0,00/0,00 Mb"
                               << false << "Kurulum dosyası sunucuda bulunamadı (HTTP 404)";
    QTest::newRow("server down") << -1 << QString() << false << "Sunucu bağlantıyı reddetti";
}

void TestDosyaIndir::download() {
    QFETCH(int, mode);
    QFETCH(QString, progressText);
    QFETCH(bool, setupStarts);
    QFETCH(QString, reason);
    ui::ScriptedMessages messages;
    const QByteArray script = setupScript(marker_);
    // For the server-down row a stub is still built, to get a URL, and then stopped, so the
    // connection is refused.
    HttpStub http(mode < 0 ? HttpStub::Mode::WithLength : HttpStub::Mode(mode), script);
    if (mode < 0) {
        http.stop();
    }

    QString label;
    int barValue = -1, barMaximum = -1;
    bool firstActivationSeen = false;
    const QList<int> ended = runDialog(http.url(), [&](login::Tdosyaindir* dialog) {
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        // On the first progress step the dialog is activated again, as if the user switched
        // windows. The single request counted below shows that this does not start a second
        // download.
        QObject::connect(
            bar, &QProgressBar::valueChanged, dialog, [=, &firstActivationSeen, &mode] {
                if (!firstActivationSeen) {
                    firstActivationSeen = true;
                    dialog->FormActivate();  // the user switched windows during the download
                    if (mode == int(HttpStub::Mode::Slow)) {
                        testsupport::saveScreenshot(dialog, QStringLiteral("dosya_indir"));
                    }
                }
            });
        // Read on finished, because runDialog() destroys the dialog as soon as exec() returns.
        QObject::connect(dialog, &QDialog::finished, dialog, [&, dialog, bar] {
            label = dialog->findChild<QLabel*>(QStringLiteral("bilgi"))->text();
            barValue = bar->value();
            barMaximum = bar->maximum();
        });
    });

    // Every row, failures included, ends the program exactly once, with code 0.
    QCOMPARE(ended, QList<int>{0});
    QCOMPARE(http.requests(), mode < 0 ? 0 : 1);
    QVERIFY(mode < 0 ||
            http.lastRequest().contains("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)"));
    QCOMPARE(label, progressText);
    if (progressText.isEmpty()) {
        QCOMPARE(barValue, 0);
    } else if (setupStarts) {
        // A completed download leaves the bar full, with its maximum equal to the script's byte
        // count.
        QCOMPARE(barValue, barMaximum);
        QCOMPARE(barMaximum, int(script.size()));
    }
    const QString target = login::Tdosyaindir::targetPath();
    if (setupStarts) {
        QCOMPARE(messages.count(), 0);
        // The setup runs on its own after the dialog has ended, so the marker is polled for.
        QTRY_VERIFY(QFile::exists(marker_));
        QFile ran(marker_);
        QVERIFY(ran.open(QIODevice::ReadOnly));
        // The setup gets exactly one argument, /silent.
        QCOMPARE(ran.readAll().trimmed(), QByteArray("/silent"));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), script);
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"Hata Oluştu !\r\nHata: "_qs + reason);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY(!QFile::exists(target));
        // The wait gives a wrongly started setup time to write the marker, so its absence means
        // something.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker_));
    }
}

// A file already at the target is overwritten with the downloaded bytes, and the setup still runs.
void TestDosyaIndir::existingSetupReplaced() {
    ui::ScriptedMessages messages;
    QFile old(login::Tdosyaindir::targetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older setup");
    old.close();
    const QByteArray script = setupScript(marker_, 0);
    HttpStub http(HttpStub::Mode::WithLength, script);
    QCOMPARE(runDialog(http.url()), QList<int>{0});
    QTRY_VERIFY(QFile::exists(marker_));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), script);
}

// A directory holding an entry sits at the target path. The dialog reports that it cannot write
// the setup, still ends with 0, and launches nothing.
void TestDosyaIndir::unwritableTarget() {
    ui::ScriptedMessages messages;
    // A folder in the way of the file cannot be removed or replaced, whoever runs the test.
    QVERIFY(QDir().mkpath(login::Tdosyaindir::targetPath() + u"/busy"_qs));
    HttpStub http(HttpStub::Mode::WithLength, setupScript(marker_, 0));
    QCOMPARE(runDialog(http.url()), QList<int>{0});
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(u"Kurulum dosyası yazılamıyor:"_qs));
    QTest::qWait(100);
    QVERIFY(!QFile::exists(marker_));
}

QTEST_MAIN(TestDosyaIndir)
#include "tst_dosya_indir.moc"
