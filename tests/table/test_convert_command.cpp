// maillor convert end to end, through its streams: whole tables in and out,
// the exit status, the messages, and nothing written when it refuses.

#include "convert_run.h"
#include "table/convert_command.h"
#include "table/platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>
#ifdef __linux__
#include <sched.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace maillor;
using maillor::test_support::Outcome;
using maillor::test_support::run;
using maillor::test_support::TableCase;

namespace {

const std::string kNames = "lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur";

TEST(ConvertCommand, Tables) {
    const TableCase cases[] = {
        {"spreadsheet export: ; and decimal commas, CRLF",
         {"--grades", "lat,lon"},
         "nom;lat;lon\r\nA;50,95;-1,1\r\n",
         "nom;lat;lon;" + kNames + "\r\nA;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\r\n",
         0},
        {"the example of --help",
         {"--grades", "lat,lon"},
         "station;lat;lon\nMont Aigoual;49,0238;1,3827\nPointe du Raz;53,3771;-7,862\n",
         "station;lat;lon;" + kNames +
             "\nMont Aigoual;49,0238;1,3827;49,0238;1,3827;44,12142;3,58165917;2640D;\n"
             "Pointe du Raz;53,3771;-7,862;53,3771;-7,862;48,03939;-4,73857083;0319B;\n",
         0},
        {"commas and dots",
         {"--grades", "lat,lon"},
         "nom,lat,lon\nA,50.95,-1.1\n",
         "nom,lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "A,50.95,-1.1,50.95,-1.1,45.855,1.34722917,2031B,\n",
         0},
        {"its own degrees in lat_degres and lon_degres",
         {"--degres", "lat_degres,lon_degres"},
         "site;lat_degres;lon_degres\nA;45,855;1,34722917\n",
         "site;lat_degres;lon_degres;" + kNames +
             "\nA;45,855;1,34722917;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"an atlas with its own maille and erreur columns",
         {"--maille", "maille"},
         "maille;erreur\n2031B;5\n",
         "maille;erreur;" + kNames + "\n2031B;5;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"tabs with ; in a column name, the separator given",
         {"--grades", "lat,lon", "--separateur", "tab"},
         "station\tlat\tlon\tremarque; source\nA\t50,95\t-1,1\tvu; carte\n",
         "station\tlat\tlon\tremarque; source\tlat_grades\tlon_grades\tlat_degres\tlon_degres\t"
         "maille\terreur\nA\t50,95\t-1,1\tvu; carte\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\n",
         0},
        {"tabs and decimal commas",
         {"--grades", "lat,lon"},
         "lat\tlon\n50,95\t-1,1\n",
         "lat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\n"
         "50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\n",
         0},
        {"; with dotted numbers",
         {"--grades", "lat,lon"},
         "lat;lon\n50.95;-1.1\n",
         "lat;lon;" + kNames + "\n50.95;-1.1;50.95;-1.1;45.855;1.34722917;2031B;\n",
         0},
        {"; with whole numbers only: commas",
         {"--grades", "lat,lon"},
         "lat;lon\n51;-1\n",
         "lat;lon;" + kNames + "\n51;-1;51,;-1,;45,9;1,43722917;2131A;\n",
         0},
        {"one stray dot among commas: commas",
         {"--grades", "lat,lon"},
         "lat;lon\n51.5;-1\n50,95;-1,1\n",
         "lat;lon;" + kNames +
             "\n51.5;-1;51,5;-1,;46,35;1,43722917;2128C;\n"
             "50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"more dots than commas: dots",
         {"--grades", "lat,lon"},
         "lat;lon\n51.5;-1.5\n50,95;-1.1\n",
         "lat;lon;" + kNames +
             "\n51.5;-1.5;51.5;-1.5;46.35;0.98722917;1928D;\n"
             "50,95;-1.1;50.95;-1.1;45.855;1.34722917;2031B;\n",
         0},
        {"as many of each: the separator's custom",
         {"--grades", "lat,lon"},
         "lat,lon\n51.5,\"-1,5\"\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "51.5,\"-1,5\",51.5,-1.5,46.35,0.98722917,1928D,\n",
         0},
        {"--decimale . on a French table",
         {"--grades", "lat,lon", "--decimale", "."},
         "lat;lon\n50,95;-1,1\n",
         "lat;lon;" + kNames + "\n50,95;-1,1;50.95;-1.1;45.855;1.34722917;2031B;\n",
         0},
        {"--decimale=, with a comma separator: quoted numbers",
         {"--grades=lat,lon", "--decimale=,"},
         "lat,lon\n50.95,-1.1\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "50.95,-1.1,\"50,95\",\"-1,1\",\"45,855\",\"1,34722917\",2031B,\n",
         0},
        {"quoted numbers with commas in a comma table",
         {"--grades", "lat,lon"},
         "lat,lon\n\"50,95\",\"-1,1\"\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "\"50,95\",\"-1,1\",\"50,95\",\"-1,1\",\"45,855\",\"1,34722917\",2031B,\n",
         0},
        {"--separateur given",
         {"--separateur", ",", "--grades", "lat;gr,lon;gr"},
         "lat;gr,lon;gr\n50.95,-1.1\n",
         "lat;gr,lon;gr,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "50.95,-1.1,50.95,-1.1,45.855,1.34722917,2031B,\n",
         0},
        {"byte-order mark kept, header still read",
         {"--grades", "lat,lon"},
         "\xEF\xBB\xBF\"lat\";lon\n50,95;-1,1\n",
         "\xEF\xBB\xBF\"lat\";lon;" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"Excel's sep=; line, CRLF: kept, the header under it",
         {"--grades", "lat,lon"},
         "sep=;\r\nstation;lat;lon\r\nA;50,95;-1,1\r\n",
         "sep=;\r\nstation;lat;lon;" + kNames +
             "\r\nA;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\r\n",
         0},
        {"a byte-order mark, then sep=, over a ; in a name",
         {"--grades", "lat,lon"},
         "\xEF\xBB\xBFsep=,\nnom; prénom,lat,lon\nA; B,50.95,-1.1\n",
         "\xEF\xBB\xBFsep=,\nnom; prénom,lat,lon,"
         "lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "A; B,50.95,-1.1,50.95,-1.1,45.855,1.34722917,2031B,\n",
         0},
        {"sep=| names a separator never guessed",
         {"--grades", "lat,lon"},
         "sep=|\nlat|lon\n50,95|-1,1\n",
         "sep=|\nlat|lon|lat_grades|lon_grades|lat_degres|lon_degres|maille|erreur\n"
         "50,95|-1,1|50,95|-1,1|45,855|1,34722917|2031B|\n",
         0},
        {"sep= and a tab, old Mac line ends, --separateur tab the same",
         {"--grades", "lat,lon", "--separateur", "tab"},
         "sep=\t\rlat\tlon\r50,95\t-1,1\r",
         "sep=\t\rlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\r"
         "50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r",
         0},
        {"sep=; without a header: the rows start under it",
         {"--sans-entete", "--grades", "1,2"},
         "sep=;\n50,95;-1,1\n",
         "sep=;\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"sep=; and nothing under it, without a header",
         {"--sans-entete", "--grades", "1,2"},
         "sep=;\r\n",
         "sep=;\r\n",
         0},
        {"sep=;; is a row like any other",
         {"--sans-entete", "--grades", "1,2"},
         "sep=;;\n50,95;-1,1\n",
         "sep=;;;;;;;;latitude : nombre illisible\n"
         "50,95;-1,1;;50,95;-1,1;45,855;1,34722917;2031B;\n",
         1},
        {"SEP=; in capitals is a row like any other",
         {"--sans-entete", "--grades", "1,2"},
         "SEP=;\n50,95;-1,1\n",
         "SEP=;;;;;;;latitude : nombre illisible\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         1},
        {"sep= alone is a row like any other",
         {"--sans-entete", "--grades", "1,2"},
         "sep=\n50,95;-1,1\n",
         "sep=;;;;;;colonne absente\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         1},
        {"sep=; ending the input without a line end is a row like any other",
         {"--sans-entete", "--grades", "1,2"},
         "sep=;",
         "sep=;;;;;;;latitude : nombre illisible",
         1},
        {"last line without a line end",
         {"--grades", "lat,lon"},
         "lat;lon\n50,95;-1,1",
         "lat;lon;" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;",
         0},
        {"old Mac line ends",
         {"--grades", "lat,lon"},
         "lat;lon\r50,95;-1,1\r",
         "lat;lon;" + kNames + "\r50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\r",
         0},
        {"quoted fields kept byte for byte",
         {"--grades", "lat,lon"},
         "nom;lat;lon\n\"Dupont; \"\"le vieux\"\"\r\nmoulin\";\"50,95\";-1,1\n",
         "nom;lat;lon;" + kNames +
             "\n\"Dupont; \"\"le vieux\"\"\r\nmoulin\";\"50,95\";-1,1;50,95;-1,1;45,855;"
             "1,34722917;2031B;\n",
         0},
        {"Windows-1252 bytes pass through",
         {"--grades", "lat,lon"},
         "nom;lat;lon\nCh\xE2teau \xAB vieux \xBB;50,95;-1,1\n",
         "nom;lat;lon;" + kNames +
             "\nCh\xE2teau \xAB vieux \xBB;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"short rows completed; longer rows keep their results under the names",
         {"--grades", "lat,lon"},
         "lat;lon;note\n50,95;-1,1\n50,95;-1,1;a;b;\"c;d\"\n50,95;;a;b\n;;;\n",
         "lat;lon;note;" + kNames +
             "\n50,95;-1,1;;50,95;-1,1;45,855;1,34722917;2031B;\n"
             "50,95;-1,1;a;50,95;-1,1;45,855;1,34722917;2031B;plus de champs que l'en-tete;b;"
             "\"c;d\"\n"
             "50,95;;a;;;;;;\"longitude : cellule vide ; plus de champs que l'en-tete\";b\n"
             ";;;;;;;;;\n",
         1},
        {"longer rows without a header: the results after them",
         {"--sans-entete", "--grades", "1,2"},
         "50,95;-1,1\n50,95;-1,1;a\n",
         "50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"
         "50,95;-1,1;a;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"blank line and empty row are no rows",
         {"--grades", "lat,lon"},
         "lat;lon\n\n;\n\" \"; \n",
         "lat;lon;" + kNames + "\n\n;;;;;;;\n\" \"; ;;;;;;\n",
         0},
        {"without a header",
         {"--sans-entete", "--grades", "2,3"},
         "A;50,95;-1,1\n",
         "A;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"header alone", {"--grades", "lat,lon"}, "lat;lon\n", "lat;lon;" + kNames + "\n", 0},
        {"header alone without line end",
         {"--grades", "lat,lon"},
         "lat;lon",
         "lat;lon;" + kNames,
         0},
        {"empty table without header", {"--sans-entete", "--grades", "1,2"}, "", "", 0},
        {"column names holding commas, any case",
         {"--grades", "LAT, GR,lon, gr"},
         "\"lat, gr\";\"lon, gr\"\n50,95;-1,1\n",
         "\"lat, gr\";\"lon, gr\";" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"accented capitals match in UTF-8 and in Windows-1252",
         {"--grades", "LATITUDE (ÉTÉ),lon"},
         "latitude (été);lon\n50,95;-1,1\n",
         "latitude (été);lon;" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"accented capitals in a Windows-1252 header",
         {"--grades", "espèce,lon"},
         "ESP\xC8"
         "CE;lon\n50,95;-1,1\n",
         "ESP\xC8"
         "CE;lon;" +
             kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"an accented name finds its Windows-1252 spelling",
         {"--grades", "lat,Longitude (méridien de Paris)"},
         "lat;Longitude (m\xE9ridien de Paris)\n50,95;-1,1\n",
         "lat;Longitude (m\xE9ridien de Paris);" + kNames +
             "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"mesh codes",
         {"--maille", "code"},
         "code\n2031B\n 0831b \n20 31 B\n803 D\n2031\n",
         "code;" + kNames +
             "\n2031B;50,95;-1,1;45,855;1,34722917;2031B;\n"
             " 0831b ;50,95;-5,9;45,855;-2,97277083;0831B;\n"
             "20 31 B;50,95;-1,1;45,855;1,34722917;2031B;\n"
             "803 D;56,45;-5,9;50,805;-2,97277083;0803D;\n"
             "2031;50,9;-1,2;45,81;1,25722917;2031;\n",
         0},
        {"mesh codes refused",
         {"--maille", "code"},
         "code\n2031X\n2031-B\n",
         "code;" + kNames +
             "\n2031X;;;;;;code maille illisible\n"
             "2031-B;;;;;;code maille illisible\n",
         1},
        {"London and Lisbon: outside the grid, converted all the same",
         {"--degres", "lat,lon"},
         "lieu;lat;lon\nLondres;51,5074;-0,1278\nLisbonne;38°43'N;9°8'O\n",
         "lieu;lat;lon;" + kNames +
             "\nLondres;51,5074;-0,1278;57,23044444;-2,7389213;51,5074;-0,1278;;"
             "hors de la grille MEN\n"
             "Lisbonne;38°43'N;9°8'O;43,01851852;-12,74506945;38,71666667;-9,13333333;;"
             "hors de la grille MEN\n",
         0},
        {"what people type, ; and decimal commas",
         {"--grades", "lat,lon"},
         "lat;lon\n54,32 gr;\xE2\x88\x92"
         "1,1gr.\n50,95 grades;\xA0-1,1\xA0\n",
         "lat;lon;" + kNames +
             "\n54,32 gr;\xE2\x88\x92"
             "1,1gr.;54,32;-1,1;48,888;1,34722917;2014B;\n"
             "50,95 grades;\xA0-1,1\xA0;50,95;-1,1;45,855;1,34722917;2031B;\n",
         0},
        {"what people type, , and dots",
         {"--degres", "lat,lon"},
         "lat,lon\n48:51:24,2d20m59sE\n48d51m24s,2\xC2\xB0"
         "20'59'' Est\n48.5 Nord,Ouest 1.5\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur\n"
         "48:51:24,2d20m59sE,54.28518519,0.01388117,48.85666667,2.34972222,2314D,\n"
         "48d51m24s,2\xC2\xB0"
         "20'59'' Est,54.28518519,0.01388117,48.85666667,2.34972222,2314D,\n"
         "48.5 Nord,Ouest 1.5,53.88888889,-4.26358797,48.5,-1.5,1216D,\n",
         0},
        {"latitude beyond the pole",
         {"--grades", "lat,lon"},
         "lat;lon\n100,5;0\n",
         "lat;lon;" + kNames + "\n100,5;0;;;;;;latitude : au-dela du pole\n",
         1},
        {"degrees, minutes and seconds",
         {"--degres", "lat,lon"},
         "lieu;lat;lon\nNotre-Dame;48°51'11\"N;2°20'59\"E\n",
         "lieu;lat;lon;" + kNames +
             "\nNotre-Dame;48°51'11\"N;2°20'59\"E;54,28117284;0,01388117;48,85305556;"
             "2,34972222;2314D;\n",
         0},
        {"grads from Greenwich, degrees from Paris",
         {"--grades", "lat,lon", "--grades-greenwich", "--degres-paris"},
         "lat;lon\n50,95;1,4969213\n",
         "lat;lon;" + kNames + "\n50,95;1,4969213;50,95;1,4969213;45,855;-0,99;2031B;\n",
         0},
        {"failed rows keep their fields",
         {"--grades", "lat,lon"},
         "nom;lat;lon\nA;;-1,1\nB;58;0\nC;50,95\nD;50,95;-1,1\n",
         "nom;lat;lon;" + kNames +
             "\nA;;-1,1;;;;;;latitude : cellule vide\n"
             "B;58;0;58,;0,;52,2;2,33722917;;hors de la grille MEN\n"
             "C;50,95;;;;;;;colonne absente\n"
             "D;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         1},
        {"unclosed quote at the end: kept as it is",
         {"--grades", "lat,lon"},
         "lat;lon\n50,95;-1,1\n\"51;2\n",
         "lat;lon;" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n\"51;2\n",
         1},
        {"a stray quote keeps every line after it, byte for byte",
         {"--grades", "lat,lon"},
         "nom;lat;lon\nA;50,95;-1,1\nB \"le vieux;50,95;-1,1\n\"C;50,95;-1,1\r\nD;50;0",
         "nom;lat;lon;" + kNames +
             "\nA;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"
             "B \"le vieux;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"
             "\"C;50,95;-1,1\r\nD;50;0",
         1},
    };
    for (const TableCase& c : cases) {
        for (const unsigned workers : {0u, 2u}) {
            PipelineSettings settings;
            settings.workers = workers;
            const Outcome r = run(c.args, c.input, settings);
            EXPECT_EQ(r.out, c.expected) << c.name << ", " << workers << " workers";
            EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err;
        }
    }
}

TEST(ConvertCommand, AQuoteNeverClosedIsNamedWithItsLine) {
    std::string table = "nom;lat;lon\n\"a\nb\";50;0\nB;50;0\n\"C;50;0\n";
    for (int i = 0; i < 9994; ++i) {
        table += "D;50;0\n";
    }
    for (const unsigned workers : {0u, 2u}) {
        PipelineSettings settings;
        settings.workers = workers;
        settings.chunkBytes = 100;
        const Outcome r = run({"--grades", "lat,lon"}, table, settings);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "maillor convert : 9995 lignes sur 9997 n'ont pas été converties ; la "
                         "première est la ligne 4 (guillemet non ferme). La colonne erreur en "
                         "donne la raison.\n"
                         "maillor convert : le guillemet ouvert ligne 5 du fichier n'est jamais "
                         "fermé : ses 9995 lignes, jusqu'à la fin, sont recopiées telles quelles, "
                         "sans conversion.\n");
    }
    // Through the path of records too long to be held whole.
    PipelineSettings small;
    small.longRecord = 64;
    small.readBytes = 16;
    const Outcome r = run({"--grades", "lat,lon"}, table, small);
    EXPECT_NE(r.err.find("le guillemet ouvert ligne 5 du fichier n'est jamais fermé : ses 9995 "
                         "lignes"),
              std::string::npos)
        << r.err;
}

TEST(ConvertCommand, FailuresCountedOnStandardError) {
    // Rows are numbered as a spreadsheet numbers them: the quoted line break
    // does not start a row.
    const Outcome some = run({"--grades", "lat,lon"}, "nom;lat;lon\n\"a\nb\";50;0\nB;x;0\nC;;0\n");
    EXPECT_EQ(some.code, 1);
    EXPECT_EQ(some.err, "maillor convert : 2 lignes sur 3 n'ont pas été converties ; la première "
                        "est la ligne 3 (latitude : nombre illisible). La colonne erreur en donne "
                        "la raison.\n");
    const Outcome one = run({"--maille", "m"}, "m\n2031B\n\n9999\n");
    EXPECT_EQ(one.code, 1);
    EXPECT_EQ(one.err, "maillor convert : 1 ligne sur 2 n'a pas été convertie : la ligne 4 (code "
                       "maille illisible). La colonne erreur en donne la raison.\n");
    // Under Excel's sep= line, which Excel does not show, the header is still
    // row 1; lines of the file count it.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
        PipelineSettings settings;
        settings.readBytes = piece;
        settings.chunkBytes = piece;
        const Outcome declared =
            run({"--grades", "lat,lon"}, "sep=;\r\nnom;lat;lon\r\nA;x;0\r\n\"B;50;0\r\nC;50;0\r\n",
                settings);
        EXPECT_EQ(declared.err,
                  "maillor convert : 3 lignes sur 3 n'ont pas été converties ; la première est la "
                  "ligne 2 (latitude : nombre illisible). La colonne erreur en donne la raison.\n"
                  "maillor convert : le guillemet ouvert ligne 4 du fichier n'est jamais fermé : "
                  "ses 2 lignes, jusqu'à la fin, sont recopiées telles quelles, sans conversion.\n")
            << "pieces of " << piece;
    }
    const Outcome none = run({"--grades", "lat,lon"}, "lat;lon\n50;0\n");
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.err, "");
}

struct UsageCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string input;
    std::string message; // the first line of standard error
};

TEST(ConvertCommand, RefusesAndWritesNothing) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "maillor-none.csv").string();
    const std::string folder = std::filesystem::temp_directory_path().string();
    const UsageCase cases[] = {
        {"nothing to convert",
         {},
         "lat;lon\n",
         "indiquez ce qu'il faut convertir : --grades LAT,LON, --degres LAT,LON, --xy X,Y ou "
         "--maille CODE"},
        {"two conversions",
         {"--grades", "a,b", "--maille", "c"},
         "",
         "une seule conversion à la fois : --grades, --degres, --xy ou --maille"},
        {"unknown option", {"--grades", "a,b", "--vite"}, "", "option inconnue : --vite"},
        {"value missing",
         {"--grades"},
         "",
         "--grades attend les colonnes de la latitude et de la longitude : LAT,LON"},
        {"bad separator",
         {"--grades", "a,b", "--separateur", "ab"},
         "",
         "--separateur attend \";\", \",\" ou \"tab\""},
        {"bad decimal mark",
         {"--grades", "a,b", "--decimale", ";"},
         "",
         "--decimale attend \",\" ou \".\""},
        {"two files",
         {"--grades", "a,b", "x.csv", "y.csv"},
         "",
         "un seul tableau à la fois : « x.csv » puis « y.csv »"},
        {"no such column",
         {"--grades", "lat,lon"},
         "nom;lat;long\n50;0\n",
         "l'en-tête n'a pas de colonne « lon » ; ses colonnes : « nom », « lat », « long »"},
        {"a tab header with ; in a name: the way out named",
         {"--grades", "lat,lon"},
         "station\tlat\tlon\tremarque; source\nA\t50,95\t-1,1\tvu; carte\n",
         "l'en-tête n'a pas de colonne « lat » ; ses colonnes : « station\\x09lat\\x09lon\\x09"
         "remarque », « source » ; le séparateur pris est « ; », présent dans l'en-tête : avec "
         "--separateur tab, l'en-tête a les colonnes demandées"},
        {"a comma header with ; in a name: the way out named",
         {"--grades", "lat,lon"},
         "site,lat,lon,notes; misc\nA,50.95,-1.1,x\n",
         "l'en-tête n'a pas de colonne « lat » ; ses colonnes : « site,lat,lon,notes », « misc » "
         "; le séparateur pris est « ; », présent dans l'en-tête : avec --separateur ,, "
         "l'en-tête a les colonnes demandées"},
        {"a separator given is not second-guessed",
         {"--grades", "lat,lon", "--separateur", ";"},
         "station\tlat\tlon\tremarque; source\n",
         "l'en-tête n'a pas de colonne « lat » ; ses colonnes : « station\\x09lat\\x09lon\\x09"
         "remarque », « source »"},
        {"a table converted before",
         {"--grades", "lat,lon"},
         "station;lat;lon;" + kNames + "\nA;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n",
         "l'en-tête a déjà les colonnes lat_grades, lon_grades, lat_degres et lon_degres qu'ajoute "
         "la conversion : le tableau a déjà été converti, et la sortie les aurait deux fois ; "
         "convertissez le tableau d'origine, ou renommez ces colonnes"},
        {"the four result names in capitals, blanks around them",
         {"--degres", "lat,lon"},
         "lat;lon; LAT_GRADES ;Lon_Grades;lat_degres ; LON_DEGRES\n",
         "l'en-tête a déjà les colonnes lat_grades, lon_grades, lat_degres et lon_degres qu'ajoute "
         "la conversion : le tableau a déjà été converti, et la sortie les aurait deux fois ; "
         "convertissez le tableau d'origine, ou renommez ces colonnes"},
        {"empty column name", {"--grades", "lat,"}, "lat;;lon\n", "un nom de colonne est vide"},
        {"column twice",
         {"--grades", "lat,lon"},
         "lat;lat;lon\n",
         "la colonne « lat » figure deux fois dans l'en-tête"},
        {"the same column asked twice",
         {"--grades", "lat,LAT"},
         "lat;lon\n",
         "la latitude et la longitude ne peuvent pas être la même colonne « lat »"},
        {"the same column number twice",
         {"--sans-entete", "--grades", "2,2"},
         "a;50;0\n",
         "la latitude et la longitude ne peuvent pas être la même colonne (2)"},
        {"control bytes of the header escaped",
         {"--grades", "lat,lon"},
         "lat;l\x1B[2Jon;\xE9t\xC3\xA9\n",
         "l'en-tête n'a pas de colonne « lon » ; ses colonnes : « lat », « l\\x1B[2Jon », "
         "« \\xE9t\xC3\xA9 »"},
        {"one column for two",
         {"--degres", "lat"},
         "lat;lon\n",
         "« lat » : il faut deux colonnes, la latitude puis la longitude, séparées par une "
         "virgule (LAT,LON)"},
        {"names without a header",
         {"--sans-entete", "--grades", "lat,lon"},
         "50;0\n",
         "« lat » n'est pas un numéro de colonne (1 pour la première) ; sans en-tête, les "
         "colonnes sont désignées par leur numéro"},
        {"column 0",
         {"--sans-entete", "--maille", "0"},
         "2031B\n",
         "« 0 » n'est pas un numéro de colonne (1 pour la première) ; sans en-tête, les "
         "colonnes sont désignées par leur numéro"},
        {"empty table",
         {"--grades", "lat,lon"},
         "",
         "le tableau est vide : il n'a pas de ligne d'en-tête"},
        {"a blank line above the header",
         {"--grades", "lat,lon"},
         "\r\nlat;lon\r\n50;0\r\n",
         "la ligne d'en-tête, la première du tableau, est vide : le tableau doit commencer par les "
         "noms de ses colonnes (ou, sans en-tête, --sans-entete)"},
        {"a header of blank names",
         {"--maille", "m"},
         " ; \t\n2031B\n",
         "la ligne d'en-tête, la première du tableau, est vide : le tableau doit commencer par les "
         "noms de ses colonnes (ou, sans en-tête, --sans-entete)"},
        {"sep=, and --separateur naming another",
         {"--grades", "lat,lon", "--separateur", ";"},
         "sep=,\nlat,lon\n50.95,-1.1\n",
         "la ligne sep= en tête du tableau déclare le séparateur « , », et --separateur en donne "
         "un autre, « ; » : retirez --separateur, ou donnez-lui celui du tableau"},
        {"sep= and a tab, under a byte-order mark, and --separateur ,",
         {"--sans-entete", "--grades", "1,2", "--separateur", ","},
         "\xEF\xBB\xBFsep=\t\r\n50,95\t-1,1\r\n",
         "la ligne sep= en tête du tableau déclare le séparateur « tab », et --separateur en "
         "donne un autre, « , » : retirez --separateur, ou donnez-lui celui du tableau"},
        {"a sep= line and nothing under it",
         {"--grades", "lat,lon"},
         "sep=;\r\n",
         "le tableau est vide : il n'a pas de ligne d'en-tête"},
        {"a blank line under sep=",
         {"--grades", "lat,lon"},
         "sep=;\r\n\r\nlat;lon\r\n",
         "la ligne d'en-tête, sous la ligne sep=, est vide : les noms des colonnes doivent suivre "
         "la ligne sep= (ou, sans en-tête, --sans-entete)"},
        {"a declared separator is not second-guessed",
         {"--grades", "lat,lon"},
         "sep=,\nstation;lat;lon\n",
         "l'en-tête n'a pas de colonne « lat » ; ses colonnes : « station;lat;lon »"},
        {"sep=;; is a header like any other",
         {"--grades", "lat,lon"},
         "sep=;;\nlat;lon\n",
         "l'en-tête n'a pas de colonne « lat » ; ses colonnes : « sep= », «  », «  »"},
        {"header with an open quote",
         {"--grades", "lat,lon"},
         "lat;\"lon\n50;0\n",
         "un guillemet n'est pas fermé dans la ligne d'en-tête"},
        {"file not found",
         {"--grades", "lat,lon", missing},
         "",
         "« " + missing + " » : fichier introuvable"},
        {"a folder",
         {"--grades", "lat,lon", folder},
         "",
         "« " + folder + " » est un dossier, pas un tableau"},
    };
    for (const UsageCase& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "maillor convert : " + c.message) << c.name;
    }
}

