/*
 * Keeps the one-letter report choices of a return filled and carries them to and from the office's
 * standard values. A table ties a choice name to a person, an answer number and the letters it may
 * hold. On opening, gaps are filled first from the send settings, then from the keys of the
 * section, and last the partner's from the declarant's. Storing as standard runs the other way;
 * restoring the standard empties letters and repeats the opening step.
 */
#include "filing/rapportageinstellingen.h"

#include "filing/verzendinstellingen.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"

#include <cstring>
#include <stdexcept>

namespace {

const QString kSectie = QStringLiteral("RapportageInstellingen");

// General answers 11034, 11026, 11014, 11015, 11027 and 11020; person
// answers 12104 (investment deduction), 12088 (box 3 with nothing
// allocated), 12044 (Zvw withheld) and 12048 (care allowance).
constexpr std::array<TRapportageKeuze, 12> kKeuzes{{
    {"KeuzeMetVerzendverslag", -1, 11034, "jn"},
    {"KeuzeAanslagberekening", -1, 11026, "nedg"},
    {"KeuzeBiljet", -1, 11014, "neg"},
    {"KeuzeRapport", -1, 11015, "srg"},
    {"KeuzeJaarstukken", -1, 11027, "jfcg"},
    {"KeuzeBestandsformaat", -1, 11020, "pr"},
    {"KeuzeInvesteringsaftrek", 0, 12104, "jn"},
    {"KeuzeInvesteringsaftrekPartner", 1, 12104, "jn"},
    {"KeuzeNultoerekening", 0, 12088, "jn"},
    {"KeuzeZvw", 0, 12044, "nja"},
    {"KeuzeZvwPartner", 1, 12044, "nja"},
    {"KeuzeZorgtoeslag", 0, 12048, "nja"},
}};

const TRapportageKeuze& Keuze(const char* naam)
{
    for (const TRapportageKeuze& k : kKeuzes)
        if (std::strcmp(k.naam, naam) == 0) return k;
    // A name outside the table is a programming error, so it raises with that name instead of
    // touching some other answer.
    throw std::out_of_range(naam);
}

void ZetKeuze(const char* naam, const QString& letter)
{
    const TRapportageKeuze& k = Keuze(naam);
    // Person -1 marks a general answer, 0 is the declarant and 1 the partner: "KeuzeZvwPartner"
    // (person 1, number 12044) goes to answer 12044 of the partner.
    if (k.persoon < 0)
        ZetAlgemeenAntwoord(k.nummer, letter);
    else
        ZetPersoonAntwoord(k.persoon, k.nummer, letter);
}

void VulAlsOngeldig(const char* naam, const QString& letter)
{
    if (!RapportageKeuzeGeldig(naam)) ZetKeuze(naam, letter);
}

int LeesOptie(const char* sleutel)
{
    bool ok = false;
    // Text that is no whole number counts as 0: " 2 " gives 2, "ja" gives 0. The range is not
    // checked, so "7" for WelkeVorm comes through as 7.
    const int waarde = LeesInstelling(kSectie, QLatin1String(sleutel), QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? waarde : 0;
}

}  // namespace

const std::array<TRapportageKeuze, 12>& RapportageKeuzes() { return kKeuzes; }

QString RapportageKeuze(const char* naam)
{
    const TRapportageKeuze& k = Keuze(naam);
    return k.persoon < 0 ? AlgemeenAntwoord(k.nummer) : PersoonAntwoord(k.persoon, k.nummer);
}

bool RapportageKeuzeGeldig(const char* naam)
{
    const QString letter = RapportageKeuze(naam);
    TTekenSet set;
    // The permitted letters become a set, so their order in the table has no meaning. For a choice
    // with "jn", "j" passes and "x" does not.
    for (const char* c = Keuze(naam).geldig; *c; ++c) set.Voeg(static_cast<unsigned char>(*c));
    return !letter.isEmpty() && AlleTekensIn(letter, set);
}

void VulOntbrekendeRapportageKeuzes(const TVerzendInstellingen& rec)
{
    if (!RapportageKeuzeGeldig("KeuzeMetVerzendverslag")) {
        // A setting other than 0 or 1 leaves the letter invalid, so it is tried again at the next
        // opening.
        if (rec.MetVerzendVerslag == 1)
            ZetKeuze("KeuzeMetVerzendverslag", QStringLiteral("j"));
        else if (rec.MetVerzendVerslag == 0)
            ZetKeuze("KeuzeMetVerzendverslag", QStringLiteral("n"));
    }
    // Dutch wins over English, English over German.
    VulAlsOngeldig("KeuzeAanslagberekening", AanslagTaalLetter(rec));
    // The first character of the setting becomes the letter, unchecked: "pdf" would give "p", and
    // an empty setting leaves the letter empty.
    VulAlsOngeldig("KeuzeBiljet", rec.HoeBiljetPrint.left(1));
    VulAlsOngeldig("KeuzeRapport", rec.HoeSpecPrint.left(1));
    VulAlsOngeldig("KeuzeJaarstukken", rec.HoeJaarstukkenprint.left(1));
    VulAlsOngeldig("KeuzeBestandsformaat", rec.VVbestandsformaat.left(1));
}

void LeesRapportageInstellingen()
{
    TVerzendInstellingen verzend;
    // Without readable send settings the first six letters stay as they are; the options and the
    // four keys below are still read.
    if (LeesVerzendInstellingen(verzend)) VulOntbrekendeRapportageKeuzes(verzend);
    LeesRapportageOpties();
    // The value read is stored as it is: a letter outside its set is read
    // again at the next opening.
    const auto standaard = [](const char* naam, const char* sleutel, const char* waarde) {
        if (!RapportageKeuzeGeldig(naam))
            ZetKeuze(naam, LeesInstelling(kSectie, QLatin1String(sleutel), QLatin1String(waarde)).left(1));
    };
    standaard("KeuzeInvesteringsaftrek", "investoprapport", "n");
    standaard("KeuzeNultoerekening", "Nultoerekening", "n");
    standaard("KeuzeZvw", "afdrukkenverschilZVW", "j");
    standaard("KeuzeZorgtoeslag", "afdrukkenZorgwijktaf", "j");
    // Must follow the declarant's letters, because the partner copies whatever those hold by now.
    VulAlsOngeldig("KeuzeInvesteringsaftrekPartner", RapportageKeuze("KeuzeInvesteringsaftrek"));
    VulAlsOngeldig("KeuzeZvwPartner", RapportageKeuze("KeuzeZvw"));
}

TRapportageOpties& RapportageOpties()
{
    static TRapportageOpties opties;
    return opties;
}

void LeesRapportageOpties()
{
    TRapportageOpties& o = RapportageOpties();
    o.MetVoorblad = LeesOptie("MetVoorblad");
    o.MetFor = LeesOptie("MetFor");
    o.MetSpecs = LeesOptie("MetSpecs");
    o.MetBtw = LeesOptie("MetBtw");
    o.WelkeVorm = LeesOptie("WelkeVorm");
}

void SchrijfRapportageInstellingen()
{
    const TRapportageOpties& o = RapportageOpties();
    SchrijfInstelling(kSectie, QStringLiteral("MetVoorblad"), QString::number(o.MetVoorblad));
    SchrijfInstelling(kSectie, QStringLiteral("MetFor"), QString::number(o.MetFor));
    SchrijfInstelling(kSectie, QStringLiteral("MetSpecs"), QString::number(o.MetSpecs));
    SchrijfInstelling(kSectie, QStringLiteral("MetBtw"), QString::number(o.MetBtw));
    SchrijfInstelling(kSectie, QStringLiteral("WelkeVorm"), QString::number(o.WelkeVorm));
}

bool BewaarRapportageAlsStandaard()
{
    TVerzendInstellingen verzend;
    // Read first, so that fields not set below are written back with the values they had, and a
    // failed read returns before anything is stored.
    if (!LeesVerzendInstellingen(verzend)) return false;
    verzend.HoeBiljetPrint = RapportageKeuze("KeuzeBiljet");
    verzend.HoeSpecPrint = RapportageKeuze("KeuzeRapport");
    verzend.HoeJaarstukkenprint = RapportageKeuze("KeuzeJaarstukken");
    verzend.VVbestandsformaat = RapportageKeuze("KeuzeBestandsformaat");
    // Exactly the flag of the chosen language; "geen" clears all three.
    ZetAanslagTaal(verzend, RapportageKeuze("KeuzeAanslagberekening"));
    SchrijfVerzendInstellingen(verzend);
    SchrijfRapportageInstellingen();
    // Person 0 is the declarant. The partner's letters have no key of their own, because the
    // opening step copies them from the declarant.
    const auto schrijf = [](const char* sleutel, int nummer) {
        SchrijfInstelling(kSectie, QLatin1String(sleutel), PersoonAntwoord(0, nummer));
    };
    schrijf("AfdrukSettingJaarruimte", kAntwoordJaarruimte);
    schrijf("AfdrukSettingReserveringsruimte", kAntwoordReserveringsruimte);
    schrijf("investoprapport", Keuze("KeuzeInvesteringsaftrek").nummer);
    schrijf("Nultoerekening", Keuze("KeuzeNultoerekening").nummer);
    schrijf("afdrukkenverschilZVW", Keuze("KeuzeZvw").nummer);
    schrijf("afdrukkenZorgwijktaf", Keuze("KeuzeZorgtoeslag").nummer);
    return true;
}

void VervangRapportageDoorStandaard()
{
    // Filling skips valid letters, so they must be emptied first. The partner's go too, or an old
    // letter would stay instead of following the declarant's new one.
    for (const char* naam : {"KeuzeBiljet", "KeuzeRapport", "KeuzeJaarstukken", "KeuzeBestandsformaat",
                             "KeuzeAanslagberekening", "KeuzeInvesteringsaftrek", "KeuzeNultoerekening", "KeuzeZvw",
                             "KeuzeZorgtoeslag", "KeuzeInvesteringsaftrekPartner", "KeuzeZvwPartner"})
        ZetKeuze(naam, QString());
    for (int persoon : {0, 1}) {
        ZetPersoonAntwoord(persoon, kAntwoordJaarruimte, QString());
        ZetPersoonAntwoord(persoon, kAntwoordReserveringsruimte, QString());
    }
    LeesRapportageInstellingen();
}
