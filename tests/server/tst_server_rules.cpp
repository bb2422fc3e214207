// The server's pure parts: money rules, search text and the frame reader.
#include <QtTest>

#include <QRandomGenerator>
#include <cmath>

#include "server/net/frame_reader.h"
#include "server/rules/money.h"
#include "server/rules/search_text.h"
#include "wire/frame.h"
#include "workstation/money.h"

using namespace server;

class TstServerRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an amount in lira with the kuruş toKurus must give. 1.005 and 2.675 are
    // stored in binary slightly below those decimals, yet the expected kuruş round them as written
    // decimals: up, and away from zero for the negative row.
    void roundsHalfAwayFromZero_data() {
        QTest::addColumn<double>("lira");
        QTest::addColumn<qint64>("kurus");
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("-1.005") << -1.005 << qint64(-101);
        QTest::newRow("12.006") << 12.006 << qint64(1201);
        QTest::newRow("0.004") << 0.004 << qint64(0);
        QTest::newRow("2.675") << 2.675 << qint64(268);
    }
    void roundsHalfAwayFromZero() {
        QFETCH(double, lira);
        QFETCH(qint64, kurus);
        QCOMPARE(toKurus(lira), kurus);
    }

    // The direct rounding away from halves gives what the decimal rule gives, also for amounts
    // just beside a half and for amounts made by the price arithmetic.
    void roundingMatchesDecimalRule() {
        // A fixed seed makes every run test the same 200000 amounts.
        QRandomGenerator random(20261211);
        for (int i = 0; i < 200000; ++i) {
            // bounded gives 0 to 1999999999, so cents has one decimal place and stays below
            // 200000000, amounts under two million lira.
            const double cents = double(random.bounded(2000000000)) / 10.0;
            const int shape = i % 4;
            // Four shapes in turn: a plain amount, an exact half kuruş, the nearest double below
            // that half towards zero, and an amount put through two multiplications the way a
            // discounted, taxed price is.
            double lira = shape == 0   ? cents / 100.0
                          : shape == 1 ? (std::floor(cents) + 0.5) / 100.0
                          : shape == 2 ? std::nextafter((std::floor(cents) + 0.5) / 100.0, 0.0)
                                       : cents / 100.0 * 0.81 * 1.2;
            // Every third amount is made negative; as 4 and 3 share no factor, each shape is tried
            // with both signs.
            if (i % 3 == 0)
                lira = -lira;
            // IkiHaneYuvarla is the reference decimal rule here; its result times 100 is rounded
            // to whole kuruş for the comparison.
            QCOMPARE(toKurus(lira), std::llround(IkiHaneYuvarla(lira) * 100.0));
        }
    }

    void lineAmountsAddUp() {
        // 3 × 1000 gives tutar 3000; 1000 less 20% and then 10% gives netBirim 720; 3 × 720 gives
        // netTutar 2160; 3000 − 2160 gives indirimTutar 840; 20% of 2160 gives vergiTutar 432.
        const LineAmounts a = lineAmounts(3, 1000, DiscountChain{20, 10, 0, 0}, 20);
        QCOMPARE(a.tutar, 3000);
        QCOMPARE(a.netBirim, 720);
        QCOMPARE(a.netTutar, 2160);
        QCOMPARE(a.indirimTutar, 840);
        QCOMPARE(a.vergiTutar, 432);
        // The net unit price is rounded before the quantity multiplies it.
        const LineAmounts b = lineAmounts(7, 333, DiscountChain{12.5, 0, 0, 0}, 20);
        QCOMPARE(b.netBirim, 291);  // 2.91375 → 2.91
        // 7 × 291 is 2037, whereas the unrounded 7 × 291.375 = 2039.625 would round to 2040.
        QCOMPARE(b.netTutar, 2037);
        // The discount figure is consistent with the rounded net amount, so the three figures add
        // up exactly.
        QCOMPARE(b.tutar - b.indirimTutar, b.netTutar);
    }

    void discountText() {
        // In these cases only the non-zero steps appear, joined by '+', and an all-zero chain
        // reads "0".
        QCOMPARE((DiscountChain{20, 10, 0, 0}.text()), QStringLiteral("20+10"));
        QCOMPARE((DiscountChain{0, 0, 2.5, 0}.text()), QStringLiteral("2.5"));
        QCOMPARE(DiscountChain{}.text(), QStringLiteral("0"));
        // A step above 100 or below 0 makes the chain invalid.
        QVERIFY(!(DiscountChain{101, 0, 0, 0}.valid()));
        QVERIFY(!(DiscountChain{-1, 0, 0, 0}.valid()));
    }

    void searchTextIgnoresSeparatorsAndTurkishLetters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        // Blanks, dashes and dots vanish, so a code matches however it was typed.
        QTest::newRow("blanks") << "0986 452 041"
                                << "0986452041";
        QTest::newRow("dashes") << "0986-452-041"
                                << "0986452041";
        QTest::newRow("dots") << "A.210.540.17"
                              << "A21054017";
        // Turkish letters fold to their plain upper-case Latin forms.
        QTest::newRow("turkish") << "şaft göbeği"
                                 << "SAFTGOBEGI";
        // Both the dotted capital İ and the dotless ı become I.
        QTest::newRow("dotted capital I") << "DİSK ıs"
                                          << "DISKIS";
        // The '|' goes too, as the stored search_text written in the storage tests uses it between
        // fields.
        QTest::newRow("field separator") << "a|b"
                                         << "AB";
    }
    void searchTextIgnoresSeparatorsAndTurkishLetters() {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(normaliseSearchText(typed), normalised);
    }

    void frameReaderAssemblesSplitFrames() {
        const QByteArray frame = wire::encodeRequestFrame(
            wire::Request{QStringLiteral("TServerMethods1.EchoString"), {wire::Value::text("x")}});
        FrameReader reader(wire::kMaxRequestBytes);
        // Feeding one byte at a time proves the reader keeps partial headers and payloads between
        // calls: wanted() must stay positive until the frame is whole, and Complete may come only
        // with the last byte.
        for (int i = 0; i < frame.size(); ++i) {
            QVERIFY(reader.wanted() >= 1);
            const auto state = reader.feed(frame.constData() + i, 1);
            QCOMPARE(state == FrameReader::State::Complete, i == frame.size() - 1);
        }
        // takePayload hands over the payload and resets the reader, which the Empty state checked
        // below shows.
        const wire::Request back = wire::decodeRequestPayload(reader.takePayload());
        QCOMPARE(back.method, QStringLiteral("TServerMethods1.EchoString"));
        QCOMPARE(reader.state(), FrameReader::State::Empty);
    }

    void frameReaderRefusesGarbageAndOversize_data() {
        QTest::addColumn<QByteArray>("header");
        // Text from another protocol fails the header check.
        QTest::newRow("garbage") << QByteArray("GET / HTTP/1");
        // The header of a real request frame with bytes 8 to 11, the size field, overwritten so it
        // announces a payload the limit refuses.
        QByteArray big =
            wire::encodeRequestFrame(wire::Request{QStringLiteral("TServerMethods1.X"), {}})
                .left(12);
        big[8] = char(0xFF);
        big[9] = char(0xFF);
        big[10] = char(0xFF);
        big[11] = char(0x7F);
        QTest::newRow("oversize") << big;
        // A well-formed response header is refused as well, since this reader takes requests only.
        QByteArray answer = wire::encodeResponseFrame(wire::Response{}).left(12);
        QTest::newRow("response frame") << answer;
    }
    void frameReaderRefusesGarbageAndOversize() {
        QFETCH(QByteArray, header);
        FrameReader reader(wire::kMaxRequestBytes);
        // The whole header arrives in one feed, and the reader must refuse it at once.
        QCOMPARE(reader.feed(header.constData(), header.size()), FrameReader::State::Refused);
        QVERIFY(!reader.refusal().isEmpty());
        // wanted() of 0 after a refusal tells the caller to read no more.
        QCOMPARE(reader.wanted(), 0);
    }
};

QTEST_GUILESS_MAIN(TstServerRules)
#include "tst_server_rules.moc"
