#include "table/convert_command.h"

namespace maillor {

const std::string_view kConvertHelp =
    R"(Utilisation : maillor convert (--grades LAT,LON | --degres LAT,LON
                              | --maille CODE | --xy X,Y --depuis SYSTEME)
                              [--vers SYSTEME[,SYSTEME...]] [options] [FICHIER]

Convertit d'un coup toutes les positions d'un tableau (export de tableur, CSV),
avec les calculs de la fenêtre, sans ouvrir la fenêtre. Lit FICHIER, ou l'entrée
standard si FICHIER est absent ou vaut « - », et écrit le tableau sur la sortie
standard (ou dans le fichier de --sortie) : chaque ligne telle quelle, octet
pour octet, suivie de six champs :
  lat_grades, lon_grades   la position en grades
  lat_degres, lon_degres   la position en degrés décimaux
  maille                   le code de la maille MEN et de son quart (2031B)
  erreur                   vide, ou pourquoi la ligne n'a pas été convertie
La ligne d'en-tête reçoit ces six noms ; un en-tête qui a déjà les quatre
colonnes lat_grades, lon_grades, lat_degres et lon_degres, celui d'un tableau
déjà converti, est refusé : la sortie les aurait deux fois.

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
  -o, --sortie F      écrit le tableau dans le fichier F, non sur la sortie
                      standard : d'abord dans un fichier temporaire du même
                      dossier, qui ne remplace F qu'une fois tout écrit ; en
                      cas d'échec, F reste tel qu'il était. F ne peut être
                      ni le tableau lu (ni un lien vers lui), ni un fichier
                      en lecture seule, ni un périphérique ou un tube
                      (/dev/null : écrivez-y par > /dev/null) ; « - » est
                      la sortie standard
  --sans-entete       le tableau n'a pas de ligne d'en-tête : les colonnes sont
                      désignées par leur numéro (1 pour la première) et aucun
                      en-tête n'est écrit
  --separateur S      séparateur des champs : ";", "," ou "tab" ; par défaut,
                      celui de la première ligne (";" s'il y en a un), ou
                      celui qu'y déclare Excel (sep=; ou sep=|, par exemple)
  --decimale M        marque décimale des nombres écrits : "," ou "." ; par
                      défaut, la plus fréquente parmi les mille premiers
                      nombres lus qui en portent une (dans le premier Mio) ;
                      à égalité ou sans aucune, la virgule avec le séparateur
                      ";", le point sinon
  --grades-greenwich  grades comptés depuis Greenwich (par défaut : depuis Paris)
  --degres-paris      degrés comptés depuis Paris (par défaut : depuis Greenwich)
  -h, --help          affiche cette aide

Systèmes d'aujourd'hui (par PROJ) :
  --vers SYSTEME[,SYSTEME...]
                      ajoute, après les six champs, deux colonnes par système :
                        wgs84      lat_wgs84, lon_wgs84 (GPS, cartes du web)
                        rgf93      lat_rgf93, lon_rgf93 (EPSG:4171)
                        lambert93  x_lambert93, y_lambert93 (EPSG:2154)
                        lambert2e  x_lambert2e, y_lambert2e (NTF Lambert II
                                   étendu, EPSG:27572)
                        EPSG:NNNN  tout autre système que PROJ connaît, en
                                   degrés (lat_epsgNNNN, lon_epsgNNNN) ou
                                   projeté en mètres (x_epsgNNNN, y_epsgNNNN)
                      degrés à 8 décimales au plus, mètres à 2 décimales
  --depuis SYSTEME    système des colonnes de --degres (wgs84, rgf93, EPSG:NNNN
                      en degrés) ou de --xy (lambert93, lambert2e, EPSG:NNNN
                      projeté) : la position est d'abord ramenée en NTF, puis
                      reçoit ses grades et sa maille
  --xy X,Y            colonnes des coordonnées projetées en mètres, avec --depuis
  --verbeux           écrit sur la sortie d'erreur l'opération choisie par PROJ,
                      avec sa précision
Le passage de la NTF (EPSG:4275) au RGF93 et au WGS84 se fait par la grille
officielle NTF -> RGF93 (ntf_r93.gsb, paquet proj-data ; précision annoncée :
1 m), jamais par un décalage global : sans la grille, la commande refuse
(code 2). Un point hors de la grille, ou
hors du domaine de sa projection, reçoit sa raison dans erreur.

Les nombres se lisent avec une virgule ou un point et s'écrivent comme ceux de
la fenêtre (au plus 8 décimales). La maille est toujours celle des grades
comptés depuis Paris. Les champs entre guillemets (guillemets doublés,
séparateurs et retours à la ligne à l'intérieur) sont lus comme un tableur les
écrit. Les fins de ligne, le BOM UTF-8 et les octets Windows-1252 sont gardés
tels quels ; un tableau en UTF-16 avec sa marque (BOM), comme « Texte Unicode »
d'Excel ou « Unicode » de LibreOffice, est lu et réécrit dans le même UTF-16
(sur un terminal, la sortie standard le montre en texte UTF-8) ; sans marque,
il est refusé. Une première ligne sep= suivie d'un seul caractère, celle
qu'Excel lit sans la montrer, donne le séparateur ; elle est recopiée telle
quelle, et l'en-tête (ou, avec --sans-entete, la première ligne du tableau)
est la ligne suivante ; --separateur qui en donne un autre est refusé.

Une ligne qui ne se convertit pas (cellule vide ou illisible, latitude au-delà
du pôle, nombre trop grand, code de maille illisible) garde ses champs, reçoit
des résultats vides et sa raison dans erreur, et la suite est convertie. Une
position hors de la grille MEN (Londres, la mer au large de la Corse) reçoit
ses quatre coordonnées, une maille vide et « hors de la grille MEN » dans
erreur ; elle compte comme convertie. Une ligne qui a plus de champs que
l'en-tête reçoit ses résultats sous leurs noms, juste après la largeur de
l'en-tête, suivis de ses champs en trop, et erreur le signale. Un guillemet
jamais fermé garde tout ce qui le suit dans un seul champ : ces lignes sont
recopiées telles quelles et la ligne du guillemet est indiquée.

Les degrés sont ceux de la NTF (ellipsoïde de Clarke 1880 IGN), comme sur les
cartes anciennes : ils s'écartent de 30 à 75 m des positions WGS84 des GPS et
des cartes web (53 m en médiane sur la France continentale) ; --vers wgs84
donne celles-ci.

Code de sortie :
  0  toutes les lignes sont converties
  1  certaines ne le sont pas : leur nombre et la première sont indiqués sur la
     sortie d'erreur (lignes numérotées comme dans un tableur, l'en-tête étant
     la ligne 1, même sous une ligne sep=)
  2  erreur d'utilisation ou tableau illisible : rien n'est écrit ; de même
     quand la sortie standard est le tableau lu (> ou >> sur le fichier lu).
     Une erreur de lecture ou d'écriture en cours de route est signalée : la
     sortie standard est alors incomplète, le fichier de --sortie intact

Exemples :
  $ cat releves.csv
  station;lat;lon
  Mont Aigoual;49,0238;1,3827
  Pointe du Raz;53,3771;-7,862
  $ maillor convert --grades lat,lon releves.csv > releves-convertis.csv
  $ cat releves-convertis.csv
  station;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur
  Mont Aigoual;49,0238;1,3827;49,0238;1,3827;44,12142;3,58165917;2640D;
  Pointe du Raz;53,3771;-7,862;53,3771;-7,862;48,03939;-4,73857083;0319B;

  $ maillor convert --grades lat,lon --vers wgs84 releves.csv
  station;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur;lat_wgs84;lon_wgs84
  Mont Aigoual;49,0238;1,3827;49,0238;1,3827;44,12142;3,58165917;2640D;;44,1214107;3,5810459
  Pointe du Raz;53,3771;-7,862;53,3771;-7,862;48,03939;-4,73857083;0319B;;48,03930855;-4,73954022

  $ cat gps.csv
  lieu;lat;lon
  Mont Aigoual;44,1214107;3,5810459
  $ maillor convert --degres lat,lon --depuis wgs84 gps.csv
  lieu;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur
  Mont Aigoual;44,1214107;3,5810459;49,0238;1,3827;44,12142;3,58165917;2640D;
)";

} // namespace maillor
