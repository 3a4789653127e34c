#include <timerstore/Timerstore.h>

extern "C" void* TimerstoreInitDLL() {
    px::classes::add(&CTimer::classInfo);
    px::classes::add(&CTimerSet::classInfo);
    return nullptr;
}
