// Without the anonymous namespace around it, the unit's block has external linkage: a unit
// compiled alone names it px_unit, as every other such unit does, and the linker keeps
// one of two units' Row::width.
namespace PX_UNIT_ID {

struct Row {
    int width() const { return 1; }
};

}  // namespace PX_UNIT_ID

namespace shop {
namespace PX_UNIT_ID {
int till() { return 2; }
}  // namespace PX_UNIT_ID
}  // namespace shop
