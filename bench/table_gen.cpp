// Writes a table of random positions in grads counted from Paris, all inside
// the MEN grid, always the same for the same row count:
//   maillor_table_gen ROWS csv   "n;lat;lon" with decimal commas, as a French spreadsheet exports
//   it maillor_table_gen ROWS cct   "lon lat" with dots, the same points for PROJ's cct
//   maillor_table_gen ROWS dms   "n;lat;lon", the same points in degrees from Greenwich, written
//                                as 48°51'24,52"N;2°21'07,99"E
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15u;

// splitmix64: enough for spreading points, and the same on every machine.
double uniform() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

char* number(char* p, double value, char mark) {
    char* end = std::to_chars(p, p + 32, value, std::chars_format::fixed, 8).ptr;
    for (char* q = p; q != end; ++q) {
        if (*q == '.') {
            *q = mark;
        }
    }
    return end;
}

// Degrees, minutes and seconds to two decimals, then the hemisphere letter.
char* dms(char* p, double degrees, char positive, char negative) {
    const char hemisphere = degrees < 0 ? negative : positive;
    long long hundredths = std::llround(std::fabs(degrees) * 360000.0);
    const long long d = hundredths / 360000;
    hundredths %= 360000;
    const long long m = hundredths / 6000;
    hundredths %= 6000;
    const int n = std::snprintf(p, 40, "%lld\u00b0%02lld'%02lld,%02lld\"%c", d, m, hundredths / 100,
                                hundredths % 100, hemisphere);
    return p + n;
}

} // namespace

int main(int argc, char** argv) {
    const std::string form = argc == 3 ? argv[2] : "";
    if (form != "csv" && form != "cct" && form != "dms") {
        std::fprintf(stderr, "usage: maillor_table_gen ROWS csv|cct|dms\n");
        return 2;
    }
    const long long rows = std::atoll(argv[1]);
    const bool csv = form != "cct";
    static char buffer[1 << 16];
    std::size_t used = 0;
    auto flush = [&] {
        std::fwrite(buffer, 1, used, stdout);
        used = 0;
    };
    if (csv) {
        std::fputs("n;lat;lon\n", stdout);
    }
    for (long long i = 1; i <= rows; ++i) {
        const double lat = 37.3 + 19.8 * uniform();
        const double lon = -9.3 + 39.8 * uniform();
        char* p = buffer + used;
        if (csv) {
            p = std::to_chars(p, p + 24, i).ptr;
            *p++ = ';';
            if (form == "dms") {
                // Grads from Paris to degrees from Greenwich: the Paris meridian is at
                // 2.5969213 grads.
                p = dms(p, lat * 0.9, 'N', 'S');
                *p++ = ';';
                p = dms(p, (lon + 2.5969213) * 0.9, 'E', 'W');
            } else {
                p = number(p, lat, ',');
                *p++ = ';';
                p = number(p, lon, ',');
            }
        } else {
            p = number(p, lon, '.');
            *p++ = ' ';
            p = number(p, lat, '.');
        }
        *p++ = '\n';
        used = static_cast<std::size_t>(p - buffer);
        if (used > sizeof buffer - 128) {
            flush();
        }
    }
    flush();
    return 0;
}
