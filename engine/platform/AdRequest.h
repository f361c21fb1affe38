// What an ad load asks the ad network for, built as a mobile ads SDK's request builder builds
// it: test devices, keywords, the gender, whether the app is directed at children, and extras
// the network reads by name. Each load takes a fresh one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

enum class AdGender { Unknown, Male, Female };

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    // Unset when the request says nothing of it.
    std::optional<bool> childDirected;
    std::vector<std::pair<std::string, std::string>> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& addTestDevice(std::string device) {
        m_request.testDevices.push_back(std::move(device));
        return *this;
    }
    Builder& addKeyword(std::string keyword) {
        m_request.keywords.push_back(std::move(keyword));
        return *this;
    }
    Builder& setGender(AdGender gender) {
        m_request.gender = gender;
        return *this;
    }
    Builder& tagForChildDirectedTreatment(bool childDirected) {
        m_request.childDirected = childDirected;
        return *this;
    }
    Builder& addExtra(std::string key, std::string value) {
        m_request.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest build() const { return m_request; }

private:
    AdRequest m_request;
};

} // namespace engine::platform
