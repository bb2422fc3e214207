#pragma once

#include <QDialog>
#include <memory>

#include "wire/records/sonuc_bilgisi.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ServerConnection;

namespace promo {

/// "Mail Gönder": a subject and a text for the dealer, sent by the server together with the firm's
/// details. The send runs in the background on the window's own connection; meanwhile "Gönder" is
/// disabled and the window cannot be closed. Closing it with a mail written and not sent asks
/// first. The user's password never goes with the mail.
class Tmailform : public QDialog {
    Q_OBJECT
public:
    /// Builds the window with a clone of `connection` and a copy of `record`.
    static Tmailform* Ac(QWidget* owner, const TSonucBilgisi& record,
                         const ServerConnection& connection);
    ~Tmailform() override;

    /// Required fields: a warning and the focus on the first one that is blank; false then.
    bool GirisDenetle();
    bool isSending() const { return sending_; }

    /// The memo's lines as sent.
    QString konuText() const;

public Q_SLOTS:
    void Button2Click();  ///< "Gönder"
    void Button1Click();  ///< "Kapat"

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Tmailform(QWidget* owner, const TSonucBilgisi& record, const ServerConnection& connection);

    std::shared_ptr<ServerConnection> con;
    TSonucBilgisi Bilgim;
    bool sending_ = false;
    bool unsent_ = false;  ///< the subject or the text changed since the last mail that went

    QLineEdit* baslik;
    QPlainTextEdit* konu;
    QPushButton* Button2;
    QPushButton* Button1;
};

}  // namespace promo
