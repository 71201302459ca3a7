// maillor convert with today's reference systems, through PROJ: fixed points
// whose expected values were computed once (towns by cs2cs from EPSG:4275,
// the grid's corners from the shifts stored at its nodes) and written here.

#include "convert_run.h"
#include "table/convert_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace maillor;
using maillor::test_support::Outcome;
using maillor::test_support::run;
using maillor::test_support::TableCase;

namespace {

const std::string kSix = "lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur";

const std::string kTowns = "nom;lat;lon\n"
                           "Paris;54,2851;0,0166\n"
                           "Strasbourg;53,9704;6,0165\n"
                           "Brest;53,7671;-7,5815\n"
                           "Ajaccio;46,5769;7,1126\n";

TEST(Reference, Tables) {
    const TableCase cases[] = {
        {"towns to WGS84 and Lambert-93",
         {"--grades", "lat,lon", "--vers", "wgs84,lambert93"},
         kTowns,
         "nom;lat;lon;" + kSix + ";lat_wgs84;lon_wgs84;x_lambert93;y_lambert93\n" +
             "Paris;54,2851;0,0166;54,2851;0,0166;48,85659;2,35216917;2314D;;"
             "48,85652354;2,3514648;652415,01;6862027,20\n"
             "Strasbourg;53,9704;6,0165;53,9704;6,0165;48,57336;7,75207917;3816B;;"
             "48,57330033;7,75155746;1050323,41;6840886,18\n"
             "Brest;53,7671;-7,5815;53,7671;-7,5815;48,39039;-4,48612083;0417B;;"
             "48,3903073;-4,48709053;146559,00;6836259,01\n"
             "Ajaccio;46,5769;7,1126;46,5769;7,1126;41,91921;8,73856917;4153A;;"
             "41,91929569;8,73816048;1176630,34;6108281,25\n",
         0},
        {"towns to Lambert II extended, no datum change",
         {"--grades", "lat,lon", "--vers", "lambert2e"},
         kTowns,
         "nom;lat;lon;" + kSix + ";x_lambert2e;y_lambert2e\n" +
             "Paris;54,2851;0,0166;54,2851;0,0166;48,85659;2,35216917;2314D;;"
             "601096,95;2428687,07\n"
             "Strasbourg;53,9704;6,0165;53,9704;6,0165;48,57336;7,75207917;3816B;;"
             "999434,54;2410941,14\n"
             "Brest;53,7671;-7,5815;53,7671;-7,5815;48,39039;-4,48612083;0417B;;"
             "95134,81;2398752,25\n"
             "Ajaccio;46,5769;7,1126;46,5769;7,1126;41,91921;8,73856917;4153A;;"
             "1132265,26;1678769,40\n",
         0},
        {"the grid's southern corners; just south of it",
         {"--degres", "lat,lon", "--vers", "rgf93", "--decimale", "."},
         "lat,lon\n41,-5.5\n41,10\n40.95,-5.5\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur,lat_rgf93,"
         "lon_rgf93\n"
         "41,-5.5,45.55555556,-8.70803241,41.,-5.5,0158B,,40.99996351,-5.50098184\n"
         "41,10,45.55555556,8.51418981,41.,10.,4458B,,41.00010523,9.99964425\n"
         "40.95,-5.5,45.5,-8.70803241,40.95,-5.5,0158D,rgf93 : hors de la grille NTF-RGF93,,\n",
         1},
        {"an EPSG code: ETRS89-LAEA Europe",
         {"--grades", "lat,lon", "--vers", "EPSG:3035"},
         "lat;lon\n54,2851;0,0166\n",
         "lat;lon;" + kSix + ";x_epsg3035;y_epsg3035\n" +
             "54,2851;0,0166;54,2851;0,0166;48,85659;2,35216917;2314D;;3760717,37;2889481,93\n",
         0},
        {"from WGS84 back to the grads and mesh of Paris",
         {"--degres", "lat,lon", "--depuis", "wgs84"},
         "lat;lon\n48,85652354;2,3514648\n",
         "lat;lon;" + kSix + "\n48,85652354;2,3514648;54,2851;0,0166;48,85659;2,35216917;2314D;\n",
         0},
        {"from Lambert-93 metres; a point far out",
         {"--xy", "x,y", "--depuis", "lambert93"},
         "x;y\n652415,01058;6862027,20063\n-2000000;9000000\n",
         "x;y;" + kSix +
             "\n652415,01058;6862027,20063;54,2851;0,0166;48,85659;2,35216917;2314D;\n"
             "-2000000;9000000;;;;;;hors de la grille NTF-RGF93\n",
         1},
        {"from Lambert II extended metres, then to WGS84",
         {"--xy", "2,3", "--sans-entete", "--depuis", "lambert2e", "--vers", "wgs84"},
         "Paris;601096,95455;2428687,06715\n",
         "Paris;601096,95455;2428687,06715;54,2851;0,0166;48,85659;2,35216917;2314D;;48,85652354;"
         "2,3514648\n",
         0},
        {"commas for both separator and mark: every number quoted, the added ones too",
         {"--grades", "lat,lon", "--decimale", ",", "--vers", "wgs84,lambert93"},
         "lat,lon\n\"54,2851\",\"0,0166\"\n",
         "lat,lon,lat_grades,lon_grades,lat_degres,lon_degres,maille,erreur,lat_wgs84,lon_wgs84,"
         "x_lambert93,y_lambert93\n"
         "\"54,2851\",\"0,0166\",\"54,2851\",\"0,0166\",\"48,85659\",\"2,35216917\",2314D,,"
         "\"48,85652354\",\"2,3514648\",\"652415,01\",\"6862027,20\"\n",
         0},
        {"rows that fail before: empty results, the reason of the cells",
         {"--grades", "lat,lon", "--vers", "wgs84"},
         "lat;lon\n;0\n\n;\n",
         "lat;lon;" + kSix +
             ";lat_wgs84;lon_wgs84\n;0;;;;;;latitude : cellule vide;;\n\n"
             ";;;;;;;;;\n",
         1},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args, c.input);
        EXPECT_EQ(outcome.out, c.expected);
        EXPECT_EQ(outcome.code, c.code) << outcome.err;
    }
}

