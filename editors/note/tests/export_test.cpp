#include "notetest.h"
