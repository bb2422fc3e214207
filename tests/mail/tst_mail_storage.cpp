// The outbox's text handling and its schema step, without a server: the memo's comma text read
// back into lines, and passwords kept with earlier messages moved out of the outbox.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QUrl>
#include <QtTest>

#include "server/mail/comma_text.h"
#include "server/storage/connection_pool.h"
#include "server/storage/schema.h"
#include "server/storage/sql_driver.h"

using namespace server;

class TstMailStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commaTextLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("isCommaText");
        QTest::newRow("two lines, the first quoted")
            << "\"ilk satır\",ikinci" << QStringList{"ilk satır", "ikinci"} << true;
        QTest::newRow("one empty line") << "\"\"" << QStringList{""} << true;
        QTest::newRow("empty lines between") << "a,,b" << QStringList{"a", "", "b"} << true;
        QTest::newRow("trailing empty line") << "a," << QStringList{"a", ""} << true;
        QTest::newRow("quotes and commas inside")
            << "\"a \"\"b\"\", c\"" << QStringList{"a \"b\", c"} << true;
        QTest::newRow("plain text with blanks")
            << "Merhaba, siparişim gelmedi" << QStringList{} << false;
        QTest::newRow("unclosed quote") << "\"yarım" << QStringList{} << false;
        QTest::newRow("text after a closing quote") << "\"a\"b" << QStringList{} << false;
    }

    void commaTextLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(bool, isCommaText);
        const std::optional<QStringList> read = readCommaText(text);
        QCOMPARE(read.has_value(), isCommaText);
        if (read)
            QCOMPARE(*read, lines);
    }

    void passwordsLeaveTheOutbox_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("sqlite") << QStringLiteral("sqlite::memory:");
        const QString pg = qEnvironmentVariable("VARLENTA_TEST_PG_URL");
        if (!pg.isEmpty())
            QTest::newRow("postgresql") << pg;
    }

    void passwordsLeaveTheOutbox() {
        // A database without the outbox's delivery step: it kept the whole form, password
        // included.
        QFETCH(QString, url);
        const bool postgres = !url.startsWith(u"sqlite:");
        const QString database =
            QStringLiteral("varlenta_mail_step_%1").arg(QCoreApplication::applicationPid());
        std::unique_ptr<ConnectionPool> maintenance;
        if (postgres) {
            maintenance = std::make_unique<ConnectionPool>(DatabaseUrl::parse(url));
            DbConnection& m = maintenance->connectionForThisThread();
            m.execute("DROP DATABASE IF EXISTS " + database);
            m.execute("CREATE DATABASE " + database);
            QUrl u(url);
            u.setPath(u'/' + database);
            url = u.toString();
        }
        {
            // Every other step is in, the later ones too: a step may land after newer ones.
            ConnectionPool pool(DatabaseUrl::parse(url));
            DbConnection& s = pool.connectionForThisThread();
            schemaVersion(s);
            for (const Migration& m : migrations()) {
                if (m.version == 7)
                    continue;
                for (const QString& sql : m.statements(s.driver()))
                    s.execute(sql);
                s.run(
                    "INSERT INTO schema_version (version, description, applied) VALUES (?, "
                    "'x', '2026-01-01')",
                    {m.version});
            }
            auto form = [](const char* password) {
                return QString::fromUtf8(
                    QJsonDocument(QJsonObject{{"firmaadi", "Öztürk"},
                                              {"kullaniciadi", "MUSTERI"},
                                              {"sifre", QString::fromUtf8(password)}})
                        .toJson(QJsonDocument::Compact));
            };
            const char* insert =
                "INSERT INTO outbox (tarih, yontem, idsi, baslik, konu, alanlar) VALUES "
                "('2026-01-02T10:00:00', ?, 'PC-1', ?, '', ?)";
            s.run(insert, {"MailGonserCari", "Şifre Değiştirme İsteği", form("İSTENEN-1")});
            s.run(insert, {"MailGonserCariNormal", "Merhaba", form("GİRİŞ-ŞİFRESİ")});
            s.run(insert, {"MailGonserCari", "B2B Yeni Kullanıcı İstek", form("")});

            QCOMPARE(migrate(s), 1);
            QSqlQuery& kept =
                s.run("SELECT outbox_sirano, idsi, kullaniciadi, sifre FROM password_requests");
            QVERIFY(kept.next());
            QCOMPARE(kept.value(0).toInt(), 1);
            QCOMPARE(kept.value(1).toString(), QStringLiteral("PC-1"));
            QCOMPARE(kept.value(2).toString(), QStringLiteral("MUSTERI"));
            QCOMPARE(kept.value(3).toString(), QStringLiteral("İSTENEN-1"));
            QVERIFY(!kept.next());
            QSqlQuery& rows = s.run("SELECT alanlar, sonraki FROM outbox ORDER BY sirano");
            int count = 0;
            while (rows.next()) {
                ++count;
                const QJsonObject fields =
                    QJsonDocument::fromJson(rows.value(0).toString().toUtf8()).object();
                QVERIFY(!fields.contains("sifre"));
                QCOMPARE(fields.value("firmaadi").toString(), QStringLiteral("Öztürk"));
                QVERIFY(!rows.value(1).isNull());  // waiting for a relay
            }
            QCOMPARE(count, 3);
            s.finishQueries();
        }
        if (maintenance)
            maintenance->connectionForThisThread().execute("DROP DATABASE IF EXISTS " + database +
                                                           " WITH (FORCE)");
    }
};

QTEST_GUILESS_MAIN(TstMailStorage)
#include "tst_mail_storage.moc"