TEST(ConvertCommand, Help) {
    for (const std::string_view flag : {"--help", "-h"}) {
        const Outcome r = run({"--grades", "x", flag}, "");
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, kConvertHelp);
        EXPECT_EQ(r.err, "");
    }
    for (const std::string_view word :
         {"Utilisation : maillor convert", "--grades LAT,LON", "--degres", "--maille CODE",
          "--sans-entete", "--separateur", "--decimale", "--grades-greenwich", "--degres-paris",
          "Exemple", "Code de sortie"}) {
        EXPECT_NE(kConvertHelp.find(word), std::string_view::npos) << word;
    }
}

TEST(ConvertCommand, ReadsTheFileNamed) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "maillor-convert-test.csv";
    {
        std::ofstream file(path, std::ios::binary);
        file << "lat;lon\r\n50,95;-1,1\r\n";
    }
    const Outcome r = run({"--grades", "lat,lon", path.string()}, "ignored\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "lat;lon;" + kNames + "\r\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\r\n");
    const Outcome dash = run({"--grades", "lat,lon", "-"}, "lat;lon\n50;0\n");
    EXPECT_EQ(dash.out, "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n");
    std::filesystem::remove(path);
}

// An output that takes a few bytes, then fails like a full disk.
class FullDisk : public std::streambuf {
  public:
    explicit FullDisk(std::size_t room) : room_(room) {}

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        if (static_cast<std::size_t>(n) > room_) {
            room_ = 0;
            return 0;
        }
        room_ -= static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        return xsputn(nullptr, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::size_t room_;
};

TEST(ConvertCommand, OutputFailureIsReported) {
    std::string table = "lat;lon\n";
    for (int i = 0; i < 5000; ++i) {
        table += "50,95;-1,1\n";
    }
    for (const unsigned workers : {0u, 3u}) {
        PipelineSettings settings;
        settings.workers = workers;
        settings.chunkBytes = 1000;
        FullDisk disk(20000);
        std::ostream out(&disk);
        std::istringstream in(table);
        std::ostringstream err;
        const std::vector<std::string_view> args{"convert", "--grades", "lat,lon"};
        EXPECT_EQ(runConvert(args, in, out, err, settings), 2);
        EXPECT_EQ(err.str(), "maillor convert : l'écriture de la sortie a échoué ; elle est "
                             "incomplète\n");
    }
}

// The same table through many ways of cutting it up gives the same bytes.
void sameOutputHoweverTheWorkIsCut(std::string_view above) {
    std::string table = "\xEF\xBB\xBF" + std::string(above) + "nom;lat;lon;note\r\n";
    for (int i = 0; i < 400; ++i) {
        table += "\"p" + std::to_string(i) + "\r\n;\"\"x\"\"\";" + std::to_string(40 + i % 20) +
                 "," + std::to_string(i % 100) + ";" + std::to_string(i % 30 - 9) + ",5";
        table += i % 7 == 0 ? "\n" : i % 7 == 1 ? "\r" : i % 7 == 2 ? ";a;b\r\n" : "\r\n";
        if (i % 50 == 3) {
            table += "\n;;;\n";
        }
    }
    table += "bad;x;0\r\nlast;50;0";
    PipelineSettings whole;
    whole.workers = 0;
    const Outcome expected = run({"--grades", "lat,lon"}, table, whole);
    ASSERT_EQ(expected.code, 1) << expected.err; // the row "bad" fails
    for (const unsigned workers : {0u, 1u, 4u}) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            PipelineSettings cut;
            cut.workers = workers;
            cut.chunkBytes = piece;
            cut.readBytes = piece;
            const Outcome r = run({"--grades", "lat,lon"}, table, cut);
            EXPECT_EQ(r.out, expected.out) << workers << " workers, pieces of " << piece;
            EXPECT_EQ(r.err, expected.err) << workers << " workers, pieces of " << piece;
            EXPECT_EQ(r.code, expected.code);
        }
    }
}

