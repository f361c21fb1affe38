// The automation driver's ads commands: the ad network's book (each ad's kind, unit, phase,
// and a banner's corner and size), and the parts of the network and of the player that an
// end-to-end test stands in for: answering a load, closing an ad, playing a video to its end.
// `ads request` and `ads show` make and show ads as the game's ad wrapper does.
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/CommandError.h"
#include "engine/base/Service.h"
#include "engine/core/FieldJson.h"
#include "engine/platform/AdsSdk.h"
#include "engine/render/Screen.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using platform::AdKind;
using platform::AdPosition;
using platform::AdsSdk;
using platform::AdState;

// The service is looked up afresh for each command, so a host without an ads SDK still runs the
// other commands; here the refusal becomes an error answer in execute.
AdsSdk& runningAds() {
    AdsSdk* ads = Service<AdsSdk>::find();
    if (ads == nullptr) {
        throw CommandError("no ads SDK runs");
    }
    return *ads;
}

// kindAt casts a word's index straight to AdKind, so the words must stand in the order of that
// enum's values.
const std::vector<std::string_view> kKinds{"banner", "interstitial", "rewarded"};
// The same holds here for AdPosition, to which request casts the index.
const std::vector<std::string_view> kPositions{
    "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center"};

AdKind kindAt(const CommandLine& command, std::size_t index) {
    return AdKind(command.choice(index, kKinds));
}

// Where a banner's rectangle lies on the screen, in pixels from the lower left.
nlohmann::ordered_json bannerPixels(const AdState& ad, float scale) {
    // The ad's size is in the SDK's own units, and the scale turns it into pixels. On a 1080 by
    // 1920 screen at scale 3, a 320 by 50 banner is 960 by 150 pixels; at Top it lies at x (1080 -
    // 960) / 2 = 60 and y 1920 - 150 = 1770.
    const float width = float(ad.size.width) * scale;
    const float height = float(ad.size.height) * scale;
    const float screenWidth = float(Screen::width());
    const float screenHeight = float(Screen::height());
    // Starts centred both ways. The switch then moves only y and the test after it only x, so Top
    // and Bottom stay centred across, and Center keeps both values.
    float x = (screenWidth - width) / 2;
    float y = (screenHeight - height) / 2;
    switch (ad.position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
        y = screenHeight - height;
        break;
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
        y = 0;
        break;
    case AdPosition::Center:
        break;
    }
    if (ad.position == AdPosition::TopLeft || ad.position == AdPosition::BottomLeft) {
        x = 0;
    } else if (ad.position == AdPosition::TopRight || ad.position == AdPosition::BottomRight) {
        x = screenWidth - width;
    }
    return {tidyNumber(x), tidyNumber(y), tidyNumber(width), tidyNumber(height)};
}

nlohmann::ordered_json adJson(const AdState& ad, float scale) {
    nlohmann::ordered_json json = {{"id", ad.id.value},
                                   {"kind", toString(ad.kind)},
                                   {"unit", ad.unitId},
                                   {"phase", toString(ad.phase)},
                                   {"loaded", ad.phase == platform::AdPhase::Loaded},
                                   {"loads", ad.loads}};
    // The fields from here on appear only where they apply, so a client must test for a key before
    // reading it. A banner has a place and size, a rewarded ad has its count of rewards, and a
    // failure shows only when there is a text for it.
    if (ad.kind == AdKind::Banner) {
        json["visible"] = ad.visible;
        json["position"] = toString(ad.position);
        json["size"] = {ad.size.width, ad.size.height};
        json["pixels"] = bannerPixels(ad, scale);
    }
    if (ad.kind == AdKind::Rewarded) {
        json["rewardsGranted"] = ad.rewardsGranted;
    }
    if (!ad.failure.empty()) {
        json["failure"] = ad.failure;
    }
    // childDirected has three states: true, false, or null when the request was not tagged either
    // way.
    if (ad.request) {
        json["request"] = {
            {"testDevices", ad.request->testDevices},
            {"keywords", ad.request->keywords},
            {"childDirected", ad.request->childDirected.has_value()
                                  ? nlohmann::ordered_json(*ad.request->childDirected)
                                  : nlohmann::ordered_json()}};
    }
    return json;
}

// The ad of that kind made last, as the wrapper holds the last it requested.
platform::AdId lastOfKind(const AdsSdk& ads, AdKind kind) {
    platform::AdId last;
    // Runs to the end without a break, so that a later ad of the kind replaces an earlier one.
    // This relies on ads() listing them in the order they were made.
    for (const AdState& ad : ads.ads()) {
        if (ad.kind == kind) {
            last = ad.id;
        }
    }
    // A default id tests false, which here means that no ad of the kind was found.
    if (!last) {
        throw CommandError("no " + std::string(toString(kind)) + " has been requested");
    }
    return last;
}

