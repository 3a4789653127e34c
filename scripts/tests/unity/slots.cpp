/*
 * Names a local vector slots, a word Qt defines as a macro.
 */
#include <vector>

void fill() {
    std::vector<int> slots(4);
}
