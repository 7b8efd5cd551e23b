// The exchange as plain pages a person browses: the catalogue, a pack, a level's record table.
// Every name is escaped; the pages read on a phone as on a desktop.
#pragma once

#include <string>
#include <string_view>

#include "almacen.h"

std::string escaparHtml(std::string_view texto);
// `conSitio`: the web game is served too, so a pack gets a link that plays it in the browser.
// `anfitrion`: the Host the page was asked of, for the desktop game's plataformas:// links.
std::string htmlCatalogo(const Catalogo& c, const std::string& busqueda, long long pagina,
                         bool conSitio, const std::string& anfitrion);
std::string htmlPaquete(const DetallePaquete& d, bool conSitio, const std::string& anfitrion);
std::string htmlNivel(const NivelDePaquete& n, const std::string& anfitrion);
