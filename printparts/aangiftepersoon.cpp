/*
 * Prints the opening of the return form for one person: the personal data with signature and
 * office block, the representative, and the questions on living outside the Netherlands. The
 * registration at the end hands these three sections to the form, whose main routine calls them
 * with calculation section, form kind and person. The sections add their lines one by one through
 * small label and value helpers, so the order of the statements is the order of the lines. What
 * they show comes from prepared form texts, person record fields, one-character answers and
 * calculation results. Each section ends with LeegRegelBuffer; the helpers leave that call to the
 * section.
 */
#include "printparts/aangiftepersoon.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/datums.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftesecties.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

namespace {

// Labelled data starts at column 35. Questions carry longer labels, so their answers start at
// column 67.
constexpr int kLabelKolom = 35;
constexpr int kVraagKolom = 67;
constexpr int kMaxLabel = 79;

// Person record fields.
constexpr int kVeldPeriodeKwalificerend = 10014;  // qualifying foreign tax liability period
constexpr int kVeldLandcode = 10137;              // country code of the address
constexpr int kVeldLandBuitenland1 = 10151;       // 10151..10154 countries of residence abroad
constexpr int kVeldMigratiedatum = 10155;
constexpr int kVeldNationaliteit = 10156;
// Runs parallel to the country fields: the country in 10151 + i belongs to the period in 10159 +
// i.
constexpr int kVeldPeriodeBuitenland1 = 10159;    // 10159..10162 the period of each country

// The person's one-character answers.
constexpr int kAntwEU = 3;                 // lived in the EU, EEA, Switzerland or on a BES island
// The kAntw numbers are offsets that Antw adds to pr::EerstePersoonAntwoord, unlike the kVeld
// numbers, which go to PersoonVeld as they are.
constexpr int kAntwSuriname = 15;          // lived in Suriname or on Aruba
constexpr int kAntwBelgie = 76;            // Belgium / Suriname-Aruba answer
constexpr int kAntwInkomenNederland = 80;  // "n": no income from or possessions in the Netherlands
constexpr int kAntwVerzekerd = 81;         // compulsorily insured in the Netherlands

// Calculation items.
constexpr int kItemBiljetsoort = 674;
constexpr int kItemVerzekeringsstatus = 682;  // C form: 1 not compulsorily insured
constexpr int kItemVolleMaanden = 204;         // full months of a period (section 0)

// Both texts are written as UTF-8 literals and decoded here, because labels contain letters such
// as é and ë.
QByteArray T(const char* nl, const char* en) { return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en)); }
// Stored values are QString while lines are built from QByteArray, so a value passes through Data
// before it is joined to a label or put in a field.
QByteArray Data(const QString& tekst) { return AfdrukDataTekst(tekst); }
QString Detail(int persoon, int k) { return AangifteTekst(persoon, k); }
QString Antw(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k); }
QString Datum(const QString& tekst) { return DatumMetScheidingsteken(tekst, u'-'); }

void Gearceerd(const QByteArray& label, const QString& waarde, int breedte)
{
    SchrijfLabelTekst(label, MaakGearceerdVeld(Data(waarde), breedte), kLabelKolom);
}
void Gewoon(const QByteArray& label, const QString& waarde) { SchrijfLabelTekst(label, Data(waarde), kLabelKolom); }

// "a b c": the parts with a blank between them, also where a part is empty.
QString Samen(const QString& a, const QString& b, const QString& c) { return a + u' ' + b + u' ' + c; }

// Joins label and value directly, without padding to a column. A caller that wants values aligned
// must put the blanks in the label itself.
void VoegRegelToeNietLeeg(const QByteArray& label, const QString& waarde)
{
    if (!waarde.isEmpty()) VoegRegelToe(label + Data(waarde));
}

