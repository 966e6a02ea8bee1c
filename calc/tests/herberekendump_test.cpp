// The full recalculation gives the same results as the reference: every
// return of the whole-return table, the benchmark's return and a few hundred
// generated returns (random cards, answers, person fields, inputs, loans,
// shareholdings, relation rows and study years, from a fixed seed) are
// recalculated, and a dump of everything the recalculation leaves behind
// (store, inputs, code totals, person fields and answers, the row tables,
// the side arrays and the step states the screens and the print read, and
// the message of an error that stopped the pass) is compared item by item
// with the reference dump in fixtures/herberekendump.z.
//
// Each return is dumped three times: after loading its cards and
// recalculating, after a second full recalculation, and after one random
// change (a card, an answer, a field, an input or a row) and the
// recalculation the program runs after it. A difference names the return,
// the moment and the first differing item.
//
// The reference is the dump of the engine as it calculated before the
// recalculation was made faster; a deliberate change of results writes a new
// one: run the test with IB_HERBEREKENDUMP_SCHRIJVEN=1 and commit the file.
#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aanslagregels.h"
#include "calc/herberekening.h"
#include "calc/kaartenladen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/slotposten.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/variantantwoorden.h"
#include "calc/steps/wereldinkomen.h"
#include "calc/steps/winstpersoon.h"
#include "calc/tests/heleaangiftetabel.h"
#include "calc/toeslagen.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using ibtest::TTestAangifte;

// The reference must hold three dumps per return, so another number here needs a newly written
// reference. Raising it appends returns at the end and leaves the earlier ones as they were,
// because their seeds are drawn one after the other from kZaad.
constexpr int kGegenereerd = 250;
// Seeds the generator that hands out one seed per generated return. The table returns and the
// benchmark use it directly, and there it decides just the random change made after loading.
constexpr unsigned kZaad = 20210050;

// ---------------------------------------------------------------------------
// The dump: one line per item that is not zero or empty, "key value".
// ---------------------------------------------------------------------------
class TDump {
public:
    // A zero leaves no line, so an absent item and a zero are the same thing throughout the
    // comparison; EersteVerschil prints such a side as "0/leeg".
    void Getal(const std::string& sleutel, long long waarde)
    {
        if (waarde != 0) Regel(sleutel, std::to_string(waarde));
    }
    // Written as hexadecimal floating point, which holds the value exactly: a difference in the
    // last bit shows, where a decimal text could round it away. The text follows the long double
    // format of the platform the reference was written on.
    void Reeel(const std::string& sleutel, long double waarde)
    {
        // Negative zero equals 0 but prints with its sign, so it is kept as an item: a calculation
        // that begins to yield -0 where it gave 0 counts as a difference.
        if (waarde == 0 && !std::signbit(waarde)) return;
        char tekst[64];
        std::snprintf(tekst, sizeof tekst, "%La", waarde);
        Regel(sleutel, tekst);
    }
    void Tekst(const std::string& sleutel, const QString& tekst)
    {
        if (!tekst.isEmpty()) Regel(sleutel, Ontsnapt(tekst.toUtf8()));
    }
    // A record as its runs of bytes that are not zero: "offset:hex" with
    // commas between; runs closer than four bytes are joined.
    void Bytes(const std::string& sleutel, const QByteArray& bytes)
    {
        static const char* kHex = "0123456789abcdef";
        std::string uit;
        const qsizetype n = bytes.size();
        qsizetype i = 0;
        while (i < n) {
            if (bytes[i] == 0) {
                ++i;
                continue;
            }
            // bytes[i] is not zero here, so the loop below moves eind to at least i + 1 and the
            // outer loop always advances.
            qsizetype eind = i;  // one past the last byte that is not zero
            // The bound moves along with eind. The bytes 05 00 00 00 07 have three zeros between
            // and become one run, "0:0500000007"; with a fourth zero between them the search stops
            // at offset 4 and the result is "0:05,5:07".
            for (qsizetype j = i; j < n && j < eind + 4; ++j)
                if (bytes[j] != 0) eind = j + 1;
            if (!uit.empty()) uit += ',';
            uit += std::to_string(i) + ':';
            for (qsizetype j = i; j < eind; ++j) {
                uit += kHex[(static_cast<unsigned char>(bytes[j]) >> 4) & 15];
                uit += kHex[static_cast<unsigned char>(bytes[j]) & 15];
            }
            // Going on from eind skips the whole run just written; the zeros after it are passed
            // one by one at the top of the loop.
            i = eind;
        }
        if (!uit.empty()) Regel(sleutel, uit);
    }

    // A reference into this object. NeemOp calls it on the temporary that DumpAlles returns and
    // copies the lines within the same expression; kept any longer, such a reference would dangle.
    const std::vector<std::pair<std::string, std::string>>& Regels() const { return m_regels; }

private:
    // Turns control characters, the backslash and everything outside ASCII into \xNN, so that a
    // value can't contain a line break and break the line format of the reference. An "é" is c3 a9
    // in UTF-8 and becomes \xc3\xa9. Spaces stay as they are; Lees allows for them.
    static std::string Ontsnapt(const QByteArray& bytes)
    {
        std::string s;
        for (char c : bytes) {
            // Where char is signed, a byte from 0x80 up would be negative: it would print
            // sign-extended as ffffffc3 instead of c3.
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == '\\' || u >= 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", u);
                s += hex;
            } else {
                s += c;
            }
        }
        return s;
    }
    // Lines keep the order in which they are added, and that order decides which difference is
    // reported first. Give each item its own key, because EersteVerschil keeps one difference per
    // key.
    void Regel(const std::string& sleutel, std::string waarde) { m_regels.emplace_back(sleutel, std::move(waarde)); }

    std::vector<std::pair<std::string, std::string>> m_regels;
};

// Builds the key of an item: K("S", {2, 0, 15}) gives "S.2.0.15". Keys are ordered as text, so
// "S.10" comes before "S.2"; that does no harm as long as writer and comparison both use the plain
// order of std::string.
std::string K(const char* naam, std::initializer_list<int> indexen)
{
    std::string s = naam;
    for (int i : indexen) s += '.' + std::to_string(i);
    return s;
}

// Copies the bytes as they lie in memory. The size is counted in bytes, while callers pass the
// size() of a container, so this fits containers with elements of one byte.
QByteArray RuweBytes(const void* data, std::size_t grootte)
{
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(grootte));
}

void DumpOpslag(TDump& d)
{
    const TRekenGegevens& g = RekenGegevens();
    // The prefixes S and K keep the items of the two stores apart, although section, block and
    // item numbers are the same in both.
    for (const auto& [naam, opslag] : {std::pair{"S", g.Store.get()}, std::pair{"K", g.Kopie.get()}}) {
        // A store that does not exist leaves no lines and so dumps the same as one filled with
        // zeros.
        if (!opslag) continue;
        const TRekenvariabelen& o = *opslag;
        // Getal skips zeros itself, but by then the key text has been built. Testing the value
        // first avoids building a string for each empty cell of a large, mostly repeated walk.
        // Items count from 1, sections and blocks from 0.
        for (int s = 0; s < rv::AantalSecties; ++s)
            for (int b = 0; b < rv::AantalBlokken; ++b)
                for (int n = 1; n <= rv::AantalItems; ++n)
                    if (const int32_t v = o(s, b, n)) d.Getal(K(naam, {s, b, n}), v);
    }
    // The inputs of both persons lie in one flat array, each person in a stretch of
    // InvoerPerPersoon values. The first input of person 1 is therefore at index InvoerPerPersoon.
    // The key holds the input number itself, not the offset, so a report can be looked up
    // directly.
    for (int p = 0; p <= 1; ++p)
        for (int i = rv::EersteInvoer; i <= rv::LaatsteInvoer; ++i)
            if (const int32_t v = g.Invoer.Data()[p * rv::InvoerPerPersoon + i - rv::EersteInvoer]) d.Getal(K("I", {p, i}), v);
    for (int k = 0; k < rv::AantalCodeArrays; ++k)
        for (int c = rv::EersteCode; c <= rv::LaatsteCode; ++c)
            if (const int32_t v = g.Codetotalen(k, c)) d.Getal(K("C", {k, c}), v);
    for (int i = 0; i <= 2; ++i) d.Getal(K("Leeftijd", {i}), g.Codetotalen.Leeftijd[i]);
}

