// The web game's site, served beside the exchange so both share one origin.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ArchivoSitio {
    std::string tipo;
    std::string bytes;
};

// The file the path's segments name under `carpeta` (index.html for none); nothing for a
// segment that is not a plain file name, or for a file that is not there.
std::optional<ArchivoSitio> archivoDelSitio(const std::string& carpeta,
                                            const std::vector<std::string>& segmentos);
