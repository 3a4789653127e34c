// Helpers for golden bytes.
#pragma once

#include <storetesting.h>

#include <string>

inline std::string str(const std::string& s) {  // a short archive string: length byte + text
    return std::string(1, static_cast<char>(s.size())) + s;
}
inline std::string i32(int v) {
    auto u = static_cast<unsigned>(v);
    return px::test::bytes({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                            static_cast<int>((u >> 16) & 0xFF), static_cast<int>(u >> 24)});
}
inline std::string w16(int v) { return px::test::bytes({v & 0xFF, (v >> 8) & 0xFF}); }