// Flags and codes all pass through Getal, so a false flag gives no line and a true one gives 1.
// The key prefix tells where an item lives: T for the state, Z for the side arrays, B for the kept
// arrays and E for the extended values.
void DumpToestand(TDump& d)
{
    TRekenGegevens& g = RekenGegevens();
    const TRekenToestand& t = g.Toestand;
    d.Getal("T.FiscalePartnerStatus", t.FiscalePartnerStatus);
    d.Getal("T.PartnerKeuzeStatus", t.PartnerKeuzeStatus);
    d.Getal("T.PartnerAanwezig", t.PartnerAanwezig);
    d.Getal("T.BeidenWoondenInBijzonderLand", t.BeidenWoondenInBijzonderLand);
    d.Getal("T.EmigratieRichting", t.EmigratieRichting);
    d.Getal("T.GecombineerdeCijfers", t.GecombineerdeCijfers);
    d.Getal("T.Verzilveringsvlag", t.Verzilveringsvlag);
    for (int i = 0; i <= 2; ++i) {
        d.Getal(K("T.IsCBiljet", {i}), t.IsCBiljet[i]);
        d.Getal(K("T.IsMBiljet", {i}), t.IsMBiljet[i]);
        d.Getal(K("T.KwalificatieKandidaat", {i}), t.KwalificatieKandidaat[i]);
        d.Getal(K("T.Kwalificerend", {i}), t.Kwalificerend[i]);
    }
    for (int p = 0; p <= 1; ++p) {
        d.Getal(K("T.Berekeningsvariant", {p}), t.Berekeningsvariant[p]);
        d.Getal(K("T.AOWCode", {p}), t.AOWCode[p]);
        d.Getal(K("T.AOWMaand", {p}), t.AOWMaand[p]);
        d.Reeel(K("T.DuitslandVerhouding", {p}), t.DuitslandVerhouding[p]);
        d.Getal(K("T.PartnerAanwezigMarkering", {p}), t.PartnerAanwezigMarkering[p]);
        d.Getal(K("T.JaarpartnerGekozenMarkering", {p}), t.JaarpartnerGekozenMarkering[p]);
    }

    TRekenZijArrays& z = g.Zij;
    // The condition repeats the one in Reeel, including the sign of a negative zero, to spare the
    // key text for empty cells. Keep the two alike: a narrower test here would drop items from the
    // dump without notice.
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b < rv::AantalBlokken; ++b)
            for (int slot = 0; slot <= 10; ++slot)
                if (const long double v = z.Percentage(s, b, slot); v != 0 || std::signbit(v)) d.Reeel(K("Z.Percentage", {s, b, slot}), v);
    for (int p = 0; p <= 1; ++p) {
        const TPremiePeriodeRecord& r = z.PremiePeriodes[p];
        const std::string k = K("Z.PremiePeriode", {p});
        d.Tekst(k + ".Periode1", r.Periode1);
        d.Tekst(k + ".Periode2", r.Periode2);
        d.Getal(k + ".Dagen1", r.Dagen1);
        d.Getal(k + ".Dagen2", r.Dagen2);
        d.Getal(k + ".DagenVoorAOW", r.DagenVoorAOW);
        d.Getal(k + ".DagenDekking", r.DagenDekking);
        d.Tekst(k + ".Begin1", r.Begin1);
        d.Tekst(k + ".Eind1", r.Eind1);
        d.Tekst(k + ".Begin2", r.Begin2);
        d.Tekst(k + ".Eind2", r.Eind2);
        d.Tekst(k + ".MilitairBegin", r.MilitairBegin);
        d.Tekst(k + ".MilitairEind", r.MilitairEind);
        d.Getal(k + ".Dagen365", r.Dagen365);
        for (int soort = 0; soort <= 2; ++soort)
            for (int veld = 0; veld <= 3; ++veld)
                d.Getal(K("Z.SectieBlokKeuze", {p, soort, veld}), z.SectieBlokKeuze(p, soort, veld));
        d.Getal(K("Z.Print.IsMBiljet", {p}), z.PrintBlokken.IsMBiljet[p]);
        d.Getal(K("Z.Print.Hoofdblok", {p}), z.PrintBlokken.Hoofdblok[p]);
        d.Getal(K("Z.Print.Buitenlandblok", {p}), z.PrintBlokken.Buitenlandblok[p]);
        d.Tekst(K("Z.Box3Methodetekst", {p}), z.Box3Methodeteksten[p]);
        d.Getal(K("Z.Box3MethodeVlag", {p}), z.Box3MethodeVlaggen[p]);
    }
    for (int p = 0; p <= 2; ++p)
        for (int soort = 0; soort <= 2; ++soort) {
            d.Getal(K("Z.VariantRij.Actief", {p, soort}), z.VariantRij(p, soort).Actief);
            d.Getal(K("Z.VariantRij.Sectie", {p, soort}), z.VariantRij(p, soort).Sectie);
        }
    for (int i = 0; i <= 3; ++i) {
        const TVariantLijstItem& v = z.VariantLijst[i];
        const std::string k = K("Z.VariantLijst", {i});
        d.Getal(k + ".Actief", v.Actief);
        d.Getal(k + ".Persoon", v.Persoon);
        d.Getal(k + ".BlokOffset", v.BlokOffset);
        d.Getal(k + ".Sectie", v.Sectie);
        d.Tekst(k + ".Naam", v.Naam);
        d.Tekst(k + ".PeriodeNaam", v.PeriodeNaam);
    }

    TRekenBewaarArrays& w = g.Bewaard;
    for (int jaar = 0; jaar <= 1; ++jaar)
        for (int maand = 1; maand <= 12; ++maand) {
            for (int slot = 0; slot <= 9; ++slot) d.Getal(K("B.Kgb", {jaar, maand, slot}), w.KgbMaand(jaar, maand, slot));
            d.Reeel(K("B.KgbBedrag", {jaar, maand}), w.KgbMaandbedrag(jaar, maand));
        }
    for (int p = 0; p <= 2; ++p)
        for (int slot = 1; slot <= 210; ++slot)
            if (const int32_t v = w.PersoonResultaat(p, slot)) d.Getal(K("B.Resultaat", {p, slot}), v);
    // Written as one item of byte runs; a difference in it shows the offset of the bytes that
    // changed.
    d.Bytes("B.OudZijblok", RuweBytes(w.OudZijblok.data(), w.OudZijblok.size()));

    TRekenExtendedWaarden& e = g.Extended;
    for (int jaar = 0; jaar <= 1; ++jaar)
        for (int slot = 0; slot <= 9; ++slot) d.Reeel(K("E.Huurtoeslag", {jaar, slot}), e.Huurtoeslag(jaar, slot));
    for (int p = 0; p <= 1; ++p)
        for (int slot = 0; slot <= 1; ++slot) {
            d.Reeel(K("E.Woonland", {p, slot}), e.Woonlandfactor(p, slot));
            d.Reeel(K("E.Andertarief", {p, slot}), e.Andertariefactor(p, slot));
        }
    for (int i = 0; i <= 4; ++i) {
        d.Reeel(K("E.Opvang.Uren", {i}), e.Kinderopvang[i].Uren);
        d.Reeel(K("E.Opvang.Uurprijs", {i}), e.Kinderopvang[i].Uurprijs);
        // A blank counts as empty here, so a row holding ' ' and a row holding a zero character
        // compare as equal. Another character is dumped as its character code.
        d.Getal(K("E.Opvang.Soort", {i}), e.Kinderopvang[i].Soort == ' ' ? 0 : e.Kinderopvang[i].Soort);
    }
}

