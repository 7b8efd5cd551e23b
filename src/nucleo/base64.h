// Base64 (RFC 4648, with padding): how a level's and a run's bytes travel inside the exchange's
// JSON.
#pragma once

#include <cstdint>
#include <span>
#include <string>

std::string aBase64(std::span<const std::uint8_t> datos);
