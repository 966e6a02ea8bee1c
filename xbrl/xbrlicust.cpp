/*
 * Gives the part writers of a return their figures, checks and address fields. The person comes
 * from the builder, and that person's calculation variant selects the section from which most
 * calculated values are read, so readers that depend on the person need a part that belongs to a
 * TOrvXBuilder. ControleerDatum and MeldNegatieveBedragen report bad input with AddMessage. The
 * address functions share one record, which VulAdresGegevens fills and ResetAdresGegevens drops.
 */
#include "xbrl/xbrlicust.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/fiscal/landen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/adressen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/burgcustom.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Case counts: "R" and "r" are both listed, while "a" is not and makes DefineTaxData raise.
const QString kCubes = QStringLiteral("ABCDEMNXYZ1234RrTtUuVvWw");

bool AlleCijfers(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

std::unique_ptr<TAdresGegevens>& AdresEigenaar()
{
    static std::unique_ptr<TAdresGegevens> adres;
    return adres;
}
}  // namespace

TXBRL_ICust::TXBRL_ICust(QChar cube, const QString& partNaam) : TXBRL_Custom(cube), m_partNaam(partNaam) {}

void TXBRL_ICust::DefineTaxData()
{
    if (!kCubes.contains(Cube()))
        throw ETavFout(QStringLiteral("TXBRL_ICust.DefineTaxData: Cube is onbekend =[") + Cube() + QStringLiteral("]."));
    ZetFactData(std::make_unique<TBurg_Custom>());
    FactData()->SetPartName(m_partNaam);
}

int TXBRL_ICust::Persoon() const
{
    // The cast also gives null when Builder is null, so a part without a build ends in the same
    // ETavFout.
    const auto* b = dynamic_cast<const TOrvXBuilder*>(Builder);
    if (!b) throw ETavFout(QStringLiteral("TXBRL_ICust.Persoon: het deel hoort niet bij een aangifte"));
    return static_cast<int>(ib::ChkIndex(b->Persoon, 0, 1));
}

int TXBRL_ICust::Sectie() const { return RekenToestand().Berekeningsvariant[Persoon()]; }

int32_t TXBRL_ICust::Rekenwaarde(int item, int blokVerschuiving) const
{
    // The shift is added to the person's own block: person 1 with a shift of 2 reads block 3.
    return Item(Sectie(), Persoon() + blokVerschuiving, item);
}

int32_t TXBRL_ICust::RekenwaardeBlok(int blok, int item) const { return Item(Sectie(), blok, item); }

int32_t TXBRL_ICust::RekenwaardeGezamenlijk(int item) const
{
    const int s = Sectie();
    // In section 1 the figure is read from block rv::Samen, in another section from the person's
    // own block.
    return Item(s, s == 1 ? rv::Samen : Persoon(), item);
}

int32_t TXBRL_ICust::RekenwaardeSectie0(int item) const { return Item(0, Persoon(), item); }

int32_t TXBRL_ICust::Invoerwaarde(int item) const { return Invoer(Persoon(), item); }

int32_t TXBRL_ICust::CodeTotaal(int code) const { return cTotS(Persoon(), code); }

int32_t TXBRL_ICust::WereldinkomenWaarde(int rij) const { return Wereldwaarde(Persoon(), wi::W, rij); }

int32_t TXBRL_ICust::JaarstukWaarde(int item, bool tweede) const
{
    if (item > 21000) {
        const int i = static_cast<int>(ib::ChkIndex(item, jb::EersteWaarde, jb::LaatsteWaarde)) - jb::EersteWaarde;
        return JaarstukBron().Waarden[static_cast<std::size_t>(i)][tweede ? 1 : 0];
    }
    // Items above 21000 were handled above, so the upper bound of 20999 leaves 21000 itself
    // outside both ranges.
    ib::ChkIndex(item, std::numeric_limits<int32_t>::min(), 20999);
    const int32_t kolom = tweede ? KolomIndexPlus5(item) : KolomIndexPlus2(item);
    ib::ChkIndex(kolom, 17000, 18000);
    // Totals 17000..18000 are positions 1..1001 of the annual-accounts totals.
    return JaarstukGegevens().Totalen[kolom - 17000 + js::EersteTotaal];
}

QString TXBRL_ICust::AntwoordJN(int n) const
{
    ib::ChkIndex(n, 0, 124);
    // Only the exact text "j" counts as yes; an empty answer or "J" counts as no.
    return JNTekst(PersoonAntwoord(Persoon(), pr::EerstePersoonAntwoord + n) == QStringLiteral("j"));
}

bool TXBRL_ICust::GeenMVariant(int p) { return !(RekenToestand().Berekeningsvariant[p] == 2 && RekenToestand().IsMBiljet[p]); }

