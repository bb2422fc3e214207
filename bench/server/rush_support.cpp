/*
 * Helpers shared by the load tools. fetchLogin finds a computer's login record, opens a session
 * for its user and stores the token in a thread-local slot that every Operation then sends, so
 * each thread must call fetchLogin before opening Operations. The rest look up columns, convert
 * lira to kuruş and read a steady clock.
 */
#include "rush_support.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "demo_passwords.h"

TSonucBilgisi fetchLogin(const ServerPlace& server, const QString& computerId) {
    Operation op(server);
    const TSonucBilgisi* answer = op.proxy->BuyukGetir(computerId);
    if (!answer || !answer->Varmi())
        throw std::runtime_error("the server does not know computer " + computerId.toStdString());
    TSonucBilgisi login;
    login.Kopyala(*answer);
    login.SetBILGISAYARID(computerId);
    const QString known = testsupport::demoPassword(login.ADI());
    // The server answers with the token as hex text, which is stored decoded.
    threadSession() = QByteArray::fromHex(
        op.proxy->OturumAc(login.ADI(), known.isEmpty() ? login.ADI() : known).toLatin1());
    return login;
}

QByteArray& threadSession() {
    thread_local QByteArray token;
    return token;
}

TSonucBilgisi* loginFor(const TSonucBilgisi& login, int carino) {
    // Allocated anew for each call; the caller or proxy owns it.
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(login);
    copy->SetCARINO(carino);
    return copy;
}

int columnOf(const wire::ClientTable& table, const char* name) {
    const int col = table.columnIndex(QString::fromLatin1(name));
    if (col < 0)
        throw std::runtime_error(std::string("the answer has no column ") + name);
    return col;
}

qint64 kurus(double lira) {
    return std::llround(lira * 100.0);
}

double nowMs() {
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) /
           1000.0;
}
