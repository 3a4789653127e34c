// The Phone module's string table: the contacts dialog, the phone-number details dialog
// and the import/export family, English at the given ids and the other four languages
// 1000 apart.
#pragma once

#include <platform/strings.h>

#include <string>

namespace phone {

// Our ids for texts that have none of their own: the details dialog's label of a pager's
// PIN and its hidden service-provider row. They lie above every id of the family's texts,
// which share the module's one table.
inline constexpr int kPinLabel = 50340;
inline constexpr int kServiceProvider = 50341;

const px::StringTable& PhoneStrings();
// The contact dialogs' own texts alone, without the family's (which ContactStrings holds).
const px::StringTable& PhoneDialogStrings();
// The text of id in the language of the offset (English when that language lacks it).
std::string PhoneText(int id, int languageOffset);

}  // namespace phone
