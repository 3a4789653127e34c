// The Datebook module's string table, in the five languages at their offsets.
#pragma once

#include <platform/strings.h>

namespace datebook {

// Ours: the wizards' Back, Next and Finish buttons, and the export list's wait text.
inline constexpr int kWizardBack = 50331;
inline constexpr int kWizardNext = 50332;
inline constexpr int kWizardFinish = 50333;

const px::StringTable& Strings();

}  // namespace datebook
