// The Repeater module's own texts: English ids from 50000, the other languages at +1000
// each.
#pragma once

#include <string>

namespace repeater {

std::string text(int id, int languageOffset);

}  // namespace repeater
