/*
 * Every row of the register has one number from 1 to 350, and the code here turns that number into
 * a kind, a store and a list position. RegelBereik holds the ranges, SoortVanRegel searches them
 * backwards from row to kind, and InvesteringsRij and HeeftInvoer use the outcome to pick the
 * annual accounts, the current enterprise or the person's register. Lists, stepping and previews
 * build on those, so a changed range reaches them all. The captions and input checks stand apart,
 * and BerekenInvesteringsPagina runs the calculation that belongs to a page.
 */
#include "screens/investeringslogica.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/winstpersoon.h"
#include "calc/winstoverdracht.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "screens/orvschermlogica.h"

namespace {

// Item 6210 (the deduction of other enterprises) and what it is made of:
// 6247 the total investment deduction, 6234 this year's deduction on the
// person's own earlier-year assets.
constexpr int ItemAndereOndernemingen = 6210, ItemTotaleAftrek = 6247, ItemOudeJarenDitJaar = 6234;

// Repeats the ranges RegelBereik gives for kinds 1 and 3. Change both together, or a row is listed
// under one kind and fetched from another store.
bool IsOndernemingsRegel(int regel) { return (regel >= 1 && regel <= 100) || (regel >= 301 && regel <= 350); }

}  // namespace

TRegelBereik RegelBereik(int soort)
{
    // The ranges do not follow the order of the kinds: kind 3 has the highest rows and kind 5 lies
    // below kind 4. An unknown kind gets 0 to 0, and MaakInvesteringsLijst recognises it by the
    // first row being 0.
    switch (soort) {
    case invsoort::Investeringen: return {1, 100};
    case invsoort::BVO: return {101, 200};
    case invsoort::VoorgaandOnderneming: return {301, 350};
    case invsoort::VoorgaandPersoon: return {251, 300};
    case invsoort::Desinvesteringen: return {201, 250};
    default: return {};
    }
}

int SoortVanRegel(int regel)
{
    // The overview has no rows, so the search starts at kind 1. Row 275 fails kinds 1, 2 and 3 and
    // matches 251..300, which gives 4.
    for (int soort = invsoort::Investeringen; soort <= invsoort::Desinvesteringen; ++soort) {
        const TRegelBereik b = RegelBereik(soort);
        if (regel >= b.eerste && regel <= b.laatste) return soort;
    }
    return 0;
}

// Row 305 lies in 301..350 and so shows as 305 - 301 + 1 = 5.
int PaginaNummer(int regel) { return regel - RegelBereik(SoortVanRegel(regel)).eerste + 1; }

bool HeeftJaarstukOnderneming()
{
    const TOnderneming* o = Ondernemingen().Huidige();
    return o && HeeftJaarstuk(*o);
}

// Rows keep their register number in each store; nothing is shifted to the start of the range. The
// person plays no part for enterprise rows, and a number outside the ranges ends up at the
// register.
ib::TRecordBytes& InvesteringsRij(int persoon, int regel)
{
    if (IsOndernemingsRegel(regel)) return Jaarstukdata().Investering(regel);
    if (SoortVanRegel(regel) == invsoort::BVO) return Ondernemingen().HuidigeOnderneming().Investering(persoon, regel);
    return Investeringsregister().Regel(persoon, regel);
}

// Has to branch exactly as InvesteringsRij does, otherwise the test looks at a different record
// from the one that is opened.
bool HeeftInvoer(int persoon, int regel)
{
    if (IsOndernemingsRegel(regel)) return InvesteringHeeftInvoer(regel);
    if (SoortVanRegel(regel) == invsoort::BVO) return BVORegelHeeftInvoer(persoon, regel);
    return RegisterregelHeeftInvoer(persoon, regel);
}

// Kinds 4 and 5 keep the given person even when the enterprise has a single owner. An owner value
// other than 0 or 1 names no single person, so the given one stays.
int InvesteringsPersoon(int soort, int hoofdPersoon, bool scherm)
{
    const bool persoonsRijen = soort == invsoort::VoorgaandPersoon || soort == invsoort::Desinvesteringen;
    if (persoonsRijen || (!scherm && soort == invsoort::Overzicht)) return hoofdPersoon;
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!o) return hoofdPersoon;
    const int eigenaar = o->Eigenaar();
    return eigenaar == 0 || eigenaar == 1 ? eigenaar : hoofdPersoon;
}

