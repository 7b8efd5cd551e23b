// SHA-256, which names the exchange's levels, runs and packs: a downloaded file is kept only when
// its bytes give the hash it was asked by.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> datos);
// The hash as the exchange writes it: 64 lowercase hex digits.
std::string sha256Hex(std::span<const std::uint8_t> datos);
std::string sha256Hex(std::string_view texto);
// 64 hex digits, lowercase only.
bool esHashHex(std::string_view texto);
