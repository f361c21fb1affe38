/*
 * Runs the cross-promotion panel, which shows one app's icon at a time and opens that app's store
 * page. The first instance starts a remote fetch; its completion queues loadMoreAppsFirebase,
 * which update starts. Loading walks the remote list, lets offer find an icon for each app, then
 * shows the panel and queues switchAdsTimer to rotate it. spritesIcons and stringAppPackages run
 * in parallel, and appIndex points into both, so what is added to one must be matched in the
 * other.
 */
#include "game/monetisation/PelloraAds.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequests.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Tools.h"
#include "game/monetisation/GameData.h"
#include "game/monetisation/IconCache.h"
#include "game/monetisation/IconSprite.h"
#include "game/monetisation/PanelEntry.h"
#include "game/monetisation/PanelRotation.h"

#include <algorithm>
#include <chrono>
#include <future>

namespace game {
namespace {

using engine::AssetRef;
using engine::Log;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;
using engine::platform::Picture;

// A wait of zero only asks for the state, so a sequence can poll a worker's job each time it is
// resumed without holding up the frame.
template <class T> bool isReady(const std::future<T>& job) {
    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Without a remote configuration the value is "", which splits into one empty piece and so decodes
// as the end of the list: nothing is offered.
std::string remoteValue() {
    const auto* remote = engine::Service<engine::platform::RemoteConfig>::find();
    return remote ? remote->getString(std::string(PelloraAds::FIREBASE_KEY_PELLORA_APPS)) : "";
}

// The position found here also picks the app's icon in spritesAppIcons.
std::optional<std::size_t> builtInPosition(const std::string& package) {
    const auto& builtIn = PelloraAds::DEFAULT_PACKAGE_APPS;
    const auto found = std::find(builtIn.begin(), builtIn.end(), package);
    return found == builtIn.end()
               ? std::nullopt
               : std::optional<std::size_t>(std::size_t(found - builtIn.begin()));
}

// An element of a canvas has its place in screen pixels, so for one the camera's world point
// is found behind, or in front of, that pixel. It is laid out first: the layout then keeps the
// place code gives it, also for a panel that was hidden until now.
Vec3 worldPlace(const engine::Camera& camera, engine::GameObject& object) {
    if (auto* rect = object.getComponent<engine::ui::RectTransform>()) {
        rect->applyLayout();
        return camera.screenToWorldPoint(Vec3(Vec2(object.transform().position()), 0));
    }
    return object.transform().position();
}

// The reverse of worldPlace: a canvas element gets the screen pixel of the world point, any other
// object the point itself.
void placeAt(const engine::Camera& camera, engine::GameObject& object, Vec3 world) {
    object.transform().setPosition(object.getComponent<engine::ui::RectTransform>()
                                       ? Vec3(Vec2(camera.worldToScreenPoint(world)), 0)
                                       : world);
}

void showImage(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (image) {
        image->gameObject().setActive(shown);
    }
}

} // namespace

// The order carries meaning: "n.3" in the remote list is the entry at index 3, com.pellora.dinos,
// and spritesAppIcons must hold its icon at the same index. Moving an entry changes what lists
// already in use refer to.
const std::array<std::string, PelloraAds::kBuiltInApps> PelloraAds::DEFAULT_PACKAGE_APPS = {
    "com.pellora.zoo",     "com.pellora.trains",  "com.pellora.farm",   "com.pellora.dinos",
    "com.pellora.ocean",   "com.pellora.space",   "com.pellora.bakery", "com.pellora.garden",
    "com.pellora.puzzles", "com.pellora.colours", "com.pellora.music",  "com.pellora.pirates",
    "com.pellora.castle",  "com.pellora.jungle",  "com.pellora.robots", "com.pellora.bugs",
    "com.pellora.fairies", "com.pellora.diggers", "com.pellora.shapes"};

void PelloraAds::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("marginX", marginX);
    fields("marginY", marginY);
    fields("buttonMoreApps", buttonMoreApps);
    fields("imageAppPanel", imageAppPanel);
    fields("spriteRenderBottomFrame", spriteRenderBottomFrame);
    fields("spriteRenderTopFrame", spriteRenderTopFrame);
    fields("spritesAppIcons", spritesAppIcons);
}

void PelloraAds::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("stringAppPackages", stringAppPackages);
    live("iconCount", int(spritesIcons.size()));
    live("appIndex", appIndex);
    live("isActiveNoAds", isActiveNoAds);
}

