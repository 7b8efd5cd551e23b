// Our PNG writer: RGBA8 pictures, each row with the filter that suits it, compressed by zlib.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Imagen;

// zlib's CRC-32, the checksum of PNG chunks (and of our WAVs' fingerprints).
std::uint32_t crc32De(std::span<const std::uint8_t> datos);
// A complete zlib stream at zlib's strongest settings; throws std::runtime_error if zlib fails.
std::vector<std::uint8_t> comprimirZlib(std::span<const std::uint8_t> datos);
std::vector<std::uint8_t> codificarPng(const Imagen& imagen);
