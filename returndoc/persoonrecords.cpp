/*
 * Stores and reads the texts and answers of the one open return by person and number, and derives
 * names, addresses, dates and print labels from them. The single instance is built on first use
 * and then reached through a plain pointer. Person fields can be read only after
 * MaakPersoonRecords, while answers and period texts exist as soon as the instance does. Names and
 * addresses are worked out afresh on each call, but the period texts are stored, so
 * ZetPeriodeEinde must run again after a date of death changes.
 */
#include "returndoc/persoonrecords.h"

#include "returndoc/alimentatieontvangers.h"
#include "returndoc/biljetantwoorden.h"

#include "foundation/belastingjaar.h"
#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/namen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <array>

// ---------------------------------------------------------------------------
// Records and the owner
// ---------------------------------------------------------------------------

void TPersoonRecord::ZetVeld(int nummer, const QString& tekst)
{
    // This checked lookup comes first: an invalid number throws here, before it can reach the
    // unchecked index into m_tekstBekend below.
    TPersoonVeld& veld = m_velden[nummer];
    // The filing PIN is never kept in clear in the return.
    TPersoonVeld nieuw;
    if (nummer != pveld::P_Pincode) nieuw.Zet(tekst);
    // Writing what the field already holds keeps its decoded text.
    if (nieuw == veld) return;
    veld = nieuw;
    m_tekstBekend[static_cast<std::size_t>(nummer - pr::EersteVeld)] = false;
}

// On success the bytes have changed in place, so the kept text is dropped and the next Veld
// decodes again.
bool TPersoonRecord::HoofdlettersAscii(int nummer)
{
    TPersoonVeld& veld = m_velden[nummer];
    if (nummer == pveld::P_Pincode || !veld.HoofdlettersAscii()) return false;
    m_tekstBekend[static_cast<std::size_t>(nummer - pr::EersteVeld)] = false;
    return true;
}

// Throws for the PIN because a bound control writes straight into the storage, past the rule in
// ZetVeld that blanks it. The reference is valid only until VrijPersoonRecords or
// ResetPersoonGegevens.
TPersoonVeld& TPersoonRecord::BindbaarVeld(int nummer)
{
    if (nummer == pveld::P_Pincode) throw ERangeError(QStringLiteral("BindbaarVeld: veld ") + QString::number(nummer));
    return m_velden[nummer];
}

void TPersoonRecord::Wis()
{
    for (long long n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) m_velden[n].Wis();
    // m_gelezen needs no clearing: Veld tests this flag first and refills both text and bytes when
    // it is false.
    m_tekstBekend.fill(false);
    m_teksten.fill(QString());
}

namespace {

// TKolomKop::Tekst cuts the text off again at this closing character.
QString MetNul(const QString& tekst) { return tekst + QChar(0); }

void ZetStandaardPeriodes(TPersoonGegevens& g)
{
    g.PeriodeBegin.Zet(MetNul(QStringLiteral("01/01")));
    g.PeriodeEinde.Zet(MetNul(QStringLiteral("31/12")));
}

// A static inside the function is built at the first call, so use during start-up does not depend
// on the order in which source files are initialised.
std::unique_ptr<TPersoonGegevens>& Instantie()
{
    static std::unique_ptr<TPersoonGegevens> gegevens;
    return gegevens;
}

}  // namespace

TPersoonGegevens* printern::Gegevens = nullptr;

TPersoonGegevens::TPersoonGegevens() { ZetStandaardPeriodes(*this); }

void TPersoonGegevens::GooiNietAangemaakt() { throw ETavFout(QStringLiteral("De persoonsgegevens zijn niet aangemaakt")); }

// Keeps an existing instance and its data; only the pointer is set again.
TPersoonGegevens& printern::MaakGegevens()
{
    auto& g = Instantie();
    if (!g) g = std::make_unique<TPersoonGegevens>();
    Gegevens = g.get();
    return *g;
}

// References obtained earlier from PersoonGegevens() die here. The pointer must be cleared too, or
// the inline accessor would hand out the destroyed object instead of building a new one.
void ResetPersoonGegevens()
{
    Instantie().reset();
    printern::Gegevens = nullptr;
}

void MaakPersoonRecords()
{
    TPersoonGegevens& g = PersoonGegevens();
    if (!g.m_records) g.m_records = std::make_unique<std::array<TPersoonRecord, 2>>();
}

// After this Record throws ETavFout until MaakPersoonRecords has run again; the answers and
// buffers stay.
void VrijPersoonRecords() { PersoonGegevens().m_records.reset(); }

