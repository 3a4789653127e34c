// Uses emit as a member name, which Qt's empty emit macro would erase.
struct Sink {
    void emit(int value);
};
