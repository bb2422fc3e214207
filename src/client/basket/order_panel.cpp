/*
 * Builds the order part of the basket tab and sends orders. TeslimVeKargoTurleriAl fills the
 * delivery kinds and cargo types from the server. A click on a cargo type loads that type's firms
 * into the member table kargo and the combo, and choosing a firm shows its note from that table.
 * Button1Click checks the choices and shows TONAYSIP with the summary and the basket page's
 * warning. On "Evet" it calls SiparisGonder, then reloads the basket through the callback.
 */
#include "client/basket/order_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "client/basket/order_confirmation.h"
#include "client/basket/radio_group.h"
#include "client/basket/totals_panel.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/mesaj_goster.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/table_checks.h"

namespace basket {

namespace {

// A null reader leaves the group empty. Column 1 gives each item's text and column 0 its id, the
// number that itemId returns later.
void fillFromReader(RadioGroup* group, RowReader* reader) {
    group->clear();
    while (reader && reader->next()) {
        group->addItem(reader->text(1), reader->integer(0));
    }
}

void warn(const char* text, QWidget* owner) {
    ui::MesajGoster(QString::fromUtf8(text), ui::MessageKind::Warning, {ui::MessageButton::Ok},
                    ui::MessageButton::Ok, owner);
}

}  // namespace

OrderPanel::OrderPanel(app::SharedState& shared, const wire::ClientTable& sepet,
                       QLabel* lbluyarbakiye, std::function<void()> sepetiYukle, QWidget* parent)
    : QWidget(parent),
      shared_(shared),
      sepet_(sepet),
      lbluyarbakiye_(lbluyarbakiye),
      sepetiYukle_(std::move(sepetiYukle)) {
    setObjectName(QStringLiteral("orderPanel"));

    teslimbox = new RadioGroup(QStringLiteral("Teslim Durumu"), this);
    teslimbox->setObjectName(QStringLiteral("teslimbox"));
    boxkargo = new RadioGroup(QStringLiteral("Kargo Türleri"), this);
    boxkargo->setObjectName(QStringLiteral("boxkargo"));
    connect(boxkargo, &RadioGroup::clicked, this, &OrderPanel::boxkargoClick);

    auto* kargoGroup = new QGroupBox(QStringLiteral("Kargo"), this);
    kargoGroup->setObjectName(QStringLiteral("cargoGroup"));
    kargocombo = new QComboBox(kargoGroup);
    kargocombo->setObjectName(QStringLiteral("kargocombo"));
    kargocombo->setAccessibleName(QStringLiteral("Kargo"));
    kargocombo->setMinimumWidth(200);
    // activated fires only on the user's choice, not on setCurrentIndex, which is why
    // KargoFirmalariAl calls kargocomboChange itself.
    connect(kargocombo, &QComboBox::activated, this, &OrderPanel::kargocomboChange);
    uyarikargo = new QLabel(kargoGroup);
    uyarikargo->setObjectName(QStringLiteral("uyarikargo"));
    uyarikargo->setAccessibleDescription(QStringLiteral("Kargo notu"));
    uyarikargo->setWordWrap(true);
    uyarikargo->setFixedSize(220, 60);
    uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* kargoLayout = new QVBoxLayout(kargoGroup);
    kargoLayout->addWidget(kargocombo);
    kargoLayout->addWidget(uyarikargo);
    kargoLayout->addStretch();

    auto* mesajGroup = new QGroupBox(QStringLiteral("Mesaj"), this);
    mesajGroup->setObjectName(QStringLiteral("messageGroup"));
    aciklamagir = new QPlainTextEdit(mesajGroup);
    aciklamagir->setObjectName(QStringLiteral("aciklamagir"));
    aciklamagir->setAccessibleName(QStringLiteral("Sipariş açıklaması"));
    aciklamagir->setTabChangesFocus(true);
    QFont noteFont = app::uiFont(11, true);
    aciklamagir->setFont(noteFont);
    aciklamagir->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fcfcfc; }"));
    aciklamagir->setMinimumWidth(220);
    toplamlar = new TotalsPanel(mesajGroup);
    auto* mesajLayout = new QHBoxLayout(mesajGroup);
    mesajLayout->addWidget(aciklamagir, 1);
    mesajLayout->addWidget(toplamlar);

