// The Corestore library: the mode record CMain and the mode list store CCorestore.
#pragma once

#include <corestore/Corestore.h>
#include <corestore/Mode.h>
