// A recursive reader of JSON (RFC 8259) over the text, one value at a time, that never reads
// past the end and gives up past a fixed nesting.
#include "nucleo/json.h"

#include <cmath>
#include <cstdlib>

namespace {
// leerJson runs one Lector over the text: valor picks a reader by the first character that is not
// blank, objeto and lista call valor back for what they hold, and alFinal refuses anything left
// over. They share the cursor i, which a success leaves just past what was read. After a false,
// the cursor and the half-filled value mean nothing, so the failure goes straight up to leerJson,
// which drops both. The lookups in ValorJson and the writer textoJson work apart from the reader.
class Lector {
  public:
    explicit Lector(std::string_view t) : t(t) {}

    // Needs v freshly built: null writes nothing into it and false sets only the type, both
    // leaning on the defaults. The outermost value has depth 0, so with a bound of 16 a chain of
    // 17 lists passes only if the innermost is empty; an element in it would be at depth 17.
    bool valor(ValorJson& v, int profundidad) {
        if (profundidad > PROFUNDIDAD_MAXIMA_JSON) return false;
        blancos();
        if (i >= t.size()) return false;
        switch (t[i]) {
        case '{':
            return objeto(v, profundidad);
        case '[':
            return lista(v, profundidad);
        case '"':
            v.tipo = ValorJson::Tipo::Texto;
            return cadena(v.texto);
        case 't':
            v.tipo = ValorJson::Tipo::Logico;
            v.logico = true;
            return palabra("true");
        case 'f':
            v.tipo = ValorJson::Tipo::Logico;
            return palabra("false");
        case 'n':
            return palabra("null");
        default:
            return numero(v);
        }
    }

    bool alFinal() {
        blancos();
        return i == t.size();
    }

  private:
    std::string_view t;
    std::size_t i = 0;

    void blancos() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r'))
            ++i;
    }

    // Near the end substr gives a shorter piece, which simply compares unequal. What follows the
    // word is not looked at: in "truex" the word passes and the x is refused by whoever expected a
    // comma, a closing bracket or the end.
    bool palabra(std::string_view p) {
        if (t.substr(i, p.size()) != p) return false;
        i += p.size();
        return true;
    }

    bool objeto(ValorJson& v, int profundidad) {
        v.tipo = ValorJson::Tipo::Objeto;
        ++i;
        blancos();
        if (i < t.size() && t[i] == '}') return ++i, true;
        for (;;) {
            // A name is required after each comma, so {"a":1,} fails here on the closing brace.
            blancos();
            std::string nombre;
            if (i >= t.size() || t[i] != '"' || !cadena(nombre)) return false;
            blancos();
            if (i >= t.size() || t[i] != ':') return false;
            ++i;
            ValorJson miembro;
            if (!valor(miembro, profundidad + 1)) return false;
            // A repeated name is stored again, not replaced; campo settles which one counts.
            v.objeto.push_back({std::move(nombre), std::move(miembro)});
            blancos();
            if (i >= t.size()) return false;
            if (t[i] == '}') return ++i, true;
            if (t[i] != ',') return false;
            ++i;
        }
    }

    bool lista(ValorJson& v, int profundidad) {
        v.tipo = ValorJson::Tipo::Lista;
        ++i;
        blancos();
        if (i < t.size() && t[i] == ']') return ++i, true;
        for (;;) {
            ValorJson elemento;
            // In [1,] the closing bracket reaches valor, falls through to numero and fails there
            // for want of a digit.
            if (!valor(elemento, profundidad + 1)) return false;
            v.lista.push_back(std::move(elemento));
            blancos();
            if (i >= t.size()) return false;
            if (t[i] == ']') return ++i, true;
            if (t[i] != ',') return false;
            ++i;
        }
    }

