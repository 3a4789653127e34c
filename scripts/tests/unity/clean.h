#pragma once
// A header's names reach whoever includes it, batch or none.
namespace station {
using Count = int;
}  // namespace station
