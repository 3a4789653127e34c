// Test units are batched too: their file-level statics meet as a program's would.
using namespace std;

static int fixtureCount() { return 1; }
