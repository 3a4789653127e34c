// The phone-book store library (Dialbook.so): contacts, the store and its import record.
#pragma once

#include <dialbook/Contact.h>
#include <dialbook/Group.h>
#include <dialbook/PhoneData.h>
#include <dialbook/PhoneImportItem.h>

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* DialbookInitDLL();
