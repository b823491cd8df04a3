// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of language among the listed ones, from the user's languages
// in their order, as locale names (the desktop) or language tags (browsers).

#include "Languages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct ChoiceCase {
    std::vector<std::string_view> preferred;
    std::string_view chosen;
};

TEST(ChooseLanguage, FirstListedLanguageOfTheUsersWhateverItsRegion)
{
    const ChoiceCase cases[] = {
        {{}, "ja"},
        {{"en_US.UTF-8"}, "en"},
        {{"en-GB"}, "en"},
        {{"EN"}, "en"},
        {{"en_IE@euro"}, "en"},
        {{"ja_JP.UTF-8"}, "ja"},
        {{"de_DE.UTF-8"}, "ja"},
        {{"de", "en"}, "en"},
        {{"fr", "ja", "en"}, "ja"},
        {{"zh-Hans-CN", "ko", "en-AU"}, "en"},
        // No language, or one that merely starts like a listed one.
        {{"C"}, "ja"},
        {{"C.UTF-8"}, "ja"},
        {{"POSIX"}, "ja"},
        {{""}, "ja"},
        {{"eng"}, "ja"},
        {{"e"}, "ja"},
        {{"", "e", "en"}, "en"},
    };
    for (const ChoiceCase& choice : cases) {
        std::string shown;
        for (std::string_view tag : choice.preferred)
            shown += std::string(tag) + " ";
        EXPECT_EQ(ChooseLanguage(choice.preferred).code, choice.chosen) << "preferred: " << shown;
    }
}

}  // namespace
