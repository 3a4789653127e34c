#pragma once
// A header's using reaches every unit that includes it, batch or none.
#include <string>

using namespace std;

namespace shop {

using std::string;
using Names = std::basic_string<char>;

struct Till {
    using Count = int;
    void ring() {
        using std::swap;
    }
};

}  // namespace shop

namespace till {
using namespace
    std;
}  // namespace till
