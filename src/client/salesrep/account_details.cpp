/*
 * Builds a group box of caption and value labels, one row per entry of a fixed table, and fills
 * the values from one row of an account table. The constructor keeps each value label in a hash
 * under its key. fill reads wire fields by name and joins several of them into one shown value.
 * value reads a label's text back by the same key.
 */
#include "client/salesrep/account_details.h"

#include <QFormLayout>
#include <QLabel>

#include "client/server/table_results.h"
#include "wire/client_table.h"
#include "workstation/money.h"

namespace salesrep {
namespace {

// One shown row: key names both the value label and its hash entry, and caption is UTF-8 text
// shown to its left.
struct Line {
    const char* key;
    const char* caption;
};

// Caption and value of every line, top to bottom.
const Line kLines[] = {
    {"CARIKOD", "CariKod:"},   {"CARIADI", "Cari Adı:"}, {"YETKILI", "Yetkili:"},
    {"OZELKOD", "Özel Kod:"},  {"ANAGRUP", "Ana Grup:"}, {"ALTGRUP", "Alt Grup:"},
    {"ADRES", "Adres:"},       {"VERGI", "Vergi D.:"},   {"TELEFON", "Telefon:"},
    {"FAX", "Fax:"},           {"GSM", "Gsm:"},          {"EMAIL", "E-mail:"},
    {"INDIRIM", "İndirim %:"}, {"VADE", "Vade (Gün):"},  {"BAKIYE", "Bakiye:"},
};

}  // namespace

AccountDetails::AccountDetails(QWidget* parent)
    : QGroupBox(QStringLiteral("Cari Bilgileri"), parent) {
    setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Rows are added in table order. The keys must be unique, because QHash::insert keeps only the
    // last label for a repeated key.
    for (const Line& line : kLines) {
        const QString key = QString::fromLatin1(line.key);
        auto* value = new QLabel(this);
        value->setObjectName(u"deger_"_qs + key);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(false);
        auto* caption = new QLabel(QString::fromUtf8(line.caption), this);
        caption->setStyleSheet(QStringLiteral("color: #546e7a;"));
        // Beside a value of two or three lines the caption stands at its first line.
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The buddy ties the caption to its value label, so a mnemonic in the caption would move
        // focus to the value.
        caption->setBuddy(value);
        form->addRow(caption, value);
        values_.insert(key, value);
    }
}

// Every key passed to set must be one of the kLines keys, because set calls setText on the hash
// lookup with no check.
void AccountDetails::fill(const wire::ClientTable& accounts, int row) {
    auto text = [&](const char* field) {
        return textField(accounts, row, QString::fromLatin1(field));
    };
    auto set = [this](const char* key, const QString& value) {
        values_.value(QString::fromLatin1(key))->setText(value);
    };
    for (const char* field : {"CARIKOD", "CARIADI", "YETKILI", "OZELKOD", "ANAGRUP", "ALTGRUP",
                              "GSM", "EMAIL", "INDIRIM", "VADE"}) {
        set(field, text(field));
    }
    set("ADRES",
        text("ADRES1") + u'\n' + text("ADRES2") + u'\n' + text("ILCE") + u'/' + text("IL"));
    set("VERGI", text("VERGIDAIRESI") + u'/' + text("VERGINO"));
    set("TELEFON", text("TEL1") + u'\n' + text("TEL2"));
    set("FAX", text("FAX1") + u'\n' + text("FAX2"));
    set("BAKIYE", formatNumber(numberField(accounts, row, u"TLBAKIYE")) + u' ' + text("DURUM"));
}

// An unknown key gives an empty string instead of a null dereference.
QString AccountDetails::value(const QString& key) const {
    const QLabel* label = values_.value(key);
    return label ? label->text() : QString();
}

}  // namespace salesrep
