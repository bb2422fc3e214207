#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "wire/value.h"

namespace wire {

/// Frame header: magic "VLB2", version, frame type, the session token's size (u16 LE, requests
/// only: 0 or kSessionTokenSize), payload length (u32 LE). A request's token, when it carries one,
/// is the first bytes of its payload.
inline constexpr int kFrameHeaderSize = 12;
inline constexpr quint16 kSessionTokenSize = 32;
inline constexpr quint8 kProtocolVersion = 1;
/// Limits: a server accepts requests up to kMaxRequestBytes; a client accepts answers up to
/// kMaxResponseBytes. A frame that announces more is refused before anything is read.
inline constexpr quint32 kMaxRequestBytes = 16u << 20;
inline constexpr quint32 kMaxResponseBytes = 1024u << 20;

enum class FrameType : quint8 { Request = 1, Response = 2, Error = 3 };

struct FrameHeader {
    FrameType type = FrameType::Request;
    quint16 tokenSize = 0;  ///< bytes of session token at the start of a request's payload
    quint32 payloadSize = 0;
};

/// Checks magic, version, type, the token size and the size limit; throws wire::Error
/// (EProtocolError).
FrameHeader parseFrameHeader(QByteArrayView header, quint32 maxPayload);

/// A call: the method text ("TServerMethods1.SepetEkle2") and the in-parameters in ordinal
/// order (out parameters are not sent).
struct Request {
    QString method;
    QList<Value> params;
    /// The caller's session token (kSessionTokenSize bytes), empty for a call without one.
    QByteArray token;
};

/// An answer: the out parameters in ordinal order, then the return value when there is one.
struct Response {
    QList<Value> values;
};

/// A failure reported by the peer.
struct Failure {
    QString className;
    QString message;
};

QByteArray encodeRequestFrame(const Request& request);
QByteArray encodeResponseFrame(const Response& response);
QByteArray encodeErrorFrame(const Failure& failure);

// Payload decoders (the bytes after the header); each throws wire::Error (EProtocolError) on
// malformed input and never reads outside the payload.
/// `tokenSize` comes from the request's header: that many bytes of token start the payload.
Request decodeRequestPayload(QByteArrayView payload, quint16 tokenSize = 0);
Response decodeResponsePayload(QByteArrayView payload);
/// The same; tables in the answer share `payload` instead of copying their bytes.
Response decodeResponsePayload(const QByteArray& payload);
Failure decodeErrorPayload(QByteArrayView payload);

}  // namespace wire