TEST(ConvertCommand, SameOutputHoweverTheWorkIsCut) {
    for (const std::string_view above : {"", "sep=;\r\n"}) {
        SCOPED_TRACE(above.empty() ? "the header first" : "under a sep= line");
        sameOutputHoweverTheWorkIsCut(above);
    }
}

// Runs of lines where no quote opens a field are cut without a record scan
// (a quote inside a field, as in 48°51'24"N, opens none); the rows after them
// keep their numbers, whatever ends the lines and wherever the cuts fall.
TEST(ConvertCommand, RowsKeepTheirNumbersAcrossLinesCutUnscanned) {
    std::string table = "nom;lat;lon\n";
    for (int i = 0; i < 400; ++i) {
        table += "p;50,95;-1,1\n"; // LF alone: counted apart, in blocks
    }
    for (int i = 0; i < 600; ++i) {
        table += i == 300 ? "bad;x;0" : i % 5 == 0 ? "p\"5\";50,95;-1,1" : "p;50,95;-1,1";
        table += i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r";
        if (i == 99) {
            table += "\n"; // a blank line, which is no row but has its number
        }
    }
    table += "\"q;r\";50;0\n";
    for (int i = 0; i < 100; ++i) {
        table += i == 50 ? "p;\"50\n \";0\n" : "p;50;0\n"; // a quoted field on two lines
    }
    table += "\"open;50;0\nz;50;0\n";
    PipelineSettings scanned; // pieces of one byte: every record is scanned
    scanned.workers = 0;
    scanned.chunkBytes = 1;
    scanned.readBytes = 1;
    const Outcome expected = run({"--grades", "lat,lon"}, table, scanned);
    EXPECT_EQ(expected.code, 1);
    EXPECT_EQ(expected.err,
              "maillor convert : 3 lignes sur 1103 n'ont pas été converties ; la première est la "
              "ligne 703 (latitude : nombre illisible). La colonne erreur en donne la raison.\n"
              "maillor convert : le guillemet ouvert ligne 1105 du fichier n'est jamais fermé : "
              "ses 2 lignes, jusqu'à la fin, sont recopiées telles quelles, sans conversion.\n");
    for (const unsigned workers : {0u, 1u, 4u}) {
        for (const std::size_t piece :
             {std::size_t{16}, std::size_t{100}, std::size_t{4096}, std::size_t{65536}}) {
            PipelineSettings cut;
            cut.workers = workers;
            cut.chunkBytes = piece;
            const Outcome r = run({"--grades", "lat,lon"}, table, cut);
            EXPECT_EQ(r.out, expected.out) << workers << " workers, chunks of " << piece;
            EXPECT_EQ(r.err, expected.err) << workers << " workers, chunks of " << piece;
        }
    }
}