void SchrijfKantoorgegevens()
{
    const THuidigKantoor& k = HuidigKantoor();
    const QString naam = KantoornaamOmTeTonen(k.Naam);
    // Name and BECON number decide about the whole block: with both empty not even the heading is
    // printed, although an address or telephone number may be filled in.
    if (naam.isEmpty() && k.BECONnr.isEmpty()) return;
    SchrijfHoofdKop(T("Kantoorgegevens", "Tax advisor"));
    VoegRegelToeNietLeeg({}, naam);
    VoegRegelToeNietLeeg({}, k.Naam2);
    const TKantoorAdres& a = k.PostAdres;
    // The test joins the parts without blanks, because Samen puts two blanks between them and its
    // result would never be empty. The postcode and place line below does the same.
    if (!(a.StraatPostbus + a.Huisnr + a.Huisnr2).isEmpty()) VoegRegelToe(Data(Samen(a.StraatPostbus, a.Huisnr, a.Huisnr2)));
    VoegRegelToeNietLeeg({}, a.Locatie);
    if (!(a.Postcode + a.Plaats).isEmpty()) VoegRegelToe(Data(a.Postcode + u' ' + a.Plaats));
    // The four labels are padded by hand to one length per language, 18 characters in Dutch and 37
    // in English, so that the values line up. A changed label must keep that length.
    VoegRegelToeNietLeeg(T("Telefoonnummer:  _", "Telephone number:                   _"), k.Telefoon);
    VoegRegelToeNietLeeg(T("Faxnummer:       _", "Fax number:                         _"), k.Fax);
    VoegRegelToeNietLeeg(T("E-mail:          _", "Email:                              _"), k.Email);
    VoegRegelToeNietLeeg(T("Beconnummer:     _", "Identificaton number tax consultant _"), k.BECONnr);
}

// The EU / Suriname questions of a person with income or possessions in the Netherlands.
void SchrijfWoonlandVragen(int persoon)
{
    // The question runs over three lines, and only the last one goes through SchrijfJaNeeVraag, so
    // the answer appears once, beside the end of the question.
    VoegRegelToe(T(" _Woonde u in 2021 in de Europese Unie (EU), IJsland,",
                   " _Did you live in 2021 in the European Union (EU), Iceland,"));
    VoegRegelToe(T(" _Liechtenstein, Noorwegen of in Zwitserland?", " _Liechtenstein, Norway or in Switzerland?"));
    const QString eu = Antw(persoon, kAntwEU);
    SchrijfJaNeeVraag(T(" _of op één der BES-eilanden?", " _or at one of the BES-islands?"), eu == u"j", kVraagKolom);
    // Read before the branch because both sides print this same answer: under the Belgium question
    // here, and under the Suriname or Aruba question when the EU answer is "n".
    const bool belgie = Antw(persoon, kAntwBelgie) == u"j";
    // Only an explicit "n" leads to the else branch. An empty answer prints as no on the line
    // above but still gets the questions about qualifying.
    if (eu != u"n") {
        VoegRegelToe(T(" _Voldeed u in 2021 aan de voorwaarden om kwalificerende", " _Did you meet the conditions in 2021"));
        // This comes from the calculation, per person, and not from a stored answer. When it is
        // true the Belgium and Suriname questions are left out.
        const bool kwalificerend = RekenToestand().Kwalificerend[persoon];
        SchrijfJaNeeVraag(T(" _buitenlandse belastingplichtige te zijn?", " _to be a qualifying foreign tax payer?"),
                          kwalificerend, kVraagKolom);
        if (!kwalificerend) {
            SchrijfJaNeeVraag(T(" _Woonde u in 2021 in België en had u Nederlands inkomen?",
                                " _Did you live in 2021 in Belgium and did you have Dutch income?)"),
                              belgie, kVraagKolom);
            // Adds a line of text without an answer field, and only when the answer is "j".
            if (Antw(persoon, kAntwSuriname) == u"j")
                VoegRegelToe(T(" _Of woonde u in Suriname of op Aruba?", " _Or did you live in Suriname or on Aruba?"));
        }
    } else {
        SchrijfJaNeeVraag(T(" _Woonde u in 2021 in Suriname of op Aruba? ", " _Did you live in 2021in Suriname or on Aruba?"),
                          belgie, kVraagKolom);
    }
}

}  // namespace

