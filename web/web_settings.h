// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sheet/sheet_settings.h"

namespace tolvane::web {

// The settings as the page sends them: one JSON object with every setting of
// the table the page has (a web name) under that name, a number or a choice's
// index as a whole number, a switch as true or false. Fields that name no
// setting (the page's paper) are passed over. The settings, or a message for
// the user naming the first setting that is missing or not one of its values.
std::variant<print::SheetSettings, std::string> settingsFromJson(std::string_view json);

}  // namespace tolvane::web
