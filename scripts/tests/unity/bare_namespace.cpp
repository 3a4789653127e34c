// Names left in a plain anonymous namespace reach the next units of the batch.
namespace {

int twice(int n) { return 2 * n; }

}  // namespace

namespace later {
namespace
{
int thrice(int n) { return 3 * n; }
}
}  // namespace later

// A macro call without a semicolon before it hides nothing.
PX_IMPLEMENT_SERIAL(Shelf, 1)
namespace {
int four() { return 4; }
}  // namespace
