/*
 * Supplies the library's init entry point, which does no work.
 */
#include <repeaterstore/Repeaterstore.h>

extern "C" void* RepeaterstoreInitDLL() {
    return nullptr;
}
