// The exchange's hashes and secrets: SHA-256 names of levels, runs and packs (OpenSSL), the
// players' tokens and their stored hashes (libsodium), and base64.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Call once before any other (libsodium's own start).
void iniciarCripto();

// Lowercase hex SHA-256.
std::string sha256Hex(std::span<const std::uint8_t> datos);
std::string sha256Hex(std::string_view texto);
// A new token: 32 random bytes, as 64 lowercase hex characters.
std::string tokenNuevo();
// What is stored of a token: BLAKE2b-256 of its text, in hex.
std::string hashToken(std::string_view token);
// Constant time, for equal lengths.
bool igualesSinFiltrar(std::string_view a, std::string_view b);

std::string aBase64(std::span<const std::uint8_t> datos);
// Standard alphabet with padding, nothing else (no spaces, no newlines); nullopt when it is not.
std::optional<std::vector<std::uint8_t>> deBase64(std::string_view texto, std::size_t maximo);
