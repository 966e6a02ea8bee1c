/*
 * Turns tables of page lines into the input pages of the annual accounts. JaarstukPaginaDefs
 * describes the pages, and Bouw makes the widgets of one page the first time Koppel needs them.
 * While building, lines that show data add a reader to m_lezers, which copies the current data
 * into the widgets; Koppel runs these readers in order. Signal handlers go the other way: they
 * check the input, write a changed value to the data and call OnGewijzigd, or call Koppel to put
 * the old value back. Links leave the page through GaNaar and OnLink.
 */
#include "screens/jaarstukpaginaform.h"
#include "controls/kleinecontrolsform.h"
#include "controls/schuifvlakform.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "returndoc/tcode.h"
#include "screens/jaarstukinvoer.h"
#include "screens/jaarstukinvoerform.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using R = TPaginaRegel;

// A box of a summary page by its code and item base.
R D(const char* code, int basis) { return {R::Doos, code, basis}; }
// These helpers fill a line by position: kind, text, a, b, opties, c, d and doel2. What a to d
// mean differs per kind and is settled by the matching case in Bouw, so a helper and its case have
// to change together.
R P2(const char* tekst, int post) { return {R::Post2, tekst, post}; }
// The four columns are the commercial and fiscal figure of this year, then those of last year.
R P4(const char* tekst, int post) { return {R::Post4, tekst, post}; }
R K(const char* tekst) { return {R::Kop, tekst}; }
R V(const char* tekst, int veld) { return {R::Veld, tekst, veld}; }
// The choice is stored as "n" or "j", the first letter of the option in lower case. The conditions
// that test a field for "j" depend on that.
R NJ(const char* tekst, int veld) { return {R::Keuze, tekst, veld, 0, "Nee|Ja"}; }
R Det(const char* tekst, int rij) { return {R::Detail, tekst, rij}; }
R T2(const char* tekst, int a, int b) { return {R::Totaal2, tekst, a, b}; }
R B(const char* tekst, int offset) { return {R::Btw, tekst, offset}; }
R BI(const char* tekst, int offset) { return {R::BtwInvoer, tekst, offset}; }
// The target comes before the total here, the other way round from the order in which the line
// stores them.
R L(const char* tekst, const char* doel, int totaal) { return {R::Link, tekst, totaal, 0, doel}; }
// The length is both the size of the stored text and the most the user can type, so it has to
// match the field in the row record.
R RT(const char* tekst, int offset, int lengte = 40) { return {R::RijTekst, tekst, offset, lengte}; }
R RB(const char* tekst, int offset) { return {R::RijBedrag, tekst, offset}; }
R RK(const char* tekst, int offset) { return {R::RijKeuze, tekst, offset, 0, "Nee|Ja"}; }
// The VAT rows: description field, rate, entered turnover and its VAT.
void BtwRij(std::vector<R>& regels, int i, int veld)
{
    // A VAT row takes four lines on the page and 16 bytes in the record. Row 0 has its turnover at
    // 180 and its VAT at 184, row 7 at 292 and 296. The totals at 308 and 312 in BtwControle
    // follow directly, where a ninth row would start, so the number of rows cannot grow without
    // moving them.
    regels.push_back(V("Omschrijving", veld));
    regels.push_back({R::BtwTarief, "Perc.", i});
    regels.push_back(BI("Omzet", 180 + 16 * i));
    regels.push_back(B("BTW", 184 + 16 * i));
}
// Both numbers are offsets in the enterprise's Jaarcijfers record, the declarant's for column 1
// and the partner's for column 2.
R A2(const char* tekst, int aangever, int partner) { return {R::Aandeel2, tekst, aangever, partner}; }
// A statement row whose caption links to the box or page it sums up.
R P4L(const char* tekst, int post, const char* doel) { return {R::Post4, tekst, post, 0, doel}; }
// A link line whose indicator links to a page of its own (the explanation).
R LT(const char* tekst, const char* doel, int totaal, const char* indicatorDoel)
{
    // The two zeros fill c and d, which a link line does not use, to reach doel2 at the end.
    return {R::Link, tekst, totaal, 0, doel, 0, 0, indicatorDoel};
}
// A box row with its detail row's cost and residual value: entered
// (acquired assets) or computed (the depreciable buildings).
R DK(const char* code, int basis, int detail) { return {R::Doos, code, basis, 0, "", detail, 1}; }
R DB(const char* code, int basis, int detail) { return {R::Doos, code, basis, 0, "", detail, 2}; }
// A box row with its detail row's one-letter text.
R DL(const char* code, int basis, int detail) { return {R::Doos, code, basis, 0, "", detail, 3}; }
// A box row with one entered amount of its detail row.
R DN(const char* code, int basis, int detail) { return {R::Doos, code, basis, 0, "", detail, 4}; }
// Rows of the fiscal capital: a pair of totals (end, start); an item's
// fiscal end and start, with the change of reserve `reserve` (1..3); an
// item's fiscal adjustments at the end and the start.
R VT(const char* tekst, int eind, int begin, const char* doel) { return {R::Vermogen, tekst, eind, begin, doel}; }
R VP(const char* tekst, int post, int reserve = 0, const char* doel = "")
{
    // The 3 is the column of the item's fiscal end; the reader adds 3 to it for the start, which
    // gives column 6. With reserve 0 the line gets no label for a change.
    return {R::Vermogen, tekst, post, 0, doel, 3, reserve};
}
// Column 2 holds the adjustment at the end, and the same step of 3 leads to column 5 for the
// start.
R VA(const char* tekst, int post) { return {R::Vermogen, tekst, post, 0, "", 2}; }
R L2(const char* tekst, int aangever, int partner, const char* doel = "")
{
    return {R::Link2, tekst, aangever, partner, doel};
}
// A linked figure of each person, in the declarant's and the partner's column.
R LP2(const char* tekst, int aangever, int partner) { return {R::Link2, tekst, aangever, partner, "", 0, 1}; }

// Whether a person's column of the share page takes input: only for a
// partnership statement of level 2, and only for a person the enterprise
// belongs to.
bool AandeelInvoer(int persoon)
{
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!o || o->Link.Int32(ond::OffStaatNiveau) != 2) return false;
    const int eigenaar = o->Eigenaar();
    // Owner 0 opens the declarant's column alone, owner 1 the partner's alone. Owner 2 differs
    // from both excluded numbers and so opens both.
    return persoon == 0 ? eigenaar != 1 : eigenaar != 0;
}

// Whether a person's share in the investment deduction takes input: for
// every partnership statement (the calculation then takes the entered
// percentage), and only for a person the enterprise belongs to.
bool AftrekAandeelInvoer(int persoon)
{
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!o || !Jaarstukdata().SamenwerkingsStaat) return false;
    const int eigenaar = o->Eigenaar();
    return persoon == 0 ? eigenaar != 1 : eigenaar != 0;
}

// The condition of a line that follows AlsVeld: b = 1 the field holds "j";
// 2 a partnership statement of level 2; 3 and 4 the same for an enterprise
// of the declarant or of the partner (or of both); 5 the field holds "3";
// 6 the field is not "1".
bool Voorwaarde(int soort, int veld)
{
    // Kinds 1, 5 and 6 look at the field and need no enterprise. The other kinds ignore the field
    // and are false without a current enterprise. An empty field meets kind 6, since it is not
    // "1".
    if (soort == 1) return Jaarstukdata().Veld(veld).toLower() == QLatin1String("j");
    if (soort == 5) return Jaarstukdata().Veld(veld) == QLatin1String("3");
    if (soort == 6) return Jaarstukdata().Veld(veld) != QLatin1String("1");
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!o || o->Link.Int32(ond::OffStaatNiveau) != 2) return false;
    if (soort == 3) return o->Eigenaar() != 1;
    if (soort == 4) return o->Eigenaar() != 0;
    return true;
}

// The statement level of the current enterprise (1 personal, 2 partnership
// statement of form "1", 3 other) and its owner (0, 1, 2; -1 without one).
int Niveau()
{
    const TOnderneming* o = Ondernemingen().Huidige();
    // Without an enterprise the level is 0, which equals none of the levels 1 to 3 that the
    // callers test for.
    return o ? o->Link.Int32(ond::OffStaatNiveau) : 0;
}
int Eigenaar()
{
    const TOnderneming* o = Ondernemingen().Huidige();
    return o ? o->Eigenaar() : -1;
}

// The warnings of the share pages: 1 a personal statement for both, 2 an
// owner the return has no partner for, 3 a division on a personal statement,
// 4 the percentage to fill in on a partnership statement, 5 the declarant or
// the partner files the migration form.
bool MeldingGeldt(int regel)
{
    switch (regel) {
    case 1: return Niveau() == 1 && Eigenaar() == 2;
    // Owners 1 and 2 both involve the partner. The test on more than 0 also leaves out -1, when
    // there is no enterprise.
    case 2: return Eigenaar() > 0 && !RekenToestand().PartnerAanwezig;
    case 3: return Niveau() == 1;
    case 4: return Jaarstukdata().SamenwerkingsStaat;
    case 5: {
        const TRekenToestand& t = RekenToestand();
        // The partner's form counts only while the return has a partner; the declarant's counts in
        // any case.
        return t.IsMBiljet[0] || (t.IsMBiljet[1] && t.PartnerAanwezig);
    }
    default: return false;
    }
}

// The reference to the capital comparison of page "010.00" (`op1100` false)
// or of page "1100.00": its text and the page it links to (none when empty).
std::pair<QString, QString> KapitaalVerwijzing(bool op1100)
{
    // The order of the tests matters: a personal statement goes to the return's capital comparison
    // whatever its level. Level 3 then gives a text without a page, which the reader shows as
    // plain text. What remains, level 2 included, points to the division on page 010.10.
    if (Jaarstukdata().PersoonlijkNiveau)
        return {op1100 ? QStringLiteral("Aangifte/Kapitaalverg") : QStringLiteral("via Aangifte/Kapitaalvergel."),
                QStringLiteral("0805.00")};
    if (Niveau() == 3)
        return {op1100 ? QStringLiteral("toelichting") : QStringLiteral("Niet (totaal aandeel ondernemer in jaarstuk type 5)"),
                QString()};
    return {op1100 ? QStringLiteral("Verdeling") : QStringLiteral("na afsplitsen Aandeel ondernemer (PgDn)"),
            op1100 ? QStringLiteral("010.10  Aandeel ondernemer (volgend scherm)") : QStringLiteral("010.10  Aandeel ondernemer")};
}

std::vector<R> BtwControle()
{
    std::vector<R> regels{{R::Kop, "Voor eigen gebruik - LET OP: KOR was t/m 2019 !", 0, 1}};
    // The fields with the descriptions of the eight rows. Number 14 is not among them, because
    // page 010.00 keeps the type of statement there; the second row uses 29 instead.
    const int velden[] = {13, 29, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 8; ++i) BtwRij(regels, i, velden[i]);
    // The texts around the periods depend on two choices. Field 7 is "j" for "Jaar" and then shows
    // the reminder about the fourth quarter. Field 9 is the KOR question, and its condition line
    // makes the "Excl. " line after it visible only for "j". The last line has two captions and
    // two targets, which become two separate links.
    regels.insert(regels.end(),
                  {B("Totaal omzet", 308), B("Totaal BTW", 312),
                   {R::Keuze, "Aangifte per  ", 7, 0, "Mnd|Kwrtl|Jaar"}, {R::AlsVeld, "Vul alleen 4e kwartaal in", 7},
                   {R::BtwPerioden, "Verschuldigd / Voorbelasting / Kor / Te betalen"}, B("Totaal verschuldigd", 688),
                   B("Totaal voorbelasting", 692), BI("Betaalde voorbelasting", 336), NJ("KOR", 9), B("Vermindering KOR", 368),
                   {R::AlsVeld, "", 9, 1}, BI("Excl. ", 480), B("Saldo te betalen", 384), B("Totaal volgens aangifte", 700),
                   B("Suppletie", 400), B("Te betalen laatste aangifte", 416), BI("Overig nog te betalen", 432),
                   {R::Btw, "Schuld  /|Vordering", 464, 0, "1406.00  Versch|701.00  Vorder"}});
    return regels;
}

// Closing lines shared by the balance pages and the result pages. The page table copies them on
// its first use, so that first use must come after the global objects of this file have been set
// up.
const R Verschil = P2("Verschil activa passiva ", 21041);
const R Winst = P2("Totale winst", 21022);

int32_t Totaal(int item)
{
    // A number outside the range of totals gives 0 and does not reach JaarstukTotaal.
    return item >= jsd::EersteTotaal && item <= jsd::LaatsteTotaal ? JaarstukTotaal(item) : 0;
}

QString Bedrag(int64_t waarde) { return Int64NaarTekstPunten(waarde, 13).trimmed(); }

