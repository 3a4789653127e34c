#include <platform/mailfiles.h>

namespace px::mail::files {

std::vector<Card> readCards(std::string_view, const OleDateTime&, const std::string&) { return {}; }

}  // namespace px::mail::files