    bool hex4(unsigned& u) {
        // The cursor never passes the end, so this subtraction cannot wrap round.
        if (t.size() - i < 4) return false;
        u = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t[i++];
            u <<= 4;
            if (c >= '0' && c <= '9')
                u |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                u |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                u |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Expects a code point that cadena has already cleared of lone surrogates. U+00E9 takes two
    // bytes: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void utf8(std::string& s, unsigned u) {
        if (u < 0x80) {
            s += char(u);
        } else if (u < 0x800) {
            s += char(0xC0 | (u >> 6));
            s += char(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            s += char(0xE0 | (u >> 12));
            s += char(0x80 | ((u >> 6) & 0x3F));
            s += char(0x80 | (u & 0x3F));
        } else {
            s += char(0xF0 | (u >> 18));
            s += char(0x80 | ((u >> 12) & 0x3F));
            s += char(0x80 | ((u >> 6) & 0x3F));
            s += char(0x80 | (u & 0x3F));
        }
    }

    // One UTF-8 character as written, checked: no overlong form, no surrogate, none past U+10FFFF.
    bool caracter(std::string& s) {
        const auto b0 = static_cast<unsigned char>(t[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a continuation byte.
        int largo = b0 < 0x80         ? 1
                    : (b0 >> 5) == 6  ? 2
                    : (b0 >> 4) == 14 ? 3
                    : (b0 >> 3) == 30 ? 4
                                      : 0;
        if (largo == 0 || t.size() - i < std::size_t(largo)) return false;
        unsigned u = largo == 1 ? b0 : largo == 2 ? b0 & 0x1F : largo == 3 ? b0 & 0x0F : b0 & 0x07;
        for (int k = 1; k < largo; ++k) {
            const auto b = static_cast<unsigned char>(t[i + k]);
            if ((b >> 6) != 2) return false;
            u = (u << 6) | (b & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes: C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        constexpr unsigned MINIMO[] = {0, 0, 0x80, 0x800, 0x10000};
        if (u < MINIMO[largo] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        s.append(t.substr(i, largo));
        i += largo;
        return true;
    }

    // Starts with the cursor on the opening quote and appends the decoded text to s. Only a
    // closing quote ends it well; running out of text is a failure.
    bool cadena(std::string& s) {
        ++i;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') return ++i, true;
            // Control characters must come escaped; a raw line break inside a string is refused.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                if (!caracter(s)) return false;
                continue;
            }
            if (++i >= t.size()) return false;
            const char e = t[i++];
            switch (e) {
            case '"':
                s += '"';
                break;
            case '\\':
                s += '\\';
                break;
            case '/':
                s += '/';
                break;
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u': {
                unsigned u;
                if (!hex4(u)) return false;
                // A low surrogate is valid only as the second half of a pair, which the branch
                // below consumes together with its high one.
                if (u >= 0xDC00 && u <= 0xDFFF) return false;
                if (u >= 0xD800 && u <= 0xDBFF) {
                    unsigned bajo;
                    if (!palabra("\\u") || !hex4(bajo) || bajo < 0xDC00 || bajo > 0xDFFF)
                        return false;
                    // Each half brings 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    u = 0x10000 + ((u - 0xD800) << 10) + (bajo - 0xDC00);
                }
                utf8(s, u);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // Also where valor sends any character that starts no other kind of value, so a stray letter
    // fails here for lack of digits.
    bool numero(ValorJson& v) {
        const std::size_t inicio = i;
        auto digitos = [&] {
            const std::size_t antes = i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9')
                ++i;
            return i > antes;
        };
        if (i < t.size() && t[i] == '-') ++i;
        // A leading zero stands alone: in 012 the number ends after the 0, and the 1 is then
        // refused by the caller.
        if (i < t.size() && t[i] == '0')
            ++i;
        else if (!digitos())
            return false;
        if (i < t.size() && t[i] == '.') {
            ++i;
            if (!digitos()) return false;
        }
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (!digitos()) return false;
        }
        v.tipo = ValorJson::Tipo::Numero;
        // Copied into a string because strtod needs a terminating zero, which a view does not
        // promise.
        v.numero = std::strtod(std::string(t.substr(inicio, i - inicio)).c_str(), nullptr);
        // 1e999 is well formed but overflows to infinity, so it is refused.
        return std::isfinite(v.numero);
    }
};
} // namespace

// Goes through every member without stopping early, so a later duplicate wins. The pointer leads
// into objeto and lasts only while that vector is left unchanged.
const ValorJson* ValorJson::campo(std::string_view nombre) const {
    const ValorJson* hallado = nullptr;
    for (const auto& [n, v] : objeto)
        if (n == nombre) hallado = &v;
    return hallado;
}

std::string ValorJson::textoDe(std::string_view nombre) const {
    const ValorJson* v = campo(nombre);
    return v != nullptr && v->tipo == Tipo::Texto ? v->texto : std::string();
}

std::optional<ValorJson> leerJson(std::string_view texto) {
    Lector lector(texto);
    ValorJson v;
    if (!lector.valor(v, 0) || !lector.alFinal()) return std::nullopt;
    return v;
}

// Bytes from 0x80 up are copied as they come, so the result is UTF-8 when the input is.
std::string textoJson(std::string_view texto) {
    static constexpr char DIGITOS[] = "0123456789abcdef";
    std::string s = "\"";
    for (char c : texto) {
        // Unsigned, or where char is signed those high bytes would be negative and pass for
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            s += "\\u00";
            s += DIGITOS[u >> 4];
            s += DIGITOS[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}
