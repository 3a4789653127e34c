// One person of the address book as the importers use it: every text empty when the
// card lacks it, the dates 0 when missing. The address-book source fills it.
#pragma once

#include <platform/addressbook.h>

namespace mailbook {

using CWabContact = px::wab::Person;

}  // namespace mailbook
