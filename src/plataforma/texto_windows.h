// Between the game's UTF-8 text and the wide text of Windows' own calls.
#pragma once

#include <string>

std::wstring anchoDeUtf8(const std::string& texto);
std::string utf8DeAncho(const std::wstring& texto);
