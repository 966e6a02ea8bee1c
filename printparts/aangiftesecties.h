#pragma once

// The sections of the printed return form and the order in which each form
// kind calls them. Every section routine decides for itself whether it
// applies and prints nothing otherwise; the main routine (aangifteprint.h)
// calls them through the routines registered here. A section without a
// registered routine prints nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

enum class TAangifteSectie : uint8_t {
    // The opening sections, called before the table's order.
    Persoonsgegevens,
    Vertegenwoordiger,
    WonenBuitenNederland,
    FiscaalPartnerschap,
    FiscaalPartnerVervolg,
    // The sections of the order table.
    WinstUitOnderneming,
    Loon,
    Uitkeringen,
    InternationaleOrganisatie,
    BuitenlandsLoon,
    BuitenlandseUitkeringen,
    Reisaftrek,
    OverigWerk,
    TerBeschikkingStelling,
    WaardeVermogensbestanddelen,
    EigenWoningTransacties,
    EigenWoning,
    AftrekKleineEigenwoningschuld,
    AangifteLeningenAnderen,
    OntvangenAlimentatie,
    PeriodiekeUitkeringen,
    Kapitaalverzekering,
    NegatievePGA,
    Inkomensvoorzieningen,
    NegatieveInkomensvoorzieningen,
    Verzekeringsplicht,
    BijdrageZvw,
    AanmerkelijkBelang,
    Bezittingen,
    Schulden,
    SparenBeleggen,
    BuitenlandseBankrekeningen,
    BetaaldeAlimentatie,
    SpecifiekeZorgkosten,
    VerblijfGehandicapten,
    Studiekosten,
    Giften,
    RestantPGA,
    UitbetalingAHK,
    VerhogingHeffingskorting,
    ArbeidskortingLoonheffing,
    Combinatiekorting,
    Levensloopverlofkorting,
    Ouderenkorting,
    Jonggehandicaptenkorting,
    GroeneBeleggingen,
    AfgezonderdVermogen,
    Dividendbelasting,
    Revisierente,
    TeConserverenInkomen,  // the form kind picks the P/W, F, M or C variant
    DubbeleBelasting,
    LoondienstBelgie,
    VerdragDuitsland,
    SparenBeleggenTijdsevenredig,
    VrijgesteldeInkomsten,
    Wereldinkomen,
    Volksverzekeringen,  // the M and C forms: insurance duty and the compulsorily-insured sections
    OpgaafArbeidsinkomen,
    Aantal
};
constexpr int kAantalAangifteSecties = static_cast<int>(TAangifteSectie::Aantal);

// What a section is called with: the person's calculation section s, the
// form kind k (3 P, 4 W, 5 F, 6 C, 7 M), the person p and the period kind
// (0 whole year, 4 Dutch period, 8 foreign period).
struct TSectieAanroep {
    int sectie = 0;
    int biljet = 0;
    int persoon = 0;
    int periode = 0;
};
using TSectieRoutine = std::function<void(const TSectieAanroep&)>;

// The order table: per section its position in the sequence of each form
// kind (0: not called) and the period kind passed. The box-3 sections of the
// M form are called twice and have a second row.
struct TSectiePlaats {
    int8_t positie = 0;
    int8_t periode = 0;
};
struct TSectieVolgordeRij {
    TAangifteSectie sectie;
    TSectiePlaats P, W, F, M, C;
};
const std::vector<TSectieVolgordeRij>& SectieVolgordeTabel();

// One call of the order of a form kind.
struct TSectieStap {
    TAangifteSectie sectie;
    int periode = 0;
};
// The sections of form kind 3 to 7 in their order.
std::vector<TSectieStap> SectieVolgorde(int biljet);

// The registered section routines.
void RegistreerAangifteSectie(TAangifteSectie sectie, TSectieRoutine routine);
// A routine of (calculation section, form kind, person) that ignores the period kind.
void RegistreerAangifteSectie(TAangifteSectie sectie, void (*routine)(int sectie, int biljet, int persoon));
const TSectieRoutine& AangifteSectieRoutine(TAangifteSectie sectie);
void HerstelAangifteSecties();  // none registered (tests)
