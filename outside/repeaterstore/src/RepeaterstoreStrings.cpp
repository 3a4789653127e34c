/*
 * Holds the caption and the default set name of the interval timer store in five languages,
 * numbered 0 to 4.
 */
#include "RepeaterstoreStrings.h"

namespace repeaterstore {

const px::StringTable& strings() {
    // A local static is initialised once, even if several threads make the first call together,
    // and the returned reference stays valid until the program ends.
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Interval Timer"},
                      {kDefaultSetName, "Default Interval Timers"}});
        t.addUtf8(1, {{kCaption, "Minuteur à intervalles"},
                      {kDefaultSetName, "Minuteurs à intervalles par défaut"}});
        t.addUtf8(2, {{kCaption, "Temporizador de intervalos"},
                      {kDefaultSetName, "Temporizadores de intervalos predeterminados"}});
        t.addUtf8(3, {{kCaption, "Intervall-Timer"},
                      {kDefaultSetName, "Standard-Intervall-Timer"}});
        t.addUtf8(4, {{kCaption, "Timer a intervalli"},
                      {kDefaultSetName, "Timer a intervalli predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace repeaterstore