TEST(ConvertCommand, LongRecordsPassThrough) {
    PipelineSettings settings;
    settings.longRecord = 64;
    settings.readBytes = 16;
    settings.chunkBytes = 16;
    const std::string note(300, 'x');
    for (const unsigned workers : {0u, 2u}) {
        settings.workers = workers;
        const Outcome r = run({"--grades", "lat,lon"},
                              "lat;lon;note\n50,95;-1,1;" + note + "\r\n50,95;-1,1;\n", settings);
        EXPECT_EQ(r.out, "lat;lon;note;" + kNames + "\n50,95;-1,1;" + note +
                             ";;;;;;ligne trop longue\r\n"
                             "50,95;-1,1;;50,95;-1,1;45,855;1,34722917;2031B;\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("la ligne 2 (ligne trop longue)"), std::string::npos) << r.err;

        const Outcome open = run({"--grades", "lat,lon"}, "lat;lon\n50;\"" + note, settings);
        EXPECT_EQ(open.out, "lat;lon;" + kNames + "\n50;\"" + note);
        EXPECT_NE(open.err.find("la ligne 2 (guillemet non ferme)"), std::string::npos) << open.err;
    }
}

} // namespace

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of its own, so that no file left behind goes unnoticed.
class OutputFile : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("maillor-output-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(OutputFile, WrittenWholeUnderItsName) {
    const fs::path in = write("in.csv", "lat;lon\n50,95;-1,1\n;0\n");
    const fs::path old = write("out.csv", "ancien\n");
#ifndef _WIN32
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    for (const std::string_view option : {"-o", "--sortie"}) {
        const Outcome r = run({"--grades", "lat,lon", option, old.string(), in.string()}, "");
        EXPECT_EQ(r.code, 1) << r.err; // the last row fails: the output is still complete
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(slurp(old), "lat;lon;" + kNames +
                                  "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"
                                  ";0;;;;;;latitude : cellule vide\n");
#ifndef _WIN32
        EXPECT_EQ(fs::status(old).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    }
    const std::string equalsForm = "--sortie=" + (dir_ / "new.csv").string();
    const Outcome equals = run({"--grades", "lat,lon", equalsForm, in.string()}, "");
    EXPECT_EQ(equals.code, 1) << equals.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"in.csv", "new.csv", "out.csv"}));
}

