/*
 * Tests the wire frame layer, where a fixed-size header carries the magic, the version, the frame
 * type, a 16-bit token size and a 32-bit payload size, and a request, response or error payload
 * follows it. In the round-trip cases, frames are encoded, the header is parsed with
 * parseFrameHeader against a byte limit, and the payload after kFrameHeaderSize goes to the
 * matching decode function. Malformed headers, malformed payloads and every truncated payload must
 * raise wire::Error. Fixed hex dumps pin the exact encoded bytes of sample frames.
 */
#include <QtTest>

#include "table_fixture.h"
#include "wire/error.h"
#include "wire/frame.h"
#include "wire/table_codec.h"

using namespace wire;

namespace {

// Assembles a raw header: 4 magic bytes, the version, the type, then the 16-bit field and the
// 32-bit size, least significant byte first. For example, header("VLB2", 1, 2, 0, 1000) is 12
// bytes long and ends with e8 03 00 00. The tests use the 16-bit field as the token size.
QByteArray header(const char* magic, quint8 version, quint8 type, quint16 reserved, quint32 size) {
    QByteArray bytes(magic, 4);
    bytes.append(char(version)).append(char(type));
    bytes.append(char(reserved & 0xff)).append(char(reserved >> 8));
    for (int i = 0; i < 4; ++i)
        bytes.append(char((size >> (8 * i)) & 0xff));
    return bytes;
}

// Covers many value kinds in one list: an empty text, a 64-bit integer beyond 32 bits (1 << 42),
// both table kinds sharing one table, a stream that holds a zero byte, nulls of several kinds and
// a default Value.
QList<Value> everyKind() {
    auto table = std::make_shared<const ClientTable>(testing::everyTypeTable());
    return {Value::text(QStringLiteral("Merhaba dünya")),
            Value::text(QString()),
            Value::integer(-7),
            Value::longInteger(qint64(1) << 42),
            Value::real(19.99),
            Value::date(45351.5),
            Value::boolean(true),
            Value::record(R"({"type":"baglantiu.TTusSonuclari","id":1,"fields":{}})"),
            Value::jsonArray("[1,2]"),
            Value::any("null"),
            Value::table(Kind::RowReader, table),
            Value::table(Kind::TablePacket, table),
            Value::stream(QByteArray("\x00\xff\x10", 3)),
            Value::null(Kind::Record),
            Value::null(Kind::RowReader),
            Value::null(Kind::Stream),
            Value()};
}

// Compares kind and null flag first, then the content in the form that kind exposes. Tables are
// compared through their encoded bytes because the decoded table is a separate object; any other
// kind is compared by its raw bytes. A failing QCOMPARE returns from this helper only, but the
// failure is still recorded on the running test.
void compareValues(const QList<Value>& actual, const QList<Value>& expected) {
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Value& a = actual.at(i);
        const Value& e = expected.at(i);
        QCOMPARE(a.kind(), e.kind());
        QCOMPARE(a.isNull(), e.isNull());
        if (e.isNull())
            continue;
        switch (e.kind()) {
            case Kind::Text:
                QCOMPARE(a.toText(), e.toText());
                break;
            case Kind::Integer:
                QCOMPARE(a.toInteger(), e.toInteger());
                break;
            case Kind::LongInteger:
                QCOMPARE(a.toLongInteger(), e.toLongInteger());
                break;
            case Kind::Real:
            case Kind::Date:
                QCOMPARE(a.toReal(), e.toReal());
                break;
            case Kind::Boolean:
                QCOMPARE(a.toBoolean(), e.toBoolean());
                break;
            case Kind::RowReader:
            case Kind::TablePacket:
                QCOMPARE(encodeTable(*a.toTable()), encodeTable(*e.toTable()));
                break;
            default:
                QCOMPARE(a.bytes(), e.bytes());
        }
    }
}

// Drops the header, so the payload decoders see only the payload bytes.
QByteArray payloadOf(const QByteArray& frame) {
    return frame.mid(kFrameHeaderSize);
}

