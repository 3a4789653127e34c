// The small file helpers the image builders, the readers and the packet log share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorx {

// "<data folder>/<name><index>.bin", the names the library's images carry.
std::string dataFile(const std::string& folder, const std::string& name, int index);

// Creates or replaces the file: 1 written, 7 the write failed, -1 it cannot be created.
int writeWholeFile(const std::string& path, const uint8_t* data, std::size_t size);
// Reads at most maxBytes of an existing file: 1 read (count in *read), -1 no such file,
// 7 the read failed.
int readWholeFile(const std::string& path, uint8_t* buffer, std::size_t maxBytes, std::size_t* read);

// Packet log: appends the bytes as "%02X " and a line end, or a text. 1 written, -1 the
// file cannot be opened, -2 it cannot be closed.
int appendLogBytes(const std::string& path, const uint8_t* data, std::size_t size);
int appendLogText(const std::string& path, std::string_view text);

}  // namespace lorx
