#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

/// Debian's interpreter, which has python3-aiosmtpd (another python3 may come first on PATH).
inline const QString kPython = QStringLiteral("/usr/bin/python3");

/// The local SMTP sink of smtp_sink.py: a fresh folder of received mails per start, on a given
/// port (0 picks one) and with the misbehaviour asked for ("--refuse", "2" …).
class SmtpSink {
public:
    ~SmtpSink() { stop(); }

    bool start(quint16 port, const QStringList& behaviour = {}) {
        stop();
        folder_ = std::make_unique<QTemporaryDir>();
        process_ = std::make_unique<QProcess>();
        process_->start(kPython,
                        QStringList{QStringLiteral(MAIL_TEST_DIR "/smtp_sink.py"), "--folder",
                                    folder_->path(), "--port", QString::number(port)} +
                            behaviour);
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && process_->state() != QProcess::NotRunning) {
            process_->waitForReadyRead(100);
            out += process_->readAllStandardOutput();
            const int at = out.indexOf("listening on ");
            if (at >= 0 && out.indexOf('\n', at) > 0) {
                port_ = quint16(out.mid(at + 13, out.indexOf('\n', at) - at - 13).toUInt());
                return port_ != 0;
            }
        }
        error_ = QString::fromUtf8(out + process_->readAllStandardError());
        return false;
    }

    void stop() {
        if (!process_ || process_->state() == QProcess::NotRunning)
            return;
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }

    quint16 port() const { return port_; }
    const QString& error() const { return error_; }

    /// The stored mails' files, in the order they arrived.
    QStringList files() const {
        QStringList list;
        for (const QString& name :
             QDir(folder_->path()).entryList({"*.eml"}, QDir::Files, QDir::Name))
            list.append(folder_->filePath(name));
        return list;
    }
    /// What happened, one word per message: stored, refused, dropped, hanging.
    QStringList events() const {
        QFile f(folder_->filePath("events"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    /// The envelope of each stored mail: the sender, then each recipient, one a line.
    QStringList envelopes() const {
        QStringList list;
        for (const QString& name : files()) {
            QFile f(name + ".rcpt");
            if (f.open(QIODevice::ReadOnly))
                list.append(QString::fromUtf8(f.readAll()));
        }
        return list;
    }
    /// Every byte that reached the sink: the mails and their envelopes.
    QByteArray everything() const {
        QByteArray all;
        for (const QString& name : QDir(folder_->path()).entryList(QDir::Files)) {
            QFile f(folder_->filePath(name));
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    /// The mails as Python's email parser reads them (read_mail.py).
    QJsonArray parsed() const {
        QProcess p;
        p.start(kPython, QStringList{QStringLiteral(MAIL_TEST_DIR "/read_mail.py")} + files());
        if (!p.waitForFinished(30000))
            p.kill();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString error_;
};
