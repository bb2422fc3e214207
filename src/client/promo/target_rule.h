#pragma once

#include <QString>

namespace app {
struct SharedState;
}

namespace promo {

/// The tags an announcement or advertisement may carry instead of a search text.
inline const QString kCampaignTag = QStringLiteral("#KAMPANYA#");
inline const QString kNewItemsTag = QStringLiteral("#YENİ#");

/// Acts on a target: "#KAMPANYA#" opens the campaign tab, "#YENİ#" the new-items tab (both
/// compared exactly); any other text goes into the search box as it is, blanks included, and is
/// searched as "Ara" searches. The caller has ruled out a blank target.
void actOnTarget(const app::SharedState& shared, const QString& target);

}  // namespace promo
