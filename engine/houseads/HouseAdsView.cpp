/*
 * Keeps the ad elements on screen in step with the network's ad states by polling them once per
 * update. Each update takes one snapshot, removes the elements of ads that should no longer be
 * drawn, builds those that newly should, and advances the countdown of rewarded videos. Taps go
 * the other way: the buttons call the network, and the change in its state is what a later update
 * acts on. The test suite panel follows the same pattern, built while the network says it is shown
 * and destroyed after.
 */
#include "engine/houseads/HouseAdsView.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/houseads/HouseAdNetwork.h"
#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace engine::houseads {
namespace {

using platform::AdKind;
using platform::AdPhase;
using platform::AdPosition;
using platform::AdState;

// In front of every canvas of the game.
constexpr int kSortingOrder = 32000;
constexpr Color kShade{0.12f, 0.06f, 0.22f, 0.88f};
constexpr Color kBadge{1.0f, 0.83f, 0.23f, 1};
constexpr Color kInk{0.17f, 0.13f, 0.22f, 1};
constexpr Color kPanel{1.0f, 0.98f, 0.93f, 1};
constexpr Color kProgress{0.36f, 0.85f, 0.45f, 1};
// Lengths here are in canvas units, which update scales by the network's deviceScale: at scale 3
// the close button is 132 screen pixels wide.
constexpr float kCloseSize = 44;
constexpr float kMargin = 12;

// Where an element sits in its parent; the defaults give a point at the centre. Where the two
// anchors differ, size is added to the span between them, so a negative size is an inset.
struct Place {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0};
    Vec2 size{0};
};

ui::RectTransform& element(GameObject& parent, std::string name, const Place& place) {
    GameObject& object = Service<World>::get().createObject(std::move(name));
    object.transform().setParent(&parent.transform(), false);
    auto& rect = object.addComponent<ui::RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}

// Covers the whole parent: the anchors span it and the size adds nothing.
Place fill() {
    return {.anchorMin = Vec2(0), .anchorMax = Vec2(1)};
}

ui::Image& image(GameObject& parent, std::string name, const Place& place, Color color,
                 const std::string& sprite = {}) {
    auto& picture = element(parent, std::move(name), place).gameObject().addComponent<ui::Image>();
    picture.color = color;
    // With no sprite named, the image stays a plain area of its colour, as the shade and the
    // panels use it.
    if (!sprite.empty()) {
        picture.sprite = Service<Resources>::get().load<Sprite>(sprite);
    }
    return picture;
}

ui::Text& text(GameObject& parent, std::string name, const Place& place, std::string words,
               int size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = element(parent, std::move(name), place).gameObject().addComponent<ui::Text>();
    label.text = std::move(words);
    label.fontSize = size;
    label.bold = true;
    label.alignment = alignment;
    label.color = kInk;
    return label;
}

void onTap(GameObject& object, std::function<void()> action) {
    object.addComponent<ui::Button>().onClick.addListener(std::move(action));
}

// The corner a banner sits in, as anchors and a pivot of one point.
Vec2 cornerOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1};
    case AdPosition::Bottom:
        return {0.5f, 0};
    case AdPosition::TopLeft:
        return {0, 1};
    case AdPosition::TopRight:
        return {1, 1};
    case AdPosition::BottomLeft:
        return {0, 0};
    case AdPosition::BottomRight:
        return {1, 0};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumeration, which is placed as Top.
    return {0.5f, 1};
}

// The small "Ad" mark every ad carries, in its upper-left corner.
void badge(GameObject& ad) {
    // The pivot is the mark's own upper-left corner and y grows upwards, so (2, -2) sets it two
    // units in from both edges of the ad.
    const Place corner{.anchorMin = {0, 1},
                       .anchorMax = {0, 1},
                       .pivot = {0, 1},
                       .position = {2, -2},
                       .size = {26, 16}};
    ui::Image& mark = image(ad, "ad-badge", corner, kBadge);
    text(mark.gameObject(), "ad-badge-text", fill(), "Ad", 11);
}

