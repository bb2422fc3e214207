#pragma once

#include <QDialog>
#include <optional>

#include "wire/records/sonuc_bilgisi.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ServerConnection;

namespace app {
class WaitAnimation;
}

namespace login {

/// "Giriş": the modal login. Asks the server for the account record of this computer and decides
/// from it: update, access request, refusal, or the accepted login (the dialog then ends with OK).
/// The record is written into the caller's `Bilgim` in place.
class Tgirisform : public QDialog {
    Q_OBJECT
public:
    explicit Tgirisform(QWidget* owner);
    ~Tgirisform() override;

    ServerConnection* bagim = nullptr;  ///< the main window's connection, set by the caller
    TSonucBilgisi* Bilgim = nullptr;    ///< the main window's login record, set by the caller
    QString idsi;                       ///< this computer's identifier

    /// The settings file: "ayar.ini" in the settings folder.
    static QString settingsFile();

public Q_SLOTS:
    void Button1Click();  ///< "Giriş"
    void Button2Click();  ///< "Vazgeç"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void AyarOku();
    void AyarKaydet();
    static QString DisIpAl();
    void Devamet(const QString& outsideAddress);
    /// What the lookup brings back to the main thread.
    struct LookupResult {
        /// The server's record completed with the workstation's values; none when the lookup
        /// failed.
        std::optional<TSonucBilgisi> record;
        /// The text of an error the lookup raised (shown before the connection message).
        QString error;
        /// The session opened with the typed name and password; empty when refused.
        QByteArray token;
    };
    /// The lookup, on a worker thread, over the worker's own clone of the connection.
    /// Looks the computer's record up and opens a session with the typed name and password
    /// (no session when they do not fit: the checks after the lookup then refuse the login).
    static LookupResult SunucudanGetir(ServerConnection& clone, const QString& idsi,
                                       const QString& name, const QString& password);
    /// The checks after the lookup, on the main thread; the record is written into Bilgim here.
    void checkLogin(LookupResult result);
    bool CariSecimiAc();
    void GuncellemeAc();
    void IstekFormuAc(const QString& address);
    /// Ends the program; with the end intercepted (tests) the dialog closes without OK instead.
    void endProgram();
    void warnEmptyField(QLineEdit* edit, const QString& text);
    void enableNextAttempt();

    QCheckBox* benihatirla;
    QLineEdit* adi;
    QLineEdit* sifre;
    QPushButton* Button1;
    QPushButton* Button2;
    app::WaitAnimation* RxGIFAnimator1;
    QLabel* adresLabel;
};

}  // namespace login
