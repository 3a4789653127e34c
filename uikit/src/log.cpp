/*
 * Defines the kit's logging category; debug messages stay silent by default.
 */
#include "log.h"

Q_LOGGING_CATEGORY(lcUikit, "pendix.uikit", QtWarningMsg)