QString LijstTekst(int nummer, bool waarschuwing, const QString& omschrijving)
{
    return QString::number(nummer).rightJustified(3) + QStringLiteral(". ") +
           (waarschuwing ? QStringLiteral("<?> ") : QString()) + MaakVasteLengte(omschrijving, 18);
}

// The two vectors run in parallel: entry i of teksten opens row i of regels. Entries are numbered
// by position, not by row: with rows 1, 2 and 4 filled, entry 3 opens row 4 and the closing entry
// 4 opens the gap at row 3.
TInvesteringsLijst MaakInvesteringsLijst(int soort, int persoon)
{
    TInvesteringsLijst lijst;
    const TRegelBereik b = RegelBereik(soort);
    if (b.eerste == 0) return lijst;
    const bool ondernemingsRijen = soort == invsoort::Investeringen || soort == invsoort::VoorgaandOnderneming;
    const bool bvo = soort == invsoort::BVO;
    // Leaves before any row is touched, because these kinds read their rows through the current
    // enterprise.
    if ((ondernemingsRijen || bvo) && !Ondernemingen().Huidige()) return lijst;
    int eersteVrij = 0;
    for (int regel = b.eerste; regel <= b.laatste; ++regel) {
        // Every entered field counts, so that a row the calculation uses is
        // listed and can be reached.
        if (!HeeftInvoer(persoon, regel)) {
            if (eersteVrij == 0) eersteVrij = regel;
            continue;
        }
        const ib::TRecordBytes& r = InvesteringsRij(persoon, regel);
        bool waarschuwing = false;
        if (soort == invsoort::Investeringen) waarschuwing = r.Int32(ir::Element(ir::Melding, 2)) == 1;
        if (bvo) waarschuwing = r.Int32(rr::Melding) == 1;
        QString omschrijving = r.Tekst(ir::Omschrijving, 21);
        if (omschrijving.isEmpty() && !ondernemingsRijen && !bvo) omschrijving = QStringLiteral("...");
        lijst.teksten << LijstTekst(static_cast<int>(lijst.regels.size()) + 1, waarschuwing, omschrijving);
        lijst.regels.push_back(regel);
    }
    // When the range is full there is no free row, and the list ends without an entry for a new
    // one.
    if (eersteVrij != 0) {
        lijst.teksten << QString::number(lijst.regels.size() + 1).rightJustified(3) + QStringLiteral(". ");
        lijst.regels.push_back(eersteVrij);
    }
    return lijst;
}

// Since an empty row blocks the step, Next cannot go beyond the first row without input. A caller
// sees a refused step by getting the same number back.
int VolgendeInvesteringsRegel(int persoon, int regel)
{
    const TRegelBereik b = RegelBereik(SoortVanRegel(regel));
    if (regel >= b.laatste || !HeeftInvoer(persoon, regel)) return regel;
    return regel + 1;
}

// Asks for no input, so the user can step back out of an empty row.
int VorigeInvesteringsRegel(int regel)
{
    const TRegelBereik b = RegelBereik(SoortVanRegel(regel));
    return regel > b.eerste ? regel - 1 : regel;
}

void BerekenRegelVoorbeeld(int persoon, int regel)
{
    switch (SoortVanRegel(regel)) {
    case invsoort::BVO:
        ZetBVOAandeel(Ondernemingen().HuidigeOnderneming().Investering(persoon, regel));
        break;
    case invsoort::VoorgaandOnderneming: BerekenVoorgaandJaarRegelOnderneming(Jaarstukdata().Investering(regel)); break;
    case invsoort::VoorgaandPersoon: BerekenVoorgaandJaarRegelPersoon(Investeringsregister().Regel(persoon, regel)); break;
    default: break;
    }
}

QString InvesteringsDialoogTitel(int persoon) { return QStringLiteral("Investeringsaftrek 2021: ") + PersoonNaam(persoon); }

