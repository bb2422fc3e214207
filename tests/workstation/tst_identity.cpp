/*
 * Tests the workstation identity helpers against files written under a temporary folder, so that
 * MacAdresiAl, BilgisayarIdAl, DiskSeriNoAl, KullaniciAdiAl, BilgisayarAdiAl and ChromeYolu read
 * those files instead of the live system. init creates the folder and points setSystemRoot at it,
 * and cleanup clears the root before the folder is deleted. The folder helpers are tested by
 * redirecting environment variables, which are restored right after each call. The remaining cases
 * cover UrlKodla and the embedded browser version setter.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "workstation/browser.h"
#include "workstation/folders.h"
#include "workstation/identity.h"
#include "workstation/system_root.h"

// Every case builds a small system tree (sys, run, proc, etc, usr) in a temporary folder and points
// the system root at it.
class IdentityTest : public QObject {
    Q_OBJECT

private:
    // init recreates this folder for every test, so files never carry over from one case to the
    // next.
    std::unique_ptr<QTemporaryDir> root_;

    // Creates any missing parent folders first. A failing QVERIFY returns from this helper and
    // marks the current test failed.
    void write(const QString& relativePath, const QByteArray& contents) {
        const QString path = root_->filePath(relativePath);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Each adapter is "name ifindex type address [addr_assign_type]".
    void addAdapters(const QStringList& adapters) {
        // Splits on single blanks, so the name, index, type and address must all be present; a
        // missing fifth part writes 0 as addr_assign_type.
        for (const QString& adapter : adapters) {
            const QStringList parts = adapter.split(QLatin1Char(' '));
            const QString dir = QStringLiteral("sys/class/net/") + parts[0];
            write(dir + QLatin1String("/ifindex"), parts[1].toLatin1() + '\n');
            write(dir + QLatin1String("/type"), parts[2].toLatin1() + '\n');
            write(dir + QLatin1String("/address"), parts[3].toLatin1() + '\n');
            write(dir + QLatin1String("/addr_assign_type"),
                  parts.value(4, QStringLiteral("0")).toLatin1() + '\n');
        }
    }

    // Each entry is "relative path=contents" (an empty contents after "=" makes an empty folder
    // when the path ends with "/").
    void addFiles(const QStringList& files) {
        for (const QString& entry : files) {
            // Only the first "=" separates the path, so the contents may themselves contain "=",
            // as the udev rows do. A literal backslash-n in the row becomes a newline, which lets
            // one string hold a multi-line file.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            const QString path = entry.left(eq);
            // An entry such as "sys/block/sda/device/" has no "=", so indexOf gives -1 and
            // left(-1) returns the whole entry with its trailing slash, which makes a folder.
            if (path.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(root_->filePath(path)));
            } else {
                write(path, entry.mid(eq + 1).toUtf8().replace("\\n", "\n"));
            }
        }
    }

private Q_SLOTS:
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        // From here on, every helper under test resolves its system paths inside the temporary
        // folder.
        setSystemRoot(root_->path());
    }

    void cleanup() {
        // The root is cleared before root_ is destroyed, so no helper is left pointing at a
        // deleted folder.
        setSystemRoot(QString());
        root_.reset();
    }

    void adapterAddress_data() {
        QTest::addColumn<QStringList>("adapters");
        QTest::addColumn<QString>("expected");
        const QString lo = QStringLiteral("lo 1 772 00:00:00:00:00:00");
        // The result is upper-case and separated by dashes, and the loopback adapter is passed
        // over.
        QTest::newRow("loopback skipped")
            << QStringList{lo, QStringLiteral("eth0 2 1 52:54:00:ab:cd:ef")}
            << QStringLiteral("52-54-00-AB-CD-EF");
        QTest::newRow("all-zero first adapter gives the second's address")
            << QStringList{lo, QStringLiteral("eth0 2 1 00:00:00:00:00:00"),
                           QStringLiteral("eth1 3 1 0a:1b:2c:3d:4e:5f")}
            << QStringLiteral("0A-1B-2C-3D-4E-5F");
        QTest::newRow("the first non-zero address ends the search")
            << QStringList{QStringLiteral("eth0 2 1 02:00:00:00:00:01"),
                           QStringLiteral("eth1 3 1 02:00:00:00:00:02")}
            << QStringLiteral("02-00-00-00-00-01");
        // Adapters are taken in ifindex order, so wlan0 (index 3) is asked before eth0 (index 7).
        QTest::newRow("interface index order, not name order")
            << QStringList{QStringLiteral("eth0 7 1 02:00:00:00:00:07"),
                           QStringLiteral("wlan0 3 1 02:00:00:00:00:03")}
            << QStringLiteral("02-00-00-00-00-03");
        // The three all-zero adapters use up all three adapters that are asked, so d is never read
        // and the all-zero address comes back formatted, not empty.
        QTest::newRow("at most three adapters are asked")
            << QStringList{QStringLiteral("a 2 1 00:00:00:00:00:00"),
                           QStringLiteral("b 3 1 00:00:00:00:00:00"),
                           QStringLiteral("c 4 1 00:00:00:00:00:00"),
                           QStringLiteral("d 5 1 02:00:00:00:00:05")}
            << QStringLiteral("00-00-00-00-00-00");
        // sit0 has only four address bytes, so it is not counted and eth0 is asked next.
        QTest::newRow("adapters without a six-byte address are no adapters")
            << QStringList{QStringLiteral("sit0 2 776 00:00:00:00"),
                           QStringLiteral("eth0 3 1 02:00:00:00:00:03")}
            << QStringLiteral("02-00-00-00-00-03");
        // An adapter whose addr_assign_type is 1 is skipped, and eth0, marked 0, gives the
        // address.
        QTest::newRow("randomly assigned addresses change at every start")
            << QStringList{QStringLiteral("ifb0 2 1 1a:d7:bc:2d:2c:c3 1"),
                           QStringLiteral("eth0 4 1 02:fc:00:00:00:01 0")}
            << QStringLiteral("02-FC-00-00-00-01");
        // With nothing but loopback, the result is an empty string.
        QTest::newRow("only loopback") << QStringList{lo} << QString();
    }

    void adapterAddress() {
        QFETCH(QStringList, adapters);
        QFETCH(QString, expected);
        addAdapters(adapters);
        QCOMPARE(MacAdresiAl(), expected);
    }

    void computerId_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        const QString eth0 = QStringLiteral("sys/class/net/eth0/");
        const QStringList adapter = {eth0 + QLatin1String("ifindex=2"),
                                     eth0 + QLatin1String("type=1"),
                                     eth0 + QLatin1String("address=52:54:00:ab:cd:ef\\n")};
        // The serial "  s4ew nx0n 123456      " is trimmed, loses its inner blanks and is
        // upper-cased, giving S4EWNX0N123456.
        QTest::newRow("disk serial, upper-cased, blanks removed")
            << adapter + QStringList{QStringLiteral("sys/block/nvme0n1/device/serial=  s4ew nx0n "
                                                    "123456      \\n")}
            << QStringLiteral("S4EWNX0N123456");
        // A disk with a dev file but no serial file and no udev entry leaves the adapter address
        // as the id.
        QTest::newRow("disk without serial falls back to the adapter address")
            << adapter + QStringList{QStringLiteral("sys/block/sda/device/"),
                                     QStringLiteral("sys/block/sda/dev=8:0\\n")}
            << QStringLiteral("52-54-00-AB-CD-EF");
        // The dev value 8:0 leads to run/udev/data/b8:0, and the result is the upper-cased
        // ID_SERIAL_SHORT value, not ID_SERIAL.
        QTest::newRow("serial from the udev database")
            << adapter + QStringList{QStringLiteral("sys/block/sda/device/"),
                                     QStringLiteral("sys/block/sda/dev=8:0\\n"),
                                     QStringLiteral("run/udev/data/b8:0=S:disk/by-id/ata-X\\n"
                                                    "E:ID_SERIAL=WDC_X_wd-wx41a\\n"
                                                    "E:ID_SERIAL_SHORT=wd-wx41a\\n")}
            << QStringLiteral("WD-WX41A");
        // dm, loop, ram and zram devices are skipped although they have serial files, and vda's
        // serial is read from sys/block/vda/serial, not from its device folder.
        QTest::newRow("virtual block devices are skipped")
            << QStringList{QStringLiteral("sys/block/dm-0/device/serial=DM"),
                           QStringLiteral("sys/block/loop0/device/serial=LOOP"),
                           QStringLiteral("sys/block/ram0/device/serial=RAM"),
                           QStringLiteral("sys/block/vda/serial=virtio-1"),
                           QStringLiteral("sys/block/vda/device/"),
                           QStringLiteral("sys/block/zram0/device/serial=ZRAM")}
            << QStringLiteral("VIRTIO-1");
        // With no disk and no adapter, the id is an empty string.
        QTest::newRow("no disk, no adapter") << QStringList{} << QString();
    }

    void computerId() {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        addFiles(files);
        QCOMPARE(BilgisayarIdAl(), expected);
    }

    void diskSerialRaisesWithoutDisk() {
        addFiles({QStringLiteral("sys/block/loop0/")});
        // A tree with only a loop device counts as having no disk, so DiskSeriNoAl throws
        // std::runtime_error rather than returning an empty string.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, DiskSeriNoAl());
    }

    void namesOfFifteenCharactersAtMost_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("15 characters")
            << QStringLiteral("abcdefghijklmno") << QStringLiteral("abcdefghijklmno");
        QTest::newRow("16 characters") << QStringLiteral("abcdefghijklmnop") << QString();
        QTest::newRow("20 characters") << QStringLiteral("abcdefghijklmnopqrst") << QString();
    }

    void namesOfFifteenCharactersAtMost() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A first passwd line with a different uid is written ahead, so the user name must be
        // found by matching the effective uid, not by taking the first line.
        const QByteArray uid = QByteArray::number(geteuid());
        const QByteArray otherUid = QByteArray::number(geteuid() + 1);
        write(QStringLiteral("etc/passwd"), "someone:x:" + otherUid + ":" + otherUid +
                                                "::/:/bin/sh\n" + name.toUtf8() + ":x:" + uid +
                                                ":" + uid + "::/home:/bin/sh\n");
        write(QStringLiteral("proc/sys/kernel/hostname"), name.toUtf8() + '\n');
        // Both names keep up to 15 characters and come back empty at 16 or more; the names are
        // never shortened.
        QCOMPARE(KullaniciAdiAl(), expected);
        QCOMPARE(BilgisayarAdiAl(), expected);
    }

    void liveSystemValues() {
        // Runs against the real system, so only properties that hold on any machine are checked;
        // the computer name may be empty when the real host name is longer than 15 characters.
        setSystemRoot(QStringLiteral("/"));
        QHostAddress address;
        QVERIFY(address.setAddress(YerelIpAl()));
        QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY(!BilgisayarAdiAl().isEmpty() || QSysInfo::machineHostName().size() > 15);
        QVERIFY(!BilgisayarIdAl().contains(QLatin1Char(' ')));
    }

    // The fake tree has no host name file, and in that case YerelIpAl returns the loopback
    // address.
    void localAddressWithoutHostName() { QCOMPARE(YerelIpAl(), QStringLiteral("127.0.0.1")); }

    void chromePath() {
        // An empty tree has no browser. Once both files exist, the path under opt/google/chrome is
        // returned rather than usr/bin/chromium.
        QCOMPARE(ChromeYolu(), QString());
        addFiles({QStringLiteral("usr/bin/chromium=#!/bin/sh"),
                  QStringLiteral("opt/google/chrome/chrome=#!/bin/sh")});
        QCOMPARE(ChromeYolu(), root_->filePath(QStringLiteral("opt/google/chrome/chrome")));
    }

    void settingsFolderIsCreated() {
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", root_->filePath(QStringLiteral("config")).toLocal8Bit());
        const QString folder = AyarKlasoru();
        // The variable is restored before any comparison, so a failing check cannot leave it
        // changed for later tests.
        qputenv("XDG_CONFIG_HOME", saved);
        // The settings folder is the varlent folder under XDG_CONFIG_HOME, and the call must
        // create it.
        QCOMPARE(folder, root_->filePath(QStringLiteral("config/varlent")));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void documentsFolderIsCreated() {
        // A new account without a documents folder: the Excel save dialog proposed a file named
        // "Documents" in the home folder.
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", root_->filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root_->filePath(QStringLiteral("home/.config")).toLocal8Bit());
        const QString folder = BelgelerKlasoru();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        // The documents folder resolves to Documents under the redirected HOME and must exist
        // after the call.
        QCOMPARE(folder, root_->filePath(QStringLiteral("home/Documents")));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void urlEncoding_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // Non-ASCII letters and blanks in the query become UTF-8 percent escapes, while "&", "=",
        // "," and "." stay as they are.
        QTest::newRow("payment page with Turkish letters and blanks in the query")
            << QStringLiteral(
                   "https://b2b.example.com/tebrakart.html?carino=42&sube=MERKEZ"
                   "&firmasi=Çağ Oto Yedek Parça İŞ&bakiye=1.234,56")
            << QStringLiteral(
                   "https://b2b.example.com/tebrakart.html?carino=42&sube=MERKEZ"
                   "&firmasi=%C3%87a%C4%9F%20Oto%20Yedek%20Par%C3%A7a%20%C4%B0%C5%9E"
                   "&bakiye=1.234,56");
        // Only the blank in the path is escaped; the port, query and fragment stay unchanged.
        QTest::newRow("blank in the path, plain address kept")
            << QStringLiteral("http://host:8080/a b/c.aspx?x=1#top")
            << QStringLiteral("http://host:8080/a%20b/c.aspx?x=1#top");
    }

    void urlEncoding() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(UrlKodla(address), expected);
    }

    void embeddedBrowserVersion() {
        // The version reads 0 until it is set, and the test sets it back to 0 so that later cases
        // see the starting value.
        QCOMPARE(IeSurumu(), 0);
        setBrowserVersion(108);
        QCOMPARE(IeSurumu(), 108);
        setBrowserVersion(0);
    }
};

QTEST_GUILESS_MAIN(IdentityTest)
#include "tst_identity.moc"