void PelloraAds::visitOperations(engine::OperationVisitor& ops) {
    ops("openMoreApps", [this] { openMoreApps(); });
    ops("holdRotation", [this] { holdRotation(); });
    ops("resumeRotation", [this] { resumeRotation(); });
    ops("hide", [this] { hide(); });
    ops("forceToDontDestroyOnLoad", [this] { forceToDontDestroyOnLoad(); });
    ops("openFirebaseAdmob", [this] { openFirebaseAdmob(); });
}

// The first panel to wake becomes the instance and is the one that loads; a later one is destroyed
// with its object. When the flag is set, the instance first moves to the newcomer's place in the
// scene, which has to happen while the newcomer still has its parent to give.
void PelloraAds::awake() {
    if (!instance) {
        instance = this;
        Init();
        return;
    }
    if (isforceToDontDestroyOnLoad) {
        instance->takeOverFrom(*this);
    }
    engine::Engine::world().destroy(gameObject());
}

void PelloraAds::takeOverFrom(PelloraAds& duplicate) {
    gameObject().transform().setParent(duplicate.transform().parent(), false);
    if (auto* rect = gameObject().getComponent<engine::ui::RectTransform>()) {
        // Anchors at opposite corners with no extra size stretch the panel over its new parent,
        // whatever size it had under the old one.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        gameObject().transform().setLocalScale({1, 1, 1});
    }
    // The request is used up by this move; forceToDontDestroyOnLoad sets it again.
    isforceToDontDestroyOnLoad = false;
}

void PelloraAds::Init() {
    PelloraAds& panel = *instance;
    panel.isActiveNoAds = engine::Engine::prefs().getInt("noads") == 1;
    // Hidden before anything is asked for, so each early return, here and in the steps that
    // follow, leaves the panel out of sight.
    panel.hide();
    auto* remote = engine::Service<engine::platform::RemoteConfig>::find();
    // With "noads" stored, nothing is fetched at all.
    if (panel.isActiveNoAds || remote == nullptr) {
        return;
    }
    remote->setDefaults(
        {{std::string(FIREBASE_KEY_PELLORA_APPS), std::string(DEFAULT_FIREBASE_ADS_PANEL)}});
    // The callback holds a Ref, since the panel may be gone by the time the fetch ends.
    remote->fetch(0,
                  [live = instance, noAds = panel.isActiveNoAds] { FetchComplete(live, noAds); });
}

void PelloraAds::FetchComplete(engine::Ref<PelloraAds> panel, bool activeNoAds) {
    auto& remote = engine::service<engine::platform::RemoteConfig>();
    if (remote.lastFetchStatus() != engine::platform::FetchStatus::Success) {
        Log::info("Cross-promotion: the remote configuration could not be fetched; the panel "
                  "stays hidden");
        return;
    }
    remote.activate();
    if (activeNoAds) {
        return;
    }
    // Only queued here: the sequence starts when update drains the queue, and the Ref is tested
    // then, not now.
    ExecuteOnMainThread.post([panel] {
        if (panel) {
            panel->startSequence("loadMoreAppsFirebase", panel->loadMoreAppsFirebase());
        }
    });
}

// Both the loading and the first rotation wait in this queue, so without the drain the panel would
// never appear.
void PelloraAds::update() {
    ExecuteOnMainThread.drain();
}

