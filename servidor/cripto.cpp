// libsodium behind the exchange's few uses of it; OpenSSL's SHA-256, which uses the processor's
// own instructions for it where there are some (a run's name costs as much as playing it again
// with libsodium's portable one).
#include "cripto.h"

#include <boost/beast/core/detail/base64.hpp>

#include <openssl/evp.h>
#include <sodium.h>
#include <stdexcept>

namespace {
std::string hex(const unsigned char* p, std::size_t n) {
    std::string s(n * 2 + 1, '\0');
    sodium_bin2hex(s.data(), s.size(), p, n);
    s.pop_back();
    return s;
}
} // namespace

void iniciarCripto() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium no pudo arrancar");
}

std::string sha256Hex(std::span<const std::uint8_t> datos) {
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(datos.data(), datos.size(), h, &n, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("OpenSSL no calculó un SHA-256");
    return hex(h, n);
}

std::string sha256Hex(std::string_view texto) {
    return sha256Hex({reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

std::string tokenNuevo() {
    unsigned char b[32];
    randombytes_buf(b, sizeof b);
    return hex(b, sizeof b);
}

std::string hashToken(std::string_view token) {
    unsigned char h[crypto_generichash_BYTES];
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return hex(h, sizeof h);
}

bool igualesSinFiltrar(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Only the exchange's own bytes are encoded, never a secret: Beast's encoder, many times faster
// than libsodium's constant-time one (a run's replay is encoded on every run sent).
std::string aBase64(std::span<const std::uint8_t> datos) {
    std::string s(boost::beast::detail::base64::encoded_size(datos.size()), '\0');
    s.resize(boost::beast::detail::base64::encode(s.data(), datos.data(), datos.size()));
    return s;
}

std::optional<std::vector<std::uint8_t>> deBase64(std::string_view texto, std::size_t maximo) {
    if (texto.size() % 4 != 0 || texto.size() / 4 * 3 > maximo + 2) return std::nullopt;
    std::vector<std::uint8_t> v(texto.size() / 4 * 3);
    std::size_t n = 0;
    const char* fin = nullptr;
    if (sodium_base642bin(v.data(), v.size(), texto.data(), texto.size(), nullptr, &n, &fin,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        fin != texto.data() + texto.size() || n > maximo)
        return std::nullopt;
    v.resize(n);
    return v;
}
