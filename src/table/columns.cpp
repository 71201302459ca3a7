#include "table/columns.h"

#include "table/cells.h"

#include <optional>

namespace maillor {

std::string shown(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (byte >= 0x20 && byte < 0x7F) {
            length = 1;
        } else if (byte >= 0xC2 && byte <= 0xF4) {
            length = byte <= 0xDF ? 2 : byte <= 0xEF ? 3 : 4;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next =
                    i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
                if ((next & 0xC0u) != 0x80u) {
                    length = 0;
                    break;
                }
            }
        }
        if (length == 0) {
            out.append("\\x").push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
            continue;
        }
        out.append(text.substr(i, length));
        i += length - 1;
    }
    return out;
}

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kTwice = static_cast<std::size_t>(-2);
constexpr std::size_t kSame = static_cast<std::size_t>(-3); // --grades lat,lat

std::string quoted(std::string_view text) {
    return "« " + shown(text) + " »";
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Capitals of French made small, in UTF-8 (À to Þ, Œ, Ÿ) and in Windows-1252
// (the same letters as single bytes), so that ESPÈCE finds espèce.
std::string folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if ((next & 0xC0u) == 0x80u && (byte == 0xC3 || byte == 0xC5)) {
            unsigned char lead = byte;
            unsigned char low = static_cast<unsigned char>(next);
            if (byte == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
                low = static_cast<unsigned char>(next + 0x20);
            } else if (byte == 0xC5 && next == 0x92) {
                low = 0x93; // Œ
            } else if (byte == 0xC5 && next == 0xB8) {
                lead = 0xC3; // Ÿ
                low = 0xBF;
            }
            out.push_back(static_cast<char>(lead));
            out.push_back(static_cast<char>(low));
            ++i;
            continue;
        }
        if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {
            out.push_back(static_cast<char>(byte + 0x20));
        } else if (byte == 0x8C || byte == 0x8A || byte == 0x8E) {
            out.push_back(static_cast<char>(byte + 0x10)); // Œ Š Ž
        } else if (byte == 0x9F) {
            out.push_back('\xFF'); // Ÿ
        } else {
            out.push_back(lowerAscii(text[i]));
        }
    }
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return folded(a) == folded(b);
}

// The UTF-8 text in Windows-1252, for the letters of French (U+00A0 to U+00FF
// are the same bytes there); nothing when it holds other characters.
std::optional<std::string> windows1252(std::string_view utf8) {
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(utf8[i]);
            continue;
        }
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        const unsigned code = ((byte & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((byte & 0xE0u) != 0xC0u || (next & 0xC0u) != 0x80u || code < 0xA0 || code > 0xFF) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(code));
        changed = true;
        ++i;
    }
    if (!changed) {
        return std::nullopt;
    }
    return out;
}

// Index of the name, kNone when absent, kTwice when the header has it twice.
// A name typed in UTF-8 also finds its Windows-1252 spelling, as in the
// header of an older spreadsheet export.
std::size_t find(std::string_view wanted, const std::vector<std::string>& names) {
    wanted = trimCell(wanted);
    if (wanted.empty()) {
        return kNone; // a blank name in the header cannot be asked for
    }
    const std::optional<std::string> legacy = windows1252(wanted);
    for (const int pass : {0, 1, 2}) {
        if (pass == 2 && !legacy) {
            break;
        }
        const std::string_view name = pass == 2 ? std::string_view(*legacy) : wanted;
        const bool exact = pass == 0;
        std::size_t found = kNone;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool same = exact ? names[i] == name : sameIgnoringCase(names[i], name);
            if (same) {
                if (found != kNone) {
                    return kTwice;
                }
                found = i;
            }
        }
        if (found != kNone) {
            return found;
        }
    }
    return kNone;
}

std::string listOf(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 20;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        list.append(i == 0 ? "" : ", ").append(quoted(names[i]));
    }
    if (names.size() > kShown) {
        list.append(", ...");
    }
    return list;
}

