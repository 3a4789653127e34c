// The kit's diagnostic trace. Odd conditions that the user never needs to see (a control
// id a template lacks, a handle that is no longer a window) go here and nowhere else.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUikit)
