#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "support/demo_server.h"

namespace accounttest {

/// Adds an account with `name` to the demo database and returns its number (0 on failure).
inline int addAccount(DemoServer& server, const QString& code, const QString& name) {
    if (!server.execSql(
            QStringLiteral("INSERT INTO accounts (carikod, cariadi) VALUES ('%1', '%2')")
                .arg(code, name))) {
        return 0;
    }
    return server
        .queryValue(QStringLiteral("SELECT carino FROM accounts WHERE carikod = '%1'").arg(code))
        .toInt();
}

/// Adds one movement to the statement of `carino`; amounts in kuruş. Returns its document key.
inline int addMovement(DemoServer& server, int carino, const QString& day, const QString& turAdi,
                       const QString& evrakNo, qint64 borc, qint64 alacak) {
    const bool added = server.execSql(
        QStringLiteral("INSERT INTO movements (carino, tarih, turadi, evrakno, borc, alacak, "
                       "aciklama, vade_gun, saticiadi, belge_turu) VALUES (%1, '%2T10:00:00', "
                       "'%3', '%4', %5, %6, 'Deneme hareketi', 30, 'Ayşe Demir', 1)")
            .arg(carino)
            .arg(day, turAdi, evrakNo)
            .arg(borc)
            .arg(alacak));
    if (!added) {
        return 0;
    }
    return server
        .queryValue(QStringLiteral("SELECT idno FROM movements WHERE evrakno = '%1'").arg(evrakNo))
        .toInt();
}

/// Runs `action`; a modal dialog it opens is handed to `inspect` and then rejected. Returns the
/// dialog's object name, empty when none opened. Nothing is left watching afterwards.
inline QString modalOpenedBy(const std::function<void()>& action,
                             const std::function<void(QDialog*)>& inspect = {}) {
    QString opened;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        poll.stop();
        opened = dialog->objectName();
        if (inspect) {
            inspect(dialog);
        }
        dialog->reject();
    });
    poll.start();
    action();
    poll.stop();
    return opened;
}

}  // namespace accounttest
