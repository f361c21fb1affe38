// A scene file read and parsed, and the pictures and sounds it names (its skeletons' atlases too)
// decoded, ahead of the frame that makes its objects: decoding is most of a scene's loading
// time, and done on a worker it keeps that frame short; the pictures then go to the renderer a
// little every frame before they first show. Begun early (while a loading screen covers the
// screen), it leaves the load itself as it was: a synchronous load still makes the scene in the
// frame that asks for it, waiting for whatever is not decoded yet.
#pragma once

#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneInfo.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Resources;
class SkeletonData;
class Texture;

class ScenePreparation {
public:
    // On a worker thread, decoding on several.
    static ScenePreparation begin(const SceneInfo& scene, Resources& resources);
    // On the thread that takes it, when it takes it (decoding on several).
    static ScenePreparation deferred(const SceneInfo& scene, Resources& resources);

    const SceneInfo& scene() const { return m_scene; }
    // Whether `take` would not wait.
    bool ready() const;
    // Frame thread, once: waits for the work if need be, caches the assets it made and gives the
    // parsed file (or why it was refused).
    SceneFile::Parsed take();

private:
    struct Made {
        SceneFile::Parsed parsed;
        std::vector<std::string> pictures;
        std::vector<std::shared_ptr<Texture>> textures;
        std::vector<std::string> sounds;
        std::vector<std::shared_ptr<AudioClip>> clips;
        std::vector<std::string> skeletons;
        std::vector<std::shared_ptr<SkeletonData>> skeletonData;
    };

    ScenePreparation(const SceneInfo& scene, Resources& resources, std::launch policy);
    static Made prepare(const SceneInfo& scene, Resources& resources);
    // The skeletons of `skeletons` (each file with its atlas's picture) whose atlas `made`
    // holds, read into it.
    static void readSkeletons(Made& made, const std::map<std::string, std::string>& skeletons,
                              Resources& resources);

    SceneInfo m_scene;
    Resources* m_resources;
    std::future<Made> m_made;
};

} // namespace engine
