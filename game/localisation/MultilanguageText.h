// Shows one text of the XML text file, by its id, in the text component of its object (the
// canvas's Text, else the world's TextMesh), in the current language, and follows every
// change of language from its first frame until it is destroyed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace game {

class MultilanguageText : public engine::Behaviour {
public:
    // The id of an entry of the XML text file.
    std::string nameID;

    // Shows `s` with each backslash-and-n pair turned into a line break; nothing else in it is
    // interpreted.
    void updateText(std::string_view s);

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    // The component it writes to, found at start: exactly one of the two.
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::TextMesh> worldText;
};

} // namespace game
