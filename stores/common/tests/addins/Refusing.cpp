// An add-in that serves no data type.
#include <cstring>

extern "C" {
int SupportsImport(int) { return 0; }
int SupportsAutomaticImport(int) { return 0; }
int GetImportNameAndDescription(int, char* name, int nameSize, char*, int) {
    std::strncpy(name, "Refusing", static_cast<std::size_t>(nameSize));
    return 0;  // no type has a description
}
}