void SchrijfJaNeeVraag(const QByteArray& label, bool antwoord, int kolom)
{
    // The cut comes before the padding, so an overlong label loses its end and the answer field is
    // kept whole.
    SchrijfLabelTekst(label.left(kMaxLabel), MaakJaNeeVeld(antwoord), kolom);
}

void SchrijfPersoonsgegevens(int sectie, int biljet, int persoon)
{
    const int p = persoon;
    // The year is appended outside T, so both languages print the same one.
    SchrijfOnderdeelTitel(T("", "Personal income tax/National Insurance premiums/"),
                          T("Inkomstenbelasting/premieheffing/inkomensafhankelijke bijdrage Zvw ",
                            "Income subject to Healthcare Insurance Act ") +
                              "2021");
    // Printed in Dutch only, which is why the label has no English text. It describes the stored
    // item, not the biljet parameter, in which AangifteBiljetsoort has already turned 0 and values
    // above 7 into the W form.
    if (!EngelsAfdrukken()) Gewoon("Aangifte", BiljetOmschrijving(Item(sectie, p, kItemBiljetsoort)));
    Gearceerd(T("Naam", "Name"), Detail(p, at::Naam), 40);
    Gearceerd(T("Burgerservicenummer", "Citizen service number"), FormatteerBSN(Detail(p, at::BSN)), 40);
    Gearceerd(T("Geboortedatum", "Date of birth"), Datum(Detail(p, at::Geboortedatum)), 40);
    // An F form prints this line even when the date is empty; other form kinds need a date.
    if (biljet == rv::BiljetF || !Detail(p, at::Overlijdensdatum).isEmpty())
        Gewoon(T("Datum overlijden", "Date of death"), Datum(Detail(p, at::Overlijdensdatum)));
    VoegLegeRegelToe();

    if (!Detail(p, at::Adres).isEmpty()) Gewoon(T("Adres", "Address"), Detail(p, at::Adres));
    if (!(Detail(p, at::Postcode) + Detail(p, at::Plaats)).isEmpty())
        Gewoon(T("Plaats", "Place"), Detail(p, at::Postcode) + u' ' + Detail(p, at::Plaats));
    // The test reads the printed person's own country; the code printed is
    // that of the person whose address applies.
    if (IsBuitenland(PersoonVeld(p, kVeldLandcode)))
        Gewoon(T("Landcode", "Country code"), PersoonVeld(AdresPersoon(p), kVeldLandcode));
    // AfwijkendeRekening serves as a flag here, and its text is not printed. When it is filled,
    // the account number is shaded and followed by a note, even if the number is empty; otherwise
    // the number is printed plain, and only if there is one.
    if (!Detail(p, at::AfwijkendeRekening).isEmpty()) {
        Gearceerd(T("Rekeningnummer", "Number bank account"), Detail(p, at::Bankrekening), 40);
        VoegRegelToe(T("(wijkt af van ontvangen biljet)", "(differs from recieved form)"));
    } else if (!Detail(p, at::Bankrekening).isEmpty()) {
        Gewoon(T("Rekeningnummer", "Number bank account"), Detail(p, at::Bankrekening));
    }
    if (!Detail(p, at::Telefoon).isEmpty()) Gearceerd(T("Telefoonnummer ", "Telephone number"), Detail(p, at::Telefoon), 20);
    // The spouse's name alone decides about the block. Once it is filled, the number and date of
    // birth get their lines too, empty or not.
    if (!Detail(p, at::EchtgenootNaam).isEmpty()) {
        VoegLegeRegelToe();
        Gearceerd(T("Naam gehuwde partner", "Name spouse"), Detail(p, at::EchtgenootNaam), 40);
        Gearceerd(T("Burgerservicenummer echtgenoot", "Citizen service number spouse"),
                  FormatteerBSN(Detail(p, at::EchtgenootBSN)), 40);
        Gearceerd(T("Geboortedatum echtgenoot", "Date of birth spouse"), Datum(Detail(p, at::EchtgenootGeboortedatum)), 40);
    }

    SchrijfHoofdKop(T("Ondertekening", "Signature"));
    // The signing date is printed as stored, without the separators that Datum puts into the other
    // dates.
    Gewoon(T("Datum", "Date"), Detail(p, at::DatumOndertekening));
    Gewoon(T("Plaats", "Place"), Detail(p, at::PlaatsOndertekening));
    SchrijfKantoorgegevens();
    LeegRegelBuffer();
}

