// Our own PNG writer: RGBA8 pictures, zlib streams made with LZ77 and the fixed Huffman
// codes of deflate, and the CRC32 and Adler32 checksums the two formats need.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Imagen;

std::uint32_t crc32(std::span<const std::uint8_t> datos);
std::uint32_t adler32(std::span<const std::uint8_t> datos);
// A complete zlib stream (header, one fixed-Huffman deflate block, Adler32).
std::vector<std::uint8_t> comprimirZlib(std::span<const std::uint8_t> datos);
std::vector<std::uint8_t> codificarPng(const Imagen& imagen);
