// The Timer module's own texts: English ids from 50000, the other languages at +1000 each.
#pragma once

#include <string>

namespace timer {

std::string text(int id, int languageOffset);

}  // namespace timer
