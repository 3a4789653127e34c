/*
 * Sets nothing up and keeps no state, so repeated calls change nothing.
 */
#include <dialbook/Dialbook.h>

extern "C" void* DialbookInitDLL() {
    return nullptr;
}