engine::Sequence PelloraAds::loadMoreAppsFirebase() {
    const auto network = Tools::askInternetNetwork();
    co_await engine::waitUntil([&network] { return network->ready(); });
    if (!network->available()) {
        Log::info("Cross-promotion: no network; the panel stays hidden");
        co_return;
    }
    // `value` must stay alive for the whole loop: the pieces are views into it and are read again
    // after each wait.
    const std::string value = remoteValue();
    const std::vector<std::string_view> pieces = panelListPieces(value);
    if (pieces.size() == kMaxPanelEntries) {
        Log::warning("Cross-promotion: only the first {} entries of \"{}\" are read",
                     kMaxPanelEntries, FIREBASE_KEY_PELLORA_APPS);
    }
    // One slot a piece is enough, since a piece adds at most one app. Slots left over stay empty,
    // which openMoreApps tests for: five pieces with two apps offered leave three empty.
    stringAppPackages.assign(pieces.size(), {});
    hide();
    int offered = 0;
    // `counter` walks the list's entries, while `offered` counts only the apps taken. In
    // "n.0|m.1x|n.3" the middle entry is skipped because a package part cannot start with a digit,
    // so com.pellora.dinos is entry 2 but lands in slot 1, provided neither built-in app is
    // installed or is this game.
    for (int counter = 0;; ++counter) {
        const PanelEntry entry = decodePanelEntry(pieces, counter, DEFAULT_PACKAGE_APPS);
        if (entry.kind == PanelEntry::Kind::End) {
            break;
        }
        if (entry.kind == PanelEntry::Kind::Skipped) {
            Log::warning("Cross-promotion: entry {} of \"{}\" skipped: {}", counter,
                         FIREBASE_KEY_PELLORA_APPS, entry.text);
            continue;
        }
        const std::string& package = entry.text;
        // This game itself and apps already on the device are passed over without using up a slot.
        if (package == GameData::PACKAGE_ID || Tools::checkPackageAppIsPresent(package)) {
            continue;
        }
        // Tested before offer, so an app beyond the limit costs no file read or download.
        if (offered == kMaxOfferedApps) {
            Log::warning("Cross-promotion: the panel offers {} apps at most; the rest of \"{}\" "
                         "is left out",
                         kMaxOfferedApps, FIREBASE_KEY_PELLORA_APPS);
            break;
        }
        bool added = false;
        // Awaited one app at a time, which keeps the list's order and keeps `added` alive while
        // offer may write to it.
        co_await startSequence("offer", offer(package, added));
        if (added) {
            // offer adds an icon exactly when it sets `added`, so this slot and the newest icon
            // belong to the same app. That holds only if spritesIcons was empty when the loading
            // began.
            stringAppPackages[std::size_t(offered)] = package;
            ++offered;
        }
    }
    // Past this point there is at least one icon, which showIcon(0) and the rotation both need.
    if (spritesIcons.empty()) {
        hide();
        co_return;
    }
    buttonMoreApps->setActive(true);
    adjustMoreAppsButton(GameData::PELLORA_PANEL_POSITION);
    showIcon(0);
    ExecuteOnMainThread.post([panel = engine::Ref<PelloraAds>(this)] {
        if (panel) {
            panel->startSequence("switchAdsTimer", panel->switchAdsTimer());
        }
    });
}

