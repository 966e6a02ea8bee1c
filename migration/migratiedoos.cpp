/*
 * Writes the filled-in cards of the tax return and of the annual accounts as XML under "Doos".
 * SchrijfDoos and SchrijfJaarstukDoos walk a table of box rows, open one grid element per distinct
 * code and search the card box for cards with that code; SchrijfKaartRij turns each into a "rij"
 * element. The box row (TCode) decides which fields are written and what they are called, while
 * the card (TKaart) supplies the values. The two row writers look alike but differ in element
 * names, in the order of the fields and in the conversions, so a change to one does not carry over
 * to the other.
 */
#include "annualaccounts/jaarstukdoostabel.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <QSet>

#include <functional>

namespace {

// The year put behind both halves of a period text, which hold day and month only: "0101-3112"
// becomes "01012021" and "31122021".
const QString kJaar = QStringLiteral("2021");

// Drops spaces, punctuation and signs so that a heading can serve as an element name. "Bedrag
// 31-12" gives "Bedrag3112" with cijfersOok and "Bedrag" without. The test is Unicode-wide, so
// accented letters stay.
QString Gefilterd(const QString& tekst, bool cijfersOok)
{
    QString uit;
    for (const QChar c : tekst)
        if (c.isLetter() || (cijfersOok && c.isDigit())) uit += c;
    return uit;
}

// Reduces a typed number to its digits: "12.34 A5" gives "12345", and a text without digits gives
// an empty string.
QString AlleenCijfers(const QString& tekst)
{
    QString uit;
    for (const QChar c : tekst)
        if (c.isDigit()) uit += c;
    return uit;
}

// The heading's letters (and digits), or `standaard` when that leaves nothing
// or starts with a digit.
QString KopNaam(const QString& kop, const QString& standaard, bool cijfersOok)
{
    // An XML name may not begin with a digit, hence the fallback. The empty test comes first
    // because naam[0] may not be read on an empty string. Without cijfersOok no digit can remain,
    // so then only an empty result leads to `standaard`.
    const QString naam = Gefilterd(kop, cijfersOok);
    return naam.isEmpty() || naam[0].isDigit() ? standaard : naam;
}

// The owner letters E, F and G stand for person 1. The callers treat every other letter, an empty
// one included, as person 0.
bool IsPartnerKaart(const QString& eigenaar)
{
    return eigenaar == u"E" || eigenaar == u"F" || eigenaar == u"G";
}

// Takes the person index 0 or 1, because both form marks are kept per person. Each of the two
// marks is enough by itself.
bool CofMBiljet(int p)
{
    const TRekenToestand& t = RekenToestand();
    return t.IsCBiljet[p] || t.IsMBiljet[p];
}

// "d-m" period texts "ddmm-ddmm": a "-" as fifth character and digits otherwise.
bool IsPeriodeTekst(const QString& tekst)
{
    // The length is tested before position 4 is read, so a shorter text is rejected and not read
    // past its end.
    if (tekst.size() < 5 || tekst[4] != u'-') return false;
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (i != 4 && !tekst[i].isDigit()) return false;
    return true;
}

// An extra field (date, period or text) of the card.
void SchrijfExtraVeld(TMigratieMapping& x, int soort, const QString& kop, const QString& waarde,
                      const QString& periodeAchtervoegsel, const QString& tekstStandaard, const QString& datumNaam)
{
    // Kind 0 means that the box has no such field, and a blank value writes no element at all. The
    // kinds handled below are 1 (date), 2 (period) and 4 (text); another kind is passed over
    // silently.
    const QString tekst = waarde.trimmed();
    if (soort == 0 || tekst.isEmpty()) return;
    if (soort == 2) {
        if (!IsPeriodeTekst(tekst)) return;
        // Characters 0-3 are the start and those from 5 on the end, with the "-" at 4 left out.
        // The suffix keeps the names apart when both extra fields of a card are periods.
        x.SchrijfTekstVeld(QStringLiteral("BeginDatum") + periodeAchtervoegsel, tekst.left(4) + kJaar, false);
        x.SchrijfTekstVeld(QStringLiteral("EindDatum") + periodeAchtervoegsel, tekst.mid(5) + kJaar, false);
    } else if (soort == 4) {
        // Digits are dropped from the heading here, so "Naam 2" becomes the element "Naam".
        x.SchrijfTekstVeld(KopNaam(kop, tekstStandaard, false), tekst, false);
    } else if (soort == 1) {
        // A date ignores its heading and takes the fixed name that the caller chose.
        x.SchrijfDatum(datumNaam, tekst);
    }
}

// Decides by owner letter, form and row letters whether a filled card stays out of the export. A,
// B and C belong to person 0 and E, F and G to person 1; the tests name the letters in pairs (A/E,
// B/F, C/G), so one rule serves both persons.
bool KaartOverslaan(const TKaart& kaart, const QString& letters)
{
    const QString eigenaar = kaart.Letter();
    const int p = IsPartnerKaart(eigenaar) ? 1 : 0;
    // Without a fiscal partner the partner's cards may still be in the box; they are not exported,
    // whatever the row letters say.
    if (p == 1 && RekenToestand().FiscalePartnerStatus == 0) return true;
    // An "x" in the row letters, in either case, takes the ordinary A or E card out when that
    // person has the C form. The C and M tests below are case-sensitive.
    if (letters.trimmed().contains(u'x', Qt::CaseInsensitive) && RekenToestand().IsCBiljet[p] &&
        (eigenaar == u"A" || eigenaar == u"E"))
        return true;
    // A B or F card needs both a "C" in the row letters and a person with the C or M form. With
    // letters "C" and neither form, a B card is skipped.
    if (!(letters.contains(u'C') && CofMBiljet(p)) && (eigenaar == u"B" || eigenaar == u"F")) return true;
    // A C or G card is stricter: the row must have an "M" and the person the M form itself; the C
    // form is not enough.
    if (!(letters.contains(u'M') && RekenToestand().IsMBiljet[p]) && (eigenaar == u"C" || eigenaar == u"G"))
        return true;
    return false;
}

// The owner mark as exported. In a box with row letters, an ordinary card of a person with the C
// or M form changes mark: A becomes D and E becomes H. B, C, F and G keep their letter, and so
// does every card of a box without row letters.
QString KaartKenmerk(const TKaart& kaart, const QString& letters)
{
    const QString eigenaar = kaart.Letter();
    if (letters.isEmpty()) return eigenaar;
    if (eigenaar == u"A" && CofMBiljet(0)) return QStringLiteral("D");
    if (eigenaar == u"E" && CofMBiljet(1)) return QStringLiteral("H");
    return eigenaar;
}

// Looks at earlier columns only, so the first column with a heading keeps its name and just the
// later ones count as double. With "Bedrag" over columns 1 and 3, column 3 is the double. Columns
// of width 0 are not shown and do not count.
bool KolomDubbel(const TCode& regel, int kolom)
{
    const QString kop = regel.KolomKop[kolom].Tekst().trimmed();
    for (int k = 1; k < kolom; ++k)
        if (regel.KolomLengte[k] > 0 && regel.KolomKop[k].Tekst().trimmed().compare(kop, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The element name of an amount column.
QString KolomNaam(const TCode& regel, int kolom)
{
    // Turns the heading into a name in three steps: filter, replace by a fixed name, fall back on
    // the column number. "31-12" is filtered to "3112" and becomes "einde"; "Waarde 1-1" becomes
    // "Waarde11" and then "WaardeBegin".
    QString naam = Gefilterd(regel.KolomKop[kolom].Tekst(), true);
    static const std::pair<const char*, const char*> kVast[] = {
        {"3112", "einde"}, {"0101", "begin"}, {"waarde3112", "WaardeEind"}, {"waarde11", "WaardeBegin"}};
    // This has to come before the digit test below: "3112" and "0101" start with a digit and would
    // otherwise end up as column_N.
    for (const auto& [kop, vast] : kVast)
        if (naam.compare(QLatin1String(kop), Qt::CaseInsensitive) == 0) naam = QLatin1String(vast);
    // A double heading loses even a fixed name, so that a row does not get the same element twice:
    // a second "31-12" in column 4 is written as "column_4".
    if (naam.isEmpty() || naam[0].isDigit() || KolomDubbel(regel, kolom))
        naam = QStringLiteral("column_%1").arg(kolom);
    return naam;
}

// The name of an annual-accounts amount column: fixed names for the boxes
// of the balance and for the fixed-asset and reserve statements, otherwise
// the heading.
QString JaarstukKolomNaam(const TCode& regel, int kolom)
{
    // Only columns 1 and 3 have a fixed name for these codes; another column goes on to the rules
    // below and usually ends at its heading.
    if (regel.Code == u"1201.00") {
        if (kolom == 1) return QStringLiteral("EindeJaar");
        if (kolom == 3) return QStringLiteral("BeginJaar");
    }
    if (regel.Code == u"2100.70" || regel.Code == u"2102.00" || regel.Code == u"2102.10") {
        if (kolom == 1) return QStringLiteral("Ditjaar");
        if (kolom == 3) return QStringLiteral("Vorigjaar");
    }
    // Both lists are in column order and are read with kolom - 1, so column 1 is "CommercieelEind"
    // and column 10 "AfschrCommEind". Inserting or moving a name renames all columns after it.
    static const char* const kActiva[] = {"CommercieelEind",  "FiscaalOpAfEind",  "FiscDj",         "CommercieelBegin",
                                          "FiscaalOpAfBegin", "FiscVj",           "Kostprijs",      "Restwaarde",
                                          "Bodemwaarde",      "AfschrCommEind",   "AfschrOpAfEind", "AfschrFiscEind",
                                          "AfschrCommBegin",  "AfschrOpAfBegin",  "AfschrFiscBegin"};
    static const char* const kPost[] = {"FiscaalOpAfEind",  "CommercieelBegin", "FiscaalOpAfBegin",
                                        "CommercieelEind", "FiscDj",           "FiscVj"};
    // The routine character of the row selects the list. The upper bounds on kolom match the list
    // lengths, 15 and 6; columns beyond them, up to 18, take their heading.
    const QChar staat = QChar(regel.Routine);
    if (staat == u'C' && kolom <= 15) return QLatin1String(kActiva[kolom - 1]);
    if ((staat == u'<' || staat == u'=' || staat == u'@' || staat == u'B') && kolom <= 6)
        return QLatin1String(kPost[kolom - 1]);
    const QString naam = Gefilterd(regel.KolomKop[kolom].Tekst(), true);
    if (naam.isEmpty() || naam[0].isDigit() || KolomDubbel(regel, kolom)) return QStringLiteral("column_%1").arg(kolom);
    return naam;
}

// An extra field of an annual-accounts card: the stored text under the
// heading, or under `standaard` for a date or a heading that gives no name.
void SchrijfJaarstukExtraVeld(TMigratieMapping& x, int soort, const QString& kop, const QString& waarde,
                              const QString& standaard)
{
    // Differs from SchrijfExtraVeld: the value is passed on untrimmed, also when it is blank, a
    // date stays the text as stored, and digits in the heading are kept in the name.
    if (soort == 0) return;
    const QString naam = soort == 1 ? standaard : KopNaam(kop, standaard, true);
    x.SchrijfTekstVeld(naam, waarde, false);
}

void SchrijfJaarstukRij(TMigratieMapping& x, const TCode& regel, const TKaart& kaart)
{
    // A column is written when it has an item number or a heading, has a width and is not marked
    // read-only. The amounts of a card are numbered from 1 to 18, as the columns are.
    for (int k = 1; k <= 18; ++k)
        if ((regel.ItemNummers[k] != 0 || !regel.KolomKop[k].Tekst().isEmpty()) && regel.KolomLengte[k] > 0 &&
            regel.KolomAlleenLezen[k] != 1)
            x.SchrijfInt(JaarstukKolomNaam(regel, k), kaart.Bedrag(k), false);
    if (!regel.VlagLetters.isEmpty()) x.SchrijfTekstVeld(QStringLiteral("Indic"), kaart.Indicator(), false);
    // A box of kind 2, or one whose description is wider than 40, keeps its text in the long
    // description. The row ends there: no second text, extra fields, time or address follow.
    if (regel.Soort == 2 || regel.OmschrijvingLengte > 40) {
        x.SchrijfTekstVeld(QStringLiteral("Omsch"), kaart.LangeOmschrijving(), false);
        return;
    }
    if (regel.OmschrijvingLengte > 0) x.SchrijfTekstVeld(QStringLiteral("Omsch"), kaart.Omschrijving(), false);
    if (regel.TekstLengte > 0)
        x.SchrijfTekstVeld(KopNaam(regel.TekstKop, QStringLiteral("Omsch2"), true), kaart.Omschrijving2(), false);
    // The second extra field is written before the first. Their fallback names differ, so two
    // dates on one card become "datum2" and "datum".
    SchrijfJaarstukExtraVeld(x, regel.Datum2Soort, regel.Datum2Kop, kaart.Extraveld2(), QStringLiteral("datum2"));
    SchrijfJaarstukExtraVeld(x, regel.DatumSoort, regel.DatumKop, kaart.Extraveld1(), QStringLiteral("datum"));
    // Item number 0 lies outside the 18 amount columns; its value comes from the card's amount 0
    // and is written as "Tijd".
    if (regel.ItemNummers[0] != 0) x.SchrijfInt(QStringLiteral("Tijd"), kaart.Int32(kb::OffBedrag0), false);
    if (regel.HeeftAdres) {
        x.SchrijfTekstVeld(QStringLiteral("Straat"), kaart.Straat(), false);
        x.SchrijfTekstVeld(QStringLiteral("Huisnr"), kaart.Huisnr(), false);
        x.SchrijfTekstVeld(QStringLiteral("Toevoeg"), kaart.Toevoeging(), false);
    }
    if (regel.Locatie) {
        x.SchrijfTekstVeld(QStringLiteral("Postcode"), kaart.Postcode(), false);
        x.SchrijfTekstVeld(QStringLiteral("Plaats"), kaart.Plaats(), false);
    }
}

void SchrijfRij(TMigratieMapping& x, const TCode& regel, const TKaart& kaart)
{
    x.SchrijfTekstVeld(QStringLiteral("Kenmerk"), KaartKenmerk(kaart, regel.Letters), false);
    // Unlike the annual accounts, a column needs no item number or heading here; without a usable
    // heading KolomNaam makes it column_N.
    for (int k = 1; k <= 18; ++k)
        if (regel.KolomLengte[k] > 0 && regel.KolomAlleenLezen[k] != 1)
            x.SchrijfInt(KolomNaam(regel, k), kaart.Bedrag(k), false);
    if (!regel.VlagLetters.isEmpty()) {
        QString indic = kaart.Indicator();
        // In this one box a mark "x" or "X" is exported as "j"; other marks go out as stored.
        if (regel.Code == u"0941.00" && indic.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0)
            indic = QStringLiteral("j");
        x.SchrijfTekstVeld(QStringLiteral("Indic"), indic, false);
    }
    const QString omschNaam = KopNaam(regel.OmschrijvingKop, QStringLiteral("Omschrijving"), false);
    // A box of kind 2 ends after its description, so none of the later fields is written for it.
    if (regel.Soort == 2) {
        if (regel.OmschrijvingLengte > 0) x.SchrijfTekstVeld(omschNaam, kaart.Omschrijving(), false);
        return;
    }
    if (regel.OmschrijvingLengte > 0) x.SchrijfTekstVeld(omschNaam, kaart.Omschrijving(), false);
    if (regel.TekstLengte > 0) {
        QString omsch2 = kaart.Omschrijving2();
        // These two boxes hold a number in the second text; separators are removed, so "12.34" is
        // written as "1234".
        if (regel.Code == u"1110.00" || regel.Code == u"3040.00") omsch2 = AlleenCijfers(omsch2);
        x.SchrijfTekstVeld(KopNaam(regel.TekstKop, QStringLiteral("Omsch2"), false), omsch2, false);
    }
    SchrijfExtraVeld(x, regel.DatumSoort, regel.DatumKop, kaart.Extraveld1(), QString(), QStringLiteral("Omsch3"),
                     QStringLiteral("Datum"));
    // The names of the second extra field depend on the kind of the first, to prevent the same
    // element twice in one row. After a period, a second period gets "BeginDatum2" and
    // "EindDatum2"; after a date, a second date gets "Datum2". If the first is of another kind,
    // the plain names are free.
    SchrijfExtraVeld(x, regel.Datum2Soort, regel.Datum2Kop, kaart.Extraveld2(),
                     regel.DatumSoort == 2 ? QStringLiteral("2") : QString(), QStringLiteral("Omsch4"),
                     regel.DatumSoort == 1 ? QStringLiteral("Datum2") : QStringLiteral("Datum"));
    // For these boxes the text called "Activiteit" is read from the card's place field and the
    // enterprise mark from amount 10, where only the value 1 gives "j".
    if (TweedeExtraIsLangeTekst(regel)) {
        x.SchrijfTekstVeld(QStringLiteral("Activiteit"), kaart.Plaats(), false);
        x.SchrijfTekstVeld(QStringLiteral("IsOnderneming"), kaart.Bedrag(10) == 1 ? QStringLiteral("j") : QStringLiteral("n"),
                           false);
    }
    // Here the address is tied to kind 3, which the annual-accounts row does not require. The
    // country follows only when Locatie is exactly 2.
    if (regel.Soort == 3) {
        if (regel.HeeftAdres) {
            x.SchrijfTekstVeld(QStringLiteral("Straat"), kaart.Straat(), false);
            x.SchrijfTekstVeld(QStringLiteral("Huisnr"), kaart.Huisnr(), false);
            x.SchrijfTekstVeld(QStringLiteral("Toevoeg"), kaart.Toevoeging(), false);
        }
        if (regel.Locatie) {
            x.SchrijfTekstVeld(QStringLiteral("Postcode"), kaart.Postcode(), false);
            x.SchrijfTekstVeld(QStringLiteral("Plaats"), kaart.Plaats(), false);
            if (regel.Locatie == 2) x.SchrijfTekstVeld(QStringLiteral("Land"), kaart.Land(), false);
        }
    }
}

// One "rij" element of a card; a card that cannot be written is logged under
// the section's name and the other cards go on.
void SchrijfKaartRij(TMigratieMapping& x, const QString& sectie, const TKaart& kaart, const std::function<void()>& schrijf)
{
    // The closing tag stands after the catch, so a card that fails halfway still leaves a closed
    // "rij" with the fields written up to that point.
    x.BeginTag(QStringLiteral("rij"), QString());
    try {
        schrijf();
    } catch (const std::exception& e) {
        x.Logregel(sectie, kaart.Code() + QLatin1Char(' ') + MigratieFoutmelding(e));
    }
    x.EindeTag(QStringLiteral("rij"));
}

}  // namespace

// Answers true in every case that returns: a card that fails is logged by SchrijfKaartRij and does
// not change the result. An exception from outside the row writer, for instance from the card box,
// goes on to the caller.
bool SchrijfDoos(TMigratieMapping& x)
{
    const QString doos = QStringLiteral("Doos");
    x.BeginTag(doos, QString());
    InitPeriode();
    const TDoostabel& tabel = Doostabel();
    TKaartenbak& bak = Kaartenbak();
    // A box shown in two views has two rows with its code: its cards are
    // written once, under the first.
    QSet<QString> gehad;
    for (int i = 1; i <= tabel.Aantal(); ++i) {
        const TCode& regel = tabel.Regel(i);
        if (regel.Code.isEmpty() || gehad.contains(regel.Code)) continue;
        gehad.insert(regel.Code);
        // "grid_" takes five of the twelve characters and leaves seven for the code, which is just
        // enough for "grid_0941.00".
        const QString grid = (QStringLiteral("grid_") + regel.Code).left(12);
        x.BeginTag(grid, QString());
        for (int slot = 1; slot <= bak.Capaciteit(); ++slot) {
            // Only slots with status 1 take part. The box is searched in full for every code, so
            // the cards come out grouped by box and, within a box, in slot order.
            if (bak.Status(slot) != 1 || bak.Kaart(slot).Code() != regel.Code) continue;
            // `kaart` refers to the shared current card, so the assignment replaces what that card
            // held. The tests and SchrijfRij then read it from there, not from the slot.
            TKaart& kaart = HuidigeKaart();
            kaart = bak.Kaart(slot);
            if (!KaartIsIngevuld(kaart, regel) || KaartOverslaan(kaart, regel.Letters)) continue;
            SchrijfKaartRij(x, QStringLiteral("SchrijfDoos"), kaart, [&] { SchrijfRij(x, regel, kaart); });
        }
        x.EindeTag(grid);
    }
    x.EindeTag(doos);
    return true;
}

// Works on the annual accounts that are open at that moment; SchrijfJaarstukken switches to the
// enterprise before calling it.
void SchrijfJaarstukDoos(TMigratieMapping& x)
{
    const QString doos = QStringLiteral("Doos");
    x.BeginTag(doos, QString());
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    QSet<QString> gehad;
    for (const TJaarstukCode& rij : JaarstukRijen()) {
        const TCode& regel = rij.Code;
        if (regel.Code.isEmpty() || gehad.contains(regel.Code)) continue;
        gehad.insert(regel.Code);
        // The same seven characters of code as in SchrijfDoos, behind a prefix of eight:
        // "js_grid_1201.00" is exactly 15 long.
        const QString grid = (QStringLiteral("js_grid_") + regel.Code).left(15);
        x.BeginTag(grid, QString());
        for (int slot = 1; slot <= bak.Capaciteit(); ++slot) {
            if (bak.Status(slot) != 1 || bak.Kaart(slot).Code() != regel.Code) continue;
            // The card is read in place and the current card stays as it is. There is no test on
            // content or owner letter here: each card with status 1 and this code gets a row.
            const TKaart& kaart = bak.Kaart(slot);
            SchrijfKaartRij(x, QStringLiteral("SchrijfJaarstukKaart"), kaart,
                            [&] { SchrijfJaarstukRij(x, regel, kaart); });
        }
        x.EindeTag(grid);
    }
    x.EindeTag(doos);
}
