#include "table/convert_command.h"

namespace maillor {

const std::string_view kConvertHelp =
    R"(Usage : maillor convert (--grades LAT,LON | --degres LAT,LON | --maille CODE)
                       [options] [FICHIER]

Convertit d'un coup toutes les positions d'un tableau (export de tableur, CSV),
avec les calculs de la fenêtre, sans ouvrir la fenêtre. Lit FICHIER, ou l'entrée
standard si FICHIER est absent ou vaut « - », et écrit le tableau sur la sortie
standard (ou dans le fichier de --sortie) : chaque ligne telle quelle, octet
pour octet, suivie de six champs :
  lat_grades, lon_grades   la position en grades
  lat_degres, lon_degres   la position en degrés décimaux
  maille                   le code de la maille MEN et de son quart (2031B)
  erreur                   vide, ou pourquoi la ligne n'a pas été convertie
La ligne d'en-tête reçoit ces six noms.

Ce qu'il faut convertir (une seule de ces options) :
  --grades LAT,LON    colonnes de la latitude et de la longitude en grades
                      (54,32, -1.1, 54,32 gr, 54,32 grades)
  --degres LAT,LON    colonnes de la latitude et de la longitude en degrés,
                      décimaux (48,8567 ou -1.5) ou en degrés, minutes et
                      secondes (48°51'24,5"N, 48°51'24'', 48 51 24.5,
                      48:51:24, 48d51m24s, -1°30'), avec N, S, E, W ou O, ou
                      Nord, Sud, Est, Ouest, devant ou derrière ; le signe
                      moins, S, W et O valent pour tout l'angle
  --maille CODE       colonne d'un code de maille, tapé (2031B, 2031b) ou
                      comme la fenêtre l'affiche (20 31 B, 8 31 B, 803 D) ;
                      la position donnée est le centre du quart ; sans lettre
                      (2031), le centre de la maille entière, et maille donne
                      la maille seule ; colonnes 00 à 58
Les colonnes sont désignées par leur nom dans la ligne d'en-tête (sans tenir
compte des majuscules), ou par leur numéro avec --sans-entete.

Options :
  -o, --sortie F      écrit le tableau dans le fichier F plutôt que sur la sortie
                      standard : d'abord dans un fichier temporaire du même
                      dossier, qui ne remplace F qu'une fois tout écrit ; en
                      cas d'échec, F reste tel qu'il était. F ne peut pas être
                      le tableau lu (ni un lien vers lui)
  --sans-entete       le tableau n'a pas de ligne d'en-tête : les colonnes sont
                      désignées par leur numéro (1 pour la première) et aucun
                      en-tête n'est écrit
  --separateur S      séparateur des champs : ";", "," ou "tab" ; par défaut,
                      celui de la première ligne (";" s'il y en a un)
  --decimale M        marque décimale des nombres écrits : "," ou "." ; par
                      défaut, celle des nombres lus dans le premier Mio ; avec
                      le séparateur ";", la virgule, sauf si l'un d'eux porte
                      un point
  --grades-greenwich  grades comptés depuis Greenwich (par défaut : depuis Paris)
  --degres-paris      degrés comptés depuis Paris (par défaut : depuis Greenwich)
  -h, --help          affiche cette aide

Les nombres se lisent avec une virgule ou un point et s'écrivent comme ceux de
la fenêtre (au plus 8 décimales). La maille est toujours celle des grades
comptés depuis Paris. Les champs entre guillemets (guillemets doublés,
séparateurs et retours à la ligne à l'intérieur) sont lus comme un tableur les
écrit. Les fins de ligne, le BOM UTF-8 et les octets Windows-1252 sont gardés
tels quels. Une ligne qui ne se convertit pas (cellule vide ou illisible,
latitude au-delà du pôle, nombre trop grand, code de maille illisible) garde
ses champs, reçoit des résultats vides et sa raison dans erreur, et la suite
est convertie. Une position hors de la grille MEN (Londres, la mer au large
de la Corse) reçoit ses quatre coordonnées, une maille vide et « hors de la
grille MEN » dans erreur ; elle compte comme convertie.

Code de sortie :
  0  toutes les lignes sont converties
  1  certaines ne le sont pas : leur nombre et la première sont indiqués sur la
     sortie d'erreur (lignes numérotées comme dans un tableur, l'en-tête étant
     la ligne 1)
  2  erreur d'utilisation ou tableau illisible : rien n'est écrit ; de même
     quand la sortie standard est le tableau lu (> ou >> sur le fichier lu).
     Une erreur de lecture ou d'écriture en cours de route est signalée : la
     sortie standard est alors incomplète, le fichier de --sortie intact

Exemple :
  $ cat releves.csv
  station;lat;lon
  Mont Aigoual;49,0238;1,3827
  Pointe du Raz;53,3771;-7,862
  $ maillor convert --grades lat,lon releves.csv > releves-convertis.csv
  $ cat releves-convertis.csv
  station;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur
  Mont Aigoual;49,0238;1,3827;49,0238;1,3827;44,12142;3,58165917;2640D;
  Pointe du Raz;53,3771;-7,862;53,3771;-7,862;48,03939;-4,73857083;0319B;
)";

} // namespace maillor
