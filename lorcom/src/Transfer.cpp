#include "Transfer.h"

namespace lorx {

std::unique_ptr<Transfer> makeTransfer(LorxLibrary&)
{
    return nullptr;
}

}  // namespace lorx