QString OnderKIATekst()
{
    return QStringLiteral("Onder E ") + QString::number(MinimumInvesteringKIA()) + QStringLiteral(" geen KIA-aftrek");
}

QString OnderMEATekst(bool bvo)
{
    return QStringLiteral("Onder E ") + QString::number(MinimumInvesteringMEA()) +
           (bvo ? QStringLiteral("i.h.a. geen M/E-aftrek") : QStringLiteral(" i.h.a.geen M/E-aftrek"));
}

QString BoekjaarTekst(bool bvo)
{
    const TJaarstukData& d = Jaarstukdata();
    const QString tekst = d.Veld(4) + QStringLiteral(" in ") + JaarstukDatumTekst(d.Veld(2)) + QStringLiteral(" t/m ") +
                          JaarstukDatumTekst(d.Veld(3));
    return bvo ? tekst : QStringLiteral("Investeringen ") + tekst;
}

// Zero counts as nothing entered and gives no warning. With a minimum of 2500, the amounts 1 to
// 2499 are under it, 2500 is not.
bool OnderMinimum(int32_t bedrag, int32_t minimum) { return bedrag > 0 && bedrag < minimum; }

bool IsMEACategorie(const QString& categorie)
{
    return categorie == QLatin1String("1") || categorie == QLatin1String("2") || categorie == QLatin1String("3") ||
           categorie == QLatin1String("4");
}

// The category decides which letter is demanded; for a category outside both groups any number
// passes.
bool MeldingsnummerFout(const QString& categorie, const QString& nummer)
{
    if (categorie == QLatin1String("4")) return MeldingsnummerOngeldig(nummer, QStringLiteral("E"));
    if (IsMilieuCategorie(categorie)) return MeldingsnummerOngeldig(nummer, QStringLiteral("M"));
    return false;
}

QString DesinvesteringsJaarFout(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return {};
    bool getal = false;
    const int jaar = t.toInt(&getal);
    // The flag is tested as well because toInt returns 0 for letters and for numbers too large for
    // an int. Both end years are accepted.
    if (getal && jaar >= 1900 && jaar <= 2100) return {};
    return QStringLiteral("Het jaar van investeren dient te liggen tussen 1900 en 2100");
}

// Works by subtraction, so the person's totals must have been made first. With a total of 10000,
// cells of 3000 and 1000 and 500 for the earlier years, 5500 remains.
void BepaalAftrekAndereOndernemingen(int p)
{
    const TInvesteringstotalen& t = Investeringstotalen();
    int32_t w = ib::ChkSub(Invoer(p, ItemTotaleAftrek), t.Cel(p, 2, 105, 12));
    w = ib::ChkSub(w, t.Cel(p, 2, 105, 16));
    Invoer(p, ItemAndereOndernemingen) = ib::ChkSub(w, Invoer(p, ItemOudeJarenDitJaar));
}

// The overview handles the person and, if present, the partner, whatever persoon says; only kinds
// 4 and 5 use that argument.
void BerekenInvesteringsPagina(int pagina, int persoon)
{
    TOnderneming* o = Ondernemingen().Huidige();
    const bool partner = AangifteHeeftPartner();
    switch (pagina) {
    case invsoort::Overzicht:
        TelJaarstukOp();
        if (o) {
            BerekenInvesteringsaftrekPersoon(*o, 0);
            if (partner) BerekenInvesteringsaftrekPersoon(*o, 1);
            NeemAangiftegegevensOver(*o);
        }
        // Stands before the loop, as clearing inside it would come again after the first person's
        // totals were made.
        WisResultatenPerPersoon();
        for (int p = 0; p <= (partner ? 1 : 0); ++p) {
            BerekenInvoerTotalen(p);
            BepaalAftrekAndereOndernemingen(p);
        }
        break;
    case invsoort::Investeringen:
    case invsoort::BVO:
    case invsoort::VoorgaandOnderneming:
        if (o) BerekenInvesteringsaftrek(*o);
        break;
    case invsoort::VoorgaandPersoon: BerekenVoorgaandeJaren(persoon); break;
    case invsoort::Desinvesteringen: BerekenDesinvesteringen(persoon); break;
    default: break;
    }
}
