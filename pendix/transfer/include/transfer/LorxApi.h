// The device link calls the send road makes, gathered in one table. The program uses
// the library's own exports; tests put a recorder in their place to see every record
// a builder hands over, field by field, without a watch.
#pragma once

#include <Lorx.h>

#include <cstdint>

struct LorxApi {
    int (*RemoveAllBinaryIntData)();
    int (*RemoveAllApps)();
    int (*RemoveAllItems)(int type, BYTE slot);
    int (*SetTimeLine)(int first, int second);
    int (*RemovePeriodicTask)();
    int (*GetOption)(int16_t code, int32_t* value, int32_t slot);
    int (*SetOption)(int16_t code, int32_t value, int32_t slot);
    int (*AddItem)(int type, BYTE slot, const void* record);
    int (*AddApp)(BYTE type, BYTE slot, int password, const char* name);
    int (*AddAppExt)(BYTE type, BYTE slot, int password, const char* name, const BYTE* par,
                     BYTE parLength, const BYTE* code, WORD codeLength, const BYTE* db,
                     WORD dbLength);
    int (*AddPeriodicTask)(WORD length, const BYTE* image);
    int (*SendData)(void* parent);

    // The library's exports.
    static const LorxApi& Library();
};