TEST(Reference, RefusedBeforeAnythingIsWritten) {
    struct Refusal {
        const char* name;
        std::vector<std::string_view> args;
        std::string_view message;
        std::string input = "a;b\n50;0\n";
    };
    const Refusal refusals[] = {
        {"unknown name", {"--grades", "a,b", "--vers", "utm"}, "système inconnu : « utm »"},
        {"a system twice", {"--grades", "a,b", "--vers", "wgs84,EPSG:4326"}, "deux fois wgs84"},
        {"--xy alone", {"--xy", "a,b"}, "--xy attend --depuis SYSTEME"},
        {"--depuis with grads", {"--grades", "a,b", "--depuis", "wgs84"}, "--depuis vaut pour"},
        {"--depuis with Paris degrees",
         {"--degres", "a,b", "--depuis", "wgs84", "--degres-paris"},
         "ne vont pas ensemble"},
        {"projected system for degrees",
         {"--degres", "a,b", "--depuis", "lambert93"},
         "--degres attend un système en degrés"},
        {"degrees for --xy", {"--xy", "a,b", "--depuis", "rgf93"}, "--xy attend une projection"},
        {"a code PROJ does not know",
         {"--grades", "a,b", "--vers", "EPSG:99999"},
         "PROJ ne connaît pas le système EPSG:99999"},
        {"geocentric",
         {"--grades", "a,b", "--vers", "EPSG:4978"},
         "ni un système de latitudes et longitudes en degrés ni une projection en mètres"},
        {"a route through a Helmert shift only",
         {"--grades", "a,b", "--vers", "EPSG:4230"},
         "qu'un passage approché"},
        {"a table converted before, now with --vers",
         {"--grades", "a,b", "--vers", "lambert93"},
         "l'en-tête a déjà les colonnes lat_grades, lon_grades, lat_degres et lon_degres",
         "a;b;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n50;0;50;0;45;2;2031B;\n"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const Outcome outcome = run(r.args, r.input);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(r.message), std::string::npos) << outcome.err;
    }
}