void SchrijfVertegenwoordiger()
{
    // The texts are read for the declarant, so this routine needs no person, and its registration
    // ignores the call's arguments.
    const int a = pr::Aangever;
    SchrijfTussenKop(T("1 Persoonlijke gegevens vertegenwoordiger belastingplichtige",
                       "1 Personal information taxpayers representative"));
    Gearceerd(T("a_Naam", "a_Name"), Detail(a, at::VertegenwoordigerNaam), 40);
    // Samen keeps its blanks around empty parts: street "Dorpsstraat", number "12" and no addition
    // give "Dorpsstraat 12 " with a trailing blank.
    Gearceerd(T("b_Straat en huisnummer", "b_Address"),
              Samen(Detail(a, at::VertegenwoordigerStraat), Detail(a, at::VertegenwoordigerHuisnummer),
                    Detail(a, at::VertegenwoordigerToevoeging)),
              40);
    Gearceerd(T("c_Postcode, plaats en land", "c_Zip code, place and country"),
              Samen(Detail(a, at::VertegenwoordigerPostcode), Detail(a, at::VertegenwoordigerPlaats),
                    Detail(a, at::VertegenwoordigerLand)),
              40);
    Gearceerd(T("d_Telefoon ", "d_Phone number"), Detail(a, at::VertegenwoordigerTelefoon), 20);
    LeegRegelBuffer();
}

