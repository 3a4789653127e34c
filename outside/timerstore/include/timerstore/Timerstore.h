// The countdown timer store library (Timerstore.so).
#pragma once

#include <timerstore/Timer.h>
#include <timerstore/TimerData.h>
#include <timerstore/TimerSet.h>

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* TimerstoreInitDLL();
