// Two runs of the same scripted games, with the same seed and frame time, end in the same
// scene state, checked every second of play so that a difference says when the runs parted;
// a run with another seed ends elsewhere, so the digest does see the game. The final digest
// is printed, to compare runs on other builds or machines by hand.
#include "engine/runtime/Engine.h"
#include "game/minigame/MachineAutoplay.h"
#include "MachineScene.h"
#include "SceneHash.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testing_support::MachineScene;

constexpr std::uint64_t kSeed = 11;
constexpr int kGames = 2;
constexpr int kFramesPerDigest = 60;
// Far more than two games take; reaching it means the autoplayer stalled.
constexpr int kFrameLimit = 60 * 120;

// The scene's digest after every second of play, and one more after the last game.
std::vector<std::uint64_t> playAndDigest(std::uint64_t seed) {
    MachineScene machine(seed, MachineScene::Drawing::None);
    game::MachineAutoplay& player = game::MachineAutoplay::create({kGames, seed, {}});
    std::vector<std::uint64_t> digests;
    for (int frame = 1; frame <= kFrameLimit && !player.finished(); ++frame) {
        machine.frames(1);
        if (frame % kFramesPerDigest == 0) {
            digests.push_back(testing_support::sceneHash(engine::Engine::world()));
        }
    }
    EXPECT_TRUE(player.finished() && !player.failed()) << "the autoplayer did not finish";
    EXPECT_EQ(player.gamesCompleted(), kGames);
    digests.push_back(testing_support::sceneHash(engine::Engine::world()));
    return digests;
}

TEST(MachineDeterminismTest, TheSameScriptedGamesEndInTheSameSceneState) {
    const std::vector<std::uint64_t> first = playAndDigest(kSeed);
    const std::vector<std::uint64_t> second = playAndDigest(kSeed);
    ASSERT_EQ(first.size(), second.size()) << "the runs took different numbers of frames";
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i])
            << "the runs parted within second " << i + 1 << " of " << first.size();
    }
    std::printf("scene digest after %d games with seed %llu: %016llx\n", kGames,
                static_cast<unsigned long long>(kSeed),
                static_cast<unsigned long long>(first.back()));
    EXPECT_NE(playAndDigest(kSeed + 1).back(), first.back());
}

} // namespace
