#include <dialbook/Dialbook.h>

extern "C" void* DialbookInitDLL() {
    // The classes registered themselves when the library was loaded; registering them
    // again makes ours the ones used should another library have replaced a name.
    px::classes::add(&CContact::classInfo);
    px::classes::add(&CGroup::classInfo);
    return nullptr;
}