// Looks for the icon in three places, cheapest first: the built-in sprites, the cached file, then
// the maker's server. Without an icon `added` stays as the caller set it and the app is left out.
// `package` is taken by value, because the sequence goes on after the call that made it has
// returned.
engine::Sequence PelloraAds::offer(std::string package, bool& added) {
    if (const std::optional<std::size_t> p = builtInPosition(package)) {
        // spritesAppIcons is filled in the scene and needs an entry for each app of
        // DEFAULT_PACKAGE_APPS.
        spritesIcons.push_back(spritesAppIcons[*p]);
        added = true;
        co_return;
    }
    // Files, pictures and textures are made on workers: the frame only takes the sprite.
    const std::optional<std::filesystem::path> file = IconCache::fileFor(package);
    AssetRef<Sprite> icon;
    if (file) {
        std::future<AssetRef<Sprite>> cached = std::async(std::launch::async, [path = *file] {
            const std::optional<Picture> picture = IconCache::read(path);
            return picture ? iconSprite(*picture) : nullptr;
        });
        // Polled until ready because get() would block the frame. The future of std::async also
        // waits for its job when destroyed, so dropping it early would not avoid that wait.
        co_await engine::waitUntil([&cached] { return isReady(cached); });
        icon = cached.get();
    }
    auto* web = engine::Service<engine::platform::WebRequests>::find();
    const auto* maker = engine::Service<engine::platform::MakerSettings>::find();
    // Reached with no icon when the file is missing, did not decode or made no sprite, or when the
    // run has no data folder.
    if (!icon && web != nullptr && maker != nullptr) {
        const auto request =
            web->send({.url = maker->webServer + "/assets/api/" + package + ".png",
                       .kind = engine::platform::WebRequestSettings::Kind::Picture});
        co_await engine::waitUntil([&request] { return request->done(); });
        // A failed download leaves out this app alone; the loading goes on with the next entry.
        if (!request->result().ok) {
            Log::warning("Cross-promotion: no icon for {} ({}); not offered", package,
                         request->result().error);
            co_return;
        }
        std::future<AssetRef<Sprite>> made = std::async(std::launch::async, [request, path = file] {
            const Picture& picture = request->result().picture;
            AssetRef<Sprite> sprite = iconSprite(picture);
            // Saved only once a sprite could be made of it, so an unusable picture is not cached.
            // The result of write is not needed: it logs its own failure, and the sprite is shown
            // either way.
            if (sprite && path) {
                IconCache::write(*path, picture);
            }
            return sprite;
        });
        co_await engine::waitUntil([&made] { return isReady(made); });
        icon = made.get();
    }
    if (icon) {
        spritesIcons.push_back(std::move(icon));
        added = true;
    }
}

// Has no end of its own and runs until the sequence is stopped by name. It waits before it
// switches, so after a restart the current icon gets a full TIME_PER_BANNER again.
engine::Sequence PelloraAds::switchAdsTimer() {
    for (;;) {
        co_await engine::waitSeconds(TIME_PER_BANNER);
        showIcon(nextPanelIndex(appIndex, int(spritesIcons.size()), engine::Engine::random()));
    }
}

// `index` must lie within spritesIcons. appIndex is set even when there is no image to change,
// since openMoreApps goes by it.
void PelloraAds::showIcon(int index) {
    appIndex = index;
    if (imageAppPanel) {
        imageAppPanel->sprite = spritesIcons[std::size_t(index)];
    }
}

// `index` counts the entries of the remote text, including skipped ones and apps not offered, so
// it is not interchangeable with appIndex.
std::optional<std::string> PelloraAds::getFirebasePanelString(int index) const {
    const std::string value = remoteValue();
    const std::vector<std::string_view> pieces = panelListPieces(value);
    PanelEntry entry = decodePanelEntry(pieces, index, DEFAULT_PACKAGE_APPS);
    if (entry.kind != PanelEntry::Kind::Package) {
        return std::nullopt;
    }
    return std::move(entry.text);
}

