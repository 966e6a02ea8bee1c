/*
 * Sets up a complete return in the global data of the calculation, so that a test can fill it in
 * and calculate it. The constructor wipes that data and starts a new return, the chained methods
 * write persons, answers, input and cards, and Herbereken runs the calculation. The object holds
 * no copy of the return: the methods write to the shared data, so two of these objects must not be
 * alive at the same time.
 */
#include "testsupport/testaangifte.h"

#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

namespace ibtest {

namespace {

// Runs both before and after a test return, so that nothing set by one test reaches the next.
void VergeetAlles()
{
    ResetRekenGegevens();
    ResetRekenStappen();
    ResetPersoonGegevens();
    ResetKaartenbak();
    ResetKaartLaadToestand();
    ResetDoostabel();
    ResetBox3Toestand();
    ResetBerekeningsvariantGegevens();
    WisEindejaarWoningen();
    WisFiscaleParameters();
}

}  // namespace

TTestAangifte::TTestAangifte()
{
    // The reset must come first; placed later it would throw away what the calls below set up.
    VergeetAlles();
    VulFiscaleFactoren();
    BouwDoostabel();
    InitRekenkern();
    // A new return, as the person screen starts one.
    MaakPersoonRecords();
    MaakRekenvariabelen();
    MaakKaarten();
    InitAangifteGegevens();
}

// The return ends with the object, so results have to be read while it is still in scope.
TTestAangifte::~TTestAangifte() { VergeetAlles(); }

TTestAangifte& TTestAangifte::Aangever(const QString& geboortedatum)
{
    ZetPersoonVeld(0, pveld::P_Dat_Geb, geboortedatum);
    return *this;
}

TTestAangifte& TTestAangifte::Partner(const QString& geboortedatum, const QString& situatie, const QString& adres,
                                      const QString& voorwaarde)
{
    ZetPersoonVeld(1, pveld::P_Dat_Geb, geboortedatum);
    ZetAlgemeenAntwoord(variantantw::kErggehuwd, situatie);
    // An empty text means "not given": the answer is left as it was, not cleared.
    if (!adres.isEmpty()) ZetAlgemeenAntwoord(variantantw::kERGPeriodeInschrijf, adres);
    if (!voorwaarde.isEmpty()) ZetAlgemeenAntwoord(variantantw::kERGNotarisED, voorwaarde);
    return *this;
}

TTestAangifte& TTestAangifte::Overleden(int persoon, const QString& datum)
{
    ZetPersoonVeld(persoon, pveld::P_Dat_OVerl, datum);
    return *this;
}

TTestAangifte& TTestAangifte::Biljet(int persoon, const QString& letter)
{
    ZetPersoonAntwoord(persoon, variantantw::kErgBiljet, letter);
    return *this;
}

TTestAangifte& TTestAangifte::PersoonAntwoord(int persoon, int nummer, const QString& antwoord)
{
    ZetPersoonAntwoord(persoon, nummer, antwoord);
    return *this;
}

TTestAangifte& TTestAangifte::AangifteAntwoord(int nummer, const QString& antwoord)
{
    ZetAlgemeenAntwoord(nummer, antwoord);
    return *this;
}

TTestAangifte& TTestAangifte::PersoonVeld(int persoon, int nummer, const QString& tekst)
{
    ZetPersoonVeld(persoon, nummer, tekst);
    return *this;
}

// The global function of the same name gives a reference to write through. It needs the leading
// "::" because this method hides it.
TTestAangifte& TTestAangifte::Invoer(int persoon, int nummer, int32_t waarde)
{
    ::Invoer(persoon, nummer) = waarde;
    return *this;
}

TTestAangifte& TTestAangifte::Studierij(int persoon, int rij, char niveau, int32_t beginjaar, const QString& begin,
                                        const QString& einde)
{
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    // Fields are addressed as the start of the row, found from person and row, plus the offset of
    // the field within it.
    const int o = studie::RijOffset(persoon, rij);
    rijen.ZetByte(o + studie::Niveau, static_cast<uint8_t>(niveau));
    rijen.ZetInt32(o + studie::Beginjaar, beginjaar);
    rijen.ZetTekst(o + studie::Begindatum, 20, begin);
    rijen.ZetTekst(o + studie::Einddatum, 20, einde);
    return *this;
}

// Builds a card from scratch and hands it to the overload that stores it. Each pair is a column
// and its amount: {2, 14000} puts 14000 in column 2, and columns not mentioned stay as LeegKaart
// left them.
TTestAangifte& TTestAangifte::Kaart(const QString& box, int persoon,
                                    std::initializer_list<std::pair<int, int32_t>> bedragen, const QString& periode)
{
    TKaart kaart;
    LeegKaart(kaart);
    kaart.ZetCode(box);
    // Person 0 gets "A"; any other number gets "E".
    kaart.ZetLetter(persoon == 0 ? QStringLiteral("A") : QStringLiteral("E"));
    kaart.ZetOmschrijving(QStringLiteral("Testkaart"));
    if (!periode.isEmpty()) kaart.ZetPeriode2(periode);
    for (const auto& [kolom, bedrag] : bedragen) kaart.ZetBedrag(kolom, bedrag);
    return Kaart(kaart);
}

TTestAangifte& TTestAangifte::Kaart(const TKaart& kaart)
{
    // The card is put in the next free slot the way loading a return puts
    // it there: through the current card.
    TKaartenbak& bak = Kaartenbak();
    // With 5 as the next free slot, the card goes into slot 5 with status 1 and the next free slot
    // becomes 6. Without that last step the following card would overwrite this one.
    const int slot = bak.VolgendeVrij();
    // The current card is overwritten too, so afterwards it equals the card added last.
    HuidigeKaart() = kaart;
    bak.Kaart(slot) = HuidigeKaart();
    bak.ZetStatus(slot, 1);
    bak.ZetVolgendeVrij(slot + 1);
    return *this;
}

TTestAangifte& TTestAangifte::Herbereken()
{
    // The methods above only store values; call this after the last of them, before reading
    // results.
    LaadKaartenEnHerbereken();
    return *this;
}

// Fills in a return for two persons with eight cards, always the same, so that timings can be
// compared. It does not calculate: the caller still has to run Herbereken.
void BouwBenchmarkAangifte(TTestAangifte& a)
{
    a.Aangever(QStringLiteral("01061975")).Partner(QStringLiteral("15031978"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 14000}, {3, 45000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{2, 6500}, {3, 28000}});
    a.Kaart(QStringLiteral("0111.00"), 1, {{1, 1800}, {2, 9000}});
    // The only card here with a period; the others leave that argument out.
    a.Kaart(QStringLiteral("1110.00"), 0, {{1, 350000}, {2, 100}}, QStringLiteral("0101-3112"));
    a.Kaart(QStringLiteral("1150.00"), 0, {{1, 125000}, {3, 3100}, {4, 128000}});
    a.Kaart(QStringLiteral("1150.00"), 1, {{1, 125000}, {3, 3100}, {4, 128000}});
    a.Kaart(QStringLiteral("3010.00"), 0, {{1, 20}, {2, 60000}, {3, 62000}});
    a.Kaart(QStringLiteral("3010.00"), 1, {{1, 15}, {2, 45000}, {3, 47000}});
}

}  // namespace ibtest
