// The maker's own panel of its other apps: a small framed picture in a corner of the screen
// that shows, one after another every 8 s, the icons of the maker's apps not installed on the
// device, and opens the tapped one's store page. Which apps, in which order, is the remote
// value "ads_zq_apps" (see PanelEntry); an icon is built in, or comes from the icon cache, or
// is downloaded from the maker's web server and cached. The panel stays hidden with "no ads",
// without network, when the remote configuration cannot be fetched, or when nothing is left to
// offer.
//
// The first panel made is the live one; a later one is a duplicate and goes, handing its
// parent to the live panel if that was carried over from the previous scene. The remote
// configuration's completion comes on a worker: it reaches the panel only through the panel's
// own queue, which the live panel drains every frame. The probe, the icon files and the
// downloads are awaited by the timed sequences, so no frame waits on them.
#pragma once

#include "engine/base/MainThreadQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "game/monetisation/PanelPosition.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
}
} // namespace engine

namespace game {

class PelloraAds : public engine::Behaviour {
public:
    using PANEL_POSITION = game::PANEL_POSITION;

    static constexpr float TIME_PER_BANNER = 8.0f;
    static constexpr std::string_view FIREBASE_KEY_PELLORA_APPS = "ads_zq_apps";
    static constexpr std::string_view DEFAULT_FIREBASE_ADS_PANEL =
        "n.0|n.1|n.2|n.3|n.4|n.5|n.6|n.7|n.8|n.9|n.10|n.11|n.12|n.13|n.14|n.15";
    static constexpr std::size_t kBuiltInApps = 19;
    // The store package ids of the maker's other apps, in the order "n" entries count them.
    static const std::array<std::string, kBuiltInApps> DEFAULT_PACKAGE_APPS;
    // However long the remote list, the panel offers no more apps than this: each costs an
    // icon in memory and maybe a download.
    static constexpr int kMaxOfferedApps = 64;

    static inline engine::Ref<PelloraAds> instance;
    static inline bool isforceToDontDestroyOnLoad = false;
    // Work the remote configuration's completion hands to the frame thread.
    static inline engine::MainThreadQueue ExecuteOnMainThread;

    // World units from the screen's edges to the panel.
    float marginX = 0.8f;
    float marginY = 0.72f;
    // The panel itself: moved to its corner, shown and hidden. A child of this component's
    // object, whose sequences must run while the panel is hidden.
    engine::Ref<engine::GameObject> buttonMoreApps;
    engine::Ref<engine::ui::Image> imageAppPanel;
    engine::Ref<engine::ui::Image> spriteRenderBottomFrame;
    engine::Ref<engine::ui::Image> spriteRenderTopFrame;
    // One per built-in app, in the same order.
    std::array<engine::AssetRef<engine::Sprite>, kBuiltInApps> spritesAppIcons;

    // The offered apps' icons and package ids, in panel order; the ids fill the first slots.
    std::vector<engine::AssetRef<engine::Sprite>> spritesIcons;
    std::vector<std::string> stringAppPackages;
    bool isActiveNoAds = false;
    int appIndex = 0;

    static void Init();
    // The remote configuration's completion for `panel`; runs on the fetching worker.
    static void FetchComplete(engine::Ref<PelloraAds> panel, bool activeNoAds);

    // Timed sequences, started by these names.
    engine::Sequence loadMoreAppsFirebase();
    engine::Sequence switchAdsTimer();

    // The package id of entry `index` of the current remote value; none once the list ends or
    // for an entry that is skipped.
    std::optional<std::string> getFirebasePanelString(int index) const;
    void openMoreApps();
    // The icon stays while a parent answers the gate that guards the panel's tap: the store
    // page that opens is the one of the app tapped. Resuming starts a fresh 8 s.
    void holdRotation();
    void resumeRotation();
    void adjustMoreAppsButton(PANEL_POSITION position);
    void hide();
    void forceToDontDestroyOnLoad();
    void openFirebaseAdmob();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void update() override;

private:
    void takeOverFrom(PelloraAds& duplicate);
    // Puts the app into the panel; false when it has no icon to show.
    engine::Sequence offer(std::string package, bool& offered);
    void showIcon(int index);
};

} // namespace game
