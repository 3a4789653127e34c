// The Schedule module's texts: English at the given ids, the other languages at the
// host's language offset above them; a text a language lacks shows in English.
#pragma once

#include <QString>

#include <string>

namespace px {
class StringTable;
}

namespace schedule {

const px::StringTable& ScheduleStrings();

std::string ScheduleText(int id, int languageOffset);
QString ScheduleQText(int id, int languageOffset);

}  // namespace schedule
