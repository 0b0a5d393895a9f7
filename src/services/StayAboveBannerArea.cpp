/*
 * Compares the strip's height with the last one applied and rewrites the node's lower offset,
 * keeping its x, when they differ.
 */
#include "services/StayAboveBannerArea.h"

#include "platform/core/Node.h"
#include "services/BannerAreaSpacer.h"

namespace pellamo {

void StayAboveBannerArea::Update() {
    if (BannerAreaSpacer::CurrentHeight() != applied_) Apply();
}

void StayAboveBannerArea::Apply() {
    applied_ = BannerAreaSpacer::CurrentHeight();
    node().SetOffsetMin({node().offsetMin().x, applied_});
}

} // namespace pellamo
