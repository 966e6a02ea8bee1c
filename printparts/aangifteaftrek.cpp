/*
 * Prints the deduction sections of the tax return, in Dutch or English: alimony, health care, care
 * of the disabled, study costs, donations and the remaining personal allowance. The functions
 * share one pattern: Kop tests a flag and prints the numbered heading, the deductible amount
 * follows, and in five of the six Periodes adds the split for an M form.
 * RegistreerAangifteAftrekSecties hands them to the registry of return sections, so they share the
 * parameters section, form and person. Alimony also prints the details of the recipients.
 */
#include "printparts/aangifteaftrek.h"

#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "returndoc/alimentatieontvangers.h"

#include <QString>
#include <QStringList>

namespace {

using ak::Kolom4;

// Start of the shaded fields in the recipient block, the same for all its lines so that they form
// one column.
constexpr int kLabelKolom = 30;

// The heading when the flag of the person's block is set.
bool Kop(int s, int biljet, int p, int vlag, const std::array<const char*, 5>& nummers, const char* nl, const char* en)
{
    // The result tells the caller whether to go on. On false nothing has been printed yet, so a
    // section without its flag leaves no trace.
    if (!AangifteVlag(s, p, vlag)) return false;
    SchrijfAangifteKop(KiesVraagNummer(nummers, biljet), nl, en);
    return true;
}

bool IsM(int p) { return RekenToestand().IsMBiljet[p]; }

// The Dutch-period and foreign-period amounts of an M-form filer after one
// empty line, with an optional text line first.
void Periodes(int s, int p, int item, const char* nlNL, const char* enNL, const char* nlBL, const char* enBL,
              const char* nlTekst = nullptr, const char* enTekst = nullptr)
{
    // Other forms have no split into periods, so callers can call this without a test of their
    // own.
    if (!IsM(p)) return;
    VoegLegeRegelToe();
    if (nlTekst) SchrijfAangifteRegel(nlTekst, enTekst);
    // The same item number is read from two other blocks: the person's index plus an offset
    // selects the Dutch or the foreign period. The total printed by the caller comes from block p
    // itself.
    SchrijfAangifteBedrag(nlNL, enNL, Item(s, p + rv::OffsetNederland, item));
    SchrijfAangifteBedrag(nlBL, enBL, Item(s, p + rv::OffsetBuitenland, item));
}

QByteArray Veld(const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); }

void VeldRegel(const char* nl, const char* en, const QByteArray& veld)
{
    SchrijfLabelTekst(AangifteTekst(nl, en), veld, kLabelKolom);
}

// Joins the parts that hold text, trimmed, with single spaces: "A.", " " and "Dijk" become "A.
// Dijk", without a gap for the missing prefix.
QString Samengevoegd(std::initializer_list<QString> delen)
{
    QStringList gevuld;
    for (const QString& d : delen)
        if (!d.trimmed().isEmpty()) gevuld << d.trimmed();
    return gevuld.join(u' ');
}

void SchrijfOntvanger(const TAlimentatieOntvanger& o)
{
    VoegLegeRegelToe();
    SchrijfAangifteRegel(" _Gegevens van de persoon aan wie alimentatie e.d. is betaald ",
                         " _Data of the person to whom the alimony etc. was paid ");
    VeldRegel(" _Voorletters(s) en naam", " _Initial(s) and name",
              Veld(Samengevoegd({o.Voorletters, o.Tussenvoegsel, o.Achternaam}), 35));
    VeldRegel(" _Straat en huisnummer", " _Address", Veld(o.Straat + u' ' + o.Huisnummer + u' ' + o.Toevoeging, 35));
    // Two fields share this line: the town is appended to the postcode field, with its own
    // underscore as separator.
    VeldRegel(" _Postcode en plaats  ", " _Zip-code and place", Veld(o.Postcode, 12) + "  _" + Veld(o.Plaats, 20));
    // The country line is the one that can be missing; the other lines are printed even when their
    // field is empty.
    if (!o.Landcode.trimmed().isEmpty()) VeldRegel(" _Land  ", " _Country", Veld(o.Landcode, 12));
    VeldRegel(" _Geboortedatum ", " _Date of birth ", Veld(DatumMetScheidingsteken(o.Geboortedatum, u'-'), 12));
    VeldRegel(" _Burgerservicenummer ", " _Citizen service number ", Veld(FormatteerBSN(o.BSN), 12));
}

}  // namespace

// The five strings are question numbers, one of which KiesVraagNummer picks for the form in
// biljet. Their order must therefore stay the same in all sections of this file.
void SchrijfBetaaldeAlimentatie(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 36, {"31", "41", "42", "41", "55"},
             " Betaalde partneralimentatie en andere onderhoudsverplichtingen",
             " Alimony paid and other obligations for maintenance support"))
        return;
    SchrijfAangifteRegel("a_Aftrek betaalde partneralimentatie of andere", "a_Deductible alimony paid or other obligations");
    // The label runs over two lines and the amount belongs to the second, so the first is written
    // as plain text.
    SchrijfAangifteBedrag(" _onderhoudsverplichtingen voor de ex-partner", " _for maintenance support of the ex-partner",
                          Item(s, p, 397));
    Periodes(s, p, 397, " _Betaalde partneralimentatie e.d. over de Nederlandse periode ",
             " _Alimony paid etc. for maintenance support (Dutch period)",
             " _Betaalde partneralimentatie e.d. over de buitenlandse periode ",
             " _Alimony paid etc. for maintenance support (foreign period)");
    // The first recipient always prints; the second only when it is in use.
    SchrijfOntvanger(AlimentatieOntvanger(p, 0));
    // Use is decided by the field Gebruik and not by the name or the address, so a filled-in
    // second recipient without it is not printed.
    const TAlimentatieOntvanger& tweede = AlimentatieOntvanger(p, 1);
    if (!tweede.Gebruik.isEmpty()) SchrijfOntvanger(tweede);
    LeegRegelBuffer();
}