// A VAT rate as its cell shows it: whole rates without decimals, others
// with one decimal after a comma.
QString BtwTariefTekst(long double tarief)
{
    // Works in tenths, so that a stored value slightly beside a whole rate still shows as whole:
    // 20.9999 becomes 210 tenths and reads "21". A rate of 9.5 is 95 tenths, which is no multiple
    // of ten, and reads "9,5".
    const long double tienden = std::round(tarief * 10);
    if (std::fmod(tienden, 10.0L) == 0) return QString::number(static_cast<long long>(tienden / 10));
    return RealNaarTekstKomma(0, 1, tienden / 10);
}

// A typed VAT rate (empty is 0; comma or point before the one decimal),
// rounded to one decimal; false for anything else or a rate above 100.
bool LeesBtwTarief(const QString& tekst, long double& tarief)
{
    QString t = tekst.trimmed();
    t.replace(u',', u'.');
    if (t.isEmpty()) {
        tarief = 0;
        return true;
    }
    bool ok = false;
    // The conversion also accepts an exponent, so "1e1" would count as 10; the test below refuses
    // any text with an e in it.
    const double waarde = t.toDouble(&ok);
    // "nan" and "inf" read as numbers, but are no rate.
    if (!ok || !std::isfinite(waarde) || waarde < 0 || waarde > 100 || t.contains(u'e', Qt::CaseInsensitive)) return false;
    // Rounding to tenths keeps the stored rate equal to what BtwTariefTekst shows. Without it the
    // comparison with the stored rate could report a change the user cannot see.
    tarief = std::round(static_cast<long double>(waarde) * 10) / 10;
    return true;
}

// Where a link goes: a page or box of the annual accounts by its own
// table-of-contents text, so that it cannot land on a return box whose code
// ends the same way; any other target (a box of the return) as it stands.
QString LinkDoel(const QString& doel)
{
    // Only the first word of the target is looked up, so "300.00  Imm" is found by "300.00". The
    // words after the code in the page table are there for the reader and need not match the full
    // title when the code is known.
    const TJaarstukCode* box = JaarstukRij(doel.section(u' ', 0, 0, QString::SectionSkipEmpty));
    return box ? CodeOmschrijving(box->Code) : doel;
}

// A caption that goes to a page when clicked; its text stays plain.
class TKlikLabel : public QLabel {
public:
    TKlikLabel(const QString& tekst, std::function<void()> klik, QWidget* ouder)
        : QLabel(tekst, ouder), m_klik(std::move(klik))
    {
        setCursor(Qt::PointingHandCursor);
        QPalette kleur = palette();
        // The link colour comes from the palette, so the caption looks like a link without markup
        // in its text.
        kleur.setColor(QPalette::WindowText, kleur.color(QPalette::Link));
        setPalette(kleur);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The jump comes on release, and only with the left button inside the label, so a press
        // can be taken back by moving away first. The callback is called last; nothing here
        // touches the label after the page may have changed.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_klik) m_klik();
    }

private:
    std::function<void()> m_klik;
};

// The widest a row of options stands beside each other: what is left of
// the page beside the captions.
constexpr int MaxKeuzeBreedte = 300;

// A row of radio buttons for the options "a|b|c" in column 1 of the grid,
// its caption in column 0; the buttons' names are the prefix and the index.
QButtonGroup* KeuzeRij(QWidget* ouder, QGridLayout* raster, int rij, const QString& tekst, const QStringList& opties,
                       const QString& voorvoegsel, QWidget*& vak)
{
    raster->addWidget(new QLabel(tekst, ouder), rij, 0);
    // The box owns the group and the buttons. Callers get it back through vak and put it in
    // m_invoer, so that disabling this one widget disables the whole choice.
    vak = new QWidget(ouder);
    auto* groep = new QButtonGroup(vak);
    int breedte = 0;
    for (int i = 0; i < opties.size(); ++i) {
        auto* knop = new QRadioButton(opties.at(i), vak);
        // The prefix is optional; with an empty one the buttons stay without a name.
        if (!voorvoegsel.isEmpty()) knop->setObjectName(voorvoegsel + QString::number(i));
        groep->addButton(knop, i);
        // Adds up the widths the buttons ask for, to choose the layout afterwards. Three options
        // of 120 make 360, more than MaxKeuzeBreedte, and are stacked; three of 80 make 240 and
        // stay on one row.
        breedte += knop->sizeHint().width();
    }
    // Options that do not fit beside each other on the page stand under each other.
    QBoxLayout* knoppen = breedte > MaxKeuzeBreedte ? static_cast<QBoxLayout*>(new QVBoxLayout(vak)) : new QHBoxLayout(vak);
    knoppen->setContentsMargins(0, 0, 0, 0);
    for (QAbstractButton* knop : groep->buttons()) knoppen->addWidget(knop);
    raster->addWidget(vak, rij, 1, 1, 2);
    return groep;
}

}  // namespace