    Button1 = new QPushButton(QStringLiteral("Gönder"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Siparişi gönder"));
    Button1->setMinimumHeight(40);
    connect(Button1, &QPushButton::clicked, this, &OrderPanel::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAccessibleName(QStringLiteral("Sepeti Excel dosyasına kaydet"));
    Button2->setMinimumHeight(40);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(teslimbox);
    layout->addWidget(boxkargo);
    layout->addWidget(kargoGroup);
    // The message group takes the spare width.
    layout->addWidget(mesajGroup, 1);
    layout->addLayout(buttons);
}

void OrderPanel::TeslimVeKargoTurleriAl() {
    // Works on its own clone of the shared connection and closes it at the end. Nothing is filled
    // when the connection cannot be set up.
    std::unique_ptr<ServerConnection> clone = shared_.bagc.clone();
    if (!BaglantiKur(*clone, true)) {
        return;
    }
    {
        TServerMethods1Client proxy(*clone);
        fillFromReader(teslimbox, proxy.TeslimVer());
        // A single delivery kind is chosen as it is; otherwise the second one is.
        teslimbox->setItemIndex(teslimbox->count() == 1 ? 0 : 1);
    }
    {
        TServerMethods1Client proxy(*clone);
        fillFromReader(boxkargo, proxy.KargoVer());
        // No cargo type starts chosen, so the user must pick one, and that loads its firms.
        boxkargo->setItemIndex(-1);
    }
    clone->close();
}

void OrderPanel::boxkargoClick() {
    uyarikargo->clear();
    const int index = boxkargo->itemIndex();
    if (index >= 0) {
        KargoFirmalariAl(boxkargo->itemId(index));
    }
}

void OrderPanel::KargoFirmalariAl(int kargoTuru) {
    // Uses the shared connection itself. On failure the combo and kargo keep the previous type's
    // firms.
    if (!BaglantiKur(shared_.bagc, true)) {
        return;
    }
    {
        TServerMethods1Client proxy(shared_.bagc);
        RowReader* firms = proxy.KargolarVer(kargoTuru);
        if (firms) {
            loadTable(kargo, *firms);
        } else {
            // With no rows from the server the table is emptied, so the combo gets only its blank
            // entry.
            kargo.close();
        }
        shared_.bagc.close();
    }
    kargocombo->clear();
    // Index 0 is a blank entry meaning no firm, which Button1Click refuses. A table without an ADI
    // column adds no firms.
    kargocombo->addItem(QStringLiteral(" "));
    const int adi = kargo.columnIndex(u"ADI");
    for (int row = 0; adi >= 0 && row < kargo.rowCount(); ++row) {
        kargocombo->addItem(kargo.textAt(row, adi));
    }
    // The blank entry plus one firm gives count 2, so the only firm is chosen and its note shown
    // at once.
    if (kargocombo->count() == 2) {
        kargocombo->setCurrentIndex(1);
        kargocomboChange();
    }
}

void OrderPanel::kargocomboChange() {
    // The note comes from the first row whose ADI equals the shown text. The blank entry, a
    // missing ADI or UYARI column, or an unknown name clears the note.
    const int adi = kargo.columnIndex(u"ADI");
    const int uyari = kargo.columnIndex(u"UYARI");
    const QString chosen = kargocombo->currentText();
    for (int row = 0; adi >= 0 && uyari >= 0 && row < kargo.rowCount(); ++row) {
        if (kargo.textAt(row, adi) == chosen) {
            uyarikargo->setText(kargo.textAt(row, uyari));
            return;
        }
    }
    uyarikargo->clear();
}

void OrderPanel::Button1Click() {
    QWidget* owner = shared_.window;
    // The checks run in this order and stop at the first that fails: marked basket lines, delivery
    // kind, cargo type, firm.
    if (!SeciliVarMi(sepet_)) {
        warn("Gönderilecek Parça Yok ", owner);
        return;
    }
    // The user is taken to the missing choice, as to the cargo firm below.
    const auto focusFirst = [](RadioGroup* group) {
        if (group->count() > 0) {
            group->button(0)->setFocus(Qt::OtherFocusReason);
        }
    };
    if (teslimbox->itemIndex() < 0) {
        warn("Lütfen Teslim Durumu Seçiniz !", owner);
        focusFirst(teslimbox);
        return;
    }
    if (boxkargo->itemIndex() < 0) {
        warn("Lütfen Kargo Türünü Seçiniz !", owner);
        focusFirst(boxkargo);
        return;
    }
    if (kargocombo->currentIndex() <= 0) {
        warn("Lütfen Kargo  Seçiniz !", owner);
        kargocombo->setFocus();
        return;
    }

    const QString firmaAdi = kargocombo->currentText();
    // firma stays 0 when no row carries the chosen name or the table lacks ADI or SIRANO. With
    // duplicate names, the first row's SIRANO is taken.
    int firma = 0;
    const int adi = kargo.columnIndex(u"ADI");
    const int sirano = kargo.columnIndex(u"SIRANO");
    for (int row = 0; adi >= 0 && sirano >= 0 && row < kargo.rowCount(); ++row) {
        if (kargo.textAt(row, adi) == firmaAdi) {
            firma = kargo.integerAt(row, sirano);
            break;
        }
    }
    const int teslim = teslimbox->itemId(teslimbox->itemIndex());
    const int kargoTuru = boxkargo->itemId(boxkargo->itemIndex());

    TONAYSIP onay(owner);
    OrderSummary summary;
    summary.kullanici = shared_.sbilgi.ADI();
    summary.cari = shared_.sbilgi.CariAdi();
    summary.teslim = teslimbox->itemText(teslimbox->itemIndex());
    summary.kargoTuru = boxkargo->itemText(boxkargo->itemIndex());
    summary.tutar = toplamlar->genelToplamText();
    summary.kargo = firmaAdi;
    summary.aciklama = aciklamagir->toPlainText();
    onay.Label2->setText(orderSummaryText(summary));
    // The warning is copied as it stands. An empty one hides the red label, and the dialog shrinks
    // around the rest.
    onay.Label3->setText(lbluyarbakiye_->text());
    onay.Label3->setVisible(!lbluyarbakiye_->text().isEmpty());
    // Only "Evet" (1) goes on. "Hayır" (2) or closing the dialog leaves the panel as it was.
    if (onay.exec() != 1) {
        return;
    }
    if (SiparisGonder(firma, kargoTuru, teslim)) {
        ui::MesajGoster(QStringLiteral("Siparişiniz Gönderildi !"), ui::MessageKind::Information,
                        {ui::MessageButton::Ok}, ui::MessageButton::Ok, owner);
        // After a sent order the basket reloads and the note is emptied. After a failure both
        // stay, so the user can retry.
        sepetiYukle_();
        aciklamagir->clear();
    } else {
        ui::MesajGoster(QStringLiteral("Sipariş Göndermede Hata"), ui::MessageKind::Error,
                        {ui::MessageButton::Ok}, ui::MessageButton::Ok, owner);
    }
}

bool OrderPanel::SiparisGonder(int firma, int kargoTuru, int teslim) {
    // A heap copy of the login record goes with the order. Only the path where the connection
    // fails deletes it here.
    auto* bilgi = new TSonucBilgisi;
    bilgi->Kopyala(shared_.sbilgi);
    if (!BaglantiKur(shared_.bagc, true)) {
        delete bilgi;
        return false;
    }
    bool done = false;
    {
        TServerMethods1Client proxy(shared_.bagc);
        // The note is read again from the editor; it matches what the modal confirmation showed.
        done = proxy.SiparisKaydet(bilgi, shared_.sbilgi.CARINO(), teslim, kargoTuru,
                                   aciklamagir->toPlainText(), shared_.sbilgi.Sirano(), firma);
    }
    // The proxy is gone before the shared connection closes. False, from the connection or the
    // server, makes Button1Click show the error.
    shared_.bagc.close();
    return done;
}

}  // namespace basket
