// Puts an object just outside the view, where it can wait before it comes in.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class TakeOutGameObject {
public:
    // Its x becomes the view's right edge (through the main camera) plus the width of what
    // it draws, so it lies wholly beyond the edge; y and z stay. Without a renderer or a main
    // camera it is logged and left where it is.
    static void Right(engine::GameObject& object);
};

} // namespace game
