// Calls its argument once, under a name Qt also defines as a macro.
template <class F>
void foreach(F f) { f(); }