void PelloraAds::openMoreApps() {
    stopSequence("switchAdsTimer");
    // appIndex can lie outside the list, or at an empty slot, while no app has been loaded; there
    // is then no page to open.
    if (appIndex < 0 || std::size_t(appIndex) >= stringAppPackages.size() ||
        stringAppPackages[std::size_t(appIndex)].empty()) {
        return;
    }
    const std::string& package = stringAppPackages[std::size_t(appIndex)];
    // The part after the last dot: "com.pellora.zoo" is reported as "zoo".
    const std::string shortName = package.substr(package.rfind('.') + 1);
    const auto* store = engine::Service<engine::platform::StoreSettings>::find();
    if (auto* urls = engine::Service<engine::platform::UrlOpener>::find(); urls && store) {
        // %3D and %26 are an escaped "=" and "&": they keep the source and the campaign together
        // inside the one referrer parameter, where a plain "&" would start a new one.
        urls->open(store->base + "/store/apps/details?id=" + package + "&referrer=utm_source%3D" +
                   std::string(GameData::PELLORAADS_SOURCE) + "%26utm_campaign%3Dmoreapps");
    }
    // Sent whether or not a page could be opened above.
    if (auto* analytics = engine::Service<engine::platform::Analytics>::find()) {
        analytics->customEvent("pelloraAds", {{"moreApps", shortName}});
    }
    restartSequence("switchAdsTimer", switchAdsTimer());
}

// Stops only the timer; the icon and appIndex stay, so openMoreApps still opens the app that was
// on show when the hold began.
void PelloraAds::holdRotation() {
    stopSequence("switchAdsTimer");
}

// A panel still loading, or hidden, has no rotation to resume: its loading starts it.
void PelloraAds::resumeRotation() {
    if (spritesIcons.empty() || !buttonMoreApps || !buttonMoreApps->activeSelf()) {
        return;
    }
    restartSequence("switchAdsTimer", switchAdsTimer());
}

void PelloraAds::adjustMoreAppsButton(PANEL_POSITION position) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !buttonMoreApps) {
        Log::error("Cross-promotion: the panel cannot be placed without a main camera and a panel");
        return;
    }
    // The far corners of the screen in world units, which is also the unit of marginX and marginY.
    const Vec3 topRight = camera->screenToWorldPoint(
        {float(engine::Screen::width()), float(engine::Screen::height()), 0});
    const Vec3 bottomLeft = camera->screenToWorldPoint({0, 0, 0});
    // Both frames go first, so that moving the panel from a top to a bottom corner does not leave
    // the old one showing.
    showImage(spriteRenderBottomFrame, false);
    showImage(spriteRenderTopFrame, false);
    // Starting from the present place means a position outside the four corners leaves x and y as
    // they are and shows no frame.
    Vec3 target = worldPlace(*camera, *buttonMoreApps);
    const int corner = int(position);
    if (corner >= 0 && corner <= 3) {
        const bool right =
            position == PANEL_POSITION::BOTTOM_RIGHT || position == PANEL_POSITION::TOP_RIGHT;
        const bool top =
            position == PANEL_POSITION::TOP_RIGHT || position == PANEL_POSITION::TOP_LEFT;
        // With a view from -8 to 8 and a marginX of 2, a right corner puts the panel at 6 and a
        // left one at -6.
        target.x = right ? topRight.x - marginX : bottomLeft.x + marginX;
        target.y = top ? topRight.y - marginY : bottomLeft.y + marginY;
        showImage(top ? spriteRenderTopFrame : spriteRenderBottomFrame, true);
    }
    target.z = 0;
    placeAt(*camera, *buttonMoreApps, target);
}

void PelloraAds::hide() {
    if (buttonMoreApps) {
        buttonMoreApps->setActive(false);
    }
}

// Detached first, so that the panel does not go down with a parent that belongs to the scene;
// takeOverFrom later gives it a parent again.
void PelloraAds::forceToDontDestroyOnLoad() {
    gameObject().transform().setParent(nullptr);
    isforceToDontDestroyOnLoad = true;
    engine::Engine::world().dontDestroyOnLoad(gameObject());
}

void PelloraAds::openFirebaseAdmob() {
    const auto* maker = engine::Service<engine::platform::MakerSettings>::find();
    auto* urls = engine::Service<engine::platform::UrlOpener>::find();
    // Needs both the maker's settings for the address and an opener; without either, the call does
    // nothing.
    if (maker && urls) {
        urls->open(maker->webServer + "/assets/ads-and-privacy.html");
    }
}

} // namespace game
