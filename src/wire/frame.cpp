/*
 * Encodes and decodes wire frames: a 12-byte header (magic, version, type, token size, payload
 * length) followed by a payload. Each encoder starts a frame with a zeroed length and appends its
 * payload through ByteWriter and writeValues; finishFrame then patches the length at byte 8.
 * Decoders read through ByteReader and ValueReader, which refuse unknown kinds, unknown flags and
 * trailing bytes. A response decoded from a QByteArray passes that array as backing, so
 * decodeTable gets the whole buffer and the table's offset in it.
 */
#include "wire/frame.h"

#include "wire/byte_reader.h"
#include "wire/client_table.h"
#include "wire/error.h"
#include "wire/table_codec.h"
#include "wire/utf8.h"

namespace wire {

namespace {

// parseFrameHeader compares these four bytes before it reads any other field.
constexpr char kMagic[4] = {'V', 'L', 'B', '2'};
constexpr quint8 kNullFlag = 1;
constexpr qsizetype kMinValueBytes = 2;  // kind and flags

// --- values ------------------------------------------------------------------------------

void writeValue(QByteArray& out, const Value& value) {
    ByteWriter w(out);
    w.u8(quint8(value.kind()));
    // A None value is never flagged null, even when isNull() holds, so it is always written as the
    // two bytes kind, 0.
    const bool null = value.kind() != Kind::None && value.isNull();
    w.u8(null ? kNullFlag : 0);
    // A null value is only its kind and flag bytes; the reader rebuilds it with Value::null and
    // reads nothing more.
    if (null)
        return;
    switch (value.kind()) {
        case Kind::None:
            break;
        case Kind::Text:
            w.lengthPrefixed(value.toText().toUtf8());
            break;
        case Kind::Integer:
            w.i32(value.toInteger());
            break;
        case Kind::LongInteger:
            w.i64(value.toLongInteger());
            break;
        case Kind::Real:
        // A Date travels as a double, like a Real, and value() restores its kind with Value::date.
        case Kind::Date:
            w.f64(value.toReal());
            break;
        case Kind::Boolean:
            w.u8(value.toBoolean() ? 1 : 0);
            break;
        case Kind::Record:
        case Kind::JsonArray:
        case Kind::Any:
        case Kind::Stream:
            w.lengthPrefixed(value.bytes());
            break;
        case Kind::RowReader:
        case Kind::TablePacket: {
            // The table's length is known only after appendTable has run, so four zero bytes hold
            // its place and are patched at lengthAt.
            const qsizetype lengthAt = out.size();
            w.u32(0);
            appendTable(out, *value.toTable());
            // The length counts only the table bytes after the prefix: with lengthAt 100 and
            // out.size() 150, it is 150 - 100 - 4 = 46.
            const qint64 length = out.size() - lengthAt - 4;
            // A u32 prefix cannot hold more than 0xffffffff, so a larger table throws instead of
            // wrapping.
            if (length > qint64(0xffffffffu))
                throwProtocolError(
                    QStringLiteral("A table of %1 bytes is too long to send").arg(length));
            qToLittleEndian(quint32(length), out.data() + lengthAt);
            break;
        }
        case Kind::Callback:
            throwProtocolError(QStringLiteral("A callback cannot be sent"));
    }
}

/// Reads values; `backing`, when given, holds the bytes `in` reads so tables can share them.
class ValueReader {
public:
    // payload_ keeps the start of the view, so table() can turn a reader position into an offset
    // inside backing_.
    ValueReader(QByteArrayView payload, const QByteArray* backing)
        : in(payload), payload_(payload), backing_(backing) {}

    QList<Value> values() {
        const quint32 count = in.u32();
        // Each value takes at least 2 bytes, so a count of 1000 needs 2000 remaining bytes. With
        // fewer, the frame is refused before reserve() allocates for the announced count.
        if (qint64(count) * kMinValueBytes > in.remaining())
            throwProtocolError(
                QStringLiteral("%1 values announced, more than the frame holds").arg(count));
        QList<Value> values;
        values.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            values.append(value());
        return values;
    }

