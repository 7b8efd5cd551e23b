// Plain file names only: no dot first (so no "..", no hidden files), no separators.
#include "sitio.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
// Turns a request's path segments into a file's bytes and content type. archivoDelSitio checks
// each segment with nombreLlano before adding it to the folder, then settles on a regular file and
// has tipoDe pick the type from its extension.
bool nombreLlano(const std::string& s) {
    if (s.empty() || s[0] == '.') return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

std::string tipoDe(const std::filesystem::path& p) {
    // Compared as written, so ".PNG" falls through to the generic type.
    const std::string e = p.extension().string();
    if (e == ".html") return "text/html; charset=utf-8";
    if (e == ".js") return "text/javascript";
    if (e == ".wasm") return "application/wasm";
    if (e == ".css") return "text/css";
    if (e == ".json") return "application/json";
    if (e == ".webmanifest") return "application/manifest+json";
    if (e == ".png") return "image/png";
    if (e == ".ico") return "image/x-icon";
    if (e == ".svg") return "image/svg+xml";
    if (e == ".mp3") return "audio/mpeg";
    if (e == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}
} // namespace

std::optional<ArchivoSitio> archivoDelSitio(const std::string& carpeta,
                                            const std::vector<std::string>& segmentos) {
    std::filesystem::path p = carpeta;
    for (const std::string& s : segmentos) {
        if (!nombreLlano(s)) return std::nullopt;
        p /= s;
    }
    std::error_code e;
    // A folder stands for its index.html: {"juego"}, if a directory, gives juego/index.html. The
    // error_code overloads make a failed lookup count as not found instead of throwing.
    if (segmentos.empty() || std::filesystem::is_directory(p, e)) p /= "index.html";
    if (!std::filesystem::is_regular_file(p, e)) return std::nullopt;
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    // The type comes from the final path, so a folder's index is sent as HTML.
    return ArchivoSitio{tipoDe(p), std::string(std::istreambuf_iterator<char>(f), {})};
}