#ifndef _WIN32
// 250 bytes is a valid name; the temporary file beside it must not be longer.
// (Windows' 260-character paths leave no room for it in the test's folder.)
TEST_F(OutputFile, ALongNameIsWrittenToo) {
    const std::string name = std::string(246, 'r') + ".csv";
    const Outcome r = run({"--grades", "lat,lon", "-o", (dir_ / name).string()}, "lat;lon\n50;0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(slurp(dir_ / name), "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n");
    EXPECT_EQ(files(), std::vector<std::string>{name});
}
#endif

TEST_F(OutputFile, DashIsStandardOutput) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const Outcome r = run({"--grades", "lat,lon", "-o", "-", "-"}, "lat;lon\n50;0\n");
    fs::current_path(before);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n");
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(OutputFile, LeftAsItWasOnFailure) {
    const fs::path old = write("out.csv", "ancien\n");
    const fs::path empty = write("empty.csv", "");
    const std::string target = old.string();
    // Refused before anything is read, refused after the header, and stopped on the way.
    const Outcome unusable = run({"--grades", "lat,lon", "-o", target, empty.string()}, "");
    EXPECT_EQ(unusable.code, 2);
    const Outcome column = run({"--grades", "x,y", "-o", target}, "lat;lon\n50;0\n");
    EXPECT_EQ(column.code, 2);
    EXPECT_EQ(slurp(old), "ancien\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"empty.csv", "out.csv"}));

    const Outcome folder = run({"--grades", "lat,lon", "-o", dir_.string()}, "lat;lon\n");
    EXPECT_EQ(folder.code, 2);
    EXPECT_EQ(folder.err, "maillor convert : « " + dir_.string() +
                              " » est un dossier : donnez le nom du fichier à écrire\n");
    const Outcome none = run({"--grades", "lat,lon", "-o"}, "");
    EXPECT_EQ(none.err.substr(0, none.err.find('\n')),
              "maillor convert : -o attend le nom du fichier à écrire");
}

TEST_F(OutputFile, NeverTheInput) {
    const std::string table = "lat;lon\n50,95;-1,1\n";
    const fs::path in = write("in.csv", table);
    fs::create_hard_link(in, dir_ / "hard.csv");
    std::vector<std::string> names{"in.csv", "hard.csv"};
#ifndef _WIN32
    fs::create_symlink(in, dir_ / "soft.csv");
    names.push_back("soft.csv");
#endif
    for (const std::string& name : names) {
        const std::string output = (dir_ / name).string();
        const Outcome r = run({"--grades", "lat,lon", "--sortie", output, in.string()}, "");
        EXPECT_EQ(r.code, 2) << name;
        EXPECT_EQ(r.err, "maillor convert : --sortie « " + output + " » est le tableau lu (« " +
                             in.string() +
                             " ») : il serait écrasé ; choisissez un autre fichier de sortie\n");
        EXPECT_EQ(slurp(in), table) << name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(files(), names);
}

#ifndef _WIN32
// Run as root (sudo) over a user's file, the table stays the user's.
TEST_F(OutputFile, KeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    const fs::path theirs = write("theirs.csv", "ancien\n");
    if (::chown(theirs.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "no user 65534 here (a user namespace)";
    }
    const Outcome r = run({"--grades", "lat,lon", "-o", theirs.string()}, "lat;lon\n50;0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    struct stat info {};
    ASSERT_EQ(::stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(slurp(theirs), "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n");
}
#endif

// A file made read-only is kept, as the shell's > would keep it.
TEST_F(OutputFile, NeverOverAReadOnlyFile) {
    const fs::path kept = write("garde.csv", "ancien\n");
    fs::permissions(kept, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Outcome r = run({"--grades", "lat,lon", "-o", kept.string()}, "lat;lon\n50;0\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "maillor convert : « " + kept.string() +
                         " » est en lecture seule : --sortie ne le remplace pas ; choisissez un "
                         "autre fichier de sortie\n");
    EXPECT_EQ(slurp(kept), "ancien\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"garde.csv"}));
    fs::permissions(kept, fs::perms::owner_write,
                    fs::perm_options::add); // so TearDown may remove it
}

// Renamed over a pipe or a device, the table would take its place: the
// reader would get nothing and the name would stay a plain file. The test
// never names /dev/null, which a faulty run as root would replace. The table
// is empty, which would be refused too: the device must be named first,
// before anything is read.
TEST_F(OutputFile, NeverInPlaceOfAPipeOrADevice) {
#ifdef _WIN32
    // Windows' own device names, wherever they are and whatever follows them.
    const std::vector<fs::path> targets{"NUL",
                                        "CON",
                                        "con.csv",
                                        dir_ / "CoN .csv",
                                        dir_.generic_string() + "/aux.txt",
                                        "PRN.tar.gz",
                                        "nul.",
                                        "com1",
                                        "COM9.x",
                                        "lpt5.csv",
                                        pathOf("LPT\u00B2"),
                                        "CONIN$",
                                        "conout$.csv",
                                        "C:con"};
#else
    const fs::path pipe = dir_ / "tube";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, dir_ / "lien");
    const std::vector<fs::path> targets{pipe, dir_ / "lien"};
#endif
    for (const fs::path& target : targets) {
        const Outcome r = run({"--grades", "lat,lon", "-o", textOf(target)}, "");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "maillor convert : « " + textOf(target) +
                             " » n'est pas un fichier (périphérique ou tube) : --sortie le "
                             "remplacerait par un fichier ; écrivez-y par la sortie standard (> " +
                             textOf(target) + ")\n");
    }
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(fs::status(pipe)));
    EXPECT_EQ(files(), (std::vector<std::string>{"lien", "tube"}));
#else
    EXPECT_EQ(files(), std::vector<std::string>{});
#endif
}

// Only the device names themselves: a name that starts like one is a file.
TEST_F(OutputFile, NamesLikeADeviceAreFiles) {
    std::vector<std::string> names{"console.csv", "com10.csv", "com0",      "lpt.csv",
                                   "nul_",        ".con",      "con_x.csv", "conin.csv",
                                   "prn-1.csv",   "auxiliaire"};
#ifndef _WIN32
    // Windows' device names are plain names on Linux.
    names.insert(names.end(), {"CON", "con.csv", "NUL", "com1"});
#endif
    for (const std::string& name : names) {
        const Outcome r =
            run({"--grades", "lat,lon", "-o", (dir_ / name).string()}, "lat;lon\n50;0\n");
        EXPECT_EQ(r.code, 0) << name << ": " << r.err;
        EXPECT_EQ(slurp(dir_ / name), "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n")
            << name;
    }
#ifdef _WIN32
    // Windows takes a \\?\ path as written: there con.csv is a file.
    const fs::path literal = LR"(\\?\)" + (dir_ / "con.csv").native();
    const Outcome r = run({"--grades", "lat,lon", "-o", textOf(literal)}, "lat;lon\n50;0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(slurp(literal), "lat;lon;" + kNames + "\n50;0;50,;0,;45,;2,33722917;2336B;\n");
    fs::remove(literal); // by its plain name, the folder's removal would reach the console
#endif
    std::sort(names.begin(), names.end());
    EXPECT_EQ(files(), names);
}

#ifndef _WIN32
// Started with its standard error closed, the program would open the file it
// writes as descriptor 2 and write its own messages into the table.
TEST_F(OutputFile, ClosedStandardErrorStaysOutOfTheTable) {
    const fs::path in = write("in.csv", "lat;lon\n50;0\n");
    std::string out = (dir_ / "out.csv").string();
    const int savedIn = ::dup(0);
    const int savedErr = ::dup(2);
    const int table = ::open(in.c_str(), O_RDONLY);
    ASSERT_GE(table, 0);
    ::dup2(table, 0);
    ::close(table);
    ::close(2);
    std::string words[] = {"convert",   "--grades",  "lat,lon", "--vers",
                           "lambert2e", "--verbeux", "-o"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(out.data());
    const int code = runConvert(static_cast<int>(argv.size()), argv.data());
    ::dup2(savedErr, 2);
    ::dup2(savedIn, 0);
    ::close(savedErr);
    ::close(savedIn);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(slurp(out), "lat;lon;" + kNames +
                              ";x_lambert2e;y_lambert2e\n50;0;50,;0,;45,;2,33722917;2336B;;"
                              "600000,00;1999924,65\n");
}
#endif

// An input that gives its bytes, then fails like a disk that cannot be read;
// it counts what was asked of it.
class BrokenInput : public std::streambuf {
  public:
    BrokenInput(std::string text, std::size_t failAt) : text_(std::move(text)), failAt_(failAt) {}
    std::size_t given() const { return given_; }

  protected:
    int_type underflow() override {
        if (given_ >= failAt_ || given_ >= text_.size()) {
            if (given_ >= failAt_) {
                throw std::runtime_error("disk");
            }
            return traits_type::eof();
        }
        const std::size_t n =
            std::min({std::size_t{4096}, failAt_ - given_, text_.size() - given_});
        chunk_.assign(text_, given_, n);
        given_ += n;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string text_;
    std::size_t failAt_;
    std::size_t given_ = 0;
    std::string chunk_;
};

Outcome runOn(std::streambuf& input, std::ostream& out, std::vector<std::string_view> args,
              const PipelineSettings& settings = {}) {
    args.insert(args.begin(), "convert");
    std::istream in(&input);
    std::ostringstream err;
    Outcome result;
    result.code = runConvert(args, in, out, err, settings);
    result.err = err.str();
    return result;
}

TEST(ConvertCommand, ReadFailureSaysWhen) {
    std::ostringstream out;
    BrokenInput atOnce("lat;lon\n50;0\n", 0);
    EXPECT_EQ(runOn(atOnce, out, {"--grades", "lat,lon"}).err,
              "maillor convert : la lecture de l'entrée standard a échoué ; la sortie est "
              "incomplète\n");
    // The first block of 256 KB arrives whole, the second fails.
    BrokenInput later("lat;lon\n" + std::string(400000, '\n'), 300000);
    const Outcome r = runOn(later, out, {"--grades", "lat,lon"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "maillor convert : la lecture de l'entrée standard a échoué en cours de "
                     "route ; la sortie est incomplète\n");
}

TEST(ConvertCommand, StopsReadingOnceTheOutputFailed) {
    PipelineSettings settings;
    settings.longRecord = 1000;
    for (const unsigned workers : {0u, 2u}) {
        settings.workers = workers;
        // One record of 8 MB, passed through in pieces, into a disk that is full at once.
        BrokenInput input("lat;lon\n50;" + std::string(8 << 20, 'x') + "\n", std::size_t(-1));
        FullDisk disk(0);
        std::ostream out(&disk);
        const Outcome r = runOn(input, out, {"--grades", "lat,lon"}, settings);
        EXPECT_EQ(r.code, 2);
        EXPECT_LT(input.given(), std::size_t{2} << 20) << workers << " workers";
    }
}

// An output that throws from the writer thread, as a stream set to do so would.
class ThrowingOutput : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize) override {
        throw std::runtime_error("sortie");
    }
    int_type overflow(int_type) override { throw std::runtime_error("sortie"); }
};

TEST(ConvertCommand, AThreadThatFailsStopsTheRun) {
    std::string table = "lat;lon\n";
    for (int i = 0; i < 3000; ++i) {
        table += "50,95;-1,1\n";
    }
    for (const unsigned workers : {0u, 3u}) {
        PipelineSettings settings;
        settings.workers = workers;
        settings.chunkBytes = 1000;
        ThrowingOutput throwing;
        std::ostream out(&throwing);
        out.exceptions(std::ios::badbit);
        std::stringbuf input(table);
        const Outcome r = runOn(input, out, {"--grades", "lat,lon"}, settings);
        EXPECT_EQ(r.code, 2) << workers << " workers";
        EXPECT_EQ(
            r.err.rfind("maillor convert : la conversion s'est arrêtée : erreur interne (", 0), 0u)
            << r.err;
        EXPECT_TRUE(r.err.ends_with(") ; elle est incomplète\n")) << r.err;
    }
}

// Records each write, to see how much the converter holds at once.
class LargestWrite : public std::streambuf {
  public:
    std::size_t largest = 0;
    std::size_t total = 0;

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        largest = std::max(largest, static_cast<std::size_t>(n));
        total += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : 0; }
};

TEST(ConvertCommand, AWideHeaderOverShortRowsStaysBounded) {
    // 100,000 columns, then rows of two: each row is completed to the header's width.
    std::string table = "lat;lon" + std::string(100000, ';') + "\n";
    for (int i = 0; i < 300; ++i) {
        table += "50,95;-1,1\n";
    }
    for (const unsigned workers : {0u, 2u}) {
        PipelineSettings settings;
        settings.workers = workers;
        LargestWrite sink;
        std::ostream out(&sink);
        std::stringbuf input(table);
        const Outcome r = runOn(input, out, {"--grades", "lat,lon"}, settings);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(sink.total, table.size() + 58 + 300 * (100000 + 36));
        // A chunk holds 64 KB, and one row more.
        EXPECT_LT(sink.largest, std::size_t{64 * 1024 + 100100}) << workers << " workers";
    }
}

TEST(ConvertCommand, HelpIntoAFullDisk) {
    FullDisk disk(100);
    std::ostream out(&disk);
    std::stringbuf input;
    const Outcome r = runOn(input, out, {"--help"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "maillor convert : l'écriture de l'aide a échoué (disque plein ?)\n");
}

#ifdef __linux__
TEST(ConvertCommand, WorkersFollowTheProcessorsAllowed) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    for (const auto& [allowed, workers] :
         {std::pair{1, 1u}, std::pair{2, 1u}, std::pair{3, 2u}, std::pair{4, 3u}}) {
        cpu_set_t some;
        CPU_ZERO(&some);
        int left = allowed;
        for (int cpu = 0; cpu < CPU_SETSIZE && left > 0; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                --left;
            }
        }
        if (left > 0) {
            continue; // a machine with fewer processors
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(PipelineSettings::defaultWorkers(), workers) << allowed << " processors";
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
#endif

} // namespace

namespace {

// The bytes of UTF-16 text, in either order: the compiler's code units, so
// that the expected bytes owe nothing to the converter.
std::string utf16(std::u16string_view text, bool big) {
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ConvertCommand, Utf16WrittenBackInItsOwnEncoding) {
    const struct {
        const char* name;
        std::vector<std::string_view> args;
        std::u16string input;
        std::u16string expected;
    } cases[] = {
        {"Excel's Texte Unicode: tabs, CRLF, accents",
         {"--grades", "lat,lon"},
         u"\uFEFFnom\tlat\tlon\r\nPr\u00E9 \u00AB haut \u00BB\t50,95\t-1,1\r\n",
         u"\uFEFFnom\tlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\r\n"
         u"Pr\u00E9 \u00AB haut \u00BB\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r\n"},
        {"Texte Unicode under Excel's sep= line and a tab",
         {"--grades", "lat,lon"},
         u"\uFEFFsep=\t\r\nnom\tlat\tlon\r\nA\t50,95\t-1,1\r\n",
         u"\uFEFFsep=\t\r\nnom\tlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\t"
         u"erreur\r\nA\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r\n"},
        {"no-break spaces, a character beyond the first plane, a surrogate alone",
         {"--grades", "lat,lon"},
         u"\uFEFFnom;lat;lon\n\U0001F600\xD800;\u202F50,95\u00A0;-1,1\n",
         u"\uFEFFnom;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n"
         u"\U0001F600\xD800;\u202F50,95\u00A0;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"},
        {"an accented column name, a failed row",
         {"--degres", "latitude,longitude"},
         u"\uFEFFLATITUDE;LONGITUDE;n\u00B0\n48\u00B051'N;2\u00B020'E;1\nabc;2;2\n",
         u"\uFEFFLATITUDE;LONGITUDE;n\u00B0;lat_grades;lon_grades;lat_degres;lon_degres;maille;"
         u"erreur\n48\u00B051'N;2\u00B020'E;1;54,27777778;-0,00432871;48,85;2,33333333;2314C;\n"
         u"abc;2;2;;;;;;latitude : angle illisible\n"},
    };
    for (const auto& c : cases) {
        for (const bool big : {false, true}) {
            for (const unsigned workers : {0u, 2u}) {
                for (const std::size_t piece : {std::size_t{3}, std::size_t{4096}}) {
                    PipelineSettings settings;
                    settings.workers = workers;
                    settings.readBytes = piece;
                    settings.chunkBytes = piece;
                    const Outcome r = run(c.args, utf16(c.input, big), settings);
                    EXPECT_EQ(r.out, utf16(c.expected, big))
                        << c.name << (big ? ", big endian" : ", little endian") << ", " << workers
                        << " workers, pieces of " << piece;
                }
            }
        }
    }
}

// For a terminal: the text of a UTF-16 table, as UTF-8 and without its mark;
// a UTF-8 table keeps its bytes, mark included.
TEST(ConvertCommand, Utf16AsUtf8ForATerminal) {
    const struct {
        const char* name;
        bool header;
        std::string columns;
        std::u16string input;
        std::string expected;
    } cases[] = {
        {"Excel's Texte Unicode", true, "lat,lon",
         u"\uFEFFnom\tlat\tlon\r\nPr\u00E9 \U0001F600\t50,95\t-1,1\r\n",
         "nom\tlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\r\n"
         "Pr\xC3\xA9 \xF0\x9F\x98\x80\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r\n"},
        {"under a sep= line", true, "lat,lon", u"\uFEFFsep=;\nlat;lon\n50,95;-1,1\n",
         "sep=;\nlat;lon;" + kNames + "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n"},
        {"no header", false, "2,3", u"\uFEFFA\t50,95\t-1,1\n",
         "A\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\n"},
    };
    for (const auto& c : cases) {
        for (const bool big : {false, true}) {
            for (const std::size_t piece : {std::size_t{3}, std::size_t{4096}}) {
                SCOPED_TRACE(std::string(c.name) + (big ? ", big endian" : ", little endian") +
                             ", pieces of " + std::to_string(piece));
                TableOptions options;
                options.columns = c.columns;
                options.header = c.header;
                options.utf16AsUtf8 = true;
                PipelineSettings settings;
                settings.workers = 2;
                settings.readBytes = piece;
                settings.chunkBytes = piece;
                std::istringstream in(utf16(c.input, big));
                std::ostringstream out;
                const TableReport report = convertTable(in, out, options, settings);
                EXPECT_EQ(report.status, TableReport::Status::Done);
                EXPECT_EQ(out.str(), c.expected);
            }
        }
    }
    TableOptions options;
    options.columns = "lat,lon";
    options.utf16AsUtf8 = true;
    std::istringstream in("\xEF\xBB\xBFlat;lon\n50,95;-1,1\n");
    std::ostringstream out;
    convertTable(in, out, options);
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFlat;lon;" + kNames +
                             "\n50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n");
}

TEST(ConvertCommand, Utf16RefusedWithoutItsMarkOrCutInHalf) {
    const Outcome unmarked = run({"--grades", "lat,lon"}, utf16(u"lat;lon\n50;0\n", false));
    EXPECT_EQ(unmarked.code, 2);
    EXPECT_EQ(unmarked.out, "");
    EXPECT_EQ(unmarked.err, "maillor convert : le tableau semble en UTF-16 sans marque d'ordre des "
                            "octets (BOM) : enregistrez-le en UTF-16 avec sa marque (« Texte "
                            "Unicode » d'Excel) ou en UTF-8\n");
    const Outcome odd = run({"--grades", "lat,lon"}, utf16(u"\uFEFFlat;lon\n50;0\n", true) + "x");
    EXPECT_EQ(odd.code, 2);
    EXPECT_EQ(odd.err, "maillor convert : le tableau UTF-16 se termine par un octet isolé, la "
                       "moitié d'un caractère : il a été tronqué ; la sortie est incomplète\n");
}

} // namespace
