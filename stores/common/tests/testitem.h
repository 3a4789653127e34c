// The import record that the test store and the Serving add-in share.
#pragma once

struct TEST_IMPORT_ITEM {
    char* text;
    int textLength;
    char* key;
    int keyLength;
    int value;
};