    Value value() {
        const quint8 kindByte = in.u8();
        const quint8 flags = in.u8();
        // Kind bytes above Any are refused. A Callback kind that passes this check reaches the
        // throw after the switch.
        if (kindByte > quint8(Kind::Any))
            throwProtocolError(QStringLiteral("Unknown value kind %1").arg(kindByte));
        const Kind kind = Kind(kindByte);
        // Only the null bit may be set; any other bit makes the frame malformed.
        if (flags & ~kNullFlag)
            throwProtocolError(QStringLiteral("Unknown value flags %1").arg(flags));
        if (flags & kNullFlag) {
            // Only reference kinds may arrive as null; a null Integer, for example, is a protocol
            // error.
            if (!isReferenceKind(kind))
                throwProtocolError(QStringLiteral("A %1 value cannot be null").arg(kindName(kind)));
            return Value::null(kind);
        }
        switch (kind) {
            case Kind::None:
                return Value();
            case Kind::Text:
                return Value::text(utf8ToString(in.lengthPrefixed(), "a text value"));
            case Kind::Integer:
                return Value::integer(in.i32());
            case Kind::LongInteger:
                return Value::longInteger(in.i64());
            case Kind::Real:
                return Value::real(in.f64());
            case Kind::Date:
                return Value::date(in.f64());
            case Kind::Boolean: {
                const quint8 b = in.u8();
                // A byte other than 0 or 1 is refused rather than read as true.
                if (b > 1)
                    throwProtocolError(QStringLiteral("Boolean value %1").arg(b));
                return Value::boolean(b != 0);
            }
            case Kind::Record:
                return Value::record(json());
            case Kind::JsonArray:
                return Value::jsonArray(json());
            case Kind::Any:
                return Value::any(json());
            case Kind::Stream:
                return Value::stream(in.lengthPrefixed().toByteArray());
            case Kind::RowReader:
            case Kind::TablePacket:
                return Value::table(kind, table());
            case Kind::Callback:
                break;
        }
        // Reached only for Callback, which writeValue also refuses to send.
        throwProtocolError(QStringLiteral("A callback cannot be received"));
    }

    ByteReader in;

private:
    // The JSON text is checked only for valid UTF-8; its syntax is not parsed here.
    QByteArray json() {
        const QByteArrayView text = in.lengthPrefixed();
        if (!isValidUtf8(text))
            throwProtocolError(QStringLiteral("Invalid UTF-8 in JSON text"));
        return text.toByteArray();
    }

    std::shared_ptr<const ClientTable> table() {
        const quint32 length = in.u32();
        const qsizetype offset = in.position();
        // Reading the blob moves the reader past the table even when the table is then decoded
        // from backing_.
        const QByteArrayView blob = in.bytes(length);
        if (backing_)
            return std::make_shared<const ClientTable>(
                decodeTable(*backing_, (payload_.data() - backing_->constData()) + offset, length));
        return std::make_shared<const ClientTable>(decodeTable(blob));
    }

