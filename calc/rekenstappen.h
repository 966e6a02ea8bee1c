#pragma once

// The step registry of the recalculation. The drivers (herberekening.h) run
// their steps from literal tables by name; each calculation package registers
// the routine of its steps here at start-up. A step whose package has not
// registered it runs as a no-op, so the pass order is complete at all times.
//
// Every routine takes up to three whole-number arguments; the list below
// names them per step ("-" for none). Registration accepts a routine with
// 0, 1, 2 or 3 int parameters; the unused trailing arguments are dropped.
//
// Besides the steps, a few yes/no tests of other packages are asked by the
// drivers (TToets); an unregistered test answers false.
//
// Start-up registers every step and test. One that is still missing when a
// pass meets it is a hole in the engine, not a harmless skip: the first time
// in a run that a pass meets it, one line naming it goes to the program log.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// clang-format off
#define IB_REKENSTAPPEN(X) \
    /* the store and the drivers themselves */ \
    X(WisRekenvariabelen, "-") \
    X(BerekenAangifte, "-") \
    X(BerekenSlotstappen, "-") \
    X(HerhaalSlotstappen, "-") \
    X(BerekenSectie1Belasting, "-") \
    X(HerhaalSectie1Belasting, "-") \
    X(BerekenCompensatieregelingen, "-") \
    X(BerekenPosten320tot325, "persoon") \
    X(ZetBuitenlandsePlichtVlag, "-") \
    X(VerplaatsNaarNederlandsePeriode, "persoon, item") \
    X(WisPartnerVlaggenBuitenland, "-") \
    /* full recalculation */ \
    X(BepaalBerekeningsvarianten, "-") \
    X(WisResultatenPerPersoon, "-") \
    X(VerwerkRelatieRijen, "persoon") \
    X(BerekenVerschilKapitaalvergelijking, "persoon") \
    X(BepaalPremieperiodes, "persoon") \
    X(VulAangifteTeksten, "-") \
    X(BepaalAangifteRubrieken, "persoonkeuze (2: beide personen)") \
    X(ZetTariefTeksten, "-") \
    X(BerekenVermogensvergelijking, "-") \
    X(BerekenVerliesverrekening, "-") \
    X(BerekenZorgtoeslag, "-") \
    X(BerekenHuurtoeslag, "-") \
    /* main pass */ \
    X(BoekKaarttotalen, "-") \
    X(ZetAlgemeneWaarde, "-") \
    X(VulAlgemenePosten, "-") \
    X(BoekInvoerInItem, "item, invoer, invoer Nederlandse periode") \
    X(BerekenReisaftrekPersoon, "persoon") \
    X(BepaalBijtelling, "persoon") \
    X(BerekenWinstPersoon, "persoon") \
    X(BerekenLijfrentePremies, "persoon") \
    X(BoekVerliezen, "persoon") \
    X(BerekenOverschotTienmaalGemiddelde, "persoon") \
    X(ZetAlgemeenItem, "item, invoer") \
    X(BoekLijfrenteItems, "-") \
    X(BerekenInkomenBox1, "-") \
    X(BerekenLoonItems, "-") \
    X(BerekenOverigeInkomsten, "persoon") \
    X(BerekenEigenWoningStap, "-") \
    X(VerdeelGezamenlijk, "item, sectie") \
    X(VerdeelEigenWoningPosten, "-") \
    X(VerdeelGezamenlijkNaarVerhouding, "item, item") \
    X(BerekenInkomenVoorAftrekAlle, "-") \
    X(BerekenAanmerkelijkBelang, "-") \
    X(VoerTussenstappenUit, "-") \
    X(ZetToeslagItems, "-") \
    X(BerekenSlotPosten, "-") \
    X(BerekenRendementVariantStap, "-") \
    X(HerverdeelNaarBoxaandeel, "-") \
    X(BerekenInkomenAlleBoxenAlle, "-") \
    X(BerekenDrempelinkomenAlle, "-") \
    X(BerekenWereldinkomen, "-") \
    X(VerhoudingBuitenland, "-") \
    X(NeemInvoerPostenOver, "-") \
    X(BerekenScholingsStap, "-") \
    X(BerekenGiftenEnDrempels, "-") \
    X(HerbepaalSecties, "-") \
    X(BerekenAftrekPerPeriode, "-") \
    X(BerekenPersoonsgebondenAftrekAlle, "-") \
    X(BerekenPosten787tot798, "-") \
    X(KopieerOverigeInvoer, "-") \
    X(VerwerkWereldinkomen, "-") \
    X(BerekenWereldRij121, "-") \
    X(VerrekenAftrekOverBoxenStap, "-") \
    X(VerrekenAftrekOverBoxenAlle, "-") \
    X(BerekenBijdrageZvw, "-") \
    X(TelAanslagOp, "-") \
    /* finishing steps and the payout of credits */ \
    X(BepaalCombinatiekortingPartner, "sectie") \
    X(BerekenBelastingStap, "-") \
    X(BerekenHeffingskortingenStap, "-") \
    X(BerekenAanslagStap, "-") \
    X(ZetOverdrachtVlag, "-") \
    X(ZetVerzilveringVlag, "-") \
    X(BereidVerzilveringVoor, "-") \
    X(BerekenVerzilvering, "-") \
    /* tax of section 1 after the partners' items are re-divided */ \
    X(VerrekenAftrekOverBoxen, "sectie, blok") \
    X(BepaalPremiegrondslag, "sectie, persoon") \
    X(BerekenBelastingPerBox, "sectie, persoon") \
    X(BerekenHeffingskortingenPersoon, "sectie, persoon") \
    X(TelVerminderingenOp, "sectie, persoon") \
    X(BerekenOverdrachtHeffingskorting, "sectie") \
    X(TelKortingenGebruikt, "sectie") \
    X(BerekenAanslagsaldo, "sectie, persoon") \
    /* compensation rules with Belgium and Germany */ \
    X(BerekenGrondslagCompensatie, "persoon") \
    X(ZetPremieplichtHeelJaar, "persoon") \
    X(ZetGeenPremieplicht, "persoon") \
    X(BoekCompensatieBelgie, "persoon") \
    X(BerekenCompensatieBelgie, "persoon") \
    X(BerekenBijzondereCompensatie, "persoon") \
    X(BoekCompensatieDuitsland, "persoon") \
    X(BerekenCompensatieDuitsland, "persoon") \
    /* the person's partner-present mark of the form sections */ \
    X(WisPartnerAanwezigMarkering, "persoon") \
    /* steps of other packages that the partner allocation, the loss set-off */ \
    /* and the allowances call */ \
    X(BepaalEindejaar, "persoon") \
    X(BerekenForfaitairRendementBlok, "sectie, blok") \
    X(BepaalVerdeelverhoudingen, "-") \
    X(BepaalAlgemeneItems, "-") \
    X(HerberekenBox3Verdeling, "-") \
    X(BerekenZorgkosten, "sectie, blok") \
    X(BerekenGiften, "sectie, blok") \
    X(BerekenPersoonsgebondenAftrek, "sectie, blok")
