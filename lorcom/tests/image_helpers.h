// Small helpers the image, read-back and change-check tests share.
#pragma once

#include "fixture.h"

#include <platform/oledate.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The bytes as "40 00 3C ..." so a failing comparison shows where the images part.
inline std::string hex(const Bytes& b)
{
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        if (i)
            s += (i % 16) ? " " : "\n";
        s += buf;
    }
    return s;
}

// Groups of bytes written one after another, then cleared bytes up to `total`.
inline Bytes image(std::initializer_list<std::initializer_list<int>> groups, std::size_t total = 0)
{
    Bytes out;
    for (const auto& g : groups)
        for (int v : g)
            out.push_back(static_cast<uint8_t>(v));
    if (out.size() < total)
        out.resize(total, 0);
    return out;
}

inline double oleDate(int y, int m, int d, int hh = 0, int mm = 0)
{
    return px::makeOleDate(y, m, d, hh, mm, 0).value();
}
