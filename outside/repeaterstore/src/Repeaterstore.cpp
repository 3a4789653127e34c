#include <repeaterstore/Repeaterstore.h>

extern "C" void* RepeaterstoreInitDLL() {
    px::classes::add(&CRepeater::classInfo);
    px::classes::add(&CRepeaterSet::classInfo);
    return nullptr;
}