// The table is made on the first call and lives until the program ends, so references to its pages
// and lines stay valid.
const std::vector<TPaginaDef>& JaarstukPaginaDefs()
{
    // A page is its code, title and lines, then whether it shows results over a year, the table of
    // rows it browses and the name before the row number. Lines appear from top to bottom in the
    // order given. An AlsVeld line with a condition must stand directly before the line it
    // governs. In a target the code up to the first blank is what finds the page. The base numbers
    // of boxes lie six apart: 301.00 has 17006 and 302.00 has 17012.
    static const std::vector<TPaginaDef> defs{
        {"010.00", "Onderneming en soort jaarstuk",
         {V("Naam onderneming", 4), V("Oude naam onderneming|Indien gewijzigd ", 6), V("Activiteit onderneming", 31),
          {R::Datum, "Boekjaar", jsd::VeldBoekjaarBegin, jsd::VeldBoekjaarEinde},
          {R::Keuze, "Soort onderneming", 1, 0, "1.Eenmanszaak|2.CV (film/scheepvrt)|3.Samenwerkingsverband (SV)"},
          {R::AlsVeld, "", 1, 6}, V("RSIN samenwerkingverb.", 42), {R::AlsVeld, "", 1, 5},
          {R::Keuze, "Dit jaarstuk van het samenwerkingsverband is van het type (zie F1-help voor uitleg):", 14, 0,
           "1.SV (met herleiding)|2.Buitenven.bij 1|3.Persoonlijk|4.SV (geen herl)|5.Pers.bij 4"},
          {R::StaatTitel, ""}, {R::Melding, "Bij Migratie geldt een bijzondere methode, lees de help. ", 5},
          {R::Eigenaar, "Jaarstuk hoort bij", 0, 0, "Aangever|Partner (echt/huisgenoot)|Beide"},
          {R::Melding, "Persoonlijk jaarstuk niet voor beide", 1}, {R::Melding, "Geen Partner", 2},
          {R::DocumentNaam, "Documentnaam jaarstuk"}, {R::VeldTekst, "Geïmporteerd uit", 21},
          L2("Ond.vermogen in jaarstuk (eind, begin)", ond::OffKapitaalEind, ond::OffKapitaalBegin, "1100.00  Fiscaal"),
          L2("Winst in jaarstuk ", ond::OffResultaat, 0, "1500.00  Resultatenrekening"), {R::Verwijzing, "Kapitaalvergelijking"},
          {R::Knoppen, "Kies/Koppel extra jaarstukken op vorig scherm."}}},
        {"015.00", "Algemene vragen",
         {L("Wijziging waarderingsstelsel activa en/of passiva ", "020.00  Wijziging", 17624),
          L("Willekeurige afschrijving bedrijfsmiddelen dit boekjaar", "023.00  Willekeurige", 17625),
          L("Schadeloosstellingen buiten fiscale winst", "026.00  Schadeloos", 17619),
          L("Onttrekking van onroerende zaken anders dan door staking", "030.00  Onttrekking", 17641),
          L("Inbreng van onroerende zaken ", "032.00  Inbreng", 17640),
          L("Onttrekking van overige activa anders dan door staking ", "035.00  Onttrekking", 17615),
          L("Inbreng van overige activa ", "038.00  Inbreng", 17618)}},
        {"030.00", "Onroerende zaken die onttrokken zijn",
         {RT("Straat", pand::Straat), RT("Huisnummer", pand::Huisnummer, 11), RT("Toevoeging", pand::Toevoeging, 11),
          RT("Postcode", pand::Postcode, 11), RT("Plaats", pand::Plaats), {R::RijLand, "Landcode (Ctrl+L)", pand::Land, 3},
          RB("Waarde economisch verkeer", pand::WaardeEconomisch), RB("Boekwaarde", pand::Boekwaarde),
          RB("Boekresultaat ", pand::Boekresultaat), RK("Overgedragen aan derde?", pand::AanDerde),
          RK("Overgedragen in verband met staking?", pand::BijStaking),
          RT("Naam taxateur (als waarde door taxateur is bepaald) ", pand::Taxateur)},
         false, TRijTabel::OnttrokkenPanden, "Pand nr. "},
        {"032.00", "Inbreng onroerende zaken",
         {RT("Straat", pand::Straat), RT("Huisnummer", pand::Huisnummer, 11), RT("Toevoeging", pand::Toevoeging, 11),
          RT("Postcode", pand::Postcode, 11), RT("Plaats", pand::Plaats), {R::RijLand, "Landcode (Ctrl+L) ", pand::Land, 3},
          RB("Waarde economisch verkeer", pand::WaardeEconomisch),
          RT("Naam taxateur (als waarde door taxateur is bepaald) ", pand::Taxateur)},
         false, TRijTabel::IngebrachtePanden, "Pand nr. "},
        {"102.00", "Kadastergegevens gemeente",
         {RT("Aanduiding perceel", perceel::Gemeente), RT("Sectie en nummer", perceel::SectieEnNummer),
          RT("Kadastrale maat", perceel::KadastraleMaat), {R::RijDatum, "Datum vervreemding gronden", perceel::DatumVerkoop, 20},
          RB("Vervreemdingsprijs", perceel::Verkoopprijs), RB("Boekwaarde vervreemd perceel", perceel::Boekwaarde),
          RK("Was u pachter? ", perceel::Pachter), RK("Gold vervangings/herinvest.reserve?", perceel::Vervanging),
          RK("Is grond vervreemd aan agrariër?", perceel::AanAgrarier),
          RK("Zijn daarbij opstallen gesloopt? ", perceel::Gesloopt)},
         false, TRijTabel::Percelen, "Perceel nr. "},
        {"010.10", "Aandeel ondernemer in samenwerkingsverband",
         {{R::Personen, "Aangever|Partner"}, A2("Kapitaal ondernemer volgens contract, eind", 4, 12),
          A2("Kapitaal ondernemer volgens contract, begin", 0, 8), A2("Overig aandeel kapitaal ondernemer, eind", 20, 28),
          A2("Overig aandeel kapitaal ondernemer, begin", 16, 24),
          LP2("Aandeel ondernemer in kapitaal, eind", ond::OffAandeelKapitaalEind, ond::OffAandeelKapitaalEind + 4),
          LP2("Aandeel ondernemer in kapitaal, begin", ond::OffAandeelKapitaalBegin, ond::OffAandeelKapitaalBegin + 4),
          A2("Deel hiervan oudedagsreserve (FOR)", 128, 136), A2("Deel hiervan overige fiscale reserves ", 132, 140),
          A2("Vergoeding arbeid ondernemer", 52, 60), A2("Overige vergoeding winst ondernemer", 68, 76),
          A2("Deel ondernemer van restant winst", 84, 92), A2("Idem i.v.m. fiscale correcties", 116, 124),
          LP2("Aandeel ondernemer in winst", -100, -108),
          {R::Melding, "Verdeling niet nodig bij persoonlijk jaarstuk", 3}, {R::Melding, "Geen Partner", 2},
          {R::Melding, "Vul perc in", 4},
          {R::Perc2, "INVESTERINGSAFTREK-aandeel in %", olr::PercentageAangever, olr::PercentagePartner,
           "\\Investeringen\\Investeringen"},
          {R::LinkKeuze2, "MEDEGERECHTIGD (F1-hlp) i.v.m. ", ond::OffMedegerechtigd, ond::OffMedegerechtigd + 2,
           "Schuldvord.|Anders|n.v.t."},
          L2("Totaal vermogen van de onderneming (eind, begin)", ond::OffKapitaalEind, ond::OffKapitaalBegin,
             "1100.00  Fiscaal"),
          L2("Totale winst", ond::OffResultaat, 0, "1500.00  Resultatenrekening"),
          {R::Resteert, "Resteert na aandeel ondernemer", ond::Figuur(42), ond::Figuur(41)},
          {R::Resteert, "Resteert na aandeel", ond::Figuur(43), 0}, L("Aangifte/Kap.verg.", "0805.00", 0)}},
        {"050.00", "Staking of overdracht van de onderneming",
         {{R::Datum, "Datum staking of doorschuiven in dit boekjaar (dd-mm-jjjj)", jsd::VeldStakingsdatum},
          NJ("Is in dit boekjaar (een gedeelte van) de onderneming overgedragen?", 35),
          K("Is in dit boekjaar (een deel van) de onderneming:"), NJ("- ingebracht in een BV/NV?", 37),
          NJ("- geruisloos overgedragen aan een mede-ondernemer of werknemer? ", 38),
          NJ("- doorgeschoven in verband met overlijden of ontbinding huwelijk?", 39),
          NJ("Is in dit boekjaar de onderneming geruisloos ingebracht in een BV/NV?", 40),
          K("Zijn er in dit boekjaar in verband met staking van de onderneming:"),
          L("- onroerende zaken overgedragen aan een derde of naar privé overgegaan?", "030.00  Onttrek", 17646),
          L("- overige bestanddelen overgegaan naar privé? ", "035.00", 17614),
          {R::Totaal2, "Specificatie van stakingswinst van deze onderneming (060.00)", -81, 0, "060.00  Specificatie"},
          K("De stakingsaftrek van de ondernemer wordt berekend vanuit  de bedragen die bij Aangifte zijn ingevuld."),
          K("De vragen m.b.t. staking worden alleen geprint/verzonden als een stakingsdatum is ingevuld. ")}},
        {"060.00", "Specificatie stakingswinst",
         {{R::Detail, "Resultaat op onroerende zaken ", 71, 0, "030.00  Onttrek"}, Det("Winst op immateriële activa", 72),
          Det("Winst op overige activa ", 73), Det("Vrijval oudedagsreserve", 74), Det("Vrijval overige reserves", 75),
          Det("Overig resultaat", 76), Det("Desinvesteringsbijtelling  i.v.m. staken onderneming", 77),
          {R::Totaal2, "Stakingswinst m.b.t. deze onderneming ", -81, 0},
          {R::Aangifte2, "Stakingswinst in Aangifte (t.b.v. stakingsaftrek)  ", 6395, 0, "0972.00  Staking"}}},
        {"100.00", "Agrarische onderneming",
         {NJ("Agrarische onderneming?", 22), V("Aard onderneming", 23), V("Aard onderneming, tweede keuze", 24),
          K("Vul in 1..7 (maximaal twee keuzes) "), K("1=akkerbouw "), K("2=bloembollen en knollenkwekerij"),
          K("3=groentekwekerij"), K("4=pluimvee en gevogeltefokkerij"), K("5=rundvee en kleinveefokkerij"),
          K("6=varkensfokkerij"), K("7=overig"), {R::VeldTekst, "", 25, 26},
          NJ("Ligt deel van de grond van de landbouwonderneming in België en/of Duitsland? ", 32),
          LT("Specificatie verkoop of vervreemding van gronden e.d. ", "102.00  Ver", 17627, "1000.00  Toel")}},
        {"200.00", "Balans",
         {P4L("Immateriele vaste activa", 21001, "300.00  Imm"), P4L("Materiele vaste activa", 21002, "400.00  Ma"),
          P4L("Financiele vaste activa", 21003, "500.00  Fin"), P4L("Voorraden", 21004, "600.00  Voorraden"),
          P4L("Vorderingen", 21005, "700.00  Vord"), P4L("Effecten", 21006, "800.00  Eff"),
          P4L("Liquide middelen", 21007, "902.00  Overige"), P4("Totaal activa", 21020),
          LT("Toelichting op activa", "1000.00  Toel", 17637, "1000.00  Toel"),
          P4L("Ondernemingsvermogen", 21035, "1100.00  Fiscaal ondernemingsvermogen"),
          P4L("Terugkeerreserve", 21036, "1201.00  Terugkeer"), P4L("Voorzieningen", 21037, "1300.00  Voorz"),
          P4L("Schulden", 21121, "1400.00  Schulden"), P4("Totaal passiva", 21021), P4("Verschil", 21041),
          LT("Toelichting op passiva", "1000.00  Toel", 17638, "1450.00  Toel")}},
        {"300.00", "Immateriële vaste activa",
         {{R::Koppen, "Kosten\nVoortbrenging", 3, 1}, DN("301.00", 17006, 1), DN("302.00", 17012, 2),
          DN("303.00", 17018, 3), DN("305.00", 17024, 4), DN("305.10", 17030, 5), DN("306.00", 17036, 6),
          P2("Totaal immateriële vaste activa", 21001), Verschil}},
        {"400.00", "Materiële vaste activa",
         {{R::Koppen, "Kosten\nAanschaf|Restwaarde", 3, 1}, DB("401.10", 17844, 61), DB("401.20", 17864, 62),
          DB("401.25", 17884, 63), DK("401.40", 17042, 11), DK("401.50", 17048, 12), DK("402.00", 17054, 13),
          DK("403.00", 17060, 14), DK("404.00", 17066, 15), DK("405.00", 17072, 16), DK("405.10", 17078, 17),
          DK("405.20", 17084, 18), DK("405.30", 17090, 19), DK("406.00", 17096, 20),
          P2("Totaal materiële vaste activa", 21002), Verschil}},
        {"500.00", "Financiële vaste activa",
         {DL("503.00", 17648, 21), DL("504.00", 17654, 22), DL("505.00", 17660, 23), DL("506.00", 17666, 24),
          K("Alleen totaalbedrag in verzending "), P2("Totaal financiële vaste activa", 21003), Verschil}},
        {"600.00", "Voorraden",
         {D("600.50", 17700), D("601.00", 17706), D("603.00", 17712), D("604.00", 17718), D("604.10", 17724),
          D("604.20", 17730), D("604.30", 17736), D("604.40", 17742), D("604.50", 17748),
          P2("Totaal voorraden", 21004), Verschil}},
        {"700.00", "Vorderingen",
         {{R::Koppen, "Nominale waarde\neinde boekjaar", 3, 1}, D("701.00", 17108), DN("702.00", 17114, 50),
          D("703.00", 17120),
          D("704.00", 17126), D("705.00", 17132), D("707.00", 17138), P2("Totaal vorderingen", 21005), Verschil}},
        {"800.00", "Effecten en liquide middelen",
         {D("801.00", 17144), D("901.00", 17150), D("902.00", 17156), P2("Totaal", 21040), Verschil}},
        {"1100.00", "Fiscaal ondernemingsvermogen",
         {{R::Koppen, "Einde jaar |Wijziging|Begin jaar "},
          VT("Ondernemingsvermogen inclusief reserves", 17162, 17165, "1101.00  Ondernemingsvermogen"),
          VT("Af: Herwaarderingsreserve", 17168, 17171, "1104.00"), VP("Totaal fiscale reserves", 21031),
          VP("6 Ondernemingsvermogen exclusief reserves", 21032), K("Fiscale reserves"),
          VP("1 Egalisatiereserve", 21026, 1, "1107.00"),
          VP("2 Herinvesteringsreserve", 21029, 2, "1110.00  Herinvesteringsreserve"),
          VP("3 Oudedagsreserve", 21030, 3, "1111.00  Oudedagsreserve"),
          VA("Overige fiscale op- en afwaarderingen (Activa)", 21020),
          VA("Overige fiscale op- en afwaarderingen (Passiva)", 21089),
          {R::Verwijzing, "Fiscaal ondernemingsvermogen voor", 1, 21035}, VP("Verschil activa passiva ", 21041),
          {R::AlsVeld, "", 0, 2},
          L("Geef bij een samenwerkingsverband het aandeel van de ondernemer in vermogen en fiscale reserves op bij "
            "010.10 Aandeel ondernemer in samenwerkingsverband",
            "010.10  Aandeel", 0),
          {R::AlsVeld, "", 0, 3}, L2("Oudedagsreserve ondernemer ", -128, 0, "010.10  Aandeel"), {R::AlsVeld, "", 0, 4},
          L2("Oudedagsreserve partner", -136, 0, "010.10  Aandeel")}},
        {"1300.00", "Voorzieningen",
         {D("1301.00", 17204), D("1306.00", 17210), K("Vul ook begin jaar in "), P2("Totaal voorzieningen", 21037),
          Verschil, {R::Koppen, "Dotaties|Onttrekkingen"}, T2("Garantievoorziening", 17672, 17673),
          T2("Overige voorzieningen", 17674, 17675)}},
        {"1400.00", "Schulden",
         {K("Langlopende schulden"), D("1400.10", 17222), D("1401.00", 17228), D("1403.00", 17234),
          D("1403.50", 17240), P2("Totaal langlopende schulden", 21038), K("Kortlopende schulden"),
          D("1405.00", 17252), D("1406.00", 17258), D("1409.00", 17264), D("1410.00", 17270), D("1411.70", 17276),
          D("1411.80", 17282), D("1412.00", 17288), D("1413.00", 17294), P2("Totaal kortlopende schulden", 21039),
          Verschil}},
        {"1406.50", "Specificatie schuld omzetbelasting",
         {{R::Btw, "Schuld omzetbelasting per einde boekjaar", 16, 0, "1406.00  Verschuldigde"},
          {R::Btw, "Vordering omzetbelasting per einde boekjaar", 32, 0, "701.00  Vorder"},
          BI("Schuld of vordering vorig boekjaar", 48),
          BI("Schuld of vordering (-/-) betrekking hebbend op oudere boekjaren", 64),
          B("Schuld of vordering (-/-) betrekking hebbend op dit boekjaar", 80), NJ("Specificatie gezien", 27)}},
        {"2800.00", "2800.00 Controleberekening BTW", BtwControle()},
        {"1500.00", "Resultatenrekening",
         {P4L("Opbrengsten", 21012, "1600.00  Opbrengsten"), P4L("Kosten grond/hulpstoffen e.d.", 21013, "1700.00  Kosten"),
          P4L("Personeelskosten", 21014, "1800.00  Personeels"), P4L("Afschrijvingen", 21015, "1900.00  Afschrijv"),
          P4L("Waardeveranderingen activa (-/-) ", 21016, "1950.00  Overige"),
          P4L("Overige bedrijfskosten", 21017, "2000.00  Overige"),
          P4L("Financiële baten en lasten", 21018, "2050.00  Finan"),
          P4L("Buitengewone resultaten", 21019, "2100.00  Buiten"), P4("Resultaat", 21022),
          LT("Toelichting op resultatenrekening", "2200.00  Toel", 17639, "2200.00  Toel")},
         true},
        {"1600.00", "Opbrengsten",
         {D("1601.00", 17320), D("1602.00", 17326), D("1603.00", 17332), D("1613.10", 17338), D("1613.20", 17344),
          D("1613.30", 17350), D("1614.00", 17356), P2("Totaal opbrengsten", 21012), Winst},
         true},
        {"1700.00", "Kosten grond- en hulpstoffen",
         {D("1701.00", 17684), D("1702.00", 17690), P2("Totaal", 21013), Winst}, true},
        {"1800.00", "Personeelskosten",
         {D("1801.00", 17760), D("1801.50", 17766), D("1802.00", 17772), D("1803.00", 17778), D("1804.00", 17784),
          D("1806.00", 17790), P2("Totaal personeelskosten", 21014), Winst},
         true},
        {"1900.00", "Afschrijvingen",
         {D("1901.00", 17450), D("1901.10", 17456), T2("1902.10", 17844 + 8, 17844 + 11),
          T2("1902.20", 17864 + 8, 17864 + 11), T2("1902.25", 17884 + 8, 17884 + 11), D("1902.50", 17468),
          D("1903.00", 17474), D("1904.00", 17480), D("1905.00", 17486), D("1905.10", 17492), D("1906.00", 17498),
          P2("Totaal afschrijvingen", 21015), Winst},
         true},
        {"1950.00", "Waardeveranderingen",
         {D("1951.00", 17546), D("1951.10", 17552), D("1961.00", 17558), D("1961.10", 17564),
          P2("Totaal waardeveranderingen", 21016), Winst},
         true},
        {"2000.00", "Overige bedrijfskosten",
         {D("2001.00", 17504), D("2002.00", 17510), D("2003.00", 17516), D("2004.00", 17522), D("2014.00", 17528),
          P2("Totaal overige kosten", 21017), Winst},
         true},
        {"2050.00", "Financiële baten en lasten",
         {D("2051.00", 17362), D("2051.10", 17368), D("2051.20", 17374), D("2055.00", 17380), D("2056.00", 17386),
          D("2057.00", 17392), D("2060.00", 17398), D("2060.10", 17404), D("2070.00", 17410), D("2070.10", 17416),
          D("2080.00", 17422), D("2080.10", 17428), D("2080.20", 17434), P2("Totaal", 21018), Winst},
         true},
        {"2100.00", "Buitengewone resultaten",
         {D("2100.50", 17576), D("2100.70", 17582), D("2101.00", 17588), P2("Totaal baten", 21042),
          D("2102.00", 17796), D("2102.10", 17802), D("2102.20", 17808), D("2102.30", 17814),
          P2("Totaal lasten", 21043), Winst},
         true},
    };
    return defs;
}

