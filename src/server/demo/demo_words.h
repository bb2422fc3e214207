#pragma once

#include <QStringList>
#include <QtGlobal>

namespace server::demo {

/// A small, fixed pseudo-random generator (SplitMix64): the same seed gives the same demo data
/// on every machine and Qt version.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : state_(seed) {}
    quint64 next();
    int between(int low, int high);  ///< inclusive
    double unit();                   ///< [0, 1)
    bool chance(double probability) { return unit() < probability; }
    template <class List>
    const auto& pick(const List& list) {
        return list[between(0, int(list.size()) - 1)];
    }

private:
    quint64 state_;
};

struct PartKind {
    const char* name;
    const char* group;  ///< main group
    int minPrice;       ///< lira
    int maxPrice;
};

const QList<PartKind>& partKinds();
const QStringList& partSides();
const QStringList& partBrands();
const QStringList& vehicleModels();
const QStringList& firstNames();
const QStringList& surnames();
const QStringList& firmSuffixes();
/// Words firms put between the family name and the kind of business.
const QStringList& firmWords();
struct Place {
    const char* city;
    const char* district;
    const char* phoneArea;
};
const QList<Place>& places();
const QStringList& streets();

// Wider lists for the dealer's many customers beyond the trading ones.
const QStringList& familyNames();
const QStringList& givenNames();
/// What a customer's firm does, as its name says it: "Oto Elektrik", "Rot Balans" …
const QStringList& trades();
/// "Ltd. Şti.", "A.Ş." …; empty for a sole trader.
const QStringList& legalForms();
/// Districts of the dealer's region and of the rest of the country.
const QList<Place>& regionPlaces();
const QList<Place>& farPlaces();
const QStringList& addressStreets();
/// Neighbourhood names ("… Mah.").
const QStringList& quarters();

}  // namespace server::demo