// clang-format on

enum class TStap : uint8_t {
#define IB_STAP_ENUM(naam, argumenten) naam,
    IB_REKENSTAPPEN(IB_STAP_ENUM)
#undef IB_STAP_ENUM
};

constexpr int AantalRekenstappen = 0
#define IB_STAP_TEL(naam, argumenten) +1
    IB_REKENSTAPPEN(IB_STAP_TEL)
#undef IB_STAP_TEL
    ;

// Yes/no tests of other packages that the drivers ask.
enum class TToets : uint8_t {
    VerzilveringNodig,      // - : credits have to be paid out for the current figures
    HeeftBFKaarten,         // persoon : the person's B/F cards count
    CompensatieBelgie,      // persoon : the Belgian compensation rule applies
    CompensatieDuitsland,   // persoon : the German compensation rule applies
    BijzondereCompensatie,  // persoon : the special compensation rule applies
    Aantal
};

using TStapRoutine = std::function<void(int, int, int)>;
using TToetsRoutine = std::function<bool(int)>;

const char* StapNaam(TStap stap);
const char* ToetsNaam(TToets toets);
// The arguments of the step as listed above ("-" for none).
const char* StapArgumenten(TStap stap);

class TRekenStappen {
public:
    TRekenStappen();

    void Registreer(TStap stap, std::function<void()> routine);
    void Registreer(TStap stap, std::function<void(int)> routine);
    void Registreer(TStap stap, std::function<void(int, int)> routine);
    void Registreer(TStap stap, std::function<void(int, int, int)> routine);
    void RegistreerToets(TToets toets, TToetsRoutine routine);

    // True once a routine is registered for the step (the drivers' own steps
    // are registered from the start).
    bool Geregistreerd(TStap stap) const;
    bool ToetsGeregistreerd(TToets toets) const;
    // The routine now registered (a no-op for an unregistered step), so that a
    // caller can wrap it.
    const TStapRoutine& Routine(TStap stap) const;

    void Voer(TStap stap, int a = 0, int b = 0, int c = 0) const;
    bool Toets(TToets toets, int persoon = 0) const;

    // The names of the unregistered steps and tests that passes have met so
    // far in this run, each once, in the order met.
    const std::vector<const char*>& GemeldeOntbrekende() const { return m_gemeld; }

private:
    void MeldOntbrekend(const char* naam) const;

    std::array<TStapRoutine, AantalRekenstappen> m_routines;
    std::array<bool, AantalRekenstappen> m_geregistreerd{};
    std::array<TToetsRoutine, static_cast<int>(TToets::Aantal)> m_toetsen;
    std::array<bool, static_cast<int>(TToets::Aantal)> m_toetsGeregistreerd{};
    // Met unregistered steps and tests that are already in the log.
    mutable std::array<bool, AantalRekenstappen> m_stapGemeld{};
    mutable std::array<bool, static_cast<int>(TToets::Aantal)> m_toetsGemeld{};
    mutable std::vector<const char*> m_gemeld;
};

// The names of the steps and tests that are not registered now.
std::vector<const char*> OntbrekendeRekenstappen(const TRekenStappen& stappen);

// The single registry; ResetRekenStappen (tests) forgets every registration
// except the drivers' own steps.
TRekenStappen& RekenStappen();
void ResetRekenStappen();

// Registers the drivers' own steps (herberekening.cpp).
void RegistreerHerberekeningStappen(TRekenStappen& stappen);