void DumpPersonen(TDump& d)
{
    TPersoonGegevens& g = PersoonGegevens();
    for (int p = 0; p <= 1; ++p)
        for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n)
            if (const QString t = PersoonVeld(p, n); !t.isEmpty()) d.Tekst(K("V", {p, n}), t);
    // General answers have a key with one index and those of a person have two, "A.11002" against
    // "A.0.12007", so the shared letter A can't make two keys collide.
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n)
        if (const QString t = AlgemeenAntwoord(n); !t.isEmpty()) d.Tekst(K("A", {n}), t);
    for (int p = 0; p <= 1; ++p)
        for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
            if (const QString t = PersoonAntwoord(p, n); !t.isEmpty()) d.Tekst(K("A", {p, n}), t);
    d.Bytes("P.PeriodeBegin", g.PeriodeBegin.Bytes());
    d.Bytes("P.PeriodeEinde", g.PeriodeEinde.Bytes());
    d.Bytes("P.Buffer1", g.Buffer1.Bytes());
    d.Bytes("P.Buffer2", g.Buffer2.Bytes());
    d.Bytes("P.Buffer3", g.Buffer3.Bytes());
}

// Dumps the row tables and the cards, both what was entered and what the recalculation wrote back
// into them. A record that is entirely zero gives no line.
void DumpRijen(TDump& d)
{
    TLeningenEnAandelen& la = LeningenEnAandelen();
    for (int p = 0; p <= 1; ++p) {
        d.Getal(K("R.AantalLeningen", {p}), la.AantalLeningen[p]);
        d.Getal(K("R.AantalAandeelhoudingen", {p}), la.AantalAandeelhoudingen[p]);
        d.Getal(K("R.AantalRelatieRijen", {p}), la.AantalRelatieRijen[p]);
        // Goes over all rows and not just the counted ones, so that data written or left behind
        // beyond the count shows up as well.
        for (int r = 1; r <= la::Rijen; ++r) {
            d.Bytes(K("R.Lening", {p, r}), la.Lening(p, r).Bytes());
            d.Bytes(K("R.Aandeel", {p, r}), la.Aandeelhouding(p, r).Bytes());
        }
        // The relation rows live in the register of investments, although their count is kept with
        // the loans. That is why NeemOp resets this register separately.
        for (int r = 1; r <= inv::LandRijen; ++r) d.Bytes(K("R.Relatie", {p, r}), Investeringsregister().LandRij(p, r).Bytes());
    }
    TAangifteTabellen& t = AangifteTabellen();
    d.Bytes("R.JaarInhaalRuimte", t.JaarInhaalRuimte.Bytes());
    d.Bytes("R.NietGerZA", t.NietGerZA.Bytes());
    d.Bytes("R.Oud1036", t.Oud1036.Bytes());
    d.Bytes("R.VerliesRecAB", t.VerliesRecAB.Bytes());
    d.Bytes("R.VerliesOverig", t.VerliesOverig.Bytes());
    d.Bytes("R.VerliesBox1", t.VerliesBox1.Bytes());
    d.Bytes("R.Studiefinanciering", t.Studiefinanciering.Bytes());
    d.Bytes("R.Studiekosten", t.Studiekosten.Bytes());
    d.Bytes("R.BuitenlandsInkomen", t.BuitenlandsInkomen.Bytes());

    TKaartenbak& bak = Kaartenbak();
    // Slots are filled from 1 and VolgendeVrij() is the first one not in use, so with three cards
    // it is 4 and slots 1 to 3 are dumped.
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
        d.Getal(K("KB.Status", {slot}), bak.Status(slot));
        d.Bytes(K("KB.Kaart", {slot}), bak.Kaart(slot).Bytes());
    }
    const TKaartLaadToestand& l = KaartLaadToestand();
    d.Getal("KL.MerkGezien", l.MerkGezien);
    d.Getal("KL.AangifteStatus", l.AangifteStatus);
    d.Getal("KL.PersoonVlag.0", l.PersoonVlag[0]);
    d.Getal("KL.PersoonVlag.1", l.PersoonVlag[1]);
    d.Getal("KL.VolgVlag", l.VolgVlag);
}

// The steps keep their results in state of their own, outside the store, which later steps can
// read. A value that lingers there from an earlier pass would otherwise stay unseen until it
// changed an amount.
void DumpStappen(TDump& d)
{
    const TAangifteRubrieken& r = AangifteRubrieken();
    d.Bytes("ST.Rubrieken", RuweBytes(r.Vlaggen.data(), r.Vlaggen.size()));
    for (int p = 0; p <= 1; ++p) {
        // Reads three bytes from the start of the person's row, so the row must not become shorter
        // than that.
        d.Bytes(K("ST.MBiljetSamenvatting", {p}), RuweBytes(r.MBiljetSamenvatting[p].data(), 3));
        // Shifted by one so that section 0 gets a line, as 1, and -1 is the value that is left
        // out. A reported number is thus one higher than the field.
        d.Getal(K("ST.FigurenSectie", {p}), r.FigurenSectie[p] + 1);
    }

    const TBox3Toestand& b3 = Box3Toestand();
    d.Tekst("ST.Box3.Rendementsmethode", b3.Rendementsmethode);
    for (int p = 0; p <= 1; ++p) {
        d.Reeel(K("ST.Box3.Verhouding", {p}), b3.Verhouding[p]);
        d.Getal(K("ST.Box3.VerhoudingGeldig", {p}), b3.VerhoudingGeldig[p]);
        d.Getal(K("ST.Box3.VerdelingGrondslagToeslagen", {p}), b3.VerdelingGrondslagToeslagen[p]);
    }
    d.Getal("ST.Box3.Box2Herverdeeld", b3.Box2Herverdeeld);
    d.Getal("ST.Box3.Box3Herverdeeld", b3.Box3Herverdeeld);
    d.Getal("ST.Box3.SpaarvariantMetSchulden", b3.SpaarvariantMetSchulden);

    const TWereldinkomenGegevens& wi = WereldinkomenGegevens();
    for (int i = 0; i < 3; ++i) d.Tekst(K("ST.Wereld.Tekst", {i}), wi.Teksten[static_cast<std::size_t>(i)]);
    for (int p = 0; p <= 1; ++p) {
        for (int i = 0; i <= 1; ++i) d.Getal(K("ST.Wereld.Spaar", {p, i}), wi.SpaarvariantWereld[p][i]);
        for (int i = 0; i <= 10; ++i) d.Getal(K("ST.Wereld.Afdruk", {p, i}), wi.Afdruk[p][i]);
    }
    d.Tekst("ST.Wereld.Box3Rendementsmethode", wi.Box3Rendementsmethode);

    TBelastingPerBoxGegevens& bb = BelastingPerBoxGegevens();
    for (int p = 0; p <= 1; ++p) {
        d.Reeel(K("ST.Premie.Totaal", {p}), bb.PremiePercentages[p].Totaal);
        d.Reeel(K("ST.Premie.AOW", {p}), bb.PremiePercentages[p].AOW);
        d.Reeel(K("ST.Premie.Anw", {p}), bb.PremiePercentages[p].Anw);
        d.Reeel(K("ST.Premie.Wlz", {p}), bb.PremiePercentages[p].Wlz);
        // The section comes before the person in these tables, in the call as well as in the key,
        // unlike most keys above.
        for (int s = 0; s <= 2; ++s) {
            d.Getal(K("ST.VolledigePremieplicht", {s, p}), bb.VolledigePremieplicht(s, p));
            for (int n = 0; n <= 9; ++n) d.Reeel(K("ST.Verminderingsbreuk", {s, p, n}), bb.Verminderingsbreuk(s, p, n));
        }
    }

    const TAftrekpostenGegevens& ap = AftrekpostenGegevens();
    d.Tekst("ST.Drempeltekst1", ap.DrempelTekst1);
    d.Tekst("ST.Drempeltekst2", ap.DrempelTekst2);
    for (int p = 0; p <= 1; ++p) {
        d.Tekst(K("ST.ReserveringsToelichting", {p}), ap.ReserveringsToelichting[p]);
        d.Tekst(K("ST.WinstToelichting", {p}), WinstToelichting(p));
        d.Tekst(K("ST.TienmaalGemiddelde", {p}), TienmaalGemiddeldeToelichting(p));
        const TEindejaarWoning& w = EindejaarWoning(p);
        d.Tekst(K("ST.Eindejaar.Periode", {p}), w.Periode);
        d.Getal(K("ST.Eindejaar.Waarde", {p}), w.Waarde);
        d.Getal(K("ST.Eindejaar.WaardeVolgendJaar", {p}), w.WaardeVolgendJaar);
    }

    const TToeslagGegevens& tg = ToeslagGegevens();
    for (int i = 0; i < 5; ++i) {
        const auto& o = tg.Opvang[static_cast<std::size_t>(i)];
        d.Reeel(K("ST.Opvang.MaxUurprijs", {i}), o.MaxUurprijs);
        d.Reeel(K("ST.Opvang.VergoedeUren", {i}), o.VergoedeUren);
        d.Getal(K("ST.Opvang.Vergoed2021", {i}), o.Vergoed2021);
        d.Getal(K("ST.Opvang.Vergoed2022", {i}), o.Vergoed2022);
        d.Getal(K("ST.Opvang.Toeslag2021", {i}), o.Toeslag2021);
        d.Getal(K("ST.Opvang.Toeslag2022", {i}), o.Toeslag2022);
        d.Getal(K("ST.Opvang.KostenPerMaand", {i}), o.KostenPerMaand);
        d.Getal(K("ST.Opvang.EersteKind", {i}), o.EersteKind);
    }
    for (int i = 0; i <= 1; ++i) {
        d.Reeel(K("ST.HuurTotaal", {i}), tg.HuurTotaal[static_cast<std::size_t>(i)]);
        d.Reeel(K("ST.HuurMaximaal", {i}), tg.HuurMaximaal[static_cast<std::size_t>(i)]);
    }
    d.Reeel("ST.Kamerwaarde", tg.Kamerwaarde);
    d.Tekst("ST.HuurMelding", tg.HuurMelding);

    d.Tekst("ST.DrempelKeuze", DrempelKeuze().Keuze);
    d.Getal("ST.DrempelKeuzeVlag", DrempelKeuze().Vlag);
    d.Tekst("ST.BerekeningDrempelkeuze", BerekeningDrempelkeuze());

    const TBerekeningsvariantGegevens& bv = BerekeningsvariantGegevens();
    d.Getal("ST.BV.SituatieCompleet", bv.SituatieCompleet);
    d.Getal("ST.BV.HeeftMigratiepersoon", bv.HeeftMigratiepersoon);
    d.Getal("ST.BV.OffsetEerstePeriode", bv.OffsetEerstePeriode);
    d.Getal("ST.BV.OffsetTweedePeriode", bv.OffsetTweedePeriode);
    d.Getal("ST.BV.GegevensNiveau", bv.GegevensNiveau);
    d.Getal("ST.BV.PartnerSoort", bv.PartnerSoort);
    d.Getal("ST.BV.HuwelijkseSituatie", bv.HuwelijkseSituatie);
    d.Tekst("ST.BV.FiscaalPartnerschapTekst", bv.FiscaalPartnerschapTekst);
    d.Tekst("ST.BV.SituatieTekst", bv.SituatieTekst);
    d.Tekst("ST.BV.JaarpartnerKeuzeTekst", bv.JaarpartnerKeuzeTekst);
    d.Tekst("ST.BV.MigratieTekst", bv.MigratieTekst);
    d.Tekst("ST.BV.AlleenCMTekst", bv.AlleenCMTekst);
    d.Tekst("ST.BV.TeBetalenTekst", bv.TeBetalenTekst);
    for (int p = 0; p <= 1; ++p) {
        d.Tekst(K("ST.BV.Geboortedatum", {p}), bv.Geboortedatum[p]);
        d.Tekst(K("ST.BV.KwalificatieTekst", {p}), bv.KwalificatieTekst[p]);
        d.Tekst(K("ST.BV.ProrataTekst", {p}), bv.ProrataTekst[p]);
        d.Tekst(K("ST.BV.EinddatumTekst", {p}), bv.EinddatumTekst[p]);
        d.Tekst(K("ST.BV.LeeftijdKindTekst", {p}), bv.LeeftijdKindTekst[p]);
    }
}

