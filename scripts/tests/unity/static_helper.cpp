// A file-level static reaches the later units of a batch, where a helper of the same name
// is a second definition or, worse, an overload that wins.
static int twice(int n) { return 2 * n; }

static_assert(sizeof(int) >= 2, "a static assertion is no helper");

namespace shop {

static const int kShelves = 4;

static
int thrice(int n) { return 3 * n; }

}  // namespace shop

extern "C" {
static int entryHelper(void) { return 0; }
}
