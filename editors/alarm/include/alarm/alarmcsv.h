// CSV lines to alarm items and back: the part of the alarm import and export that needs
// no widgets (the fuzz target builds it alone).
#pragma once

#include <Lorx.h>
#include <editorcommon/csv.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace px::alarm {

// Destination indexes of the mapping page.
enum Destination { kIgnore = 0, kMessage, kTime, kRecurrence, kStatus, kDestinations };

// The leading decimal number of a text (blanks and a sign allowed before it); 0 without
// one; numbers past the int range stop at its ends.
int leadingNumber(const std::string& text);

// Alarm items from the data lines: ordinal 0, the message cut to limit + 1 characters
// (a heap copy the item owns), status and recurrence codes as the texts begin, hour and
// minute. Lines whose four texts are empty, or whose time px::parseTimeOfDay does not
// read, are skipped; refused, when given, gets the first of the latter, how many there
// were and how many lines were read.
std::vector<ALARM_ITEM> buildAlarmItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                                        px::csv::Refusal* refused = nullptr);
void freeAlarmItems(std::vector<ALARM_ITEM>& items);

// The status an imported alarm is stored with: what its row shows (1 disarmed, anything
// else armed), never the unused-entry code.
int importedStatus(int code);

}  // namespace px::alarm
