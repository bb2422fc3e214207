#pragma once

#include <QByteArray>
#include <QString>

#include "wire/channel.h"

/// The computer identifier to log in with: `given`, else VARLENTA_COMPUTER_ID, else this
/// machine's identifier.
QString loginComputerId(const QString& given);

/// The password to log in with: `given`, else VARLENTA_PASSWORD, else one typed at the terminal
/// (without echo). Throws wire::Error (ELoginError) when there is none of these.
QString loginPassword(const QString& given, const QString& user);

/// Opens a session as `user` (OturumAc); every later request on `channel` carries its token.
/// Throws wire::Error (EAccessDenied for a wrong name or password).
void openCallSession(wire::Channel& channel, const QString& user, const QString& password);

/// The login record the desktop client would send: the one BuyukGetir returns for the computer
/// identifier, completed with this workstation's name, user and local address, the identifier and
/// the outside address "122", as the login dialog completes it. With `user` given the record must
/// be that user's. Throws wire::Error, also when the server knows no record for the computer.
QByteArray fetchLoginJson(wire::Channel& channel, const QString& computerId,
                          const QString& user = {});

/// The user name (FADI) of a login record.
QString loginRecordUser(const QByteArray& loginJson);