// The error text goes first, and the test relies on that when it counts the dumps with an error.
// The order of the calls below is also the order of reporting: a difference in the store is named
// before one in the step states that may follow from it.
TDump DumpAlles(const QString& fout)
{
    TDump d;
    d.Tekst("fout", fout);
    DumpOpslag(d);
    DumpToestand(d);
    DumpPersonen(d);
    DumpRijen(d);
    DumpStappen(d);
    return d;
}

// Runs a user action as the program does: an error stops it and its message
// is what the user sees.
QString Voer(const std::function<void()>& actie)
{
    // Nothing is rolled back on an error. The caller dumps the state as the action left it, so the
    // place where a pass stops is compared too, not just its message.
    try {
        actie();
    } catch (const ETavFout& e) {
        // This handler stands first so that the text of Melding() is used; the general handler
        // below would give what() for an error type that also derives from std::exception.
        return e.Melding();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // An empty text means that the action ran to its end; the dump then has no "fout" line.
    return {};
}

// ---------------------------------------------------------------------------
// Generated returns
// ---------------------------------------------------------------------------
// One draw per statement where a statement needs several: the order in which
// a call's arguments are evaluated differs between compilers, and the
// generated returns must not depend on the compiler. The draws are made in the
// order the reference was generated in.
class TGenerator {
public:
    explicit TGenerator(unsigned zaad) : m_gen(zaad) {}

    // Gives 0 to n - 1 and takes exactly one draw; n must be above zero. The numbers of
    // std::mt19937 are fixed by the C++ standard, but those of the standard distributions are not,
    // so a plain remainder is used here.
    int Kies(int n) { return static_cast<int>(m_gen() % static_cast<unsigned>(n)); }
    // Kans(30) is true for the draws 0 to 29. It takes a draw whatever the outcome, so adding or
    // removing a call shifts everything drawn after it.
    bool Kans(int procent) { return Kies(100) < procent; }
    // The maximum itself can be drawn. It must stay below the largest int32_t, because one is
    // added to it.
    int32_t Bedrag(int32_t max) { return Kies(max + 1); }
    // The list must not be empty. An entry that appears twice is twice as likely, which some
    // callers use as a weight.
    QString Uit(std::initializer_list<const char*> keuzes)
    {
        const int i = Kies(static_cast<int>(keuzes.size()));
        return QString::fromLatin1(keuzes.begin()[i]);
    }
    // Pads to two digits, so 3 becomes "03".
    static QString Twee(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
    // Gives ddmmyyyy without separators, as in "07032021". Days stop at 28, so the date exists in
    // every month. A range of one year still takes a draw for the year.
    QString Datum(int vanJaar, int totJaar)
    {
        const int jaar = vanJaar + Kies(totJaar - vanJaar + 1);
        const int maand = 1 + Kies(12);
        const int dag = 1 + Kies(28);
        return Twee(dag) + Twee(maand) + QString::number(jaar);
    }
    // Gives ddmm-ddmm, the whole year in half of the cases. Months are put in order but days are
    // not: in a period within one month the end day can lie before the first day, such as
    // "2005-0305".
    QString Periode()
    {
        if (Kans(50)) return QStringLiteral("0101-3112");
        int m1 = 1 + Kies(12), m2 = 1 + Kies(12);
        if (m2 < m1) std::swap(m1, m2);
        // The end day is drawn before the begin day although it is written after it. Exchanging
        // the two statements would give different periods than the reference was made with.
        const int totDag = 1 + Kies(28);
        const int vanDag = 1 + Kies(28);
        return Twee(vanDag) + Twee(m1) + u'-' + Twee(totDag) + Twee(m2);
    }

private:
    std::mt19937 m_gen;
};

// The boxes a card can be made for: rows with at least one column that feeds
// a code total.
std::vector<int> KaartBoxen()
{
    // The place in this list is what gets drawn, so the list's length and order are part of the
    // generated returns. A row added to the box table can change which box a draw picks, and then
    // the reference no longer fits.
    std::vector<int> rijen;
    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        // Rows without a code and rows of Soort 2 are left out whatever their columns hold.
        if (r.Code.isEmpty() || r.Soort == 2) continue;
        for (int k = 1; k <= 18; ++k)
            if (r.ItemNummers[k] != 0) {
                rijen.push_back(i);
                // One filled column is enough; going on would list the row several times and make
                // its box more likely.
                break;
            }
    }
    return rijen;
}

// Fills the next free slot with a random card for one of the given boxes, so that list must not be
// empty. What is drawn depends on the properties of the box, therefore the number of draws differs
// per card.
void MaakKaart(TGenerator& g, int persoon, const std::vector<int>& boxen)
{
    const TCode& r = Doostabel().Regel(boxen[static_cast<std::size_t>(g.Kies(static_cast<int>(boxen.size())))]);
    TKaartenbak& bak = Kaartenbak();
    const int slot = bak.VolgendeVrij();
    TKaart kaart;
    kaart.ZetCode(r.Code);
    // Person 0 gets the letters A to C and person 1 the letters E to G, with the first letter of
    // each group in about nine out of ten cards.
    QString letter = persoon == 0 ? QStringLiteral("A") : QStringLiteral("E");
    if (g.Kans(10)) letter = persoon == 0 ? g.Uit({"B", "C"}) : g.Uit({"F", "G"});
    kaart.ZetLetter(letter);
    kaart.ZetOmschrijving(g.Kans(90) ? QStringLiteral("Kaart %1").arg(slot) : QString());
    // Where DatumSoort is 2 the right side of || is not evaluated and no draw is spent. Reversing
    // the operands would keep the meaning but shift all later draws.
    if (r.DatumSoort == 2 || g.Kans(10)) kaart.ZetPeriode2(g.Periode());
    if (r.TekstLengte > 0 && g.Kans(30)) kaart.ZetOmschrijving2(g.Uit({"j", "n", "a", "BEL", "DEU", "1"}));
    // The letter is picked from those of the box itself. A box without letters takes no draw at
    // all, because && stops at the first test.
    if (!r.VlagLetters.isEmpty() && g.Kans(40))
        kaart.ZetIndicator(QString(r.VlagLetters[g.Kies(static_cast<int>(r.VlagLetters.size()))]));
    if (r.Locatie > 0 && g.Kans(50)) kaart.ZetLand(g.Uit({"NLD", "BEL", "DEU", "USA", ""}));
    for (int k = 1; k <= 18; ++k) {
        // Wider than the choice in KaartBoxen: a column that feeds no total but does have a length
        // can get an amount too. Skipped columns take no draws.
        if (r.ItemNummers[k] == 0 && r.KolomLengte[k] == 0) continue;
        if (!g.Kans(60)) continue;
        int32_t bedrag = g.Bedrag(g.Kans(70) ? 60000 : 400000);
        // Negative amounts are limited to columns that are not marked as positive.
        if (!r.KolomPositief[k] && g.Kans(5)) bedrag = -bedrag;
        // Now and then an amount that makes a sum leave the 32-bit range.
        if (g.Kans(2)) bedrag = 2147000000 + g.Bedrag(400000);
        // The largest amount possible is 2147400000, still under the int32_t limit of 2147483647.
        // The amount itself therefore fits, and the limit is passed only when it is added to
        // others.
        kaart.ZetBedrag(k, bedrag);
    }
    bak.Kaart(slot) = kaart;
    bak.ZetStatus(slot, 1);
    // Moved on last, so that the slot is complete by the time it counts as used.
    bak.ZetVolgendeVrij(slot + 1);
}

// Writes over the row without clearing it first. A field whose chance fails keeps what it had, so
// when VoerWijzigingUit picks an existing loan, the result is a mix of old and new fields.
void MaakLening(TGenerator& g, int p, int rij)
{
    ib::TRecordBytes& r = LeningenEnAandelen().Lening(p, rij);
    // The text is an argument and is therefore made before Kans is called in here. For the
    // postcode and the Bsn the draw from the list comes before the chance, while the fields
    // written with a plain "if" below draw the chance first. Changing one form into the other
    // alters the generated returns.
    auto tekst = [&](int offset, int lengte, const QString& t) {
        if (g.Kans(80)) r.ZetTekst(offset, lengte, t);
    };
    tekst(lr::Omschrijving, lr::OmschrijvingLengte, QStringLiteral("Lening %1").arg(rij));
    tekst(lr::Naam, lr::NaamLengte, QStringLiteral("Geldgever"));
    tekst(lr::Adres, lr::AdresLengte, QStringLiteral("Kade 1"));
    tekst(lr::Plaats, lr::PlaatsLengte, QStringLiteral("Utrecht"));
    // Besides a regular postcode the choices hold one with a space and small letters, one of
    // digits and an empty one, so the engine also meets input that is not in the expected form.
    tekst(lr::Postcode, lr::PostcodeLengte, g.Uit({"3511AB", "3511 ab", "12345", ""}));
    tekst(lr::Bsn, lr::BsnLengte, g.Uit({"111222333", "123456789", "1112.22.333", ""}));
    if (g.Kans(30)) r.ZetTekst(lr::Tin, lr::TinLengte, g.Uit({"DE123", "123456789012345678901", ""}));
    if (g.Kans(60)) r.ZetTekst(lr::Land, lr::CodeLengte, g.Uit({"NLD", "nl", "BEL", "DEU", "XYZ", ""}));
    if (g.Kans(40)) r.ZetTekst(lr::Valuta, lr::CodeLengte, g.Uit({"eur", "USD", "XXX", ""}));
    if (g.Kans(80)) r.ZetTekst(lr::Begindatum, lr::DatumLengte, g.Datum(2005, 2022));
    if (g.Kans(70)) r.ZetTekst(lr::Einddatum, lr::DatumLengte, g.Datum(2019, 2051));
    // Takes the first character of the drawn text, so an empty entry may not be added to these
    // lists.
    if (g.Kans(70)) r.ZetByte(lr::Leningvorm, static_cast<uint8_t>(g.Uit({"a", "l", "o"})[0].toLatin1()));
    if (g.Kans(50)) r.ZetByte(lr::BijEigenBv, static_cast<uint8_t>(g.Uit({"j", "n"})[0].toLatin1()));
    for (int nr = 1; nr <= 7; ++nr)
        if (g.Kans(50)) r.ZetInt32(lr::BedragOffset(nr), g.Bedrag(300000) - (g.Kans(5) ? 1000 : 0));
}

// Like MaakLening this leaves a field alone when its chance fails, so a second call on the same
// row changes just part of it.
void MaakAandeelhouding(TGenerator& g, int p, int rij)
{
    ib::TRecordBytes& r = LeningenEnAandelen().Aandeelhouding(p, rij);
    if (g.Kans(80)) r.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding %1 BV").arg(rij));
    if (g.Kans(70)) r.ZetByte(lr::SoortLetter1, static_cast<uint8_t>(g.Uit({"p", "f", "g", "o", "w", "a"})[0].toLatin1()));
    if (g.Kans(40)) r.ZetByte(lr::SoortLetter2, static_cast<uint8_t>(g.Uit({"l", "s", "w"})[0].toLatin1()));
    if (g.Kans(70)) r.ZetByte(lr::BezitLetter, static_cast<uint8_t>(g.Uit({"b", "v", "e", "s", "t"})[0].toLatin1()));
    // The percentage is text as typed: with a decimal comma, and with "abc" among the choices so
    // that text which is no number is covered as well.
    if (g.Kans(80))
        r.ZetTekst(lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte, g.Uit({"5", "12,5", "100", "abc", "0,3"}));
    for (int nr = 1; nr <= 5; ++nr)
        if (g.Kans(50)) r.ZetInt32(lr::AandeelBedragOffset(nr), g.Bedrag(100000) - (g.Kans(10) ? 5000 : 0));
}

// The fields are written at literal offsets, with no names to follow the record. If the layout of
// TLandRij changes, these numbers must change with it.
void MaakRelatieRij(TGenerator& g, int p, int rij)
{
    TLandRij& r = Investeringsregister().LandRij(p, rij);
    if (g.Kans(80)) r.ZetTekst(0, 40, QStringLiteral("Relatie %1").arg(rij));
    if (g.Kans(80)) r.ZetTekst(41, 40, QStringLiteral("Laan 2"));
    if (g.Kans(80)) r.ZetTekst(123, 40, QStringLiteral("Zwolle"));
    // Offset 180 is filled before 172. Sorting the two lines by offset would give each field the
    // draws of the other.
    if (g.Kans(60)) r.ZetInt32(180, g.Bedrag(50000));
    if (g.Kans(60)) r.ZetInt32(172, g.Bedrag(50000));
    if (g.Kans(50)) r.ZetTekst(188, 1, g.Uit({"j", "n"}));
}

// Rows count from 0 here, while loans, shareholdings and relation rows count from 1. All fields
// are found from the start of the row that RijOffset gives.
void MaakStudierij(TGenerator& g, int p, int rij)
{
    using namespace studie;
    ib::TRecordBytes& t = AangifteTabellen().Studiefinanciering;
    const int o = RijOffset(p, rij);
    t.ZetByte(o + Niveau, static_cast<uint8_t>(g.Uit({"M", "H", "W"})[0].toLatin1()));
    // Gives 2010 to 2020. The two dates below are drawn apart from it, so the year and the dates
    // need not agree and the end can lie before the beginning.
    t.ZetInt32(o + Beginjaar, 2010 + g.Kies(11));
    if (g.Kans(80)) t.ZetTekst(o + Begindatum, 20, g.Datum(2010, 2020));
    if (g.Kans(80)) t.ZetTekst(o + Einddatum, 20, g.Datum(2012, 2022));
    if (g.Kans(70)) t.ZetInt32(o + Lening, g.Bedrag(30000));
}

// Answers of the person screen and of the return that the engine reads.
constexpr int kPersoonAntwoorden[] = {12007, 12010, 12011, 12013, 12014, 12015, 12016, 12017, 12019, 12020, 12021,
                                      12022, 12023, 12024, 12026, 12027, 12028, 12032, 12066, 12069, 12070, 12076,
                                      12077, 12078, 12079, 12080, 12086, 12094, 12101, 12102, 12115, 12116, 12117};
// Een draws a position in this list, so both the order and the number of entries decide what the
// generated returns contain. Adding a number therefore calls for a new reference; the same goes
// for the lists around it.
constexpr int kAlgemeneAntwoorden[] = {11002, 11003, 11004, 11005, 11006, 11016, 11017, 11018, 11022, 11023,
                                       11025, 11035, 11036, 11037, 11038, 11039, 11040, 11041, 11042, 11043,
                                       11044, 11045, 11046, 11049};
// Fields that are filled with a ddmmyyyy text from Datum.
constexpr int kDatumVelden[] = {10020, 10038, 10062, 10080, 10099, 10144, 10145, 10146, 10147, 10148, 10149, 10150,
                                10155, 10179, 10180};
// Fields that are filled with a ddmm-ddmm text from Periode; a random change can also put a full
// date in them.
constexpr int kPeriodeVelden[] = {10013, 10014, 10015, 10016, 10050, 10051, 10052, 10109, 10110, 10112, 10157,
                                  10159, 10160, 10161, 10162};
constexpr int kLandVelden[] = {10111, 10137, 10151, 10152, 10165, 10166};

// "j" and "n" are listed twice and so come up in two of the sixteen cases each. The answer is
// drawn without looking at the question, so it need not be one the question allows.
QString Antwoord(TGenerator& g) { return g.Uit({"j", "n", "j", "n", "a", "b", "c", "d", "1", "2", "3", "w", "m", "v", "e", "i"}); }

// Taking the array by reference lets the compiler supply its length, so a list can grow without a
// count to keep up. One call is one draw.
template <std::size_t N>
int Een(TGenerator& g, const int (&lijst)[N])
{
    return lijst[g.Kies(static_cast<int>(N))];
}

// The persons come first, since the loop after them fills the data of person 1 only if a partner
// was made. The answers for the whole return come last. Different returns take different numbers
// of draws, which is why each has its own seed.
void BouwGegenereerd(TGenerator& g, TTestAangifte& a, const std::vector<int>& boxen)
{
    a.Aangever(g.Datum(1930, 2003));
    const bool partner = g.Kans(60);
    if (partner) {
        const QString voorwaarde = g.Kans(50) ? g.Uit({"j", "n"}) : QString();
        const QString adres = g.Kans(50) ? g.Uit({"a", "b", "c", "d"}) : QString();
        // The doubled "1" gives that situation two chances in five.
        const QString situatie = g.Uit({"1", "1", "2", "3", "4"});
        a.Partner(g.Datum(1935, 2003), situatie, adres, voorwaarde);
    }
    const int personen = partner ? 2 : 1;
    for (int p = 0; p < personen; ++p) {
        if (g.Kans(15)) a.Biljet(p, g.Uit({"c", "m", "p"}));
        if (g.Kans(5)) a.Overleden(p, g.Datum(2021, 2021));
        // The number of rounds, 0 to 5, is drawn once in the initialiser and counted down. In the
        // loop condition it would be drawn again each round. The same question can come up more
        // than once.
        for (int i = g.Kies(6); i > 0; --i) {
            const QString antwoord = Antwoord(g);
            a.PersoonAntwoord(p, Een(g, kPersoonAntwoorden), antwoord);
        }
        for (int i = g.Kies(3); i > 0; --i) {
            const QString datum = g.Datum(1990, 2021);
            a.PersoonVeld(p, Een(g, kDatumVelden), datum);
        }
        for (int i = g.Kies(2); i > 0; --i) {
            const QString periode = g.Periode();
            a.PersoonVeld(p, Een(g, kPeriodeVelden), periode);
        }
        if (g.Kans(20)) {
            const QString land = g.Uit({"BEL", "DEU", "USA", "SUR", "XYZ"});
            a.PersoonVeld(p, Een(g, kLandVelden), land);
        }
        // Up to two inputs with a number from 6001 to 6800.
        for (int i = g.Kies(3); i > 0; --i) {
            const int32_t bedrag = g.Bedrag(40000);
            a.Invoer(p, 6001 + g.Kies(800), bedrag);
        }
        // These three inputs lie within the range above, but would rarely be hit there: three
        // numbers out of 800. They get a chance of their own, and they are also the ones
        // VoerWijzigingUit changes.
        for (int i = 6562; i <= 6564; ++i)
            if (g.Kans(15)) a.Invoer(p, i, g.Bedrag(200000));
        for (int i = 1 + g.Kies(8); i > 0; --i) MaakKaart(g, p, boxen);
        TLeningenEnAandelen& la = LeningenEnAandelen();
        // Sets 0 to 3 loans and then fills exactly the rows 1 up to that count, so a generated
        // return starts without counted rows that were never visited.
        la.AantalLeningen[p] = g.Kies(4);
        for (int r = 1; r <= la.AantalLeningen[p]; ++r) MaakLening(g, p, r);
        la.AantalAandeelhoudingen[p] = g.Kans(20) ? 1 + g.Kies(2) : 0;
        for (int r = 1; r <= la.AantalAandeelhoudingen[p]; ++r) MaakAandeelhouding(g, p, r);
        la.AantalRelatieRijen[p] = g.Kans(20) ? 1 + g.Kies(3) : 0;
        for (int r = 1; r <= la.AantalRelatieRijen[p]; ++r) MaakRelatieRij(g, p, r);
        // Kies(3) gives 0 to 2 and the loop runs down to row 0 inclusive, so one to three rows are
        // made, without gaps.
        if (g.Kans(15))
            for (int r = g.Kies(3); r >= 0; --r) MaakStudierij(g, p, r);
    }
    for (int i = g.Kies(4); i > 0; --i) {
        const QString antwoord = Antwoord(g);
        a.AangifteAntwoord(Een(g, kAlgemeneAntwoorden), antwoord);
    }
}

// One change as the user makes it on a screen, followed by the program's
// recalculation: a card change reloads the cards, anything else recalculates.
QString VoerWijzigingUit(TGenerator& g, const std::vector<int>& boxen)
{
    // Drawn before the kind of change is known, also for changes that don't use it. Person 1 can
    // be picked in a return without a partner, so data for an absent person is covered too.
    const int p = g.Kies(2);
    switch (g.Kies(8)) {
    case 0: {
        TKaartenbak& bak = Kaartenbak();
        // VolgendeVrij() is above 1 when there is at least one card. Without a card, Kans is not
        // called and a new card is made; this also keeps Kies below from being called with 0.
        if (bak.VolgendeVrij() > 1 && g.Kans(70)) {
            TKaart& k = bak.Kaart(1 + g.Kies(bak.VolgendeVrij() - 1));
            const int32_t bedrag = g.Bedrag(90000);
            // Picks one of the first eight columns without asking whether the box of this card
            // uses it.
            k.ZetBedrag(1 + g.Kies(8), bedrag);
        } else {
            MaakKaart(g, p, boxen);
        }
        // Returns at once, so the plain recalculation at the end of the function is not run on top
        // of the one that reloads the cards.
        return Voer([] { LaadKaartenEnHerbereken(); });
    }
    case 1: {
        const QString antwoord = Antwoord(g);
        ZetPersoonAntwoord(p, Een(g, kPersoonAntwoorden), antwoord);
        break;
    }
    case 2: {
        const QString antwoord = Antwoord(g);
        ZetAlgemeenAntwoord(Een(g, kAlgemeneAntwoorden), antwoord);
        break;
    }
    case 3: {
        // One time in five the field is emptied, so that removing a date is tested as well as
        // changing one.
        const QString datum = g.Kans(80) ? g.Datum(1990, 2021) : QString();
        ZetPersoonVeld(p, Een(g, kDatumVelden), datum);
        break;
    }
    case 4: {
        // The value is drawn before the field and independently of it. The date of birth can thus
        // receive a period and a period field a date, as with wrong input.
        const QString waarde = g.Kans(50) ? g.Datum(1940, 2000) : g.Periode();
        ZetPersoonVeld(p, g.Kans(50) ? pveld::P_Dat_Geb : Een(g, kPeriodeVelden), waarde);
        break;
    }
    // Since C++17 the right side of an assignment is evaluated before the left, so the amount is
    // drawn first and the input number, 6562 to 6564, after it.
    case 5: Invoer(p, 6562 + g.Kies(3)) = g.Bedrag(150000); break;
    case 6: {
        TLeningenEnAandelen& la = LeningenEnAandelen();
        const int r = 1 + g.Kies(4);
        // Raises the count just far enough to include the row and never lowers it. With one loan
        // and r = 3 it becomes 3, and row 2 then counts too, with whatever it holds.
        la.AantalLeningen[p] = std::max(la.AantalLeningen[p], r);
        MaakLening(g, p, r);
        break;
    }
    default:
        if (g.Kans(50)) {
            MaakRelatieRij(g, p, 1 + g.Kies(3));
        } else {
            // Row 1 is about to be filled, so at least one shareholding must count; a higher
            // number stays.
            LeningenEnAandelen().AantalAandeelhoudingen[p] = std::max(LeningenEnAandelen().AantalAandeelhoudingen[p], 1);
            MaakAandeelhouding(g, p, 1);
        }
        break;
    }
    return Voer([] { HerberekenAlles(); });
}

// ---------------------------------------------------------------------------
// The reference file: the names of the dumps in order, then per key (sorted)
// the dumps that hold it, as the step from the previous such dump and the
// value, the value left out where it equals that of the previous dump.
// Values of one item lie together, so the file compresses well.
// ---------------------------------------------------------------------------
using TRegels = std::vector<std::pair<std::string, std::string>>;

struct TOpname {
    std::string naam;  // return | moment
    // In the order of the dump, not sorted: EersteVerschil needs that order to choose which
    // difference to name.
    TRegels regels;
};

// For a key with the value 7 in dumps 0, 1 and 2 and the value 9 in dump 5, the lines after "#key"
// are "1 7", "1", "1" and "3 9". Names and keys must not contain a line break, since the format
// has no escape for one there.
QByteArray Schrijf(const std::vector<TOpname>& opnamen)
{
    // Holds pointers to the values in opnamen instead of copies, so that list must stay as it is
    // until the text is complete. The map sorts the keys, and for each key the dumps come in
    // ascending order because they are visited that way.
    std::map<std::string, std::vector<std::pair<std::size_t, const std::string*>>> perSleutel;
    for (std::size_t i = 0; i < opnamen.size(); ++i)
        for (const auto& [k, v] : opnamen[i].regels) perSleutel[k].emplace_back(i, &v);
    std::string uit = "dumps " + std::to_string(opnamen.size()) + '\n';
    for (const TOpname& o : opnamen) uit += "= " + o.naam + '\n';
    for (const auto& [k, waarden] : perSleutel) {
        uit += '#' + k + '\n';
        // Starts one before the first dump, so dump 0 is written as step 1. Lees starts from the
        // same -1.
        long long vorige = -1;
        const std::string* vorigeWaarde = nullptr;
        for (const auto& [i, v] : waarden) {
            uit += std::to_string(static_cast<long long>(i) - vorige);
            // Compares the texts, not the pointers. The first dump of a key has nothing to compare
            // with and so always carries its value, which Lees depends on.
            if (!vorigeWaarde || *vorigeWaarde != *v) uit += ' ' + *v;
            uit += '\n';
            vorige = static_cast<long long>(i);
            vorigeWaarde = v;
        }
    }
    // qCompress puts the length of the text before the zlib data, so the file is to be read with
    // qUncompress and not as a bare zlib stream.
    return qCompress(QByteArray::fromStdString(uit), 9);
}

// The reference as the names of the dumps and their items, sorted by key.
std::vector<std::pair<std::string, TRegels>> Lees(const QByteArray& gecomprimeerd)
{
    std::vector<std::pair<std::string, TRegels>> uit;
    // Data that can't be unpacked gives an empty text and thus an empty list; the test then stops
    // at its check on the number of dumps.
    const QByteArray tekst = qUncompress(gecomprimeerd);
    std::string sleutel, waarde;
    long long dump = -1;
    for (const QByteArray& regel : tekst.split('\n')) {
        // The last line break leaves an empty piece after the split, which is skipped here. The
        // count in the "dumps" line is not used for reading. Value lines begin with a number, so
        // they can't be taken for a name or a key.
        if (regel.isEmpty() || regel.startsWith("dumps ")) continue;
        if (regel.startsWith("= ")) {
            uit.emplace_back(regel.mid(2).toStdString(), TRegels{});
        } else if (regel.startsWith('#')) {
            sleutel = regel.mid(1).toStdString();
            // The position starts over for each key. The value need not be cleared, because the
            // first line of a key brings its own.
            dump = -1;
        } else {
            // Only the first space separates step and value; later spaces belong to the value. A
            // line without a space repeats the value read before it.
            const qsizetype spatie = regel.indexOf(' ');
            dump += (spatie < 0 ? regel : regel.left(spatie)).toLongLong();
            if (spatie >= 0) waarde = regel.mid(spatie + 1).toStdString();
            // Leaves out steps that point outside the named dumps, which would index past the
            // list. Since the keys in the file are sorted, the items of each dump arrive sorted
            // too, as EersteVerschil requires.
            if (dump >= 0 && dump < static_cast<long long>(uit.size()))
                uit[static_cast<std::size_t>(dump)].second.emplace_back(sleutel, waarde);
        }
    }
    return uit;
}

// The first item in which a dump differs from the reference (both sorted by
// key), in the order of the dump; empty when they are equal.
std::string EersteVerschil(const TRegels& verwacht, const TRegels& dump)
{
    TRegels nu = dump;
    // Sorted on a copy, because the original order is still needed at the end. Pairs sort by key
    // first, in the same order as the std::map in Schrijf, so the two lists can be walked side by
    // side.
    std::sort(nu.begin(), nu.end());
    std::vector<std::string> verschillen;
    std::size_t i = 0, j = 0;
    // A null pointer stands for a side that lacks the item. Since zero and empty are not dumped,
    // that side is shown as "0/leeg".
    auto tekst = [](const std::string& k, const std::string* v, const std::string* w) {
        return k + ": verwacht " + (v ? *v : std::string("0/leeg")) + ", nu " + (w ? *w : std::string("0/leeg"));
    };
    std::map<std::string, std::string> gevonden;
    while (i < verwacht.size() || j < nu.size()) {
        // Once nu is used up, the first test stops the evaluation before nu[j] is read. A key that
        // sorts lower in the reference than the current one in nu is missing from the new dump.
        if (j == nu.size() || (i < verwacht.size() && verwacht[i].first < nu[j].first)) {
            gevonden[verwacht[i].first] = tekst(verwacht[i].first, &verwacht[i].second, nullptr);
            ++i;
        } else if (i == verwacht.size() || nu[j].first < verwacht[i].first) {
            gevonden[nu[j].first] = tekst(nu[j].first, nullptr, &nu[j].second);
            ++j;
        } else {
            if (verwacht[i].second != nu[j].second)
                gevonden[nu[j].first] = tekst(nu[j].first, &verwacht[i].second, &nu[j].second);
            ++i;
            ++j;
        }
    }
    if (gevonden.empty()) return {};
    // Goes through the dump in its own order instead of that of the keys. "fout" sorts after the
    // capitals of the store, for example, but is named first, as it stands first in the dump.
    for (const auto& [k, v] : dump)
        if (auto it = gevonden.find(k); it != gevonden.end()) return it->second;
    return gevonden.begin()->second;  // only items the dump no longer holds
}

// IB_CALC_FIXTURES must be defined by the build as a string literal, because it is joined to the
// file name at compile time.
QString ReferentieBestand() { return QStringLiteral(IB_CALC_FIXTURES "/herberekendump.z"); }

// The returns of the dump in their fixed order: every return of the
// whole-return table, the benchmark's return, then the generated ones.
struct TDumpAangifte {
    // Part of the name in the reference, which the test checks for each dump; renaming a return
    // therefore needs a new reference.
    std::string naam;
    // Gets the generator of this return. The builders of the table and the benchmark ignore it, so
    // for those the first draw is made for the change.
    std::function<void(TTestAangifte&, TGenerator*)> bouw;
    unsigned zaad;
};

// Called by the test for the count and again by NeemOp, so it must give the same list each time.
// Positions in it are positions in the reference: a row added to the table shifts everything
// behind it and needs a new reference, although the generated returns keep their seeds.
std::vector<TDumpAangifte> DumpAangiften()
{
    std::vector<TDumpAangifte> aangiften;
    // The builder is copied into the lambda, because b refers to an element of the loop and may be
    // gone by the time the return is built.
    for (const THeleAangifteBouwer& b : HeleAangifteTabelBouwers())
        aangiften.push_back({"tabel: " + b.naam, [bouw = b.bouw](TTestAangifte& a, TGenerator*) { bouw(a); }, kZaad});
    aangiften.push_back({"benchmark", [](TTestAangifte& a, TGenerator*) { ibtest::BouwBenchmarkAangifte(a); }, kZaad});
    // Giving each generated return its own seed makes it independent of the ones before it, so a
    // slice can build its part of the list without building the rest.
    TGenerator zaden(kZaad);
    for (int i = 1; i <= kGegenereerd; ++i)
        aangiften.push_back({"gegenereerd " + std::to_string(i),
                             [](TTestAangifte& a, TGenerator* g) { BouwGegenereerd(*g, a, KaartBoxen()); },
                             static_cast<unsigned>(zaden.Kies(1 << 30))});
    return aangiften;
}

// Builds the returns [vanaf, tot) of the list and takes their three dumps each.
std::vector<TOpname> NeemOp(std::size_t vanaf, std::size_t tot)
{
    const std::vector<TDumpAangifte> aangiften = DumpAangiften();
    std::vector<TOpname> opnamen;
    // A slice that runs past the end of the list is cut off there.
    for (std::size_t i = vanaf; i < std::min(tot, aangiften.size()); ++i) {
        const TDumpAangifte& d = aangiften[i];
        // The same generator builds the return and then makes the change, so the change depends on
        // how many draws the building took.
        TGenerator g(d.zaad);
        // The relation rows are kept in this register. It is reset before each return and again
        // after its last dump, so that rows of one return don't reach the next one or a later
        // test.
        ResetInvesteringsregister();
        TTestAangifte a;
        const std::vector<int> boxen = KaartBoxen();
        d.bouw(a, &g);
        QString fout = Voer([&] { a.Herbereken(); });
        opnamen.push_back({d.naam + "|geladen", DumpAlles(fout).Regels()});
        // Works on what the first pass left behind, with no input changed in between. This brings
        // out values that a pass adds to or reuses where it should start afresh.
        fout = Voer([] { HerberekenAlles(); });
        opnamen.push_back({d.naam + "|nogmaals", DumpAlles(fout).Regels()});
        fout = VoerWijzigingUit(g, boxen);
        opnamen.push_back({d.naam + "|gewijzigd", DumpAlles(fout).Regels()});
        ResetInvesteringsregister();
    }
    return opnamen;
}

// The returns are compared in slices, one test each, so that a slow
// (instrumented, loaded) machine gets the time of a test per slice.
constexpr int kDelen = 8;

// Needs no set-up of its own; the parameter is the number of the slice.
class HerberekenDump : public ::testing::TestWithParam<int> {};

TEST_P(HerberekenDump, GelijkAanDeReferentie)
{
    const std::size_t aantal = DumpAangiften().size();
    const std::size_t deel = static_cast<std::size_t>(GetParam());
    // Multiplying before dividing makes the slices join without gaps or overlap, since the end of
    // one is the start of the next. With 263 returns, for example, slice 0 is 0 to 32 and slice 7
    // is 230 to 263, the end not included.
    const std::size_t vanaf = aantal * deel / kDelen;
    const std::size_t tot = aantal * (deel + 1) / kDelen;

    // Only the first slice writes, but it takes the dumps of all returns and not just of its own.
    // After that it goes on to compare like the others, and so reads back the file it wrote.
    if (std::getenv("IB_HERBEREKENDUMP_SCHRIJVEN") && deel == 0) {
        // Lives in this block alone: its destructor closes the file, so the contents are written
        // out before the file is opened again for reading below.
        QFile f(ReferentieBestand());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Schrijf(NeemOp(0, aantal)));
        std::printf("referentie geschreven: %s\n", qPrintable(ReferentieBestand()));
    }

    const std::vector<TOpname> opnamen = NeemOp(vanaf, tot);
    int metFout = 0;
    // Relies on DumpAlles putting the error text first. The count is printed for information and
    // is not checked.
    for (const TOpname& o : opnamen)
        if (!o.regels.empty() && o.regels.front().first == "fout") ++metFout;
    std::printf("%zu dumps, %d met een foutmelding\n", opnamen.size(), metFout);

    QFile f(ReferentieBestand());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(ReferentieBestand());
    const auto referentie = Lees(f.readAll());
    // Must stop the test here: with fewer dumps in the reference, the index below could run past
    // the end.
    ASSERT_EQ(referentie.size(), 3 * aantal);

    int verschillen = 0;
    // Stops after ten differing dumps, so that one broad change of results does not flood the
    // output.
    for (std::size_t i = 0; i < opnamen.size() && verschillen < 10; ++i) {
        // The reference holds the dumps of all returns and this slice begins at return vanaf,
        // three dumps each: for vanaf = 32 the first one is at 96.
        const auto& verwacht = referentie[3 * vanaf + i];
        // Makes sure both sides speak of the same return and moment. If the list has shifted, this
        // stops the slice with two names instead of reporting differences that mean nothing.
        ASSERT_EQ(verwacht.first, opnamen[i].naam);
        const std::string verschil = EersteVerschil(verwacht.second, opnamen[i].regels);
        if (!verschil.empty()) {
            ++verschillen;
            ADD_FAILURE() << opnamen[i].naam << ": " << verschil;
        }
    }
}

// Range leaves out its end, so the slices are 0 to kDelen - 1 and together cover the whole list.
INSTANTIATE_TEST_SUITE_P(Delen, HerberekenDump, ::testing::Range(0, kDelen));

}  // namespace
