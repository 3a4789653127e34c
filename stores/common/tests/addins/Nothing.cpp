// A library in the AddIns folder that exports none of the add-in entries.
extern "C" int SomethingElse(int type) { return type; }
