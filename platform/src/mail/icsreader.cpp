#include <platform/mailfiles.h>

namespace px::mail::files {

CalendarFile readCalendar(std::string_view, const OleDateTime&) { return {}; }
std::vector<double> occurrences(const Event&, double, double, std::size_t) { return {}; }
double toLocal(double wall, const Zone&) { return wall; }

}  // namespace px::mail::files
