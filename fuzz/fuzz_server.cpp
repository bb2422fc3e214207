// The server's request path: raw bytes through the frame reader into the dispatcher, over a
// throw-away SQLite database with a small demo. Every complete request must get a well-formed
// answer frame, whatever the bytes; a refused header ends the input as it ends a connection.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "server/demo/demo_data.h"
#include "server/dispatch/dispatcher.h"
#include "server/net/frame_reader.h"
#include "server/storage/connection_pool.h"
#include "server/storage/schema.h"
#include "wire/error.h"
#include "wire/frame.h"

namespace {

server::Dispatcher* gDispatcher = nullptr;

void checkAnswer(const QByteArray& frame) {
    try {
        const wire::FrameHeader h = wire::parseFrameHeader(
            QByteArrayView(frame).first(wire::kFrameHeaderSize), wire::kMaxResponseBytes);
        const QByteArrayView payload = QByteArrayView(frame).sliced(wire::kFrameHeaderSize);
        if (qsizetype(h.payloadSize) != payload.size())
            std::abort();
        if (h.type == wire::FrameType::Response)
            wire::decodeResponsePayload(payload);
        else if (h.type == wire::FrameType::Error)
            wire::decodeErrorPayload(payload);
        else
            std::abort();
    } catch (const wire::Error&) {
        std::abort();  // the server answered something its clients cannot read
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pictures and documents are drawn with fonts, which needs a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    // Kept until the process ends without being destroyed: the pool's connections live in
    // thread-local storage, which is gone before static objects are destroyed.
    auto* pool = new server::ConnectionPool(
        server::DatabaseUrl::parse(QStringLiteral("sqlite:") + dir.filePath("fuzz.sqlite")));
    server::DbConnection& db = pool->connectionForThisThread();
    server::migrate(db);
    server::DemoOptions demo;
    demo.stockItems = 200;
    demo.today = QDate(2026, 6, 1);
    demo.localComputerId = QStringLiteral("FUZZ");
    server::fillDemoData(db, demo);
    gDispatcher = new server::Dispatcher(*pool, server::ServerSettings{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    server::FrameReader reader(wire::kMaxRequestBytes);
    const char* bytes = reinterpret_cast<const char*>(data);
    for (size_t at = 0; at < size;) {
        const size_t take = std::min(size - at, size_t(reader.wanted()));
        const server::FrameReader::State state = reader.feed(bytes + at, qsizetype(take));
        at += take;
        if (state == server::FrameReader::State::Refused)
            break;
        if (state == server::FrameReader::State::Complete) {
            const wire::FrameHeader header = reader.header();
            checkAnswer(gDispatcher->handle(header, reader.takePayload()));
        }
    }
    return 0;
}