    QByteArrayView payload_;
    const QByteArray* backing_;
};

// --- frames ------------------------------------------------------------------------------

QByteArray startFrame(FrameType type, quint16 tokenSize = 0) {
    QByteArray out;
    // Layout: bytes 0-3 magic, 4 version, 5 type, 6-7 token size, 8-11 payload length, which is
    // kFrameHeaderSize in all.
    out.append(kMagic, 4);
    out.append(char(kProtocolVersion));
    out.append(char(type));
    ByteWriter(out).u16(tokenSize);
    out.append(4, '\0');  // the length, written by finishFrame
    return out;
}

QByteArray finishFrame(QByteArray frame) {
    // The payload is everything after the header, token included: a 32-byte token plus 40 bytes of
    // method and values gives 72.
    const qint64 payload = frame.size() - kFrameHeaderSize;
    if (payload > qint64(0xffffffffu))
        throwProtocolError(QStringLiteral("A frame of %1 bytes is too long to send").arg(payload));
    // Offset 8 is where startFrame left the four zero bytes.
    qToLittleEndian(quint32(payload), frame.data() + 8);
    return frame;
}

void writeValues(QByteArray& out, const QList<Value>& values) {
    // The u32 count comes first, and values() on the reading side checks it against the remaining
    // bytes.
    ByteWriter(out).u32(quint32(values.size()));
    for (const Value& value : values)
        writeValue(out, value);
}

Response decodeResponse(QByteArrayView payload, const QByteArray* backing) {
    ValueReader reader(payload, backing);
    Response response;
    response.values = reader.values();
    // Bytes left after the values make the response malformed.
    reader.in.expectEnd("response");
    return response;
}

}  // namespace

FrameHeader parseFrameHeader(QByteArrayView header, quint32 maxPayload) {
    if (header.size() < kFrameHeaderSize)
        throwProtocolError(QStringLiteral("Frame header of %1 bytes").arg(header.size()));
    if (std::memcmp(header.data(), kMagic, 4) != 0)
        throwProtocolError(QStringLiteral("Not a Varlenta frame (bad magic)"));
    // Only the first kFrameHeaderSize bytes are read, even from a longer view.
    ByteReader in(header.first(kFrameHeaderSize));
    in.bytes(4);
    const quint8 version = in.u8();
    if (version != kProtocolVersion)
        throwProtocolError(QStringLiteral("Unsupported protocol version %1").arg(version));
    const quint8 type = in.u8();
    // Only types 1 to 3 (Request, Response, Error) are accepted.
    if (type < quint8(FrameType::Request) || type > quint8(FrameType::Error))
        throwProtocolError(QStringLiteral("Unknown frame type %1").arg(type));
    FrameHeader result;
    result.type = FrameType(type);
    result.tokenSize = in.u16();
    // Only a request may carry a token, and then exactly kSessionTokenSize bytes. A Response with
    // token size 32, or a Request with 16, is refused.
    if (result.tokenSize != 0 &&
        (result.type != FrameType::Request || result.tokenSize != kSessionTokenSize))
        throwProtocolError(
            QStringLiteral("Token size %1 in a frame of type %2").arg(result.tokenSize).arg(type));
    result.payloadSize = in.u32();
    // The decoder reads tokenSize bytes first, so the payload must hold at least that many.
    if (result.payloadSize < result.tokenSize)
        throwProtocolError(QStringLiteral("The payload is shorter than the session token"));
    // Only the header is needed for this check, so an oversize frame is refused before any payload
    // byte is read.
    if (result.payloadSize > maxPayload)
        throwProtocolError(QStringLiteral("Frame of %1 bytes exceeds the limit of %2 bytes")
                               .arg(result.payloadSize)
                               .arg(maxPayload));
    return result;
}

QByteArray encodeRequestFrame(const Request& request) {
    // The token must be empty or exactly kSessionTokenSize bytes, the same rule parseFrameHeader
    // applies on the receiving side.
    if (!request.token.isEmpty() && request.token.size() != kSessionTokenSize)
        throwProtocolError(
            QStringLiteral("A session token of %1 bytes cannot be sent").arg(request.token.size()));
    // The quint16 cast is exact, since the size has just been checked to be 0 or 32.
    QByteArray frame = startFrame(FrameType::Request, quint16(request.token.size()));
    ByteWriter w(frame);
    w.bytes(request.token);
    w.lengthPrefixed(request.method.toUtf8());
    writeValues(frame, request.params);
    return finishFrame(std::move(frame));
}

QByteArray encodeResponseFrame(const Response& response) {
    QByteArray frame = startFrame(FrameType::Response);
    writeValues(frame, response.values);
    return finishFrame(std::move(frame));
}

QByteArray encodeErrorFrame(const Failure& failure) {
    QByteArray frame = startFrame(FrameType::Error);
    ByteWriter w(frame);
    w.lengthPrefixed(failure.className.toUtf8());
    w.lengthPrefixed(failure.message.toUtf8());
    return finishFrame(std::move(frame));
}

Request decodeRequestPayload(QByteArrayView payload, quint16 tokenSize) {
    ValueReader reader(payload, nullptr);
    Request request;
    // tokenSize comes from parseFrameHeader, so it is 0 or 32, and the token leads the payload.
    request.token = reader.in.bytes(tokenSize).toByteArray();
    request.method = utf8ToString(reader.in.lengthPrefixed(), "the method name");
    request.params = reader.values();
    reader.in.expectEnd("request");
    return request;
}

Response decodeResponsePayload(QByteArrayView payload) {
    return decodeResponse(payload, nullptr);
}

Response decodeResponsePayload(const QByteArray& payload) {
    // The same array serves as view and backing, so table offsets in the buffer equal reader
    // positions.
    return decodeResponse(payload, &payload);
}

Failure decodeErrorPayload(QByteArrayView payload) {
    // An error payload is two length-prefixed UTF-8 strings, class then message, with nothing
    // after them.
    ByteReader in(payload);
    Failure failure;
    failure.className = utf8ToString(in.lengthPrefixed(), "the error class");
    failure.message = utf8ToString(in.lengthPrefixed(), "the error message");
    in.expectEnd("error");
    return failure;
}

}  // namespace wire
