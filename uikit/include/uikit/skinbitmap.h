// The background of the skinned main window: a CDib that can also be loaded from a
// bitmap file the way a picture is converted (kept at 8 bits or fewer, else 24).
#pragma once

#include "uikit/dib.h"

#include <string>

class CSkinBitmap : public CDib {
public:
    // False when the file is no bitmap the kit reads; the object is then empty.
    bool LoadFromFile(const std::string& path);
};
