// Test units keep their using for the namespace under test.
using namespace std;

namespace { namespace PX_UNIT_ID {

int helper() { return 1; }

}}  // namespace
