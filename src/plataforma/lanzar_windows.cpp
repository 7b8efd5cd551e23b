// Another program on Windows: CreateProcess with the arguments quoted as the C library splits
// them, then a wait for its end and its exit code.
#include <windows.h>

#include "plataforma/lanzar.h"
#include "plataforma/texto_windows.h"

namespace {
// One argument as CommandLineToArgvW reads it back: in quotes, a quote escaped and the
// backslashes before a quote (or the closing one) doubled.
std::wstring citado(const std::wstring& arg) {
    std::wstring salida = L"\"";
    std::size_t barras = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        salida.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        salida.push_back(c);
    }
    salida.append(barras * 2, L'\\');
    return salida + L"\"";
}

std::string motivoDe(DWORD error) {
    wchar_t* texto = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    std::string motivo = texto != nullptr ? utf8DeAncho(texto) : "error " + std::to_string(error);
    LocalFree(texto);
    while (!motivo.empty() &&
           (motivo.back() == '\n' || motivo.back() == '\r' || motivo.back() == '.'))
        motivo.pop_back();
    return motivo;
}
} // namespace

int ejecutarYEsperar(const std::string& programa, const std::vector<std::string>& args,
                     std::string& motivo) {
    const std::wstring ruta = anchoDeUtf8(programa);
    std::wstring linea = citado(ruta);
    for (const std::string& a : args)
        linea += L" " + citado(anchoDeUtf8(a));
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION proceso{};
    if (!CreateProcessW(ruta.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &inicio, &proceso)) {
        motivo = motivoDe(GetLastError());
        return -1;
    }
    CloseHandle(proceso.hThread);
    DWORD salida = 0;
    const bool bien = WaitForSingleObject(proceso.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(proceso.hProcess, &salida);
    if (!bien) motivo = motivoDe(GetLastError());
    CloseHandle(proceso.hProcess);
    return bien ? static_cast<int>(salida) : -1;
}
