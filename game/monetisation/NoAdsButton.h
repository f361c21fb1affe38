// A settings button that turns the ads off for good (Admob.ActiveNoAds, the stored "noads"):
// the banner and the interstitial go at once. Its sprite shows whether the ads are still on.
#pragma once

#include "game/common/SwitchButton.h"

namespace game {

class NoAdsButton : public SwitchButton {
public:
    void ActiveNoAds();

    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    // The ads are on until "noads" is set.
    bool isOn() const override;
};

} // namespace game
