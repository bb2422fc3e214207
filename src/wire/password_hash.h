#pragma once

#include <QString>

namespace wire {

/// How much work a new password hash costs. Interactive is for every password a person sets;
/// the demo data uses the cheapest form so a large demo builds in seconds (its passwords are
/// public anyway).
enum class HashCost { Interactive, Demo };

/// A salted, slow hash of `password` in libsodium's self-describing string form
/// ("$argon2id$v=19$m=…,t=…,p=1$salt$hash"). Throws std::runtime_error when the library cannot
/// allocate the memory the hash needs.
QString hashPassword(const QString& password, HashCost cost = HashCost::Interactive);

/// True when `password` matches `storedHash` (a string from hashPassword); false for any other
/// stored text, the clear-text passwords of old databases included.
bool verifyPassword(const QString& password, const QString& storedHash);

/// True when `stored` is a hash string rather than a clear-text password.
bool isPasswordHash(const QString& stored);

}  // namespace wire