void SchrijfWonenBuitenNederland(int sectie, int biljet, int persoon)
{
    const int p = persoon;
    const bool m = biljet == rv::BiljetM;
    SchrijfTussenKop(T("1 Als u in 2021 buiten Nederland woonde", "1 If you lived outside the Netherlands in 2021"));
    // The migration date and the month counts further down belong to the M form; a C form skips
    // both.
    if (m) {
        // The direction changes only the label. Emigration and immigration dates come from the
        // same person field.
        const QByteArray label = RekenToestand().EmigratieRichting ? T(" _Emigratiedatum", " _Emigration date")
                                                                    : T(" _Immigratiedatum", " _Immigration date");
        SchrijfLabelTekst(label, MaakGearceerdVeld(Data(Datum(PersoonVeld(p, kVeldMigratiedatum))), 12), kVraagKolom);
        VoegLegeRegelToe();
    }
    VoegRegelToe(T("a_In welke landen buiten Nederland woonde u in ",
                   "a_In which countries did you live outside the Netherlands in ") +
                 "2021?");
    SchrijfLabel2Waarden({}, T("Landcode", "Country code"), 55, T("Periode", "Period"));
    // Slot i pairs a country with its period: i = 2 reads fields 10153 and 10161. An empty slot is
    // skipped and does not end the loop, so a filled slot after a gap is still printed, and one
    // with only a country or only a period is too.
    for (int i = 0; i < 4; ++i) {
        const QString land = PersoonVeld(p, kVeldLandBuitenland1 + i);
        const QString periode = PersoonVeld(p, kVeldPeriodeBuitenland1 + i);
        if ((land + periode).isEmpty()) continue;
        VoegRegelToe(AfdrukSpaties(60) + MaakGearceerdVeld(Data(land), 5) + "  " + MaakGearceerdVeld(Data(periode), 10));
    }
    SchrijfLabelTekst(T("b_Wat is uw nationaliteit?", "b_What is your nationality?"),
                      MaakGearceerdVeld(Data(PersoonVeld(p, kVeldNationaliteit)), 5), kVraagKolom);
    // The defaults differ by form kind. On a C form any status but 1 counts as insured, also 0; on
    // other forms only the answer "j" does, so an empty answer prints no.
    const bool verzekerd = biljet == rv::BiljetC ? Item(sectie, p, kItemVerzekeringsstatus) != 1
                                                 : Antw(p, kAntwVerzekerd) == u"j";
    SchrijfJaNeeVraag(T("c_Was u in Nederland verplicht verzekerd?", "c_Were you compulsorily insured in the Netherlands?"),
                      verzekerd, kVraagKolom);
    // An empty answer counts as yes, and then the EU, Belgium and Suriname questions follow as
    // well. Only "n" leaves them out.
    const bool inkomen = Antw(p, kAntwInkomenNederland) != u"n";
    SchrijfJaNeeVraag(T(" _Had u inkomsten uit/bezittingen in Nederland?",
                        " _Did you earn income in or have possessions in the Netherlands?"),
                      inkomen, kVraagKolom);
    VoegRegelToe(T(" _(Was u in Nederland belastingplichtig?)", " _(Did you fall under Dutch tax rules?)"));
    if (inkomen) SchrijfWoonlandVragen(p);

    const QString periode = PersoonVeld(p, kVeldPeriodeKwalificerend);
    // This question has no answer of its own; it appears only when a period is stored.
    if (!periode.isEmpty()) {
        // The Dutch label carries the letter i on a C form and a blank on an M form. The English
        // label has no letter at all.
        const QByteArray letter = m ? " " : "i";
        VoegRegelToe(EngelsAfdrukken() ? QByteArray(" _Period qualifying foreign tax payer")
                                       : letter + "_Periode kwalificerende buitenlandse belastingplicht/non-discriminatie");
        SchrijfLabelTekst(T(" _in verband met toekennen heffingskorting inkomstenbelasting",
                            " _in connection with application of tax credit income tax"),
                          MaakGearceerdVeld(Data(periode), 12), kVraagKolom);
        if (m)
            VoegRegelToe(T(" _(bij een M-biljet wordt de Nederlandse periode verzonden)",
                           " _(in case of migration the Dutch period is sent"));
    }
    if (m) {
        VoegLegeRegelToe();
        // The second argument of Item is here the period kind plus the person, not the person
        // alone: for person 1 the Dutch period is read from 4 + 1 = 5 and the foreign period from
        // 8 + 1 = 9. The offsets 4 and 8 equal the period kinds in TSectieAanroep.
        const auto maanden = [&](int blok) {
            return MaakGearceerdVeld(" " + QByteArray::number(Item(0, blok + p, kItemVolleMaanden)), 12);
        };
        SchrijfLabelTekst(T(" _Het aantal volle maanden van de Nederlandse periode",
                            " _The number of full months of the Dutch period"),
                          maanden(4), kVraagKolom);
        SchrijfLabelTekst(T(" _Het aantal volle maanden van de buitenlandse periode",
                            " _The number of full months of the foreign period"),
                          maanden(8), kVraagKolom);
        VoegRegelToe(T(" _(De maand van migratie telt niet mee)", " _(The month of migration does not count)"));
    }
    LeegRegelBuffer();
}

void RegistreerAangiftePersoonSecties()
{
    // This must run before a form is printed, since the main routine skips a section without a
    // routine. The lambdas take a TSectieAanroep, so they select the std::function overload and
    // not the one for three integers.
    RegistreerAangifteSectie(TAangifteSectie::Persoonsgegevens,
                             [](const TSectieAanroep& a) { SchrijfPersoonsgegevens(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(TAangifteSectie::Vertegenwoordiger, [](const TSectieAanroep&) { SchrijfVertegenwoordiger(); });
    RegistreerAangifteSectie(TAangifteSectie::WonenBuitenNederland, [](const TSectieAanroep& a) {
        SchrijfWonenBuitenNederland(a.sectie, a.biljet, a.persoon);
    });
}
