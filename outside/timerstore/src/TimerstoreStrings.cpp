/*
 * Builds the caption and the default set name in five languages on the first call to strings() and
 * hands out the same table afterwards.
 */
#include "TimerstoreStrings.h"

namespace timerstore {

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Countdown Timer"},
                      {kDefaultSetName, "Default Timers"}});
        t.addUtf8(1, {{kCaption, "Compte à rebours"},
                      {kDefaultSetName, "Minuteurs par défaut"}});
        t.addUtf8(2, {{kCaption, "Cuenta atrás"},
                      {kDefaultSetName, "Temporizadores predeterminados"}});
        // Language 3 answers to offset 3000: kDefaultSetName, 104, is found at 3104.
        t.addUtf8(3, {{kCaption, "Countdown-Timer"},
                      {kDefaultSetName, "Standard-Timer"}});
        t.addUtf8(4, {{kCaption, "Conto alla rovescia"},
                      {kDefaultSetName, "Timer predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace timerstore
