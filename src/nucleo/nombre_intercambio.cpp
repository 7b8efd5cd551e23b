// The exchange's name key and pack identity, shared by the server and the clients.
#include "nucleo/nombre_intercambio.h"

std::string claveDeNombre(std::string_view nombre) {
    std::string clave(nombre);
    for (std::size_t i = 0; i < clave.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(clave[i]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        // Latin-1's capitals, U+00C0 to U+00DE but the multiplication sign: C3 80 to C3 9E.
        if (c == 0xC3 && i + 1 < clave.size()) {
            auto& d = reinterpret_cast<unsigned char&>(clave[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 32);
            ++i;
        }
    }
    return clave;
}

std::string identidadPaquete(std::string_view claveAutor, std::string_view nombre,
                             const std::vector<std::string>& hashesNiveles) {
    std::string identidad = "paquete\n";
    identidad.append(claveAutor).append("\n").append(nombre).append("\n");
    for (const std::string& h : hashesNiveles)
        identidad += h + "\n";
    return identidad;
}