QString TXBRL_ICust::CijfersMax14(const QString& s) { return AlleenCijfers(s).left(14); }

bool TXBRL_ICust::MeldNegatieveBedragen(int kolom, int conceptId, const QString& melding)
{
    ib::ChkIndex(kolom, 1, sr::AantalBedragen);
    const TSpecificatieRegels& b = SpecificatieRegels();
    // Some lists count their rows in one counter only; the rows always start at position 1.
    const int n = std::max(b.AantalSpecificatieRegels, b.AantalTekstRegels);
    bool negatief = false;
    // The scan stops at the first negative row, so several negative amounts still give one
    // warning. With counters 0 and 7, rows 1 to 7 are looked at.
    for (int i = 1; i <= n && !negatief; ++i) negatief = b.Regel(i).B(kolom) < 0;
    if (!negatief) return false;
    AddMessage(1, !melding.isEmpty() ? melding
                                     : FactData()->Label(conceptId) +
                                           QStringLiteral(" bevat negatief bedrag (en wordt niet verstuurd). "
                                                          "Het totaalbedrag wordt wel verstuurd."));
    return true;
}

// Hands back the date in resultaat, or an empty text after a blocking message. "1-1-2021" has
// eight characters but is refused by AlleCijfers for its dashes.
void TXBRL_ICust::ControleerDatum(const QString& datum, int conceptId, QString& resultaat)
{
    resultaat = datum;
    if (datum.isEmpty()) return;
    // A valid date goes on as given: the date writer takes six digits as well.
    if ((datum.size() == 8 || datum.size() == 6) && AlleCijfers(datum) && IsGeldigeDatum(datum)) return;
    AddMessage(0, FactData()->DatumVeld(conceptId) + QStringLiteral(" bevat ongeldige datum ") + DatumInMelding(datum));
    resultaat.clear();
}

QString SchoonNummer(const QString& s)
{
    // Capitals come first, because the filter below keeps only 0-9 and A-Z and would drop
    // lower-case letters. An accepted "1234 ab" becomes "1234AB".
    const QString hoofd = Hoofdletters(s);
    if (!IsGeldigePostcode(hoofd)) return QString();
    return HoudTekens(hoofd, TTekenSet::Bereik('0', '9').VoegBereik('A', 'Z'));
}

TAdresGegevens& AdresGegevens()
{
    if (!AdresEigenaar()) AdresEigenaar() = std::make_unique<TAdresGegevens>();
    return *AdresEigenaar();
}

// References got earlier from AdresGegevens become invalid here; the next call to it makes a new
// record.
void ResetAdresGegevens() { AdresEigenaar().reset(); }

void VulAdresGegevens(const QString& straat, const QString& huisnummer, const QString& toevoeging, const QString& land,
                      const QString& plaats, const QString& postcode)
{
    TAdresGegevens& a = AdresGegevens();
    // Clears the fields of the former address, since the Dutch and foreign branches each fill
    // their own set.
    a = TAdresGegevens{};
    const QString l = Hoofdletters(land).left(40);
    a.PostcodeGegeven = !postcode.isEmpty();
    a.PostcodeGeldig = !SchoonNummer(postcode).isEmpty();
    // An empty country counts as Dutch, and so does "nld" because the text was put in capitals
    // first.
    if (!l.isEmpty() && l != QStringLiteral("NLD")) {
        a.Nederlands = false;
        a.BuitenlandStraat = TrimEnKort(straat, 24);
        a.BuitenlandHuisnummer = TrimEnKort(huisnummer + toevoeging, 9);
        a.BuitenlandPostcode = TrimEnKort(postcode, 9);
        a.BuitenlandPlaats = TrimEnKort(plaats, 24);
        QString code = l.left(3);
        // A refused code leaves BuitenlandLandcode at its default, without a message from this
        // function.
        if (LandCodeGeldig(code, false, false, true)) a.BuitenlandLandcode = code;
    } else {
        a.Nederlands = true;
        a.Straat = TrimEnKort(straat, 24);
        // A house number too long for 32 bits is no house number.
        const int64_t nr = TekstNaarInt64(huisnummer);
        a.Huisnummer = (nr >= std::numeric_limits<int32_t>::min() && nr <= std::numeric_limits<int32_t>::max())
                           ? static_cast<int32_t>(nr)
                           : 0;
        a.HuisnummerTekst = TrimEnKort(huisnummer, 5);
        a.Toevoeging = TrimEnKort(toevoeging, 4);
        a.Postcode = SchoonNummer(postcode).left(6);
        a.Woonplaats = TrimEnKort(plaats, 24);
    }
}