// One line of the test suite's list. Position, size and the hidden mark are given for banners
// only, and a failure, if there is one, ends the line in brackets.
std::string suiteLine(const AdState& ad) {
    std::string line =
        fmt::format("{}  '{}'  {}", toString(ad.kind), ad.unitId, toString(ad.phase));
    if (ad.kind == AdKind::Banner) {
        line += fmt::format("  {}  {}x{}{}", toString(ad.position), ad.size.width, ad.size.height,
                            ad.visible ? "" : "  hidden");
    }
    if (!ad.failure.empty()) {
        line += "  (" + ad.failure + ")";
    }
    return line;
}

} // namespace

void HouseAdsView::awake() {
    auto& canvas = gameObject().addComponent<ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    m_canvas = canvas;
    gameObject().addComponent<ui::CanvasScaler>();
}

// A banner counts as on screen while it is loaded and not hidden; a full-screen ad only during its
// Showing phase, so one that is loaded and waiting draws nothing.
bool HouseAdsView::drawn(const AdState& ad) {
    return ad.kind == AdKind::Banner ? ad.visible && ad.phase == AdPhase::Loaded
                                     : ad.phase == AdPhase::Showing;
}

void HouseAdsView::update() {
    if (network == nullptr) {
        return;
    }
    gameObject().getComponent<ui::CanvasScaler>()->scaleFactor = network->deviceScale();
    // One copy serves all the passes below, so they agree with each other even if an ad changes
    // state meanwhile.
    const std::vector<AdState> ads = network->ads();
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        const auto ad = std::find_if(ads.begin(), ads.end(),
                                     [&](const AdState& a) { return a.id.value == it->first; });
        if (ad == ads.end() || !drawn(*ad)) {
            // The root may have been destroyed by other means already; the entry is dropped either
            // way.
            if (it->second.root) {
                Service<World>::get().destroy(*it->second.root);
            }
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    for (const AdState& ad : ads) {
        if (drawn(ad) && !m_shown.contains(ad.id.value)) {
            build(ad);
        }
        // Runs in the same update that built the ad, so a video's caption, created empty, has its
        // words at once.
        if (const auto shown = m_shown.find(ad.id.value); shown != m_shown.end()) {
            tick(ad, shown->second);
        }
    }
    showSuite(network->testSuiteShown(), ads);
}

// The result points into the network's settings and is null when there are no creatives. With
// three of them, ad 1 at load serial 4 gets index (4 + 1) % 3 = 2, and its next load, at serial 5,
// wraps round to index 0.
const platform::HouseCreative* HouseAdsView::creativeFor(const AdState& ad) const {
    const auto& creatives = network->settings().creatives;
    if (creatives.empty()) {
        return nullptr;
    }
    // Each load brings the next of the maker's apps.
    return &creatives[(ad.loadSerial + ad.id.value) % creatives.size()];
}

void HouseAdsView::openAdvertised(platform::AdId ad, const platform::HouseCreative* creative) {
    if (creative == nullptr) {
        return;
    }
    // Without an opener no page opens, but the network is still told that the user left through
    // this ad.
    if (auto* opener = Service<platform::UrlOpener>::find()) {
        opener->open(network->storePage(*creative));
    }
    network->leaveApplication(ad);
}

void HouseAdsView::build(const AdState& ad) {
    m_shown[ad.id.value] = ad.kind == AdKind::Banner ? buildBanner(ad) : buildFullScreen(ad);
}

HouseAdsView::Shown HouseAdsView::buildBanner(const AdState& ad) {
    const Vec2 corner = cornerOf(ad.position);
    // Anchors and pivot are the same point, so the banner lies flush against its edge or corner:
    // BottomRight, (1, 0), puts its lower-right corner on the screen's. The ad's size is taken as
    // canvas units.
    const Place place{.anchorMin = corner,
                      .anchorMax = corner,
                      .pivot = corner,
                      .size = {float(ad.size.width), float(ad.size.height)}};
    const platform::HouseCreative* creative = creativeFor(ad);
    ui::Image& banner = image(gameObject(), "banner", place, Color::white(),
                              creative != nullptr ? creative->banner : std::string{});
    if (creative == nullptr) {
        text(banner.gameObject(), "banner-text", fill(), "Ad", 20);
    }
    badge(banner.gameObject());
    // The id is copied because ad refers to an element of update's local snapshot, which is gone
    // by the time of a tap.
    onTap(banner.gameObject(), [this, id = ad.id, creative] { openAdvertised(id, creative); });
    return {.root = banner.gameObject()};
}

HouseAdsView::Shown HouseAdsView::buildFullScreen(const AdState& ad) {
    const bool video = ad.kind == AdKind::Rewarded;
    ui::Image& shade =
        image(gameObject(), video ? "rewarded-video" : "interstitial", fill(), kShade);
    GameObject& root = shade.gameObject();
    // The poster at 16:9, as large as fits with room beside it for the close button, refitted
    // at every layout so that a turned or resized screen never stretches or cuts it.
    const Place framePlace{.anchorMin = Vec2(0),
                           .anchorMax = Vec2(1),
                           .size = -2.0f * Vec2(kCloseSize + kMargin, kMargin)};
    GameObject& frame = element(root, "frame", framePlace).gameObject();
    const platform::HouseCreative* creative = creativeFor(ad);
    ui::Image& poster = image(frame, "poster", fill(), Color::white(),
                              creative != nullptr ? creative->poster : std::string{});
    auto& fitter = poster.gameObject().addComponent<ui::AspectRatioFitter>();
    fitter.aspectMode = ui::AspectMode::FitInParent;
    fitter.aspectRatio = 16.0f / 9;
    badge(poster.gameObject());
    onTap(poster.gameObject(), [this, id = ad.id, creative] { openAdvertised(id, creative); });

    // Hangs outside the poster, its upper-left corner 6 units to the right of the poster's
    // upper-right one. It reaches 50 units out and so stays within the 56 the frame leaves free.
    const Place closePlace{.anchorMin = {1, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0, 1},
                           .position = {kMargin / 2, 0},
                           .size = Vec2(kCloseSize)};
    ui::Image& close =
        image(poster.gameObject(), "close-button", closePlace, Color::white(), "Game/art/ad-close");
    onTap(close.gameObject(), [this, kind = ad.kind] { network->close(kind); });
    Shown shown{.root = root, .closeButton = close.gameObject()};
    // An interstitial has no caption, which is how tick knows to leave it alone, and it can be
    // closed from the start.
    if (!video) {
        return shown;
    }
    // A video cannot be closed until tick sees it through and brings the button back.
    close.gameObject().setActive(false);
    // Stretched along the poster's bottom edge, 10 units high. tick shortens it by moving the
    // right anchor alone.
    const Place barPlace{
        .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .size = {0, 10}};
    ui::Image& bar = image(poster.gameObject(), "progress", barPlace, kProgress);
    // Inside the poster's top edge, so that it is whole on any screen.
    const Place bubble{.anchorMin = {0.25f, 1},
                       .anchorMax = {0.75f, 1},
                       .pivot = {0.5f, 1},
                       .position = {0, -6},
                       .size = {0, 30}};
    ui::Image& captionBack = image(poster.gameObject(), "caption", bubble, kPanel);
    shown.caption = text(captionBack.gameObject(), "caption-text", fill(), "", 18);
    shown.progress = bar.gameObject().getComponent<ui::RectTransform>();
    // The countdown starts when the ad is built, and tick must read this same clock.
    shown.began = Service<Time>::get().preciseUnscaledTime();
    return shown;
}

// Advances a rewarded video, and does nothing for other ads or once the video has finished.
void HouseAdsView::tick(const AdState& ad, Shown& shown) {
    if (ad.kind != AdKind::Rewarded || shown.finished || !shown.caption) {
        return;
    }
    // A length of zero or less finishes on the first tick, before the division by length is
    // reached.
    const double length = std::max(0.0, network->settings().rewardedVideoSeconds);
    const double elapsed = Service<Time>::get().preciseUnscaledTime() - shown.began;
    const double left = length - elapsed;
    if (left > 0) {
        // Rounded up, so the count ends at 1 and not at 0. At 5.5 seconds into a 15 second video,
        // 9.5 are left: the caption says 10 and the bar is at about 0.63 of its width.
        shown.caption->text = fmt::format("Your reward in {}", int(std::ceil(left)));
        // The bar empties as the video plays.
        shown.progress->anchorMax.x = float(left / length);
        return;
    }
    // Set before the network is told, so the end of one showing is reported once however many
    // updates follow.
    shown.finished = true;
    network->finishVideo();
    const platform::AdReward& reward = network->settings().reward;
    shown.caption->text = fmt::format("You earned {} {}!", reward.amount, reward.type);
    shown.progress->gameObject().setActive(false);
    if (shown.closeButton) {
        shown.closeButton->setActive(true);
    }
}

// Called at each update, whether or not the panel is shown. The panel is built once per showing,
// but its text is put together anew each time, so it follows the ads as they change.
void HouseAdsView::showSuite(bool shown, const std::vector<AdState>& ads) {
    if (!shown) {
        if (m_suite) {
            Service<World>::get().destroy(*m_suite);
            // Cleared so that the next showing builds a new panel.
            m_suite.reset();
        }
        return;
    }
    if (!m_suite) {
        GameObject& shade = image(gameObject(), "test-suite", fill(), kShade).gameObject();
        const Place panelPlace{.anchorMin = {0.08f, 0.08f}, .anchorMax = {0.92f, 0.92f}};
        ui::Image& panel = image(shade, "panel", panelPlace, kPanel);
        const Place title{.anchorMin = {0, 1},
                          .anchorMax = {1, 1},
                          .pivot = {0.5f, 1},
                          .position = {0, -kMargin},
                          .size = {-2 * kMargin, 30}};
        text(panel.gameObject(), "title", title, "Mediation test suite", 22);
        // Inset by 56 units at each side, which clears the close button in the corner. The height
        // loses 72 and the centre moves down 24, which leaves 60 units above for the title and 12
        // below.
        const Place body{.anchorMin = {0, 0},
                         .anchorMax = {1, 1},
                         .position = {0, -24},
                         .size = {-2 * kMargin - 2 * kCloseSize, -48 - 2 * kMargin}};
        ui::Text& listing =
            text(panel.gameObject(), "ad-units", body, "", 12, TextAnchor::UpperLeft);
        listing.bold = false;
        m_suiteText = listing;
        const Place closePlace{.anchorMin = {1, 1},
                               .anchorMax = {1, 1},
                               .pivot = {1, 1},
                               .position = {-kMargin / 2, -kMargin / 2},
                               .size = Vec2(kCloseSize)};
        ui::Image& close = image(panel.gameObject(), "close-button", closePlace, Color::white(),
                                 "Game/art/ad-close");
        // This only tells the network; the panel goes when an update finds the suite no longer
        // shown.
        onTap(close.gameObject(), [this] { network->closeTestSuite(); });
        m_suite = shade;
    }
    const platform::AdsSettings& settings = network->settings();
    std::string listing = fmt::format("application  '{}'\n", settings.applicationId);
    // The units are held by pointer, so building this list copies no strings.
    for (const auto& [kind, unit] : {std::pair{AdKind::Banner, &settings.bannerUnit},
                                     {AdKind::Interstitial, &settings.interstitialUnit},
                                     {AdKind::Rewarded, &settings.rewardedUnit}}) {
        listing += fmt::format("{} unit  '{}'\n", toString(kind), *unit);
    }
    listing += ads.empty() ? "\nno ads made yet" : "\n";
    for (const AdState& ad : ads) {
        listing += suiteLine(ad) + "\n";
    }
    // Assigned only when it differs, so an unchanged listing leaves the label untouched.
    if (m_suiteText->text != listing) {
        m_suiteText->text = std::move(listing);
    }
}

} // namespace engine::houseads