platform::AdRequest wrapperRequest() {
    return platform::AdRequest::Builder().tagForChildDirectedTreatment(true).build();
}

void request(AdsSdk& ads, const CommandLine& command) {
    const AdKind kind = kindAt(command, 1);
    const platform::AdsSettings& units = ads.settings();
    // A rewarded video is loaded by a single call on the SDK with its unit, while the other two
    // kinds are first created and then loaded by the id that creation returns.
    if (kind == AdKind::Rewarded) {
        ads.loadRewardedVideo(wrapperRequest(), units.rewardedUnit);
        return;
    }
    if (kind == AdKind::Interstitial) {
        ads.load(ads.createInterstitial(units.interstitialUnit, {}), wrapperRequest());
        return;
    }
    // The argument count includes the word "request", so a third argument is the position. Without
    // one the banner goes to the top right.
    const AdPosition position = command.argumentCount() > 2
                                    ? AdPosition(command.choice(2, kPositions))
                                    : AdPosition::TopRight;
    // Turns the screen's pixels back into the SDK's units, the reverse of bannerPixels: 1080
    // pixels at scale 3 ask for a width of 360. A fraction is cut off.
    const int width = int(float(Screen::width()) / ads.deviceScale());
    const platform::AdSize size = ads.anchoredAdaptiveBannerSize(width);
    ads.load(ads.createBanner(units.bannerUnit, size, position, {}), wrapperRequest());
}

// Turns an SDK call's false, meaning there was nothing to act on, into a refusal with the given
// text.
void expect(bool done, const std::string& otherwise) {
    if (!done) {
        throw CommandError(otherwise);
    }
}

} // namespace

// Performs the action, if one is named, and then answers with the whole book whatever the action
// was. The client thus sees the effect in the same answer, and a bare "ads" only reads.
AutomationDriver::Json AutomationDriver::ads(const CommandLine& command) {
    AdsSdk& ads = runningAds();
    if (command.argumentCount() > 0) {
        // The index of the word picks both the entry in needed and the case in the switch, so a
        // new action must be added at the same place in all three.
        const std::size_t action = command.choice(
            0, {"hold", "fill", "fail", "close", "finish", "request", "show", "hide", "suite"});
        // Counts the action word itself: "hold on" is 2 arguments and "finish" is 1. The command
        // table can only check 0 to 3 for all actions together.
        const std::size_t needed[] = {2, 2, 2, 2, 1, 2, 2, 1, 1};
        if (command.argumentCount() < needed[action]) {
            throw CommandError("usage: " + std::string(commandNamed("ads").usage));
        }
        switch (action) {
        case 0:
            // "off" stands first so that "on" has index 1 and compares as true.
            ads.holdLoads(command.choice(1, {"off", "on"}) == 1);
            break;
        case 1:
        case 2:
            // One call serves both answers: action 1 fills the waiting load, and action 2 fails it
            // with the given reason or "No fill".
            expect(ads.answerLoad(kindAt(command, 1), action == 1,
                                  command.argumentCount() > 2 ? command.argument(2) : "No fill"),
                   "no " + command.argument(1) + " load is waiting");
            break;
        case 3:
            // Tested before kindAt, whose list of words does not include "suite".
            if (command.argument(1) == "suite") {
                expect(ads.closeTestSuite(), "the test suite is not shown");
            } else {
                expect(ads.close(kindAt(command, 1)), "no " + command.argument(1) + " is shown");
            }
            break;
        case 4:
            expect(ads.finishVideo(), "no rewarded video is playing");
            break;
        case 5:
            request(ads, command);
            break;
        case 6:
            // Shows the newest ad of the kind, even if an older one of that kind is still in the
            // book.
            ads.show(lastOfKind(ads, kindAt(command, 1)));
            break;
        case 7:
            ads.hide(lastOfKind(ads, AdKind::Banner));
            break;
        case 8:
            ads.showMediationTestSuite(platform::AdRequest{}, {});
            break;
        }
    }
    const float scale = ads.deviceScale();
    Json listed = Json::array();
    // Read after the action, so the phases listed are those it led to.
    for (const AdState& ad : ads.ads()) {
        listed.push_back(adJson(ad, scale));
    }
    return {{"held", ads.loadsHeld()},
            {"testSuite", ads.testSuiteShown()},
            {"scale", tidyNumber(scale)},
            {"ads", std::move(listed)}};
}

} // namespace engine