// The period texts and the program letter are not cleared here, so a period end set for a death
// stays until InitPeriode.
void LeegPersoonGegevens()
{
    TPersoonGegevens& g = PersoonGegevens();
    // Record throws when the records are not made, and clearing must also work then.
    if (g.RecordsAangemaakt()) {
        g.Record(pr::Aangever).Wis();
        g.Record(pr::Partner).Wis();
    }
    for (long long n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n) g.AlgemeneAntwoorden[n].Wis();
    for (int p = 0; p <= 1; ++p)
        for (long long n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
            g.PersoonAntwoorden[p][n].Wis();
    g.Buffer1.Wis();
    g.Buffer2.Wis();
    g.Buffer3.Wis();
    ResetAlimentatieOntvangers();
    ResetBiljetAntwoorden();
}

QString PersoonVeld(int persoon, int nummer) { return PersoonGegevens().Record(persoon).Veld(nummer); }

// Goes through ZetVeld, so the PIN rule and the refresh of the kept text hold here as well.
void ZetPersoonVeld(int persoon, int nummer, const QString& tekst)
{
    PersoonGegevens().Record(persoon).ZetVeld(nummer, tekst);
}

QString AlgemeenAntwoord(int nummer) { return PersoonGegevens().AlgemeneAntwoorden[nummer].Tekst(); }

void ZetAlgemeenAntwoord(int nummer, const QString& tekst) { PersoonGegevens().AlgemeneAntwoorden[nummer].Zet(tekst); }

QString PersoonAntwoord(int persoon, int nummer) { return PersoonGegevens().PersoonAntwoorden[persoon][nummer].Tekst(); }

void ZetPersoonAntwoord(int persoon, int nummer, const QString& tekst)
{
    PersoonGegevens().PersoonAntwoorden[persoon][nummer].Zet(tekst);
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

int AnderePersoon(int persoon) { return ib::ChkIndex(persoon, 0, 1) == 0 ? 1 : 0; }

QString PersoonNaam(int persoon)
{
    return SamengesteldeNaam(PersoonVeld(persoon, pveld::p_voorvoegsels), PersoonVeld(persoon, pveld::p_tussenvoegsels),
                             PersoonVeld(persoon, pveld::P_Achternaam));
}

// Any other person index is returned unchanged; an invalid one is caught by the field read that
// follows.
int AdresPersoon(int persoon)
{
    if (persoon == pr::Partner && AlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk) == QStringLiteral("j"))
        return pr::Aangever;
    return persoon;
}

QString PersoonAdres(int persoon)
{
    const int p = AdresPersoon(persoon);
    const QString toevoeging = PersoonVeld(p, pveld::p_HuisNr2);
    QString adres = PersoonVeld(p, pveld::P_StraatPostbus) + u' ' + PersoonVeld(p, pveld::p_Huisnr);
    // Without the blank, number "12" with addition "3" would read "123"; an addition "a" is joined
    // directly as "12a".
    if (!toevoeging.isEmpty() && toevoeging[0] >= u'0' && toevoeging[0] <= u'9') adres += u' ';
    adres += toevoeging;
    return TrimSpaties(adres);
}

bool VeldGelijkBijPartner(int nummer)
{
    return ZelfdeGenormaliseerd(PersoonVeld(pr::Aangever, nummer), PersoonVeld(pr::Partner, nummer));
}

// A partner without any address data counts as living with the declarant. Otherwise house number
// and addition must both match, and then either a filled postcode or street and place together.
// Number "5" with addition "a" against plain "5" fails even when the postcodes agree.
bool PartnerOpZelfdeAdres()
{
    bool allesLeeg = true;
    for (int nummer : {pveld::p_Huisnr, pveld::p_HuisNr2, pveld::p_postcode, pveld::P_StraatPostbus, pveld::P_Plaats})
        if (!PersoonVeld(pr::Partner, nummer).isEmpty()) allesLeeg = false;
    if (allesLeeg) return true;
    if (!VeldGelijkBijPartner(pveld::p_Huisnr) || !VeldGelijkBijPartner(pveld::p_HuisNr2)) return false;
    // Two empty postcodes prove nothing, so street and place decide then.
    if (!PersoonVeld(pr::Partner, pveld::p_postcode).isEmpty() && VeldGelijkBijPartner(pveld::p_postcode)) return true;
    return VeldGelijkBijPartner(pveld::P_StraatPostbus) && VeldGelijkBijPartner(pveld::P_Plaats);
}

// The year is characters 5 to 8 of "ddmmyyyy": "15032021" gives "2021". It is compared with the
// configured tax year, whatever the function name says.
bool OverledenIn2021(int persoon)
{
    const QString datum = PersoonVeld(persoon, pveld::P_Dat_OVerl);
    return !datum.isEmpty() && datum.mid(4, 4) == Belastingjaar().JaarTekst;
}

void InitPeriode() { ZetStandaardPeriodes(PersoonGegevens()); }

// Resetting first removes the end date of an earlier call. Both persons share one PeriodeEinde, so
// the last call counts; "15032021" gives "15/03" when that year is the tax year.
void ZetPeriodeEinde(int persoon)
{
    InitPeriode();
    if (!OverledenIn2021(persoon)) return;
    const QString datum = PersoonVeld(persoon, pveld::P_Dat_OVerl);
    PersoonGegevens().PeriodeEinde.Zet(MetNul(datum.left(2) + u'/' + datum.mid(2, 2)));
}

QString PeriodeEindeDatum(int persoon)
{
    const QString jaar = Belastingjaar().JaarTekst;
    if (!OverledenIn2021(persoon)) return QStringLiteral("31-12-") + jaar;
    const QString datum = PersoonVeld(persoon, pveld::P_Dat_OVerl);
    return datum.left(2) + u'-' + datum.mid(2, 2) + u'-' + jaar;
}

// Compares day numbers, not texts: "01052021" is later than "15032021" although it sorts before
// it. A day number below 1 marks an invalid date.
QString LaatsteDatum(const QString& eerste, const QString& tweede)
{
    const QString a = eerste.left(40), b = tweede.left(40);
    const int32_t da = DatumNaarDagnummer(a), db = DatumNaarDagnummer(b);
    if (da < 1) return db < 1 ? QString() : b;
    if (db < 1) return a;
    return db > da ? b : a;
}

// Numbers outside the field range give false rather than an error. No number is both a date field
// and a period field.
bool IsDatumVeld(int nummer)
{
    switch (nummer) {
    case 10020: case 10027: case 10038: case 10062: case 10080: case 10082: case 10099: case 10155: return true;
    default: return (nummer >= 10032 && nummer <= 10036) || (nummer >= 10144 && nummer <= 10150);
    }
}

bool IsPeriodeVeld(int nummer)
{
    switch (nummer) {
    case 10109: case 10110: case 10112: return true;
    default:
        return (nummer >= 10013 && nummer <= 10016) || (nummer >= 10050 && nummer <= 10052) ||
               (nummer >= 10159 && nummer <= 10162);
    }
}

QString AanbiedingsbriefBestandsnaam(int nummer)
{
    return QStringLiteral("Aanbiedingsbrief") + (nummer != 0 ? QString::number(nummer) : QString()) +
           QStringLiteral(".rtf");
}

QString ProgrammaCode() { return QString(PersoonGegevens().ProgrammaCodeLetter) + u' '; }

void ZetProgrammaCodeLetter(QChar letter) { PersoonGegevens().ProgrammaCodeLetter = letter; }

// The mask keeps the sum within one byte, 65 to 192, also for a negative n; 25 gives "Z" and 128
// gives "A" again.
QChar VolgLetter(int n) { return QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>('A' + (n & 127)))); }