// No controls are made here. The page gets its name at once, but its contents wait for the first
// Koppel, so pages the user does not open cost little.
TJaarstukPagina::TJaarstukPagina(const TPaginaDef& def, QWidget* ouder) : QWidget(ouder), m_def(def)
{
    setObjectName(QString::fromLatin1(def.code));
    setAutoFillBackground(true);
}

void TJaarstukPagina::Bouw()
{
    if (m_gebouwd) return;
    // Set before the work starts, so that a Koppel arriving during the build does not begin a
    // second one.
    m_gebouwd = true;
    const TPaginaDef& def = m_def;
    // A page taller than the window scrolls down rather than squeezing its
    // rows; its width stays the window's. The controls made on the page move
    // onto the sheet with their layouts.
    auto* buiten = new QVBoxLayout(this);
    buiten->setContentsMargins(0, 0, 0, 0);
    auto* schuif = new TSchuifVlak(this);
    schuif->setFrameShape(QFrame::NoFrame);
    // The sheet follows the width of the window, and with the horizontal bar off there is no
    // sideways scrolling.
    schuif->setWidgetResizable(true);
    schuif->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buiten->addWidget(schuif);
    // The sheet lets the page show through: the screen's marking strip lies
    // under the controls, on the page.
    schuif->viewport()->setAutoFillBackground(false);
    auto* blad = new QWidget(schuif);
    schuif->setWidget(blad);
    blad->setAutoFillBackground(false);
    // Ignoring the sheet's own wish for width keeps a long caption from making it wider than the
    // window. The captions break their lines instead, as set near the end of this method.
    blad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* indeling = new QVBoxLayout(blad);
    // A title that names its code itself (the VAT check) stands as it is.
    const QString eigenTitel = QString::fromUtf8(def.titel);
    // Page "300.00" gets its code, two blanks and its title. The title "2800.00 Controleberekening
    // BTW" already begins with the code, which would otherwise stand there twice.
    auto* titel = new QLabel(eigenTitel.startsWith(QLatin1String(def.code))
                                 ? eigenTitel
                                 : QString::fromLatin1(def.code) + QStringLiteral("  ") + eigenTitel,
                             this);
    QFont vet = titel->font();
    vet.setBold(true);
    titel->setFont(vet);
    indeling->addWidget(titel);
    // Both stay null on a page without a table of rows; the reader that uses them is added under
    // the same condition.
    QLabel* rijLabel = nullptr;
    QLabel* verzending = nullptr;
    if (def.tabel != TRijTabel::Geen) {
        auto* balk = new QHBoxLayout;
        auto* vorige = new QPushButton(QStringLiteral("<"), this);
        vorige->setObjectName(QStringLiteral("sbVorigeRij"));
        vorige->setToolTip(def.tabel == TRijTabel::Percelen ? QStringLiteral("Vorige perceel ") : QStringLiteral("Vorig pand "));
        auto* volgende = new QPushButton(QStringLiteral(">"), this);
        volgende->setObjectName(QStringLiteral("sbVolgendeRij"));
        volgende->setToolTip(def.tabel == TRijTabel::Percelen ? QStringLiteral("Volgende perceel") : QStringLiteral("Volgend pand"));
        // Keeps Enter in a field from pressing one of the browse buttons as a default button.
        for (QPushButton* k : {vorige, volgende}) k->setAutoDefault(false);
        connect(vorige, &QPushButton::clicked, this, &TJaarstukPagina::VorigeRij);
        connect(volgende, &QPushButton::clicked, this, &TJaarstukPagina::VolgendeRij);
        rijLabel = new QLabel(this);
        rijLabel->setObjectName(QStringLiteral("LRijNummer"));
        balk->addWidget(vorige);
        balk->addWidget(rijLabel);
        balk->addWidget(volgende);
        balk->addStretch();
        balk->addWidget(new QLabel(def.tabel == TRijTabel::Percelen ? QStringLiteral("U kunt maximaal 50 percelen invoeren ")
                                                                     : QStringLiteral("U kunt maximaal 50 panden invoeren "),
                                   this));
        indeling->addLayout(balk);
        // Kept as members because the reader enables or disables them by the row shown. They are
        // not put in m_invoer, so the user can still browse on a page that is read-only.
        m_vorige = vorige;
        m_volgende = volgende;
        auto* verzendRij = new QHBoxLayout;
        verzendRij->addWidget(new QLabel(QStringLiteral("In verzending"), this));
        verzending = new QLabel(this);
        verzending->setObjectName(QStringLiteral("LInVerzending"));
        verzendRij->addWidget(verzending);
        QString opmerking = QStringLiteral("Gegevens worden alleen verzonden als alle relevante velden zijn ingevuld.");
        if (def.tabel != TRijTabel::Percelen) opmerking += QStringLiteral(" Landcode Nederland = NLD of leeg.");
        auto* opmerkingLabel = new QLabel(opmerking, this);
        opmerkingLabel->setWordWrap(true);
        verzendRij->addWidget(opmerkingLabel, 1);
        indeling->addLayout(verzendRij);
    }
    auto* raster = new QGridLayout;
    indeling->addLayout(raster);
    indeling->addStretch();
    const bool resultaat = def.resultaat;
    // A result covers a whole year, while a balance is taken at the year's end and at its start;
    // the headings differ accordingly.
    const QString ditJaar = resultaat ? QStringLiteral("Dit jaar") : QStringLiteral("Eind jaar");
    const QString vorigJaar = resultaat ? QStringLiteral("Vorig jaar") : QStringLiteral("Begin jaar");
    // A page of four columns shows this year's commercial and fiscal figures,
    // then last year's: each year heads its pair, each column its kind.
    const bool vierKolommen =
        std::any_of(def.regels.begin(), def.regels.end(), [](const TPaginaRegel& r) { return r.soort == R::Post4; });
    // Only a page of figures by year (boxes, items, pairs of totals) heads its columns with years.
    const bool jaarKolommen = std::any_of(def.regels.begin(), def.regels.end(), [](const TPaginaRegel& r) {
        return r.soort == R::Doos || r.soort == R::Post2 || r.soort == R::Post4 || (r.soort == R::Totaal2 && r.b != 0);
    });
    // Row 0 is kept for the headings. On a page without them it stays empty and takes no height,
    // and the lines still begin at 1.
    int rij = 1;
    if (vierKolommen) {
        for (int jaar = 0; jaar < 2; ++jaar) {
            auto* kop = new QLabel(jaar == 0 ? ditJaar : vorigJaar, this);
            kop->setAlignment(Qt::AlignCenter);
            // A year heads two columns: this year stands over 1 and 2, last year over 3 and 4.
            raster->addWidget(kop, 0, 1 + 2 * jaar, 1, 2);
            for (int soort = 0; soort < 2; ++soort) {
                auto* soortKop = new QLabel(soort == 0 ? QStringLiteral("Commercieel") : QStringLiteral("Fiscaal"), this);
                soortKop->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Last year's fiscal column is 1 + 2 * 1 + 1 = 4. The Post4 reader fills the
                // columns in the same order, so the two have to stay in step.
                raster->addWidget(soortKop, 1, 1 + 2 * jaar + soort);
            }
        }
        rij = 2;
    } else if (jaarKolommen) {
        // Each year stands over its own figures, aligned as they are.
        for (int jaar = 0; jaar < 2; ++jaar) {
            auto* kop = new QLabel(jaar == 0 ? ditJaar : vorigJaar, this);
            kop->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            raster->addWidget(kop, 0, 1 + jaar);
        }
    }
    if (def.tabel != TRijTabel::Geen) {
        const bool percelen = def.tabel == TRijTabel::Percelen;
        // The first reader of such a page. It shows the number of the row under the cursor and
        // closes a browse button at the end it leads to, row 1 or the last row.
        m_lezers.push_back([this, rijLabel, verzending, percelen, naam = QString::fromLatin1(def.rijNaam)] {
            rijLabel->setText(naam + QString::number(Cursor()));
            m_vorige->setEnabled(Cursor() > 1);
            m_volgende->setEnabled(Cursor() < jsd::AantalRijen);
            verzending->setText(Rij().Byte(percelen ? perceel::Compleet : pand::Compleet) ? QStringLiteral("Ja")
                                                                                         : QStringLiteral("Nee"));
        });
    }
    // Set by an AlsVeld line and used up by the line after it, so these two have to outlive one
    // round of the loop.
    int alsVeld = 0, alsSoort = 0;  // the condition of the next line's visibility (Voorwaarde)
    bool personen = false;          // the page has a column per person
    // An amount typed beside a box's figures is as wide as an amount, so
    // that the captions keep their room instead of the field taking it.
    const int bedragBreedte = fontMetrics().horizontalAdvance(QStringLiteral("-9.999.999.999")) + 16;
    // The label belongs to the page's widgets, so a reader can keep the bare pointer for as long
    // as the page exists.
    auto waardeLabel = [this, raster](int r, int k) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(l, r, k);
        return l;
    };
    // A label that goes to the target when clicked.
    auto klikLabel = [this](const QString& tekst, const QString& doel) -> QLabel* {
        return new TKlikLabel(tekst, [this, doel] { GaNaar(doel); }, this);
    };
    // A caption; with a target it goes there when clicked. A caption of
    // parts "a|b" with as many targets is a row of links.
    auto bijschrift = [this, klikLabel](const QString& tekst, const char* doel) -> QWidget* {
        // Both a null and an empty target mean plain text, so lines without a link can use the
        // same helper.
        if (!doel || !*doel) return new QLabel(tekst, this);
        const QStringList doelen = QString::fromUtf8(doel).split(u'|');
        if (doelen.size() == 1) return klikLabel(tekst, doelen.first());
        const QStringList delen = tekst.split(u'|');
        auto* vak = new QWidget(this);
        auto* rij = new QHBoxLayout(vak);
        rij->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 0; i < delen.size(); ++i) {
            // Parts without a target of their own become plain text. "Schuld  /|Vordering" with
            // two targets gives two links, the first to 1406.00 and the second to 701.00.
            QLabel* deel = i < doelen.size() ? klikLabel(delen.at(i), doelen.at(i)) : new QLabel(delen.at(i), this);
            // The parts were made as children of the page and have to move into the box, so that
            // hiding or disabling the box includes them.
            deel->setParent(vak);
            rij->addWidget(deel);
        }
        rij->addStretch();
        return vak;
    };
    for (const TPaginaRegel& regel : def.regels) {
        const QString tekst = QString::fromUtf8(regel.tekst);
        // A case places its widgets on grid row rij and leaves with break, after which the code
        // below the switch applies a pending condition and moves to the next row. A case that
        // takes no row leaves with continue. A case that needs more rows raises rij itself and
        // must end on its last one.
        switch (regel.soort) {
        case R::Kop: {
            auto* kop = new QLabel(tekst, this);
            // Here b only marks the heading as one with the sign for not being sent.
            if (regel.b == 1) {
                // A page for the office's own use: marked as left out of the
                // electronic return.
                auto* vak = new QHBoxLayout;
                auto* niet = new QLabel(QStringLiteral("\u2709\u0338"), this);
                niet->setObjectName(QStringLiteral("imNietVerzonden"));
                niet->setToolTip(QStringLiteral("Niet in elektronische aangifte"));
                vak->addWidget(niet);
                vak->addWidget(kop, 1);
                raster->addLayout(vak, rij, 0, 1, 3);
            } else {
                raster->addWidget(kop, rij, 0, 1, 3);
            }
            break;
        }
        case R::Doos: {
            // The box can be missing from the table of boxes; the line then shows the bare code
            // without a title.
            const TJaarstukCode* box = JaarstukRij(tekst);
            const QString doel = LinkDoel(tekst);
            auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>  %3")
                                        .arg(doel.toHtmlEscaped(), tekst, box ? box->Code.Titel.toHtmlEscaped() : QString()),
                                    this);
            connect(link, &QLabel::linkActivated, this, &TJaarstukPagina::GaNaar);
            raster->addWidget(link, rij, 0);
            QLabel* eind = waardeLabel(rij, 1);
            QLabel* begin = waardeLabel(rij, 2);
            // Box 301.00 with base 17006 shows item 17008 as its end and 17011 as its start. Both
            // come from Totaal, so the line shows computed figures and takes no input itself.
            const int basis = regel.a;
            // Fixed-asset boxes keep their fiscal end and start at base + 2 and + 5 too.
            m_lezers.push_back([=] {
                eind->setText(Bedrag(Totaal(basis + 2)));
                begin->setText(Bedrag(Totaal(basis + 5)));
            });
            // The number d decides what stands to the right of the two figures, and c names the
            // detail row it is taken from. With d at 0 none of the branches applies and columns 3
            // and 4 stay free.
            const int detail = regel.c;
            if (regel.d == 3) {
                // The one-letter column of the financial fixed assets.
                QLabel* letter = waardeLabel(rij, 3);
                letter->setObjectName(QStringLiteral("letter%1").arg(detail));
                letter->setAlignment(Qt::AlignCenter);
                m_lezers.push_back([=] { letter->setText(Jaarstukdata().Systeem(detail).trimmed()); });
            } else if (regel.d == 2) {
                // The depreciable buildings: cost and residual value as the recount keeps them.
                QLabel* kosten = waardeLabel(rij, 3);
                QLabel* rest = waardeLabel(rij, 4);
                m_lezers.push_back([=] {
                    kosten->setText(Bedrag(Jaarstukdata().Nom(detail)));
                    rest->setText(Bedrag(Jaarstukdata().RestWaarde(detail)));
                });
            } else if (regel.d == 4) {
                // One entered amount beside the box: its cost of production
                // or the nominal value of its receivables.
                auto* invoer = new QLineEdit(this);
                invoer->setObjectName(QStringLiteral("detail%1_0").arg(detail));
                invoer->setAlignment(Qt::AlignRight);
                invoer->setMaximumWidth(bedragBreedte);
                raster->addWidget(invoer, rij, 3);
                m_invoer.push_back(invoer);
                m_lezers.push_back([=] { invoer->setText(QString::number(Jaarstukdata().Nom(detail))); });
                const QString veld = tekst + QStringLiteral("  ") + (box ? box->Code.Titel : QString());
                // editingFinished also comes when the field merely loses the focus. Comparing with
                // the stored amount keeps that from counting as a change, and a text that is
                // refused makes Koppel put the stored amount back.
                connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, detail, veld] {
                    int32_t waarde = 0;
                    if (!LeesJaarstukBedrag(veld, invoer->text(), waarde)) return Koppel();
                    if (waarde == Jaarstukdata().Nom(detail)) return;
                    Jaarstukdata().ZetNom(detail, waarde);
                    if (OnGewijzigd) OnGewijzigd();
                });
            } else if (regel.d == 1) {
                // The first round makes the field for the cost, the second the one for the
                // residual value. The two differ only in the pair of data methods they use, chosen
                // by kosten.
                for (int kolom = 0; kolom < 2; ++kolom) {
                    auto* invoer = new QLineEdit(this);
                    invoer->setObjectName(QStringLiteral("detail%1_%2").arg(detail).arg(kolom));
                    invoer->setAlignment(Qt::AlignRight);
                    invoer->setMaximumWidth(bedragBreedte);
                    raster->addWidget(invoer, rij, 3 + kolom);
                    m_invoer.push_back(invoer);
                    const bool kosten = kolom == 0;
                    m_lezers.push_back([=] {
                        const TJaarstukData& d = Jaarstukdata();
                        invoer->setText(QString::number(kosten ? d.Nom(detail) : d.RestWaarde(detail)));
                    });
                    // The name heads the message of a refused amount. With two fields on one row
                    // it has to say which of them is meant.
                    const QString veld = tekst + QStringLiteral("  ") + (box ? box->Code.Titel : QString()) +
                                         (kosten ? QStringLiteral(", kosten") : QStringLiteral(", restwaarde"));
                    connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, kosten, detail, veld] {
                        TJaarstukData& d = Jaarstukdata();
                        int32_t waarde = 0;
                        if (!LeesJaarstukBedrag(veld, invoer->text(), waarde)) return Koppel();
                        // The current value is fetched again here, because the data may have
                        // changed since the field was filled.
                        if (waarde == (kosten ? d.Nom(detail) : d.RestWaarde(detail))) return;
                        if (kosten) d.ZetNom(detail, waarde);
                        else d.ZetRestWaarde(detail, waarde);
                        if (OnGewijzigd) OnGewijzigd();
                    });
                }
            }
            break;
        }
        case R::Koppen: {
            // Column headings from column a on, on the page's heading row
            // (b = 1) beside the year headings, or on a row of their own.
            const QStringList koppen = tekst.split(u'|');
            // Without a column the headings start at 1. The asset pages give 3, since the two
            // years already occupy columns 1 and 2.
            const int eerste = regel.a ? regel.a : 1;
            for (int k = 0; k < koppen.size(); ++k) {
                auto* kop = new QLabel(koppen.at(k), this);
                kop->setAlignment(Qt::AlignRight | Qt::AlignBottom);
                raster->addWidget(kop, regel.b ? 0 : rij, eerste + k);
            }
            // Headings on the page's top row use no row of their own, so continue leaves rij to
            // the next line. Otherwise an empty row would appear under the headings.
            if (regel.b) continue;
            break;
        }
        case R::Vermogen: {
            // End of the year, the reserve's change and the start.
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            QLabel* eind = waardeLabel(rij, 1);
            // Without a reserve no label is made and the pointer stays null, which the reader
            // checks.
            QLabel* wijziging = regel.d ? waardeLabel(rij, 2) : nullptr;
            QLabel* begin = waardeLabel(rij, 3);
            // The same four numbers serve two kinds of line. For a post, a is the item, and kolom
            // and kolom + 3 are its end and start: 3 and 6 for VP, 2 and 5 for VA. For a pair of
            // totals, such as 17162 and 17165, a and b are the two items and kolom is not used.
            const int a = regel.a, b = regel.b, kolom = regel.c, reserve = regel.d;
            m_lezers.push_back([=] {
                const TJaarstukData& d = Jaarstukdata();
                const bool post = a >= jsd::EerstePost;
                eind->setText(Bedrag(post ? d.Post(a, kolom) : Totaal(a)));
                begin->setText(Bedrag(post ? d.Post(a, kolom + 3) : Totaal(b)));
                // The reserves are numbered from 1 so that 0 can mean none; reserve 1 is therefore
                // element 0 of the array.
                if (wijziging) wijziging->setText(Bedrag(d.ReserveMutaties[static_cast<size_t>(reserve - 1)]));
            });
            break;
        }
        case R::Aangifte2: {
            // A figure of the return, the declarant's and the partner's, each
            // shown when the enterprise is (also) theirs.
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            QLabel* kolommen[2] = {waardeLabel(rij, 1), waardeLabel(rij, 2)};
            kolommen[0]->setToolTip(QStringLiteral("Aangever"));
            kolommen[1]->setToolTip(QStringLiteral("Partner"));
            const int invoer = regel.a;
            m_lezers.push_back([=] {
                // The owner numbers match the person numbers: 0 shows the declarant's figure, 1
                // the partner's and 2 both. Without an enterprise the owner is -1 and both are
                // hidden.
                const int eigenaar = Eigenaar();
                for (int p = 0; p < 2; ++p) {
                    kolommen[p]->setText(Bedrag(Invoervariabelen()(p, invoer)));
                    kolommen[p]->setVisible(eigenaar == 2 || eigenaar == p);
                }
            });
            break;
        }
        case R::Link: {
            auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                        .arg(QString::fromLatin1(regel.opties).toHtmlEscaped(), tekst.toHtmlEscaped()),
                                    this);
            connect(link, &QLabel::linkActivated, this, &TJaarstukPagina::GaNaar);
            raster->addWidget(link, rij, 0);
            // The indicator links to a target of its own (the explanation)
            // or to the line's box.
            auto* gevuld = new TTavGevuld(this);
            gevuld->setObjectName(QStringLiteral("gevuld%1").arg(rij));
            // doel2 is read without a null check, so it has to point to a string, an empty one
            // where the indicator shares the target of the caption.
            gevuld->Hyperlink = QString::fromUtf8(*regel.doel2 != 0 ? regel.doel2 : regel.opties);
            gevuld->setCursor(Qt::PointingHandCursor);
            // The target is read from the indicator at the click, so a later change of its
            // Hyperlink is followed.
            connect(gevuld, &TTavGevuld::clicked, this, [this, gevuld] { GaNaar(gevuld->Hyperlink); });
            raster->addWidget(gevuld, rij, 1);
            const int totaal = regel.a;
            // The indicator is filled when the box it names holds amounts.
            m_lezers.push_back([=] { gevuld->SetGevuld(Totaal(totaal) != 0); });
            break;
        }
        case R::RijTekst:
        case R::RijBedrag: {
            auto* label = new QLabel(tekst, this);
            raster->addWidget(label, rij, 0);
            auto* invoer = new QLineEdit(this);
            invoer->setObjectName(QStringLiteral("invoer%1").arg(rij));
            raster->addWidget(invoer, rij, 1, 1, 2);
            m_invoer.push_back(invoer);
            const bool bedrag = regel.soort == R::RijBedrag;
            // For an amount only the offset counts; b is the length of a text and plays no part in
            // reading or writing a number.
            const int offset = regel.a, lengte = regel.b;
            if (!bedrag) invoer->setMaxLength(lengte);
            // Rij() is looked up at each run, so the same field shows another row as soon as the
            // cursor has moved and Koppel runs.
            m_lezers.push_back([=, this] {
                invoer->setText(bedrag ? QString::number(Rij().Int32(offset)) : Rij().Tekst(offset, lengte));
            });
            // The book value of a parcel counts only for a parcel that was sold.
            if (m_def.tabel == TRijTabel::Percelen && offset == perceel::Boekwaarde)
                m_lezers.push_back([this, label] { label->setEnabled(Rij().Int32(perceel::Verkoopprijs) != 0); });
            // The value goes to the row under the cursor at that moment. Input must therefore be
            // finished before the cursor moves, which VerplaatsRij asks for through
            // OnRondInvoerAf.
            connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, bedrag, offset, lengte, tekst] {
                if (bedrag) {
                    int32_t waarde = 0;
                    // A refused amount and an unchanged one both end in Koppel. The first gets its
                    // old value back, and the second is shown in its plain form again, so "1.000"
                    // becomes "1000" when 1000 was already stored.
                    if (!LeesJaarstukBedrag(tekst, invoer->text(), waarde) || waarde == Rij().Int32(offset)) {
                        Koppel();
                        return;
                    }
                    Rij().ZetInt32(offset, waarde);
                } else {
                    if (invoer->text() == Rij().Tekst(offset, lengte)) return;
                    Rij().ZetTekst(offset, lengte, invoer->text());
                }
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        case R::Datum:
        case R::RijDatum: {
            // A date as the grids' date columns take it, shown "dd-mm-jjjj";
            // the financial year's first and last day stand on one line, "_"
            // between them.
            raster->addWidget(new QLabel(tekst, this), rij, 0);
            const bool inRij = regel.soort == R::RijDatum;
            // In a row record b gives the length of the date text; a date among the fields has the
            // fixed field length.
            const int lengte = inRij ? regel.b : jsd::VeldLengte;
            auto datumVeld = [this, inRij, lengte](int a, const QString& veld) {
                auto* invoer = new QLineEdit(this);
                invoer->setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
                m_invoer.push_back(invoer);
                // The reader and the handler share this lookup, so both follow the cursor or the
                // current data when they run.
                auto lees = [this, inRij, a, lengte] { return inRij ? Rij().Tekst(a, lengte) : Jaarstukdata().Veld(a); };
                m_lezers.push_back([invoer, lees] { invoer->setText(JaarstukDatumTekst(lees())); });
                connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, lees, inRij, a, lengte, veld] {
                    const QString oud = lees().trimmed();
                    // Nothing typed: also a text of an older file that is no
                    // date stays as it is until the user changes it.
                    if (invoer->text().trimmed() == JaarstukDatumTekst(oud)) return;
                    QString datum;
                    if (!LeesJaarstukDatum(veld, invoer->text(), datum)) return Koppel();
                    // Shows the accepted date in the fixed form, whatever way it was typed.
                    invoer->setText(JaarstukDatumTekst(datum));
                    // The same date in another notation is no change. With "01072020" stored,
                    // typing "1-7-2020" differs from the text shown, but it is read as the stored
                    // value again and nothing is reported.
                    if (datum == oud) return;
                    if (inRij) Rij().ZetTekst(a, lengte, datum);
                    else Jaarstukdata().ZetVeld(a, datum);
                    if (OnGewijzigd) OnGewijzigd();
                });
                return invoer;
            };
            // In a row record b is already the length, so only a date among the fields can have a
            // second one. Without the first test the length 20 of a parcel's date would be taken
            // for the number of a second field.
            const bool paar = !inRij && regel.b != 0;
            QLineEdit* invoer = datumVeld(regel.a, paar ? tekst + QStringLiteral(" (begin)") : tekst);
            invoer->setObjectName(QStringLiteral("invoer%1").arg(rij));
            if (paar) {
                QLineEdit* tweede = datumVeld(regel.b, tekst + QStringLiteral(" (einde)"));
                tweede->setObjectName(QStringLiteral("invoer%1_1").arg(rij));
                auto* vak = new QWidget(this);
                auto* velden = new QHBoxLayout(vak);
                velden->setContentsMargins(0, 0, 0, 0);
                for (QWidget* w : {static_cast<QWidget*>(invoer), static_cast<QWidget*>(new QLabel(QStringLiteral("_"), vak)),
                                   static_cast<QWidget*>(tweede)}) {
                    // datumVeld makes its fields on the page; they have to move into the box that
                    // holds the pair.
                    w->setParent(vak);
                    velden->addWidget(w);
                }
                raster->addWidget(vak, rij, 1, 1, 2);
            } else {
                raster->addWidget(invoer, rij, 1, 1, 2);
            }
            break;
        }
        case R::RijLand: {
            // The country code, typed or chosen from the country list with
            // Ctrl+L as in the grids; stored as it stands (the recount
            // normalises it).
            raster->addWidget(new QLabel(tekst, this), rij, 0);
            auto* invoer = new TLandInvoer(this);
            invoer->setObjectName(QStringLiteral("invoer%1").arg(rij));
            const int offset = regel.a, lengte = regel.b;
            invoer->setMaxLength(lengte);
            raster->addWidget(invoer, rij, 1, 1, 2);
            m_invoer.push_back(invoer);
            m_lezers.push_back([this, invoer, offset, lengte] { invoer->setText(Rij().Tekst(offset, lengte)); });
            // A code chosen from the list arrives here as well, because KiesLand emits
            // editingFinished after setting the text.
            connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, offset, lengte] {
                if (invoer->text() == Rij().Tekst(offset, lengte)) return;
                Rij().ZetTekst(offset, lengte, invoer->text());
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        case R::RijKeuze: {
            raster->addWidget(new QLabel(tekst, this), rij, 0);
            auto* vak = new QWidget(this);
            auto* knoppen = new QHBoxLayout(vak);
            knoppen->setContentsMargins(0, 0, 0, 0);
            auto* groep = new QButtonGroup(vak);
            const QStringList opties{QStringLiteral("Nee"), QStringLiteral("Ja")};
            for (int i = 0; i < opties.size(); ++i) {
                auto* knop = new QRadioButton(opties.at(i), vak);
                groep->addButton(knop, i);
                knoppen->addWidget(knop);
            }
            raster->addWidget(vak, rij, 1, 1, 2);
            // The whole box goes on the list, so read-only closes both buttons in one step.
            m_invoer.push_back(vak);
            const int offset = regel.a;
            m_lezers.push_back([=, this] {
                const QString waarde = Rij().Tekst(offset, 1).toLower();
                // An exclusive group does not let its checked button be cleared. Exclusivity goes
                // off during the update, so that an empty value can show neither option; the other
                // groups on the page do the same.
                groep->setExclusive(false);
                for (int i = 0; i < opties.size(); ++i)
                    groep->button(i)->setChecked(!waarde.isEmpty() && opties.at(i).left(1).toLower() == waarde);
                groep->setExclusive(true);
            });
            // idClicked comes from the user's clicks and not from setChecked, so filling the
            // buttons in the reader does not write back or report a change.
            connect(groep, &QButtonGroup::idClicked, this, [this, opties, offset](int id) {
                Rij().ZetTekst(offset, 1, opties.at(id).left(1).toLower());
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        case R::Aandeel2:
        case R::Perc2: {
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            // The percentage and the amounts share the layout and the handler but live in
            // different records: the percentage in Link, the amounts in Jaarcijfers.
            const bool perc = regel.soort == R::Perc2;
            for (int persoon = 0; persoon < 2; ++persoon) {
                auto* invoer = new QLineEdit(this);
                invoer->setObjectName(perc ? (persoon == 0 ? QStringLiteral("KgAandeelOnA") : QStringLiteral("KgAandeelOE"))
                                           : QStringLiteral("invoer%1_%2").arg(rij).arg(persoon));
                raster->addWidget(invoer, rij, 1 + persoon);
                const int offset = persoon == 0 ? regel.a : regel.b;
                // The record is looked up at each use, since the current enterprise can change
                // while the page exists. It is null without an enterprise; the reader then shows
                // an empty field and the handler does nothing.
                auto record = [perc]() -> ib::TRecordBytes* {
                    TOnderneming* o = Ondernemingen().Huidige();
                    return o ? (perc ? &o->Link : &o->Jaarcijfers) : nullptr;
                };
                m_lezers.push_back([=, this] {
                    ib::TRecordBytes* r = record();
                    invoer->setText(!r ? QString()
                                       : perc ? RealNaarTekstSep(1, u',', LeesExtendedVeld(*r, offset))
                                              : QString::number(r->Int32(offset)));
                    // These fields are not in m_invoer, because ZetAlleenLezen would then open a
                    // column that has to stay closed for this owner. The reader combines both
                    // conditions, so read-only reaches them when the readers run.
                    invoer->setEnabled((perc ? AftrekAandeelInvoer(persoon) : AandeelInvoer(persoon)) && !m_alleenLezen);
                    // Without a partner the second column disappears, while the stored amounts are
                    // left as they are.
                    invoer->setVisible(persoon == 0 || RekenToestand().PartnerAanwezig);
                });
                const QString veld = tekst + (persoon == 0 ? QStringLiteral(" (aangever)") : QStringLiteral(" (partner)"));
                connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, record, perc, offset, veld] {
                    ib::TRecordBytes* r = record();
                    if (!r) return;
                    // Only a changed value counts as a change: the field also
                    // finishes editing when it loses the focus as the window closes.
                    bool ok = true, gewijzigd = false;
                    const QString t = invoer->text().trimmed();
                    if (perc) {
                        // An empty field counts as 0. The comma becomes a point for the
                        // conversion, so "33,5" is read as 33.5.
                        const double waarde = t.isEmpty() ? 0 : QString(t).replace(u',', u'.').toDouble(&ok);
                        // "nan" and "inf" read as numbers, but are no share.
                        ok = ok && std::isfinite(waarde) && waarde >= 0 && waarde <= 100 &&
                             !t.contains(u'e', Qt::CaseInsensitive);
                        if (ok) {
                            // The comparison must come before the write, which replaces the old
                            // value.
                            gewijzigd = LeesExtendedVeld(*r, offset) != static_cast<long double>(waarde);
                            ZetExtendedVeld(*r, offset, waarde);
                        } else {
                            ToonMelding(veld + QStringLiteral(": U heeft het percentage niet juist ingevoerd.\r\n"
                                                              "Vul een percentage van 0 tot en met 100 in."),
                                        TMsgDlgType::mtWarning, mb::OK, 0);
                        }
                    } else {
                        int32_t waarde = 0;
                        ok = LeesJaarstukBedrag(veld, invoer->text(), waarde);
                        if (ok) {
                            gewijzigd = r->Int32(offset) != waarde;
                            r->ZetInt32(offset, waarde);
                        }
                    }
                    // A refused value has not touched the record at this point, so Koppel brings
                    // back what was there.
                    if (!ok) return Koppel();
                    if (!gewijzigd) return;
                    if (OnGewijzigd) OnGewijzigd();
                });
            }
            break;
        }
        case R::Link2: {
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            QLabel* eerste = waardeLabel(rij, 1);
            // A b of 0 means the line has one figure, and the pointer stays null.
            QLabel* tweede = regel.b ? waardeLabel(rij, 2) : nullptr;
            const int a = regel.a, b = regel.b;
            // A negative offset is one of the share record.
            auto lees = [](int offset) -> int32_t {
                const TOnderneming* o = Ondernemingen().Huidige();
                if (!o) return 0;
                // The sign tells which record is meant, so one line can mix them: -100 reads
                // offset 100 of Jaarcijfers, while a positive number is an offset in Link.
                return offset < 0 ? o->Jaarcijfers.Int32(-offset) : o->Link.Int32(offset);
            };
            const bool perPersoon = regel.d == 1;
            m_lezers.push_back([=] {
                eerste->setText(Bedrag(lees(a)));
                if (tweede) tweede->setText(Bedrag(lees(b)));
                // Only lines with a figure per person hide the second label without a partner. On
                // the other lines it is the figure at the start of the year, which applies to any
                // owner.
                if (tweede && perPersoon) tweede->setVisible(RekenToestand().PartnerAanwezig);
            });
            break;
        }
        case R::Personen: {
            // The declarant's and the partner's column, headed by the persons'
            // names (the role while a name is missing); the partner's only
            // with a partner.
            const QStringList rollen = tekst.split(u'|');
            for (int persoon = 0; persoon < 2; ++persoon) {
                auto* kop = new QLabel(this);
                kop->setObjectName(persoon == 0 ? QStringLiteral("LKopAangever") : QStringLiteral("LKopPartner"));
                QFont vet = kop->font();
                vet.setBold(true);
                kop->setFont(vet);
                raster->addWidget(kop, rij, 1 + persoon);
                // The names are read at each run, so a name entered later replaces the role at the
                // next Koppel.
                m_lezers.push_back([kop, persoon, rol = rollen.value(persoon)] {
                    const QString naam = PersoonNaam(persoon).trimmed();
                    kop->setText(naam.isEmpty() ? rol : naam);
                    kop->setVisible(persoon == 0 || RekenToestand().PartnerAanwezig);
                });
            }
            // Makes the end of this method give the person columns a fixed width.
            personen = true;
            break;
        }
        case R::LinkKeuze2: {
            raster->addWidget(new QLabel(tekst, this), rij, 0);
            // The options are told apart by their first letter, here "s", "a" and "n". An option
            // added later must begin with a letter not yet in use.
            const QStringList opties = QString::fromUtf8(regel.opties).split(u'|');
            for (int persoon = 0; persoon < 2; ++persoon) {
                auto* vak = new QWidget(this);
                auto* knoppen = new QVBoxLayout(vak);
                knoppen->setContentsMargins(0, 0, 0, 0);
                auto* groep = new QButtonGroup(vak);
                for (int i = 0; i < opties.size(); ++i) {
                    auto* knop = new QRadioButton(opties.at(i), vak);
                    groep->addButton(knop, i);
                    knoppen->addWidget(knop);
                }
                raster->addWidget(vak, rij, 1 + persoon);
                const int offset = persoon == 0 ? regel.a : regel.b;
                m_lezers.push_back([=, this] {
                    const TOnderneming* o = Ondernemingen().Huidige();
                    const QString waarde = o ? o->Link.Tekst(offset, 1).toLower() : QString();
                    groep->setExclusive(false);
                    for (int i = 0; i < opties.size(); ++i)
                        groep->button(i)->setChecked(!waarde.isEmpty() && opties.at(i).left(1).toLower() == waarde);
                    groep->setExclusive(true);
                    // Co-entitlement is asked for a partnership, of the persons it belongs to.
                    const bool sv = Jaarstukdata().Veld(1) != QLatin1String("1");
                    // As with the shares, the box is kept out of m_invoer and tests m_alleenLezen
                    // itself, because the owner and the kind of enterprise also decide whether it
                    // is open.
                    vak->setEnabled(sv && o && (persoon == 0 ? o->Eigenaar() != 1 : o->Eigenaar() != 0) && !m_alleenLezen);
                    vak->setVisible(persoon == 0 || RekenToestand().PartnerAanwezig);
                });
                connect(groep, &QButtonGroup::idClicked, this, [this, opties, offset](int id) {
                    if (TOnderneming* o = Ondernemingen().Huidige()) o->Link.ZetTekst(offset, 1, opties.at(id).left(1).toLower());
                    if (OnGewijzigd) OnGewijzigd();
                });
            }
            break;
        }
        case R::VeldTekst:
        case R::DocumentNaam: {
            auto* label = new QLabel(tekst, this);
            raster->addWidget(label, rij, 0);
            auto* waarde = new QLabel(this);
            waarde->setObjectName(QStringLiteral("tekst%1").arg(rij));
            raster->addWidget(waarde, rij, 1, 1, 2);
            const bool document = regel.soort == R::DocumentNaam;
            const int veld = regel.a, tweede = regel.b;
            m_lezers.push_back([=] {
                const TOnderneming* o = Ondernemingen().Huidige();
                // A second field follows the first after a blank.
                const auto velden = [=] {
                    // Fields 25 and 26 on page 100.00 read as one text. The trim removes the blank
                    // between them when either is empty, so two empty fields give an empty text.
                    const QString eerste = Jaarstukdata().Veld(veld);
                    return (tweede ? eerste + u' ' + Jaarstukdata().Veld(tweede) : eerste).trimmed();
                };
                // The document name needs an enterprise that has a statement; otherwise the value
                // stays empty.
                const QString t = document ? (o && HeeftJaarstuk(*o) ? JaarstukNaamVanOnderneming(*o, HuidigBestand()) : QString())
                                           : velden();
                waarde->setText(t);
                // The caption of an empty field is hidden together with its value. The document
                // line keeps its caption, so the user sees that there is no name yet.
                if (!document) label->setVisible(!t.isEmpty());
            });
            break;
        }
        case R::Eigenaar: {
            const QStringList opties = QString::fromUtf8(regel.opties).split(u'|');
            QWidget* vak = nullptr;
            QButtonGroup* groep = KeuzeRij(this, raster, rij, tekst, opties, QStringLiteral("eigenaar"), vak);
            m_invoer.push_back(vak);
            m_lezers.push_back([=] {
                const TOnderneming* o = Ondernemingen().Huidige();
                // The option numbers equal the owner numbers, so the order
                // "Aangever|Partner|Beide" in the page table must not change. With -1 no button is
                // checked.
                const int eigenaar = o ? o->Eigenaar() : -1;
                groep->setExclusive(false);
                for (int i = 0; i < opties.size(); ++i) groep->button(i)->setChecked(i == eigenaar);
                groep->setExclusive(true);
            });
            // Stored as the owner number with its letter "a", "p" or "b".
            connect(groep, &QButtonGroup::idClicked, this, [this](int id) {
                if (TOnderneming* o = Ondernemingen().Huidige()) o->ZetEigenaar(id);
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        case R::Melding: {
            auto* label = new QLabel(tekst, this);
            label->setObjectName(QStringLiteral("melding%1").arg(regel.a));
            label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            raster->addWidget(label, rij, 0, 1, 3);
            const int nummer = regel.a;
            // The label is made in any case and its reader decides on showing it, so a warning can
            // come and go as the statement or the owner changes.
            m_lezers.push_back([=] { label->setVisible(MeldingGeldt(nummer)); });
            break;
        }
        case R::Verwijzing: {
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("LverwijzingKapVErg"));
            // A b other than 0 is the item whose figures stand beside the reference. Without it
            // the reference fills the row alone.
            if (regel.b != 0) {
                // "Fiscaal ondernemingsvermogen voor" the reference, with the
                // item's fiscal end and start.
                auto* vak = new QWidget(this);
                auto* regelVak = new QHBoxLayout(vak);
                regelVak->setContentsMargins(0, 0, 0, 0);
                regelVak->addWidget(new QLabel(tekst, vak));
                // The label was made on the page before the form of the line was known, so it
                // moves into the box here.
                label->setParent(vak);
                regelVak->addWidget(label);
                regelVak->addStretch();
                raster->addWidget(vak, rij, 0);
                QLabel* eind = waardeLabel(rij, 1);
                QLabel* begin = waardeLabel(rij, 3);
                const int post = regel.b;
                // Column 3 is the fiscal end and 6 the fiscal start. They go to grid columns 1 and
                // 3, as on the other lines of that page, where column 2 is for the change.
                m_lezers.push_back([=] {
                    eind->setText(Bedrag(Jaarstukdata().Post(post, 3)));
                    begin->setText(Bedrag(Jaarstukdata().Post(post, 6)));
                });
            } else {
                raster->addWidget(label, rij, 0, 1, 3);
            }
            connect(label, &QLabel::linkActivated, this, &TJaarstukPagina::GaNaar);
            const bool op1100 = regel.a != 0;
            // Text and target depend on the level of the statement, so they are worked out at each
            // run. An empty target gives a text without a link.
            m_lezers.push_back([=] {
                const auto [t, doel] = KapitaalVerwijzing(op1100);
                label->setText(doel.isEmpty() ? t.toHtmlEscaped()
                                              : QStringLiteral("<a href=\"%1\">%2</a>").arg(doel.toHtmlEscaped(), t.toHtmlEscaped()));
            });
            break;
        }
        case R::StaatTitel: {
            // The title of the statement the kind of enterprise and its form give.
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("LinfoCV"));
            label->setWordWrap(true);
            QFont vet = label->font();
            vet.setBold(true);
            label->setFont(vet);
            raster->addWidget(label, rij, 0, 1, 3);
            m_lezers.push_back([label] { label->setText(Jaarstukdata().Titel.trimmed()); });
            break;
        }
        case R::Resteert: {
            // Shown at statement level 2 only; in the partner's column for an
            // enterprise of the partner.
            auto* label = new QLabel(tekst, this);
            raster->addWidget(label, rij, 0);
            QLabel* kolommen[2] = {waardeLabel(rij, 1), waardeLabel(rij, 2)};
            // A begin of 0 marks a single figure, the profit; any other value makes the line a
            // pair.
            const int eind = regel.a, begin = regel.b;
            m_lezers.push_back([=] {
                const TOnderneming* o = Ondernemingen().Huidige();
                const bool zichtbaar = o && Niveau() == 2;
                label->setVisible(zichtbaar);
                // One value (the profit) stands in the owner's column; a
                // pair (the capital) as end and start.
                const int32_t waardeEind = o ? o->Link.Int32(eind) : 0;
                const int32_t waardeBegin = o && begin ? o->Link.Int32(begin) : 0;
                // For a pair the two columns are the end and the start, so the owner plays no part
                // in the placing.
                if (begin) {
                    kolommen[0]->setText(Bedrag(waardeEind));
                    kolommen[1]->setText(Bedrag(waardeBegin));
                    for (QLabel* k : kolommen) k->setVisible(zichtbaar);
                } else {
                    const int kolom = Eigenaar() == 1 ? 1 : 0;
                    kolommen[kolom]->setText(Bedrag(waardeEind));
                    kolommen[kolom]->setVisible(zichtbaar);
                    // The unused column is hidden at each run, because the owner may have been
                    // another one the last time.
                    kolommen[1 - kolom]->setVisible(false);
                }
            });
            break;
        }
        case R::Knoppen: {
            // The text takes a row of its own and the buttons the next, hence the extra step of
            // rij.
            raster->addWidget(new QLabel(tekst, this), rij++, 0, 1, 3);
            auto* balk = new QHBoxLayout;
            const std::pair<const char*, const char*> knoppen[] = {{"bbImport", "&Importeren uit extern bestand..."},
                                                                   {"bbDocumentEigenschappen", "Document"},
                                                                   {"bbOntgrendelen", "Ontgrendelen"}};
            for (const auto& [naam, caption] : knoppen) {
                auto* knop = new QPushButton(QString::fromUtf8(caption), this);
                knop->setObjectName(QLatin1String(naam));
                knop->setAutoDefault(false);
                // The handler keeps a view of the name, which is a string literal and so outlasts
                // the button. The page does nothing with the click itself but passes the name on.
                connect(knop, &QPushButton::clicked, this, [this, n = QLatin1String(naam)] {
                    if (OnKnop) OnKnop(n);
                });
                // The buttons stay out of m_invoer, so ZetAlleenLezen does not close them;
                // "Ontgrendelen" can be pressed on a read-only page.
                balk->addWidget(knop);
            }
            balk->addStretch();
            raster->addLayout(balk, rij, 0, 1, 3);
            break;
        }
        case R::BtwTarief: {
            // The rate of a VAT row: one decimal, at most three characters
            // ("21", "9,5"); a text that is no such rate is refused.
            raster->addWidget(new QLabel(tekst, this), rij, 0);
            auto* invoer = new QLineEdit(this);
            const int index = regel.a;
            invoer->setObjectName(QStringLiteral("KgBtwPerc%1").arg(index));
            invoer->setMaxLength(3);
            invoer->setMaximumWidth(bedragBreedte);
            raster->addWidget(invoer, rij, 1);
            m_invoer.push_back(invoer);
            m_lezers.push_back([=] { invoer->setText(BtwTariefTekst(Jaarstukdata().Tarief(index))); });
            connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, index] {
                long double tarief = 0;
                // An untouched text leaves the stored rate alone, even where it has more decimals
                // than are shown: 9.54 shows as "9,5" and is not cut down to that when the field
                // loses the focus.
                if (invoer->text().trimmed() == BtwTariefTekst(Jaarstukdata().Tarief(index))) return;
                if (!LeesBtwTarief(invoer->text(), tarief)) {
                    ToonMelding(QStringLiteral("Perc.: U heeft het percentage niet juist ingevoerd.\r\n"
                                               "Vul een percentage van 0 tot en met 100 in, met hoogstens een decimaal."),
                                TMsgDlgType::mtWarning, mb::OK, 0);
                    return Koppel();
                }
                // A rate typed another way is no change: "9.5" with a point differs from the "9,5"
                // shown but gives the same number.
                if (tarief == Jaarstukdata().Tarief(index)) return;
                Jaarstukdata().ZetTarief(index, tarief);
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        case R::AlsVeld: {
            // A text shown while the field holds "j"; with a condition kind
            // in b (Voorwaarde) the condition holds for the next line instead.
            const int veld = regel.a;
            if (regel.b != 0) {
                // Nothing is placed on the page; the condition waits for the next line, and
                // continue keeps the code below the switch from applying it to this one.
                alsVeld = veld;
                alsSoort = regel.b;
                continue;
            }
            auto* label = new QLabel(tekst, this);
            label->setObjectName(QStringLiteral("alsveld%1").arg(rij));
            raster->addWidget(label, rij, 0);
            // Without a condition kind the line is itself the text to show, and it appears while
            // the field is "j" or "J".
            m_lezers.push_back([=] { label->setVisible(Jaarstukdata().Veld(veld).toLower() == QLatin1String("j")); });
            break;
        }
        case R::BtwPerioden: {
            static const char* maanden[] = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
            // The heading takes the first row and the periods the twelve rows after it.
            raster->addWidget(new QLabel(tekst, this), rij++, 0, 1, 3);
            std::vector<std::pair<QLabel*, QLabel*>> koppen;  // month label, quarter label
            std::vector<std::vector<QWidget*>> waarden;
            for (int p = 1; p <= 12; ++p, ++rij) {
                auto* maand = new QLabel(QString::fromLatin1(maanden[p - 1]), this);
                maand->setObjectName(QStringLiteral("maand%1").arg(p));
                // The first four periods serve as months and as quarters, so they get both labels,
                // one of which is shown. The later eight have no quarter label, and the null
                // pointer marks that.
                auto* kwartaal = p <= 4 ? new QLabel(QStringLiteral("%1e").arg(p), this) : nullptr;
                if (kwartaal) kwartaal->setObjectName(QStringLiteral("kwartaal%1").arg(p));
                auto* vak = new QHBoxLayout;
                vak->addWidget(maand);
                if (kwartaal) vak->addWidget(kwartaal);
                raster->addLayout(vak, rij, 0);
                // Per period the VAT due, the input VAT and the small-business
                // reduction as entered, and the balance the recount computes.
                std::vector<QWidget*> rijWaarden;
                auto* cellen = new QHBoxLayout;
                for (int k = 0; k < 4; ++k) {
                    // A period takes 16 bytes, four amounts of 4. Period 2 has its input VAT at
                    // 496 + 16 + 4 = 516, and the last balance, of period 12, stands at 496 + 176
                    // + 12 = 684, just before the total at 688.
                    const int offset = 496 + 16 * (p - 1) + 4 * k;
                    // The fourth amount is a result and gets a label; it has no handler and is not
                    // in m_invoer.
                    if (k == 3) {
                        auto* l = new QLabel(this);
                        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        l->setObjectName(QStringLiteral("periode%1_%2").arg(p).arg(k));
                        cellen->addWidget(l);
                        rijWaarden.push_back(l);
                        m_lezers.push_back([=] { l->setText(Bedrag(Jaarstukdata().Btw.Int32(offset))); });
                        continue;
                    }
                    auto* invoer = new QLineEdit(this);
                    invoer->setObjectName(QStringLiteral("periode%1_%2").arg(p).arg(k));
                    invoer->setAlignment(Qt::AlignRight);
                    cellen->addWidget(invoer);
                    rijWaarden.push_back(invoer);
                    m_invoer.push_back(invoer);
                    m_lezers.push_back([=] { invoer->setText(QString::number(Jaarstukdata().Btw.Int32(offset))); });
                    static const char* kolommen[] = {"Verschuldigd", "Voorbelasting", "Kor"};
                    // The first four rows can be a quarter or a month, so the name in a message
                    // gives both, such as "1e kwartaal of Jan"; later rows have only the month.
                    const QString veld = (p <= 4 ? QStringLiteral("%1e kwartaal of %2").arg(p).arg(QLatin1String(maanden[p - 1]))
                                                 : QLatin1String(maanden[p - 1])) +
                                         QStringLiteral(", ") + QLatin1String(kolommen[k]);
                    connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, offset, veld] {
                        TJaarstukData& d = Jaarstukdata();
                        int32_t waarde = 0;
                        if (!LeesJaarstukBedrag(veld, invoer->text(), waarde)) return Koppel();
                        if (waarde == d.Btw.Int32(offset)) return;
                        d.Btw.ZetInt32(offset, waarde);
                        if (OnGewijzigd) OnGewijzigd();
                    });
                }
                raster->addLayout(cellen, rij, 1, 1, 2);
                koppen.emplace_back(maand, kwartaal);
                waarden.push_back(rijWaarden);
            }
            // The loop has already stepped past its last row, and the common step at the end would
            // leave an empty one.
            --rij;
            m_lezers.push_back([=] {
                // Field 7 holds "m", "k" or "j". An empty field counts as per month, because only
                // "k" and "j" select the quarters; for a whole year the four quarter rows are used
                // as well.
                const QString soort = Jaarstukdata().Veld(7).toLower();
                const bool perMaand = soort != QLatin1String("k") && soort != QLatin1String("j");
                for (int p = 1; p <= 12; ++p) {
                    const auto& [maand, kwartaal] = koppen[static_cast<size_t>(p - 1)];
                    maand->setVisible(perMaand);
                    if (kwartaal) kwartaal->setVisible(!perMaand);
                    // The months after April stand in the second grid, shown only per month.
                    for (QWidget* cel : waarden[static_cast<size_t>(p - 1)]) cel->setVisible(p <= 4 || perMaand);
                }
            });
            break;
        }
        case R::Post2:
        case R::Post4: {
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            const bool vier = regel.soort == R::Post4;
            std::vector<QLabel*> labels;
            for (int k = 0; k < (vier ? 4 : 2); ++k) labels.push_back(waardeLabel(rij, 1 + k));
            const int post = regel.a;
            m_lezers.push_back([=] {
                const TJaarstukData& d = Jaarstukdata();
                // Columns 1 and 3 are this year's commercial and fiscal figure, 4 and 6 those of
                // last year. The line with two figures shows the fiscal ones alone. The order has
                // to follow the headings made above.
                const std::vector<int> kolommen = vier ? std::vector<int>{1, 3, 4, 6} : std::vector<int>{3, 6};
                for (size_t k = 0; k < labels.size(); ++k) labels[k]->setText(Bedrag(d.Post(post, kolommen[k])));
            });
            break;
        }
        case R::Totaal2: {
            // A caption that is a box's display code (the depreciation rows
            // "1902.10" and on) reads as the box rows do: code and title.
            QString caption = tekst;
            // Only a display code that differs from the box's own code is replaced by code and
            // title; ordinary captions match nothing and stay as they are.
            for (const TJaarstukCode& r : JaarstukRijen())
                if (r.Code.KorteCode == tekst && r.Code.KorteCode != r.Code.Code) {
                    caption = tekst + QStringLiteral("  ") + r.Code.Titel;
                    break;
                }
            raster->addWidget(bijschrift(caption, regel.opties), rij, 0);
            QLabel* eerste = waardeLabel(rij, 1);
            QLabel* tweede = regel.b ? waardeLabel(rij, 2) : nullptr;
            // The rows "1902.10" to "1902.25" pass base + 8 and base + 11, six past the numbers a
            // box line reads: base 17844 gives 17852 and 17855. They thus show a second set of
            // figures under the same base as the building on page 400.00.
            const int a = regel.a, b = regel.b;
            m_lezers.push_back([=] {
                // A negative number names a detail row (its first amount).
                eerste->setText(Bedrag(a < 0 ? Jaarstukdata().Nom(-a) : Totaal(a)));
                if (tweede) tweede->setText(Bedrag(Totaal(b)));
            });
            break;
        }
        case R::Btw: {
            raster->addWidget(bijschrift(tekst, regel.opties), rij, 0);
            // The amount is shown for reading only; entered VAT amounts use the BtwInvoer kind
            // below.
            QLabel* l = waardeLabel(rij, 1);
            const int offset = regel.a;
            m_lezers.push_back([=] { l->setText(Bedrag(Jaarstukdata().Btw.Int32(offset))); });
            break;
        }
        case R::Detail:
        case R::BtwInvoer:
        case R::Veld: {
            // A caption "a|b" shows b in the empty field, as a hint.
            raster->addWidget(bijschrift(tekst.section(u'|', 0, 0), regel.opties), rij, 0);
            const R::Soort soort = regel.soort;
            // This helper captures by reference and is called at once, within the same round of
            // the loop. The reader and the handler it installs live longer, so they hold copies of
            // what they need.
            auto invoerVoor = [&, soort](int a) {
                auto* invoer = new QLineEdit(this);
                m_invoer.push_back(invoer);
                // A text is limited to the size of its field; an amount is checked when it is
                // read.
                if (soort == R::Veld) invoer->setMaxLength(jsd::VeldLengte);
                m_lezers.push_back([=] {
                    const TJaarstukData& d = Jaarstukdata();
                    if (soort == R::Veld) invoer->setText(d.Veld(a));
                    else invoer->setText(QString::number(soort == R::Detail ? d.Nom(a) : d.Btw.Int32(a)));
                });
                connect(invoer, &QLineEdit::editingFinished, this, [this, invoer, soort, a, veld = tekst.section(u'|', 0, 0)] {
                    TJaarstukData& d = Jaarstukdata();
                    if (soort == R::Veld) {
                        // A text is stored exactly as typed, blanks included, and only when it
                        // differs from the field.
                        if (d.Veld(a) == invoer->text()) return;
                        d.ZetVeld(a, invoer->text());
                    } else {
                        int32_t waarde = 0;
                        if (!LeesJaarstukBedrag(veld, invoer->text(), waarde)) return Koppel();
                        // An equal amount still calls Koppel, to show it in its plain form: with
                        // 1000 stored, a typed "1.000" becomes "1000" again. No change is
                        // reported.
                        if (waarde == (soort == R::Detail ? d.Nom(a) : d.Btw.Int32(a))) return Koppel();
                        if (soort == R::Detail) d.ZetNom(a, waarde);
                        else d.Btw.ZetInt32(a, waarde);
                    }
                    if (OnGewijzigd) OnGewijzigd();
                });
                return invoer;
            };
            QLineEdit* invoer = invoerVoor(regel.a);
            invoer->setObjectName(QStringLiteral("invoer%1").arg(rij));
            // A caption without a bar has no second part, which gives an empty hint.
            invoer->setPlaceholderText(tekst.section(u'|', 1, 1));
            // A text may use both value columns; an amount keeps to the first, in line with the
            // figures above and below it.
            raster->addWidget(invoer, rij, 1, 1, soort == R::Veld ? 2 : 1);
            break;
        }
        case R::Keuze: {
            const QStringList opties = QString::fromUtf8(regel.opties).split(u'|');
            QWidget* vak = nullptr;
            QButtonGroup* groep = KeuzeRij(this, raster, rij, tekst, opties, QString(), vak);
            m_invoer.push_back(vak);
            const int veld = regel.a;
            m_lezers.push_back([=] {
                // Only the first character counts. "1.Eenmanszaak" is stored as "1" and
                // "3.Samenwerkingsverband (SV)" as "3", which are the values Voorwaarde compares
                // with; renumbering the options in the page table would break those conditions.
                const QString waarde = Jaarstukdata().Veld(veld).left(1).toLower();
                groep->setExclusive(false);
                for (int i = 0; i < opties.size(); ++i)
                    groep->button(i)->setChecked(!waarde.isEmpty() && opties.at(i).left(1).toLower() == waarde);
                groep->setExclusive(true);
            });
            connect(groep, &QButtonGroup::idClicked, this, [this, opties, veld](int id) {
                // The choice is stored as the lower-case first letter of the option.
                Jaarstukdata().ZetVeld(veld, opties.at(id).left(1).toLower());
                if (OnGewijzigd) OnGewijzigd();
            });
            break;
        }
        }
        // A condition is pending from the line before. It is applied here, after the switch, so
        // that it works for any kind of line without the cases knowing about it.
        if (alsSoort != 0) {
            std::vector<QWidget*> widgets;
            // Gathers the widgets on the line's row. A cell filled by a layout has no widget and
            // is passed over, so a condition suits lines whose cells are widgets. A widget
            // spanning two columns is found twice, which does no harm.
            for (int k = 0; k < raster->columnCount(); ++k)
                if (QLayoutItem* item = raster->itemAtPosition(rij, k); item && item->widget())
                    widgets.push_back(item->widget());
            // Added after the line's own readers and therefore run after them, so the condition
            // has the last word on whether the line is visible.
            m_lezers.push_back([widgets, soort = alsSoort, veld = alsVeld] {
                for (QWidget* w : widgets) w->setVisible(Voorwaarde(soort, veld));
            });
            // Cleared so that the condition covers this one line and not those after it.
            alsVeld = alsSoort = 0;
        }
        ++rij;
    }
    // The captions of the first column break their lines where the page is
    // too narrow for them beside the figures.
    for (int i = 0; i < raster->count(); ++i) {
        int r = 0, k = 0, rs = 0, ks = 0;
        raster->getItemPosition(i, &r, &k, &rs, &ks);
        // Cells with a layout or another widget give null in the cast and are left alone.
        if (auto* label = qobject_cast<QLabel*>(raster->itemAt(i)->widget()); label && k == 0) label->setWordWrap(true);
    }
    if (personen) {
        // The person columns keep the width of their fields; the captions
        // get the room to stand on one line, up to a bound that leaves the
        // columns their place on a narrow page.
        constexpr int kMaxBijschrift = 360;
        // Both person columns are as wide as the widest field, so that a
        // pair of figures (end, start) keeps two columns without a partner.
        int breedte = 0, veld = 0;
        for (int i = 0; i < raster->count(); ++i) {
            int r = 0, k = 0, rs = 0, ks = 0;
            raster->getItemPosition(i, &r, &k, &rs, &ks);
            QWidget* w = raster->itemAt(i)->widget();
            // Captions that run across several columns are left out, because they do not need
            // their whole width in column 0.
            if (auto* label = qobject_cast<QLabel*>(w); label && k == 0 && ks == 1)
                breedte = std::max(breedte, label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() + 2);
            if (w && (k == 1 || k == 2) && ks == 1) veld = std::max(veld, w->sizeHint().width());
        }
        // A caption of 250 gets 250; one of 420 gets the bound of 360 and breaks its line.
        raster->setColumnMinimumWidth(0, std::min(breedte, kMaxBijschrift));
        for (int k : {1, 2}) raster->setColumnMinimumWidth(k, veld);
        // An otherwise empty column takes the spare width, so the person columns do not spread out
        // on a wide page.
        raster->setColumnStretch(3, 1);
    }
    // ZetAlleenLezen may have been called before there were any fields to close, and it is applied
    // to them now.
    if (m_alleenLezen) ZetAlleenLezen(true);
    // The widgets exist at this point but are still empty, as Koppel runs the readers after this
    // method returns.
    if (OnInhoudGebouwd) OnInhoudGebouwd(this);
}

