#pragma once
// The record of one language file: {"LanguageCode": "en", "Data": [{"SID": ..., "LString": ...}]}.

#include <string>
#include <vector>

#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct LocaleEntry {
    std::string SID;
    std::string LString;
};
ZARN_FIELDS(LocaleEntry, SID, LString)

struct LocaleData {
    std::string LanguageCode;  // the name of a Constants::Lang member
    std::vector<LocaleEntry> Data;

    [[nodiscard]] std::string GetFileName(bool json) const {
        return "Locale_" + LanguageCode + (json ? ".json" : ".bytes");
    }
};
ZARN_FIELDS(LocaleData, LanguageCode, Data)

}  // namespace ZarnPlugin
