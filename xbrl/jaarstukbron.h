#pragma once

// The annual accounts of the current enterprise as the filing reads them.
//
// The annual-accounts subsystem sits beside the filing, not below it, so the
// filing declares here the least it needs of it: the data of the current
// enterprise's annual accounts that the collectors and the company part read
// (financial year, the value records 21001..21200, the investment records,
// the agricultural-land rows), per enterprise the deduction figures that
// decide whether its investments are listed, and the routine that loads an
// enterprise's annual accounts into this record. The annual-accounts
// subsystem fills the record and registers the loader at start-up; its cards
// and totals already live with the calculation (calc/fiscal/jaarstuktotalen.h).

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace jb {
constexpr int EersteWaarde = 21001;
constexpr int LaatsteWaarde = 21200;
constexpr int InvesteringenPerGroep = 100;
constexpr int GrondRijen = 50;
}  // namespace jb

// One investment record of the annual accounts, with the fields the listing
// of investments reads.
struct TJaarstukInvestering {
    QString Omschrijving;
    QString Datum;            // "ddmmyyyy"
    int32_t Bedrag = 0;       // the investment amount
    int32_t TweedeBedrag = 0; // the amount listed when the date lies outside the financial year
    QString Meldingsnummer;   // up to 10 characters
    long double Percentage1 = 0;
    long double Percentage2 = 0;
    int32_t Aftrek1 = 0;      // the two deduction amounts
    int32_t Aftrek2 = 0;
    int32_t VerderBedrag = 0;
    int32_t LaatsteBedrag = 0;
    int32_t Regeling = 0;     // 0 small-scale, 1 energy/environment scheme
    bool Geforceerd = false;
};

// One agricultural-land row: four texts and two amounts.
struct TGrondRegel {
    bool Gebruikt = false;
    std::array<QString, 4> Teksten;
    std::array<int32_t, 2> Bedragen{};
};

// Per person the investment-deduction amount and the two further deduction
// figures of one enterprise.
struct TOndernemingAftrek {
    int32_t Investeringsaftrek = 0;
    int32_t Aftrek2 = 0;
    int32_t Aftrek3 = 0;
};

// The agricultural data of the annual accounts that the agricultural-activities
// tuple reads besides the totals: names, flags, answers ("j"/"n") and the
// purchase and residual values of the agricultural assets.
struct TLandbouwGegevens {
    QString Bedrijfsnaam;
    QString Bedrijfstype1, Bedrijfstype2;
    bool AfwijkingNormen = false;        // deviation from the national standards
    QString GrondBelgieDuitsland;        // answer: soil in Belgium or Germany
    bool GrondVervreemd = false;         // land disposed of
    QString OpstallenVervreemd;          // answers on the disposal
    QString HerinvesteringsreserveAfgeboekt;
    QString GrondAanBoer;
    QString SloopBijGrondAanBoer;
    int32_t ProductierechtenAanschaf = 0;
    int32_t DierenAanschaf = 0, DierenRestwaarde = 0;
    int32_t PlantenAanschaf = 0, PlantenRestwaarde = 0;
    int32_t OverigAanschaf = 0, OverigRestwaarde = 0;
};

// One immovable-property record of the accounts: withdrawn from or
// contributed to the enterprise.
struct TOnroerendRecord {
    bool Gebruikt = false;
    QString Straat, Taxateur, Plaats;  // 40
    QString Land;                      // 3; empty or "NLD" is the Netherlands
    QString AanDerde;                  // "j": transferred to a third party (withdrawals)
    QString Huisnummer, Toevoeging;    // 11
    QString Postcode;                  // 13
    int32_t WaardeEconomisch = 0;      // value in economic traffic
    int32_t Boekwaarde = 0;
    int32_t Boekresultaat = 0;
};

// A person's share in the enterprise and his entrepreneur's share record.
struct TOndernemersAandeel {
    int32_t Kapitaal = 0;  // capital share
    int32_t Winst = 0;     // profit share
    int32_t KapitaalVolgensContractEind = 0;
    int32_t OverigAandeelKapitaalEind = 0;
    int32_t VergoedingArbeid = 0;
    int32_t OverigeVergoedingWinst = 0;
    int32_t DeelRestantWinst = 0;
    int32_t IdemFiscaleCorrecties = 0;
    QString MedegerechtigdIvm;  // "s" claim, "a" other reason, "n" not applicable, or empty
};

