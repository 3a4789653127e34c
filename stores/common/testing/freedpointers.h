// Watches operator delete, so a test can see that a store freed exactly what an add-in
// handed out. Linking this replaces the program's scalar operator new and delete; it records nothing
// unless a FreedPointers is watching.
#pragma once

#include <unordered_set>

namespace px::test {

class FreedPointers {
public:
    FreedPointers();   // starts watching
    ~FreedPointers();  // stops
    FreedPointers(const FreedPointers&) = delete;
    FreedPointers& operator=(const FreedPointers&) = delete;

    void stop();
    // Whether p was given back while watching.
    bool contains(void* p) const { return freed_.count(p) != 0; }

private:
    std::unordered_set<void*> freed_;
};

}  // namespace px::test