TEST(Reference, VerboseNamesTheGridOperation) {
    const Outcome outcome =
        run({"--grades", "lat,lon", "--vers", "wgs84", "--verbeux"}, "lat;lon\n50;0\n");
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.err.find("NTF -> wgs84 : Inverse of WGS 84 to NTF (3), précision 1 m, "
                               "grille "),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("ntf_r93.gsb"), std::string::npos) << outcome.err;
}

void setData(const char* folder) {
#ifdef _WIN32
    _putenv_s("PROJ_DATA", folder == nullptr ? "" : folder);
#else
    if (folder == nullptr) {
        unsetenv("PROJ_DATA");
    } else {
        setenv("PROJ_DATA", folder, 1);
    }
#endif
}

// PROJ would fall back to the Helmert shift without a word: the grid is required.
TEST(Reference, MissingGridIsRefused) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "maillor-no-grid";
    fs::create_directories(folder);
    const char* data = std::getenv("PROJ_DATA");
    const fs::path db = data != nullptr ? fs::path(data) / "proj.db"
#ifdef _WIN32
                                        : fs::path("proj.db");
#else
                                        : fs::path("/usr/share/proj/proj.db");
#endif
    fs::copy_file(db, folder / "proj.db", fs::copy_options::overwrite_existing);
    const std::string saved = data != nullptr ? data : "";
    setData(folder.string().c_str());
    const Outcome outcome = run({"--grades", "lat,lon", "--vers", "lambert93"}, "lat;lon\n50;0\n");
    setData(data != nullptr ? saved.c_str() : nullptr);
    std::error_code ignored; // PROJ may keep the database open on Windows
    fs::remove_all(folder, ignored);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("la grille ntf_r93.gsb de PROJ est introuvable"), std::string::npos)
        << outcome.err;
}

// Without its database PROJ would also write its own English line to the terminal.
TEST(Reference, MissingDatabaseSaidInFrenchAlone) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "maillor-no-database";
    fs::create_directories(folder);
    const char* data = std::getenv("PROJ_DATA");
    const std::string saved = data != nullptr ? data : "";
    setData(folder.string().c_str());
    testing::internal::CaptureStderr();
    const Outcome outcome = run({"--grades", "lat,lon", "--vers", "wgs84"}, "lat;lon\n50;0\n");
    const std::string terminal = testing::internal::GetCapturedStderr();
    setData(data != nullptr ? saved.c_str() : nullptr);
    fs::remove_all(folder);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("la base de données de PROJ (proj.db) est introuvable"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(terminal, "");
}

// Each worker has its own PROJ context: the threads give what one thread gives.
TEST(Reference, WorkersGiveTheSameTable) {
    std::string table = "lat;lon\n";
    for (int i = 0; i < 3000; ++i) {
        table += std::to_string(46 + i % 10) + "," + std::to_string(1000 + i) + ";" +
                 std::to_string(-4 + i % 9) + "," + std::to_string(i % 997) + "\n";
    }
    table += "60;-40\n";
    const std::vector<std::string_view> args{"--grades", "lat,lon", "--vers",
                                             "wgs84,lambert93,lambert2e"};
    PipelineSettings alone;
    alone.workers = 0;
    PipelineSettings threads;
    threads.workers = 4;
    threads.chunkBytes = 512;
    const Outcome one = run(args, table, alone);
    const Outcome many = run(args, table, threads);
    EXPECT_EQ(one.code, 1);
    EXPECT_EQ(many.code, 1);
    EXPECT_EQ(one.out, many.out);
    // Outside both grids: the coordinates, no mesh, no WGS84 nor Lambert-93; Lambert II
    // extended is on NTF itself.
    EXPECT_NE(one.out.find("\n60;-40;60,;-40,;54,;-33,66277083;;hors de la grille MEN / wgs84 : "
                           "hors de la grille NTF-RGF93;;;;;-1697861,10;3538632,39\n"),
              std::string::npos);
}

} // namespace
