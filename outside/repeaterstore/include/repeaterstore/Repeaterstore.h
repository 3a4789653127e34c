// The interval timer store library (Repeaterstore.so).
#pragma once

#include <repeaterstore/Repeater.h>
#include <repeaterstore/RepeaterData.h>
#include <repeaterstore/RepeaterSet.h>

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* RepeaterstoreInitDLL();