std::string notFound(std::string_view name, std::size_t index,
                     const std::vector<std::string>& names) {
    if (trimCell(name).empty()) {
        return "un nom de colonne est vide";
    }
    if (index == kTwice) {
        return "la colonne " + quoted(trimCell(name)) + " figure deux fois dans l'en-tête";
    }
    if (index == kSame) {
        return "la latitude et la longitude ne peuvent pas être la même colonne " +
               quoted(trimCell(name));
    }
    return "l'en-tête n'a pas de colonne " + quoted(trimCell(name)) +
           " ; ses colonnes : " + listOf(names);
}

std::optional<std::size_t> numberOf(std::string_view text) {
    text = trimCell(text);
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value - 1;
}

std::string twoNeeded(std::string_view asked) {
    return quoted(asked) + " : il faut deux colonnes, la latitude puis la longitude, séparées " +
           "par une virgule (LAT,LON)";
}

} // namespace

Columns columnsByNumber(std::string_view asked, bool two) {
    Columns columns;
    const std::size_t comma = asked.find(',');
    if (two != (comma != std::string_view::npos)) {
        columns.error = two ? twoNeeded(asked) : quoted(asked) + " : un seul numéro de colonne";
        return columns;
    }
    const std::string_view firstText = two ? asked.substr(0, comma) : asked;
    const std::string_view secondText = two ? asked.substr(comma + 1) : std::string_view("1");
    const auto first = numberOf(firstText);
    const auto second = numberOf(secondText);
    for (const auto& [number, text] :
         {std::pair{first, firstText}, std::pair{second, secondText}}) {
        if (!number) {
            columns.error =
                quoted(trimCell(text)) +
                " n'est pas un numéro de colonne (1 pour la première) ; sans en-tête, " +
                "les colonnes sont désignées par leur numéro";
            return columns;
        }
    }
    if (two && *first == *second) {
        columns.error = "la latitude et la longitude ne peuvent pas être la même colonne (" +
                        std::to_string(*first + 1) + ")";
        return columns;
    }
    columns.first = *first;
    columns.second = *second;
    return columns;
}

Columns columnsByName(std::string_view asked, bool two, const std::vector<std::string>& names) {
    Columns columns;
    if (!two) {
        const std::size_t index = find(asked, names);
        if (index == kNone || index == kTwice) {
            columns.error = notFound(asked, index, names);
        } else {
            columns.first = index;
        }
        return columns;
    }
    std::size_t splits = 0;
    std::string firstError;
    for (std::size_t comma = asked.find(','); comma != std::string_view::npos;
         comma = asked.find(',', comma + 1)) {
        const std::string_view lat = asked.substr(0, comma);
        const std::string_view lon = asked.substr(comma + 1);
        const std::size_t latIndex = find(lat, names);
        const std::size_t lonIndex = find(lon, names);
        const bool latFound = latIndex != kNone && latIndex != kTwice;
        const bool lonFound = lonIndex != kNone && lonIndex != kTwice;
        if (latFound && lonFound && latIndex == lonIndex) {
            if (firstError.empty()) {
                firstError = notFound(lat, kSame, names);
            }
        } else if (latFound && lonFound) {
            ++splits;
            columns.first = latIndex;
            columns.second = lonIndex;
        } else if (firstError.empty()) {
            firstError = latFound ? notFound(lon, lonIndex, names) : notFound(lat, latIndex, names);
        }
    }
    if (splits == 1) {
        return columns;
    }
    if (splits > 1) {
        columns.error = quoted(asked) + " se lit de plusieurs façons comme deux colonnes de " +
                        "l'en-tête ; renommez-en une";
    } else if (firstError.empty()) {
        columns.error = twoNeeded(asked);
    } else {
        columns.error = firstError;
    }
    return columns;
}

bool hasColumn(std::string_view name, const std::vector<std::string>& names) {
    return find(name, names) != kNone;
}

} // namespace maillor
