/*
 * Lets the command-line caller log in as the desktop client does. It chooses the computer
 * identifier and password, fetches and completes the computer's login record through BuyukGetir,
 * and opens a session through OturumAc, whose token the channel then sends with later requests.
 * Login problems are thrown as wire::Error with class ELoginError.
 */
#include "call_login.h"

#include <termios.h>
#include <unistd.h>
#include <QtGlobal>
#include <cstdio>

#include "wire/error.h"
#include "wire/methods/method_call.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/identity.h"

QString loginComputerId(const QString& given) {
    if (!given.isEmpty())
        return given;
    // Spaces are stripped, so an identifier pasted with spaces still matches; a value made only of
    // spaces counts as unset.
    const QString configured = qEnvironmentVariable("VARLENTA_COMPUTER_ID").remove(u' ');
    return configured.isEmpty() ? BilgisayarIdAl() : configured;
}

namespace {

std::unique_ptr<TSonucBilgisi> computerRecord(wire::Channel& channel, const QString& computerId) {
    const wire::MethodAnswer answer = wire::callMethod(channel, *wire::findMethod(u"BuyukGetir"),
                                                       {wire::Value::text(computerId)});
    // A null result leaves login empty, and the check below turns that into the same ELoginError
    // as an unknown computer.
    std::unique_ptr<TSonucBilgisi> login =
        answer.result.isNull() ? nullptr
                               : wire::recordFromJsonAs<TSonucBilgisi>(answer.result.bytes());
    // An unknown computer gets a record too, with FVarmi false.
    if (!login || !login->Varmi()) {
        throw wire::Error(
            QStringLiteral("ELoginError"),
            QStringLiteral("The server has no login record for computer \"%1\"").arg(computerId));
    }
    return login;
}

/// A line typed at the terminal without echo; empty when there is no terminal.
QString promptHidden(const QString& prompt) {
    // Without a terminal no prompt is shown, and the empty result makes loginPassword() throw.
    if (!isatty(STDIN_FILENO))
        return {};
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // When the terminal settings cannot be read, the line is still read, but with echo left on.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    char line[1024] = {};
    // fgets keeps at most 1023 characters, so a longer line is cut there.
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed, so the line break is written here instead.
    std::fputc('\n', stderr);
    return read ? QString::fromLocal8Bit(line).remove(u'\n').remove(u'\r') : QString();
}

}  // namespace

QString loginPassword(const QString& given, const QString& user) {
    if (!given.isEmpty())
        return given;
    // A VARLENTA_PASSWORD that is set but empty is returned as it is, without a prompt.
    if (qEnvironmentVariableIsSet("VARLENTA_PASSWORD"))
        return qEnvironmentVariable("VARLENTA_PASSWORD");
    const QString typed = promptHidden(QStringLiteral("Password for %1: ").arg(user));
    if (typed.isEmpty())
        throw wire::Error(QStringLiteral("ELoginError"),
                          QStringLiteral("No password for %1: give --password, set "
                                         "VARLENTA_PASSWORD or type it at a terminal")
                              .arg(user));
    return typed;
}

void openCallSession(wire::Channel& channel, const QString& user, const QString& password) {
    const wire::MethodAnswer answer =
        wire::callMethod(channel, *wire::findMethod(u"OturumAc"),
                         {wire::Value::text(user), wire::Value::text(password)});
    // The session token arrives as hex text and is stored as its raw bytes.
    channel.setSessionToken(QByteArray::fromHex(answer.result.toText().toLatin1()));
}

QString loginRecordUser(const QByteArray& loginJson) {
    return wire::recordFromJsonAs<TSonucBilgisi>(loginJson)->ADI();
}

QByteArray fetchLoginJson(wire::Channel& channel, const QString& computerId, const QString& user) {
    std::unique_ptr<TSonucBilgisi> login = computerRecord(channel, computerId);
    // An empty user accepts whichever user the computer's record names.
    if (!user.isEmpty() && login->ADI() != user) {
        throw wire::Error(QStringLiteral("ELoginError"),
                          QStringLiteral("Computer \"%1\" logs in as %2, not %3; give the "
                                         "computer identifier of %3 with --computer-id")
                              .arg(computerId, login->ADI(), user));
    }
    login->SetBilgiSayarAdi(BilgisayarAdiAl());
    login->SetBilgisayarKullanici(KullaniciAdiAl());
    login->SetIcip(YerelIpAl());
    login->SetBILGISAYARID(computerId);
    login->SetDisip(QStringLiteral("122"));  // the outside address the login dialog always sends
    return wire::recordToJson(*login);
}
