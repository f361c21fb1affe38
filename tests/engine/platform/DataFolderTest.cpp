/*
 * Checks that a file name is joined to the data folder only when it is a plain name, without
 * separators, dot folders or null bytes.
 */
#include "engine/platform/null/NullDataFolder.h"

#include <gtest/gtest.h>

using engine::platform::NullDataFolder;

namespace {

TEST(DataFolder, FilesAreNamedDirectlyInTheFolderOnly) {
    const NullDataFolder folder("/data/orvendale");
    EXPECT_EQ(folder.fileNamed("com.pellora.zoo.png"), "/data/orvendale/com.pellora.zoo.png");
    // The last name states its length, since otherwise it would end at the null byte as "a".
    for (const std::string_view name :
         {std::string_view(""), std::string_view("."), std::string_view(".."),
          std::string_view("../prefs"), std::string_view("icons/zoo.png"),
          std::string_view("/etc/passwd"), std::string_view("a\\b"), std::string_view("a\0b", 3)}) {
        EXPECT_FALSE(folder.fileNamed(name).has_value()) << name;
    }
    EXPECT_FALSE(NullDataFolder("").fileNamed("zoo.png").has_value()) << "a run that keeps nothing";
}

} // namespace
