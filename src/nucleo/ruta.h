// A file name as the game keeps it, UTF-8 text, made a path for the C++ library's file calls:
// the text is read as UTF-8 on every system (on Windows the library would read a plain string
// in another character set, and miss a folder named with accents).
#pragma once

#include <filesystem>
#include <string>

inline std::filesystem::path rutaDe(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
