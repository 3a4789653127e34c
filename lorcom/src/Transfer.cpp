/*
 * Builds Session behind the Transfer interface, so callers never need Session.h.
 */
#include "Transfer.h"

#include "Session.h"

namespace lorx {

std::unique_ptr<Transfer> makeTransfer(LorxLibrary& library)
{
    return std::make_unique<Session>(library);
}

}  // namespace lorx
