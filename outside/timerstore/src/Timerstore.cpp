/*
 * Provides the library's entry call, which keeps no state and does nothing.
 */
#include <timerstore/Timerstore.h>

extern "C" void* TimerstoreInitDLL() {
    return nullptr;
}
