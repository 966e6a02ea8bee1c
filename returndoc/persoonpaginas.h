#pragma once

// The pages of the person screen by the names under which the texts
// attached to them are kept, looked up by the print and converted from older
// layouts: each page's caption with "_" for every blank. One name per page;
// the person screen names its pages from this table.

#include <array>

namespace persoonpagina {
constexpr int Aantal = 8;
constexpr int Aangever = 0, Situatie = 1, Partner = 2, Kind = 3, Buitenland = 4, BijzonderePartnersituatie = 5,
              Dossier = 6, Vertegenwoordiger = 7;
inline constexpr std::array<const char*, Aantal> Namen{"Aangever",
                                                       "Situatie",
                                                       "Partner",
                                                       "Kind",
                                                       "Buitenlandse_situatie",
                                                       "Bijzondere_partnersituatie",
                                                       "Dossier",
                                                       "Vertegenwoordiger_F-biljet"};
// The screen the pages belong to.
inline constexpr const char* Scherm = "Persoon";
}  // namespace persoonpagina
