/*
 * Checks how a particle system's settings arrive and how bad ones are repaired. Settings come in
 * from the text of a scene, from a copied object, or from code that writes the fields directly. A
 * value out of range must be logged once with the object's name and the field, then replaced so
 * that later frames stay quiet. The table of bad values pairs each way to spoil a field with a
 * test of its repair.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "ParticleTest.h"

#include <gmock/gmock.h>
#include <string>

using namespace engine;
using testing::HasSubstr;

namespace {

class ParticleFieldsTest : public testing_support::ParticleTest {
protected:
    // The objects of a scene given as text, awake once the whole text is made.
    std::vector<Ref<GameObject>> load(std::string_view text) {
        // Parsing and instantiating each return a variant, which holds either the result or a
        // refusal with its message. The refusal is looked for first, because std::get on the wrong
        // alternative throws.
        SceneFile::Parsed parsed = SceneFile::parse(text, "scenes/Test");
        if (auto* refused = std::get_if<SceneFile::Refused>(&parsed)) {
            // ASSERT macros can't be used in a function that returns a value, so the failure is
            // recorded here and an empty list goes back to the caller.
            ADD_FAILURE() << refused->message;
            return {};
        }
        // Opened before the objects are made and held until the function returns, so it spans the
        // creation of every object in the text.
        World::LifecycleBatch batch(world());
        SceneFile::Made made =
            SceneFile::instantiate(std::get<nlohmann::json>(parsed), "scenes/Test", world(),
                                   Engine::components(), Engine::resources());
        if (auto* refused = std::get_if<SceneFile::Refused>(&made)) {
            ADD_FAILURE() << refused->message;
            return {};
        }
        return std::get<std::vector<Ref<GameObject>>>(made);
    }
};

TEST_F(ParticleFieldsTest, ASceneFileSetsEveryModule) {
    // Keys are a module and a field joined by a dot. A value that can vary is written either as a
    // plain number, which becomes its constant (startSpeed 3), or as separate mode, min and max
    // entries (startLifetime).
    const auto roots = load(R"({"objects": [{"name": "Sparks", "components": [{
        "type": "ParticleSystem",
        "fields": {
            "main.duration": 1.5, "main.looping": false, "main.startDelay": 0.25,
            "main.startLifetime.mode": "RandomBetweenTwo",
            "main.startLifetime.min": 0.5, "main.startLifetime.max": 1.5,
            "main.startSpeed": 3, "main.startSize": 0.2, "main.startRotation": 45,
            "main.startColor": "#FFCC00", "main.gravityModifier": 0.5,
            "main.simulationSpace": "World", "main.playOnAwake": false, "main.maxParticles": 64,
            "emission.rateOverTime": 20, "emission.bursts": [[0, 30, 2, 0.5]],
            "shape.shape": "Circle", "shape.radius": 0.5, "shape.arc": 180, "shape.emitFrom": "Edge",
            "colorOverLifetime.enabled": true,
            "colorOverLifetime.colorKeys": [[0, 1, 1, 1], [1, 1, 0.5, 0]],
            "colorOverLifetime.alphaKeys": [[0, 1], [1, 0]],
            "sizeOverLifetime.enabled": true, "sizeOverLifetime.keys": [[0, 1], [1, 0]],
            "rotationOverLifetime.enabled": true, "rotationOverLifetime.degreesPerSecond": 180,
            "renderer.sprite": null, "renderer.sortingLayer": "Foreground",
            "renderer.orderInLayer": 2
        }}]}]})");
    // Must stop the test here when loading was refused, since the next line reads the first
    // element.
    ASSERT_EQ(roots.size(), 1u);
    const auto* system = roots[0]->getComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->main.duration, 1.5f);
    EXPECT_FALSE(system->main.looping);
    EXPECT_EQ(system->main.startLifetime.mode, MinMaxMode::RandomBetweenTwo);
    EXPECT_EQ(system->main.startLifetime.max, 1.5f);
    EXPECT_EQ(system->main.startSpeed.constant, 3);
    // Hex CC is 204, and 204/255 is 0.8; the tolerance absorbs the float division.
    EXPECT_NEAR(system->main.startColor.constant.g, 0.8f, 1e-6);
    EXPECT_EQ(system->main.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(system->main.maxParticles, 64);
    ASSERT_EQ(system->emission.bursts.size(), 1u);
    // A burst is time, count, cycles and interval, so index 2 holds the cycles.
    EXPECT_EQ(system->emission.bursts[0][2], 2);
    EXPECT_EQ(system->shape.shape, ParticleShape::Circle);
    EXPECT_EQ(system->shape.emitFrom, EmitFrom::Edge);
    EXPECT_EQ(system->colorOverLifetime.gradient.colorKeys.size(), 2u);
    EXPECT_EQ(system->sizeOverLifetime.size.keys[1], Vec2(1, 0));
    EXPECT_EQ(system->rotationOverLifetime.degreesPerSecond, 180);
    EXPECT_EQ(system->renderer.sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(system->renderer.orderInLayer, 2);
    EXPECT_FALSE(system->isPlaying()) << "play on awake was off";
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(ParticleFieldsTest, ACopyCarriesTheSettings) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.emission.bursts = {{0.1f, 3, 1, 0}};
        s.colorOverLifetime.gradient.alphaKeys = {{0, 1}, {1, 0}};
    });
    GameObject& copy = world().instantiate(system.gameObject());
    const auto* copied = copy.getComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->emission.bursts, system.emission.bursts);
    EXPECT_EQ(copied->colorOverLifetime.gradient.alphaKeys.size(), 2u);
    // The copy registers with the particle service as the original did, so both are listed.
    EXPECT_EQ(Engine::particles().systems().size(), 2u);
}

// The field text is searched for inside the logged message, so it may be longer than a bare field
// name, as in the burst interval case.
struct BadValueCase {
    const char* name;
    std::function<void(ParticleSystem&)> spoil;
    const char* field;
    std::function<bool(const ParticleSystem&)> repaired;
};

class BadValues : public testing_support::ParticleTest,
                  public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValues, AreLoggedAndReplacedBySafeOnes) {
    const BadValueCase& c = GetParam();
    // The spoiling function serves as the setup, so the bad value is in place before the system is
    // first checked. The second argument names the object, which the message must quote.
    ParticleSystem& system = particles(c.spoil, "Glitter");
    const std::vector<std::string> errors = takeErrors();
    // Exactly one message: a second would mean that the repair of one field upset another or was
    // reported twice. Stopping here also guards the reads of errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'Glitter'"));
    EXPECT_THAT(errors[0], HasSubstr(c.field));
    EXPECT_TRUE(c.repaired(system));
    // More frames give the system the chance to check its values again. Taking the errors above
    // emptied the list, so anything found now is new.
    frames(3);
    EXPECT_TRUE(takeErrors().empty()) << "a repaired value is not reported again";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadValues,
    testing::Values(
        BadValueCase{"NegativeDuration", [](auto& s) { s.main.duration = -1; }, "main.duration",
                     [](const auto& s) {
                         // Asks only for a positive duration, so the replacement value can change
                         // without breaking this case.
                         return s.main.duration > 0;
                     }},
        BadValueCase{"NoLifetime", [](auto& s) { s.main.startLifetime = MinMax<float>::of(0); },
                     "main.startLifetime",
                     [](const auto& s) {
                         return s.main.startLifetime.constant > 0;
                     }},
        BadValueCase{"HugeMaximum", [](auto& s) { s.main.maxParticles = 1 << 30; },
                     "main.maxParticles",
                     [](const auto& s) {
                         return s.main.maxParticles == MainModule::kParticleLimit;
                     }},
        BadValueCase{"NegativeRate", [](auto& s) { s.emission.rateOverTime = -5; },
                     "emission.rateOverTime",
                     [](const auto& s) {
                         return s.emission.rateOverTime == 0;
                     }},
        BadValueCase{"EndlessBurstWithoutInterval",
                     [](auto& s) {
                         // Zero cycles repeat for the whole duration, and with an interval of zero
                         // all those repeats would fall on the same instant without end. The
                         // repair therefore has to supply a positive interval.
                         s.emission.bursts = {{0, 5, 0, 0}};
                     },
                     "emission.bursts interval",
                     [](const auto& s) {
                         return s.emission.bursts[0][3] > 0;
                     }},
        BadValueCase{"ArcPastAFullTurn", [](auto& s) { s.shape.arc = 400; }, "shape.arc",
                     [](const auto& s) {
                         return s.shape.arc == 360;
                     }},
        BadValueCase{"UnsortedSizeKeys",
                     [](auto& s) {
                         // Keys out of order count as a bad value and are logged, though sorting
                         // them loses nothing.
                         s.sizeOverLifetime.size.keys = {{1, 0}, {0, 1}};
                     },
                     "sizeOverLifetime.keys",
                     [](const auto& s) {
                         return s.sizeOverLifetime.size.keys[0].x == 0;
                     }},
        BadValueCase{"OrderOutOfRange", [](auto& s) { s.renderer.orderInLayer = 70000; },
                     "renderer.orderInLayer",
                     [](const auto& s) {
                         // The order is clamped to the largest signed 16-bit number, not wrapped:
                         // 70000 becomes 32767.
                         return s.renderer.orderInLayer == 32767;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleFieldsTest, AValueSpoiledWhilePlayingIsRepairedAtTheNextFrame) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.looping = true;
        s.emission.rateOverTime = 10;
    });
    frames(1);
    // The field is written directly, so nothing can check it at this point; the next frame has to
    // find it.
    system.main.duration = 0;
    frames(1);
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_GT(system.main.duration, 0);
    // Running on after the repair shows that the looping system still has a working cycle, not
    // just a valid number in the field.
    frames(10);
    EXPECT_TRUE(system.isEmitting());
}

} // namespace
