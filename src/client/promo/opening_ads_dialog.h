#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "wire/records/sonuc_bilgisi.h"

class QLabel;
class QPushButton;
class QToolButton;
class ServerConnection;

namespace app {
class WaitAnimation;
}

namespace promo {

/// The opening advertisements: one at a time, a title and a picture, paged with the buttons or
/// the arrow keys (no wrap-around), with the position "n / count". A click on the picture closes
/// with OK when the advertisement has a target, with Cancel otherwise; any other key and "Kapat"
/// close with Cancel. One fetch runs at a time on the dialog's own connection; paging waits
/// meanwhile. A fetch still running when the dialog goes keeps the connection alive until it
/// ends, and its result is dropped.
class Tacilisreklam : public QDialog {
    Q_OBJECT
public:
    explicit Tacilisreklam(QWidget* owner);
    ~Tacilisreklam() override;

    /// Takes a clone of `connection` and a copy of `record`, and shows advertisement 1.
    void Ac(const TSonucBilgisi& record, const ServerConnection& connection);
    /// Fetches advertisement `n` (from 1) in the background and shows it when it arrives.
    void REsimGoster(int n);

    int sirasi() const { return sirasi_; }
    int adet() const { return adet_; }
    /// The target of the advertisement last fetched.
    const QString& arama() const { return arama_; }
    bool isFetching() const { return fetching_; }

public Q_SLOTS:
    void Button1Click();     ///< previous
    void Button2Click();     ///< next
    void Button1xxxClick();  ///< "Kapat"
    void cxImage1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    struct Fetch;
    /// Arrow keys page, every other key closes; true when the key was handled.
    bool FormKeyDown(int key);
    void showPosition();
    void fetched(const Fetch& result);

    std::shared_ptr<ServerConnection> con;
    TSonucBilgisi Bilgim;
    int sirasi_ = 1;
    int adet_ = 0;
    QString arama_;
    bool fetching_ = false;
    bool closed_ = false;

    QLabel* Label1;
    QLabel* cxImage1;
    QToolButton* Button1;
    QToolButton* Button2;
    app::WaitAnimation* gifstokara;
    QLabel* Label2;
    QPushButton* Button1xxx;
    QImage picture_;
};

}  // namespace promo
