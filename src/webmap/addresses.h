#pragma once
// Addresses of the outside services; the only place where they are named.

#include <array>
#include <string_view>

namespace maillor {

inline constexpr std::string_view kGeoportailBase = "https://www.geoportail.gouv.fr";
inline constexpr std::string_view kGoogleMapsBase = "https://www.google.com";

// Domains whose addresses the portal decoder reads: the portal and its successor.
inline constexpr std::array<std::string_view, 2> kPortalDomains = {"geoportail.gouv.fr",
                                                                   "cartes.gouv.fr"};

// Reference page shown (as text only) at the foot of the window.
inline constexpr std::string_view kReferencePage =
    "https://fr.wikipedia.org/wiki/Nouvelle_triangulation_de_la_France";

} // namespace maillor
