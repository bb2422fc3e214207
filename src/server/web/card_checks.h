#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "server/rules/money.h"

namespace web {

/// The digits of a typed card number, blanks and dashes dropped; empty when anything else is
/// in it or the count is not that of a card (12 to 19).
QString cardDigits(const QString& typed);
/// The Luhn check digit rule every card number follows.
bool luhnValid(const QString& digits);
/// "4111 11** **** 1111": what may be kept and shown of a number.
QString maskCard(const QString& digits);

struct CardExpiry {
    int month = 0;
    int year = 0;  ///< four digits
};
/// "MM/YY", "MM/YYYY" or "MMYY"; nothing for anything else or a month outside 1–12.
std::optional<CardExpiry> parseExpiry(const QString& typed);
/// A card is valid through the last day of its expiry month.
bool expiredOn(const CardExpiry& expiry, const QDate& day);

/// An amount typed in lira: "1.234,50", "1234,50", "1234.50" or "1234"; at most two decimals.
/// Nothing for anything else.
std::optional<server::Kurus> parseAmount(const QString& typed);

}  // namespace web
