/*
 * The file-level using directive reaches everything below it; shop's own stay inside.
 */
#include <string>

int few() { return 1'000; }
using namespace std;

namespace shop {

using std::string;
using Names = std::basic_string<char>;

}  // namespace shop
