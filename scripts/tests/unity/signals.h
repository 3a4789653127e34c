/*
 * Holds a field whose name Qt's signals macro would replace.
 */
#pragma once

struct Wire {
    int signals = 0;
};
