// SPDX-License-Identifier: MIT
// The answer to maillor --help, the same on Linux and Windows.

#pragma once

namespace maillor {

inline constexpr char kUsage[] =
    "Utilisation : maillor [OPTION]\n"
    "Convertit une position entre grades et degrés, donne sa maille MEN et\n"
    "l'ouvre sur une carte web. Sans option, ouvre la fenêtre.\n"
    "\n"
    "Options :\n"
    "  -h, --help     affiche cette aide et quitte\n"
    "  -v, --version  affiche la version et quitte\n"
    "\n"
    "Pour convertir un tableau de positions : maillor convert --help\n";

} // namespace maillor