// What the company part reads of the current enterprise besides the items.
struct TBedrijfGegevens {
    QString Naam, VorigeNaam, Activiteiten;
    QString SamenwerkingsNummer;
    QString Situatie;      // "1" sole proprietorship, "2" film or shipping partnership, "3" partnership
    QString VormJaarstuk;  // "1".."5" for a partnership
    QString StakingsDatum; // "ddmmyyyy", empty when the business did not stop
    // Discontinuation answers ("j"): transfer to another entrepreneur, immovable
    // property, private assets, a company, a natural person without taxation,
    // on decease or divorce, a legal person without taxation.
    std::array<QString, 7> StakingsAntwoorden;
    std::array<int32_t, 11> StakingsBedragen{};  // rows 0..10
    QString Landbouw;  // "j": agricultural activities
    bool WaarderingsStelselGewijzigd = false;
    bool WillekeurigeAfschrijving = false;
    bool VergoedingBuitenWinst = false;
    bool OnttrekkingOnroerend = false;
    bool OnttrekkingenOnroerendLijst = false;
    bool InbrengOnroerend = false;
    bool OverigeOnttrekkingInbreng = false;
    bool OnttrekkingActiva = false;
    bool InbrengActiva = false;
    int32_t GoodwillAanschaf = 0;
    int32_t ImmaterieelOverigAanschaf = 0;
    int32_t MachinesAanschaf = 0, MachinesRestwaarde = 0;
    int32_t OverigeVasteActivaAanschaf = 0, OverigeVasteActivaRestwaarde = 0;
    int32_t HandelsdebiteurenNominaal = 0;
    int32_t BtwDitBoekjaar = 0, BtwVorigBoekjaar = 0, BtwBoekjaarDaarvoor = 0;
    int32_t TerreinenAanschaf = 0, TerreinenRestwaarde = 0;
    int32_t MilieuAanschaf = 0, MilieuRestwaarde = 0;
    int32_t EigenGebruikAanschaf = 0, EigenGebruikRestwaarde = 0, EigenGebruikBodemwaarde = 0;
    int32_t BeleggingAanschaf = 0, BeleggingRestwaarde = 0, BeleggingBodemwaarde = 0;
    int32_t ZonderAfschrijvingAanschaf = 0;
    int32_t AandeelSoort = 0;  // 2: the entrepreneur's share is split off from the statement
    std::array<TOndernemersAandeel, 2> Aandeel;  // per person
    std::array<TOnroerendRecord, jb::GrondRijen> Onttrekkingen;  // records 1..50 at 0..49
    std::array<TOnroerendRecord, jb::GrondRijen> Inbreng;
};

struct TJaarstukBron {
    QString BoekjaarBegin;  // "ddmmyyyy"
    QString BoekjaarEinde;
    // Value records 21001..21200, two values each.
    std::array<std::array<int32_t, 2>, jb::LaatsteWaarde - jb::EersteWaarde + 1> Waarden{};
    // The investment records in two groups of at most 100.
    std::array<std::vector<TJaarstukInvestering>, 2> Investeringen;
    std::array<TGrondRegel, jb::GrondRijen> Grond;
    TLandbouwGegevens Landbouw;
    TBedrijfGegevens Bedrijf;

    // Loads the annual accounts of enterprise `index` into this record;
    // raises ETavFout on failure. Registered by the annual accounts.
    std::function<void(int index)> laadOnderneming;
    // Fills this record again from the areas of the current enterprise,
    // which may have changed since it was last saved or loaded. Registered
    // by the annual accounts; without it the record is left as it is.
    std::function<void()> vulHuidige;
    // The deduction figures of enterprise `index` for person 0 or 1.
    // Registered by the annual accounts; without it no enterprise has any.
    std::function<TOndernemingAftrek(int index, int persoon)> aftrekCijfers;

    // Clears the data (not the registered routines).
    void Wis();
};

class TOnderneming;
// The share kind (the statement level of the link record) and per person the
// shares in enterprise `o`: the capital share at the end of the year, the
// profit share and the partnership-share record, and the co-entitlement
// letter (an older "j" reads as "a").
void VulOndernemersAandelen(const TOnderneming& o, TBedrijfGegevens& g);

TJaarstukBron& JaarstukBron();
// Everything back to the start state, registered routines included (tests).
void ResetJaarstukBron();

// The argument plus 2, plus 5; an overflow raises.
int32_t KolomIndexPlus2(int32_t i);
int32_t KolomIndexPlus5(int32_t i);

// False for an empty text or when characters 5-8 are not a number; otherwise
// whether the date lies within the current financial year (both ends
// included).
bool DatumInBoekjaar(const QString& datum);

// Moves the cursor to the next annual-accounts card in use of the code,
// copies it into the current-card buffer and answers true; false at the end.
bool VolgendeJaarstukKaart(int& cursor, const QString& code);

// HeeftJaarstuk of the enterprise at list position `index`.
bool HeeftJaarstukIndex(int index);

// Makes enterprise `index` current: when it is already, this record is
// filled again from its areas (`vulHuidige`); otherwise the
// current enterprise is saved into its annual accounts, an enterprise whose
// accounts file is missing gives "Jaarstukkenbestand <name> niet gevonden.",
// the new enterprise's annual accounts are loaded and it becomes current.
// Any error is shown as "Fout bij wisselen onderneming: " with the error text
// on the next line, and the answer is false.
bool WisselOnderneming(int index);

// Remembers the current enterprise and makes it current again when it goes
// out of scope, also when the code in between failed or raised. With no
// enterprise current before, none is current afterwards and the annual
// accounts read in between are cleared. A failed switch back reports itself.
class TOndernemingTerug {
public:
    TOndernemingTerug();
    ~TOndernemingTerug();
    TOndernemingTerug(const TOndernemingTerug&) = delete;
    TOndernemingTerug& operator=(const TOndernemingTerug&) = delete;

private:
    int m_index;
};
