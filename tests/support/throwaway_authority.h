#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// For tests and benchmarks of the encrypted transport, made with the openssl command in a
/// temporary folder: a certificate authority ("ca.pem", "ca.key"), a server certificate for
/// 127.0.0.1 signed by it ("server.pem", "server.key"), and a second authority nobody trusts
/// ("stranger.pem", "stranger.key"). Elliptic-curve keys, valid for two days.
class ThrowawayAuthority {
public:
    ThrowawayAuthority() {
        ok_ = dir_.isValid() && authority(u"ca"_qs) && authority(u"stranger"_qs) &&
              openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", path("server.key"), "-out", path("server.csr"), "-subj",
                       "/CN=127.0.0.1"}) &&
              write("server.ext",
                    "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                    "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n") &&
              openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                       path("ca.key"), "-CAcreateserial", "-days", "2", "-extfile",
                       path("server.ext"), "-out", path("server.pem")});
    }

    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QStringList serverArguments() const {
        return {u"--tls-cert"_qs, path("server.pem"), u"--tls-key"_qs, path("server.key")};
    }

private:
    bool authority(const QString& name) {
        return openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "2", "-subj", "/CN=Varlenta test " + name, "-keyout",
                        dir_.filePath(name + ".key"), "-out", dir_.filePath(name + ".pem")});
    }
    bool write(const char* name, const QByteArray& text) {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    bool openssl(const QStringList& arguments) {
        QProcess p;
        p.start(u"openssl"_qs, arguments);
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        error_ = u"openssl "_qs + arguments.join(u' ') + u": "_qs +
                 QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return false;
    }

    QTemporaryDir dir_;
    QString error_;
    bool ok_ = false;
};