// Item 363 supplies the total here and, for an M form, both period amounts; a change of item has
// to be made in both calls.
void SchrijfSpecifiekeZorgkosten(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 37, {"32", "42", "43", "43", "57"}, " Uitgaven voor specifieke zorgkosten",
             " Expenses for specific health care"))
        return;
    SchrijfAangifteBedrag("a_Aftrek specifieke zorgkosten", "a_Deduction for specific health care", Item(s, p, 363));
    Periodes(s, p, 363, " _Uitgaven specifieke zorgkosten over de Nederlandse periode ",
             " _Expenses for specific health care over the Dutch period",
             " _Uitgaven specifieke zorgkosten over de buitenlandse periode ",
             " _Expenses for specific health care over the foreign period");
    LeegRegelBuffer();
}

void SchrijfVerblijfGehandicapten(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 38, {"33", "43", "44", "42", "56"},
             " Uitgaven tijdelijk verblijf thuis van ernstig gehandicapten",
             " Expenses temporary stay at home of seriously disabled persons"))
        return;
    SchrijfAangifteRegel("a_Aftrek uitgaven voor tijdelijk verblijf thuis van ernstig",
                         "a_Deductible expenses for temporary stay at home of seriously");
    SchrijfAangifteBedrag(" _gehandicapten van 21 jaar of ouder", " _disabled persons exceeding 20 years of age",
                          Item(s, p, 338));
    // The period labels are too short to stand alone, so the optional text line names the expense
    // above them. SchrijfStudiekosten does the same; the other sections name it in the labels
    // themselves.
    Periodes(s, p, 338, " _over de Nederlandse periode ", " _over the Dutch period", " _over de buitenlandse periode ",
             " _over the foreign period", " _Uitgaven tijdelijk verblijf thuis van ernstig gehandicapten ",
             " _Expenses temporary stay at home of seriously disabled persons ");
    LeegRegelBuffer();
}

void SchrijfStudiekosten(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 39, {"34", "44", "45", "44", "58"}, " Studiekosten en andere scholingsuitgaven",
             " Study costs and other educational expenses"))
        return;
    SchrijfAangifteBedrag("a_Aftrek studiekosten of andere scholingsuitgaven",
                          "a_Deductible costs for study or other education", Item(s, p, 384));
    Periodes(s, p, 384, " _over de Nederlandse periode ", " _over the Dutch period", " _over de buitenlandse periode ",
             " _over the foreign period", " _Studiekosten en andere scholingsuitgaven ",
             " _Study costs and other educational expenses");
    LeegRegelBuffer();
}

// Flag 42 decides whether this section appears, not the amount: with the flag set, a nil item 392
// is still passed on for printing.
void SchrijfGiften(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 42, {"35", "45", "46", "45", "59"}, " Giften", " Donations")) return;
    SchrijfAangifteBedrag("a_Aftrek giften", "a_Deductible donations to charity organizations", Item(s, p, 392));
    Periodes(s, p, 392, " _Giften over de Nederlandse periode ", " _Donations over the Dutch period",
             " _Giften over de buitenlandse periode ", " _Donations over the foreign period");
    LeegRegelBuffer();
}

// Has no call to Periodes, so an M form gets the same single amount here as the other forms.
void SchrijfRestantPGA(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 43, {"36", "46", "47", "46", "60"}, " Restant persoonsgebonden aftrek over vorige jaren",
             " Remainder of the personal allowance for previous years"))
        return;
    SchrijfAangifteBedrag("a_Restant persoonsgebonden aftrek over vorige jaren",
                          "a_Remainder person-related deduction previous years", Item(s, p, 399));
    LeegRegelBuffer();
}

void RegistreerAangifteAftrekSecties()
{
    using S = TAangifteSectie;
    // Links a section to its function. A function left out here is not known to the registry
    // through this file, even if its flag is set.
    RegistreerAangifteSectie(S::BetaaldeAlimentatie, &SchrijfBetaaldeAlimentatie);
    RegistreerAangifteSectie(S::SpecifiekeZorgkosten, &SchrijfSpecifiekeZorgkosten);
    RegistreerAangifteSectie(S::VerblijfGehandicapten, &SchrijfVerblijfGehandicapten);
    RegistreerAangifteSectie(S::Studiekosten, &SchrijfStudiekosten);
    RegistreerAangifteSectie(S::Giften, &SchrijfGiften);
    RegistreerAangifteSectie(S::RestantPGA, &SchrijfRestantPGA);
}
