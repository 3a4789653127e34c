// A module with one plain C entry, loaded by the module loader tests.
extern "C" int TestmodAnswer(int x) { return x * 2 + 1; }