// Returns a reference into the shared data, so that moving the cursor changes it there and the
// place in the table does not depend on this page object. A page without a table also falls under
// the default, but its lines do not use the cursor.
int& TJaarstukPagina::Cursor() const
{
    TJaarstukData& d = Jaarstukdata();
    switch (m_def.tabel) {
    case TRijTabel::IngebrachtePanden: return d.IngebrachtRij;
    case TRijTabel::Percelen: return d.PerceelRij;
    default: return d.OnttrokkenRij;
    }
}

ib::TRecordBytes& TJaarstukPagina::Rij() const
{
    TJaarstukData& d = Jaarstukdata();
    // The stored cursor is limited before use, so a number outside 1 to AantalRijen cannot reach
    // past the table.
    const int rij = std::clamp(Cursor(), 1, jsd::AantalRijen);
    switch (m_def.tabel) {
    case TRijTabel::IngebrachtePanden: return d.IngebrachtPand(rij);
    case TRijTabel::Percelen: return d.Perceel(rij);
    default: return d.OnttrokkenPand(rij);
    }
}

void TJaarstukPagina::VerplaatsRij(int stap)
{
    // The field being edited writes to the row under the cursor, so its input must be finished
    // before the cursor moves; a refusal leaves the row as it is.
    if (OnRondInvoerAf && !OnRondInvoerAf()) return;
    // At either end the limit keeps the cursor where it is: row 1 with a step of -1 stays 1.
    Cursor() = std::clamp(Cursor() + stap, 1, jsd::AantalRijen);
    Koppel();
    // Called after Koppel, when the page already shows the new row.
    if (OnVerversen) OnVerversen();
}

void TJaarstukPagina::Koppel()
{
    Bouw();
    // The order of adding is the order of running. The readers that apply a condition rely on it,
    // since they must follow the readers of the line they hide.
    for (const auto& lees : m_lezers) lees();
}

void TJaarstukPagina::ZetAlleenLezen(bool alleenLezen)
{
    // Remembered as well as applied, for a page that has yet to be built and for the fields whose
    // readers test it themselves.
    m_alleenLezen = alleenLezen;
    for (QWidget* w : m_invoer) w->setEnabled(!alleenLezen);
}

void TJaarstukPagina::GaNaar(const QString& doel)
{
    // The page does not open anything itself; it turns the short target into the full one and
    // leaves the jump to whoever set OnLink. Without a listener a click has no effect.
    if (OnLink) OnLink(LinkDoel(doel));
}