// Passes only when decode throws an Error whose class name is the protocol error class. If decode
// returns normally, QFAIL fails the test.
void expectProtocolError(const std::function<void()>& decode) {
    try {
        decode();
        QFAIL("decoded malformed input");
    } catch (const Error& error) {
        QCOMPARE(error.className(), QString::fromLatin1(kProtocolErrorClass));
    }
}

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesHeader() {
        // A payload of 1000 bytes against a limit of 1000 is accepted, while the "over the limit"
        // row refuses limit + 1, so the limit is inclusive.
        const FrameHeader parsed = parseFrameHeader(header("VLB2", 1, 2, 0, 1000), 1000);
        QCOMPARE(parsed.type, FrameType::Response);
        QCOMPARE(parsed.payloadSize, 1000u);
    }

    // Each row breaks one header rule: 11 bytes instead of 12, a wrong magic, a version other than
    // 1, a type outside 1..3, a token size other than 0 or kSessionTokenSize, a token on a
    // response, a payload too short for the token, or a size over the limit up to the 32-bit
    // maximum.
    void refusesBadHeaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("short") << header("VLB2", 1, 1, 0, 0).first(11);
        QTest::newRow("magic") << header("VLB1", 1, 1, 0, 0);
        QTest::newRow("version 0") << header("VLB2", 0, 1, 0, 0);
        QTest::newRow("version 2") << header("VLB2", 2, 1, 0, 0);
        QTest::newRow("type 0") << header("VLB2", 1, 0, 0, 0);
        QTest::newRow("type 4") << header("VLB2", 1, 4, 0, 0);
        QTest::newRow("token size 256") << header("VLB2", 1, 1, 0x0100, 300);
        QTest::newRow("token size 1") << header("VLB2", 1, 1, 1, 40);
        QTest::newRow("token in a response") << header("VLB2", 1, 2, kSessionTokenSize, 40);
        QTest::newRow("token longer than payload") << header("VLB2", 1, 1, kSessionTokenSize, 31);
        QTest::newRow("over the limit") << header("VLB2", 1, 1, 0, kMaxRequestBytes + 1);
        QTest::newRow("4 GiB") << header("VLB2", 1, 1, 0, 0xffffffffu);
    }

    void refusesBadHeaders() {
        QFETCH(QByteArray, bytes);
        // Every row is parsed against kMaxRequestBytes, which the "over the limit" row exceeds by
        // one.
        expectProtocolError([&] { parseFrameHeader(bytes, kMaxRequestBytes); });
    }

    void roundTripsRequestOfEveryKind() {
        const Request request{QStringLiteral("TServerMethods1.SepetEkle2"), everyKind()};
        const QByteArray frame = encodeRequestFrame(request);
        const FrameHeader parsed = parseFrameHeader(frame, kMaxRequestBytes);
        QCOMPARE(parsed.type, FrameType::Request);
        // The payload size in the header must equal exactly the number of bytes after the header.
        QCOMPARE(qsizetype(parsed.payloadSize), frame.size() - kFrameHeaderSize);
        const Request decoded = decodeRequestPayload(payloadOf(frame));
        QCOMPARE(decoded.method, request.method);
        compareValues(decoded.params, request.params);
    }

    void roundTripsRequestWithToken() {
        const QByteArray token(kSessionTokenSize, '\x7f');
        const Request request{
            QStringLiteral("TServerMethods1.SepetVer2"), {Value::integer(7)}, token};
        const QByteArray frame = encodeRequestFrame(request);
        const FrameHeader parsed = parseFrameHeader(frame, kMaxRequestBytes);
        QCOMPARE(parsed.tokenSize, kSessionTokenSize);
        // The payload decoder is told the token size from the header, because it cannot find the
        // token from the payload alone.
        const Request decoded = decodeRequestPayload(payloadOf(frame), parsed.tokenSize);
        QCOMPARE(decoded.token, token);
        QCOMPARE(decoded.method, request.method);
        compareValues(decoded.params, request.params);
        // A token of any other size is never sent.
        expectProtocolError([&] {
            // The encoder itself throws the protocol Error for a 31-byte token instead of writing
            // a frame.
            encodeRequestFrame({request.method, request.params, token.first(31)});
        });
    }

    void roundTripsResponseSharingOrCopying() {
        const Response response{everyKind()};
        const QByteArray payload = payloadOf(encodeResponseFrame(response));
        compareValues(decodeResponsePayload(payload).values, response.values);
        // Decodes the same bytes once from a QByteArray and once from a QByteArrayView; both paths
        // must give equal values.
        compareValues(decodeResponsePayload(QByteArrayView(payload)).values, response.values);
    }

    void roundTripsError() {
        // The message contains non-ASCII letters, so both text fields go through UTF-8 encoding
        // and decoding.
        const QByteArray frame = encodeErrorFrame({"EDatabaseError", "Kayıt bulunamadı"});
        QCOMPARE(parseFrameHeader(frame, kMaxResponseBytes).type, FrameType::Error);
        const Failure failure = decodeErrorPayload(payloadOf(frame));
        QCOMPARE(failure.className, QStringLiteral("EDatabaseError"));
        QCOMPARE(failure.message, QStringLiteral("Kayıt bulunamadı"));
    }

    // noValues and oneValue are the leading value counts 0 and 1. Each row appends one defect,
    // named by the row, and frameType selects which decoder must refuse it.
    void refusesMalformedPayloads_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("frameType");
        const int request = int(FrameType::Request);
        const int response = int(FrameType::Response);
        const int error = int(FrameType::Error);
        const QByteArray noValues("\0\0\0\0", 4);
        const QByteArray oneValue("\1\0\0\0", 4);
        QTest::newRow("empty request") << QByteArray() << request;
        QTest::newRow("method longer than payload")
            << QByteArray("\xff\0\0\0M", 5) + noValues << request;
        QTest::newRow("method not UTF-8") << QByteArray("\1\0\0\0\xff", 5) + noValues << request;
        // The count claims more values than the remaining bytes could hold, so the decoder has to
        // refuse it.
        QTest::newRow("more values than bytes") << QByteArray("\xff\xff\xff\x7f", 4) << response;
        QTest::newRow("trailing byte") << noValues + 'x' << response;
        QTest::newRow("unknown kind") << oneValue + QByteArray("\x0e\0", 2) << response;
        QTest::newRow("unknown flag") << oneValue + QByteArray("\x02\x02\0\0\0\0", 6) << response;
        QTest::newRow("null integer") << oneValue + QByteArray("\x02\x01", 2) << response;
        QTest::newRow("null text") << oneValue + QByteArray("\x01\x01", 2) << response;
        QTest::newRow("callback") << oneValue + QByteArray("\x0c\0", 2) << response;
        QTest::newRow("boolean 2") << oneValue + QByteArray("\x06\0\x02", 3) << response;
        QTest::newRow("text not UTF-8")
            << oneValue + QByteArray("\x01\0\x02\0\0\0\xc3\x28", 8) << response;
        QTest::newRow("record not UTF-8")
            << oneValue + QByteArray("\x07\0\x01\0\0\0\xff", 7) << response;
        QTest::newRow("stream longer than payload")
            << oneValue + QByteArray("\x0b\0\x10\0\0\0abc", 9) << response;
        QTest::newRow("table length disagrees")
            << oneValue + QByteArray("\x0a\0\x09\0\0\0", 6) + QByteArray(9, '\0') << response;
        // An error payload must hold a class name and a message and nothing after them: the first
        // row ends after the class name, and the second adds one byte.
        QTest::newRow("error without message") << QByteArray("\1\0\0\0E", 5) << error;
        QTest::newRow("error trailing byte") << QByteArray("\1\0\0\0E\1\0\0\0m!", 11) << error;
    }

    void refusesMalformedPayloads() {
        QFETCH(QByteArray, payload);
        QFETCH(int, frameType);
        // frameType is held as int in the data table and cast back here, so the test data column
        // does not need a metatype for FrameType.
        expectProtocolError([&] {
            switch (FrameType(frameType)) {
                case FrameType::Request:
                    decodeRequestPayload(payload);
                    break;
                case FrameType::Response:
                    decodeResponsePayload(payload);
                    break;
                case FrameType::Error:
                    decodeErrorPayload(payload);
                    break;
            }
        });
    }

    // Cuts every proper prefix, from empty up to one byte short, of a valid request payload and of
    // a valid response payload, and each must throw Error. The request is cut as a QByteArrayView
    // and the response as a QByteArray, so both input forms are exercised.
    void refusesEveryTruncation() {
        const QByteArray request =
            payloadOf(encodeRequestFrame({QStringLiteral("TServerMethods1.X"), everyKind()}));
        for (int size = 0; size < request.size(); ++size)
            QVERIFY_THROWS_EXCEPTION(Error,
                                     decodeRequestPayload(QByteArrayView(request).first(size)));
        const QByteArray response = payloadOf(encodeResponseFrame({everyKind()}));
        for (int size = 0; size < response.size(); ++size)
            QVERIFY_THROWS_EXCEPTION(Error, decodeResponsePayload(response.first(size)));
    }

    // The worked examples of docs/protocol.md; keep the two in step.
    void matchesTheDocumentedExample() {
        // Compares the exact frame bytes, so any change to the header layout, the length fields or
        // the value encoding breaks this comparison.
        const QByteArray request = encodeRequestFrame({QStringLiteral("TServerMethods1.EchoString"),
                                                       {Value::text(QStringLiteral("Merhaba"))}});
        QCOMPARE(
            request.toHex(' '),
            QByteArray("56 4c 42 32 01 01 00 00 2f 00 00 00 1a 00 00 00 54 53 65 72 76 65 72 4d "
                       "65 74 68 6f 64 73 31 2e 45 63 68 6f 53 74 72 69 6e 67 01 00 00 00 01 00 "
                       "07 00 00 00 4d 65 72 68 61 62 61"));
        const QByteArray response = encodeResponseFrame({{Value::text(QStringLiteral("Merhaba"))}});
        QCOMPARE(
            response.toHex(' '),
            QByteArray("56 4c 42 32 01 02 00 00 11 00 00 00 01 00 00 00 01 00 07 00 00 00 4d 65 "
                       "72 68 61 62 61"));
    }

    // Token bytes 0, 1, 2, and so on make the position of each token byte visible in the dump.
    void matchesTheDocumentedTokenExample() {
        QByteArray token;
        for (int i = 0; i < kSessionTokenSize; ++i)
            token.append(char(i));
        const QByteArray request = encodeRequestFrame(
            {QStringLiteral("TServerMethods1.SepetVer2"), {Value::integer(1)}, token});
        QCOMPARE(
            request.toHex(' '),
            QByteArray("56 4c 42 32 01 01 20 00 47 00 00 00 00 01 02 03 04 05 06 07 08 09 0a 0b "
                       "0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f 19 00 00 00 "
                       "54 53 65 72 76 65 72 4d 65 74 68 6f 64 73 31 2e 53 65 70 65 74 56 65 72 "
                       "32 01 00 00 00 02 00 01 00 00 00"));
    }

    void matchesTheDocumentedTableErrorAndStreamExamples() {
        ClientTable table;
        table.defineColumns({{"STOKNO", FieldType::Integer, 0}, {"STOKADI", FieldType::Text, 40}});
        table.appendRow({101, QStringLiteral("Fren balatası")});
        // QVariant() leaves the second row's STOKADI cell null, so the dump covers a null text
        // cell.
        table.appendRow({102, QVariant()});
        const auto shared = std::make_shared<const ClientTable>(table);
        QCOMPARE(encodeResponseFrame({{Value::table(Kind::RowReader, shared)}}).toHex(' '),
                 QByteArray("56 4c 42 32 01 02 00 00 56 00 00 00 01 00 00 00 09 00 4c 00 00 00 "
                            "02 00 00 00 02 00 00 00 01 06 00 00 00 53 54 4f 4b 4e 4f 00 00 00 00 "
                            "06 07 00 00 00 53 54 4f 4b 41 44 49 28 00 00 00 00 65 00 00 00 66 00 "
                            "00 00 01 02 00 00 00 00 0e 00 00 00 0e 00 00 00 46 72 65 6e 20 62 61 "
                            "6c 61 74 61 73 c4 b1"));
        QCOMPARE(encodeErrorFrame({"EDatabaseError", QStringLiteral("Kayıt yok")}).toHex(' '),
                 QByteArray("56 4c 42 32 01 03 00 00 20 00 00 00 0e 00 00 00 45 44 61 74 61 62 61 "
                            "73 65 45 72 72 6f 72 0a 00 00 00 4b 61 79 c4 b1 74 20 79 6f 6b"));
        const QByteArray picture("\xff\xd8\xff", 3);
        // A long integer followed by a stream checks an 8-byte value and a length-prefixed stream
        // in one response.
        QCOMPARE(encodeResponseFrame({{Value::longInteger(3), Value::stream(picture)}}).toHex(' '),
                 QByteArray("56 4c 42 32 01 02 00 00 17 00 00 00 02 00 00 00 03 00 03 00 00 00 00 "
                            "00 00 00 0b 00 03 00 00 00 ff d8 ff"));
    }
};

QTEST_GUILESS_MAIN(FrameTest)
#include "tst_frame.moc"
