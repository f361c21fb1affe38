// A settings button that turns the ads off for good (Admob.ActiveNoAds, the stored "noads"):
// the banner and the interstitial go at once. Its sprite shows whether the ads are still on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace game {

class NoAdsButton : public engine::Behaviour {
public:
    engine::AssetRef<engine::Sprite> adsSprite;
    engine::AssetRef<engine::Sprite> noAdsSprite;

    void ActiveNoAds();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    void show();
};

} // namespace game
