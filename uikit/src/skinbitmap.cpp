/*
 * Reads a file through CDib; if that fails, calls Clear() and returns false.
 */
#include "uikit/skinbitmap.h"

bool CSkinBitmap::LoadFromFile(const std::string& path) {
    CDib file;
    if (!file.ReadFile(path)) {
        Clear();
        return false;
    }
    return CreateFromBitmap(file.ToImage());
}
