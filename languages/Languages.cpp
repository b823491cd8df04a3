// SPDX-License-Identifier: GPL-3.0-or-later
#include "Languages.h"

#include <algorithm>
#include <cctype>

namespace {

// Made by CMake from languages.txt, in its order: the designed one first.
constexpr Language List[] = {
#include "LanguageList.inc"
};

// The language part of a tag: what comes before its region, script,
// encoding or modifier ("en" of "en_GB.UTF-8@euro", "zh" of "zh-Hans-CN").
std::string_view LanguagePart(std::string_view tag)
{
    return tag.substr(0, tag.find_first_of("-_.@"));
}

bool SameLanguage(std::string_view tag, std::string_view code)
{
    const std::string_view language = LanguagePart(tag);
    return std::ranges::equal(language, code, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    });
}

}  // namespace

const Language& DesignedLanguage()
{
    return List[0];
}

bool IsDesigned(const Language& language)
{
    return language.code == DesignedLanguage().code;
}

const Language& ChooseLanguage(std::span<const std::string_view> preferred)
{
    for (std::string_view tag : preferred)
        for (const Language& language : List)
            if (SameLanguage(tag, language.code))
                return language;
    return DesignedLanguage();
}