namespace {

struct TAfdrukOnderdeel {
    const char* naam;
    const char* kop;  // nullptr: the name also serves as heading
};

// Print parts 0..23.
constexpr std::array<TAfdrukOnderdeel, 24> kAfdrukOnderdelen = {{
    {"Persoonlijk", nullptr},
    {"Invoer aangifte", nullptr},
    {"Notities", nullptr},
    {"Aandachtspunten", nullptr},
    {"Aangifte", nullptr},
    {"Specificaties", nullptr},
    {"Aangifte Engels", "Income tax return"},
    {"Verzendverslag", nullptr},
    {"Rapport", nullptr},
    {"Aanslagen", "Aanslagberekening"},
    {"Aanslagen Engels", "Calculation of tax and premiums"},
    {"Aanslagen Duits", "Berechnung der Steuer und Pr\xc3\xa4mien"},
    {"Aanbiedingsbrief", nullptr},
    {"Eigen tekst", nullptr},
    {"Verm.vergelijking", nullptr},
    {"Middeling IB", nullptr},
    {"Investeringen", nullptr},
    {"Desinvesteringen", nullptr},
    {"Indicatie 2022", nullptr},
    {"Jaarstukken bij aangifte", nullptr},
    {"Invoer jaarstukken", nullptr},
    {"BTW-berekening", nullptr},
    {"Jaarstukken", nullptr},
    {"Jaarrapport", nullptr},
}};

}  // namespace

QString AfdrukOnderdeelNaam(int onderdeel, bool kop)
{
    // The array index is unchecked, so this test must come first.
    if (onderdeel < 0 || onderdeel >= static_cast<int>(kAfdrukOnderdelen.size())) return {};
    const TAfdrukOnderdeel& o = kAfdrukOnderdelen[onderdeel];
    // The table holds UTF-8 bytes, hence fromUtf8. Part 9 gives "Aanslagberekening" as heading and
    // "Aanslagen" as name.
    return QString::fromUtf8(kop && o.kop ? o.kop : o.naam);
}
