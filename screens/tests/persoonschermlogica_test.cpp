// The person screen's rules without a window: its binding table checked
// against the numbers the calculation reads and against itself (the
// declarant's and the partner's pages edit the same numbers), the page
// validity, the leave checks, the remarks by age, the closed header tabs
// and the life of the return's stores.

#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "screens/persoonschermlogica.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using ps::TDoel;

// The control names the calculation knows, with the numbers it reads.
TEST(PersoonKoppelingen, AntwoordenZijnDieWaaropDeBerekeningRekent)
{
    int gevonden = 0;
    for (const TPersoonKoppeling& k : PersoonKoppelingen()) {
        const int verwacht = SchermAntwoordNummer(k.Control);
        // A name the calculation does not know gives 0 and is skipped. A renamed control would
        // therefore pass unnoticed here; the count after the loop is what catches it.
        if (verwacht == 0) continue;
        ++gevonden;
        EXPECT_EQ(KoppelingNummer(k, 0), verwacht) << k.Control;
    }
    // Every answer the calculation reads by a screen name that is an input of
    // this screen is bound (the computed ones are shown, not bound).
    EXPECT_EQ(gevonden, 15);
}

// The partner's page binds the declarant's numbers in the same order, and the
// partner's foreign situation those of the declarant (without the migration
// direction, which only the declarant answers).
TEST(PersoonKoppelingen, PartnerBindtDezelfdeNummersAlsAangever)
{
    using Sleutel = std::tuple<TDoel, int, int, int, int, ps::TInvoer, int>;
    // Collects the rows of one page and person in table order, so comparing two lists also
    // compares their order. The control name, page and person are left out of the key because they
    // differ between the pages, and general answers are skipped because they do not belong to a
    // person.
    auto rijen = [](int pagina, int persoon) {
        std::vector<Sleutel> uit;
        for (const TPersoonKoppeling& k : PersoonKoppelingen())
            if (k.Pagina == pagina && k.Persoon == persoon && k.Doel != TDoel::AlgemeenAntwoord)
                uit.emplace_back(k.Doel, k.Nummer, k.Kolom, k.Rij, k.Aantal, k.Invoer, k.Lengte);
        return uit;
    };
    EXPECT_EQ(rijen(ps::PaginaAangever, 0), rijen(ps::PaginaPartner, 1));
    // Pins the size, since two empty lists would also be equal.
    EXPECT_EQ(rijen(ps::PaginaAangever, 0).size(), 26u);
    auto buitenland = rijen(ps::PaginaBuitenland, 0);
    // Field 1 of the key is Nummer; 79 is the row that only the declarant has.
    std::erase_if(buitenland, [](const Sleutel& s) { return std::get<1>(s) == 79; });
    EXPECT_EQ(buitenland, rijen(ps::PaginaBuitenland, 1));
    // The note lines: the same 20 on page 3 and page 6.
    auto notities = [](const char* control) {
        // Each binding is spread out into its separate numbers, so two grids still compare equal
        // if one divides the same lines over more rows of the table than the other.
        std::vector<std::pair<int, int>> uit;
        for (const TPersoonKoppeling& k : PersoonKoppelingen())
            if (std::string(k.Control) == control)
                for (int r = 0; r < k.Aantal; ++r) uit.emplace_back(k.Persoon, KoppelingNummer(k, r));
        return uit;
    };
    EXPECT_EQ(notities("KgAanteken"), notities("kgAantekeningen"));
    EXPECT_EQ(notities("KgAanteken").size(), 20u);
}

// No cell and no variable is bound twice on one page (a copied row that was
// not renumbered shows here), every number lies in its range and every
// radio group has its items.
TEST(PersoonKoppelingen, ElkeCelEnElkeVariabeleEenmaalPerPagina)
{
    // A cell is known by page, control, column and row, a variable by page, target, person and
    // number. emplace reports false in second when the key was already there, and that is how a
    // duplicate shows.
    std::set<std::tuple<int, std::string, int, int>> cellen;
    std::set<std::tuple<int, TDoel, int, int>> variabelen;
    for (const TPersoonKoppeling& k : PersoonKoppelingen()) {
        ASSERT_GE(k.Pagina, 0);
        ASSERT_LT(k.Pagina, ps::AantalPaginas);
        // The check works both ways: a choice without items fails, and so does any other input
        // that has them.
        EXPECT_EQ(k.Invoer == ps::TInvoer::Keuze, k.Items != nullptr) << k.Control;
        // One binding can cover several rows below each other, so every row is checked as a cell
        // and a number of its own.
        for (int r = 0; r < k.Aantal; ++r) {
            const int n = KoppelingNummer(k, r);
            EXPECT_TRUE(cellen.emplace(k.Pagina, k.Control, k.Kolom, k.Rij + r).second) << k.Control << " rij " << r;
            EXPECT_TRUE(variabelen.emplace(k.Pagina, k.Doel, k.Persoon, n).second) << k.Control << " " << n;
            // Each target has its own range of numbers, so a number is valid only in combination
            // with its target.
            switch (k.Doel) {
                case TDoel::Veld: EXPECT_TRUE(n >= pr::EersteVeld && n <= pr::LaatsteVeld) << k.Control; break;
                case TDoel::PersoonAntwoord:
                    EXPECT_TRUE(n >= pr::EerstePersoonAntwoord && n <= pr::LaatstePersoonAntwoord) << k.Control;
                    break;
                case TDoel::AlgemeenAntwoord:
                    EXPECT_TRUE(n >= pr::EersteAlgemeenAntwoord && n <= pr::LaatsteAlgemeenAntwoord) << k.Control;
                    break;
                case TDoel::Invoer: EXPECT_TRUE(n >= 6001 && n <= 6800) << k.Control; break;
            }
        }
    }
    // Adding or removing a binding means changing this total as well.
    EXPECT_EQ(PersoonKoppelingen().size(), 127u);
    // A sample of rows.
    const auto& rijen = PersoonKoppelingen();
    // Searches rijen, which lives until the end of the test, so the pointers it returns stay
    // valid. The row sought is the first row of a binding, and null means there is none.
    auto zoek = [&](const char* control, int kolom, int rij) -> const TPersoonKoppeling* {
        for (const TPersoonKoppeling& k : rijen)
            if (std::string(k.Control) == control && k.Kolom == kolom && k.Rij == rij) return &k;
        return nullptr;
    };
    ASSERT_TRUE(zoek("kgPostCodeE", 0, 0));
    EXPECT_EQ(KoppelingNummer(*zoek("kgPostCodeE", 0, 0), 0), 10026);
    // The second argument of KoppelingNummer is the row within the binding, counted from 0: 10025
    // belongs to the second row of this grid.
    EXPECT_EQ(KoppelingNummer(*zoek("kgTel1", 0, 0), 1), 10025);
    EXPECT_EQ(KoppelingNummer(*zoek("kgNR", 1, 1), 0), 12033);
    EXPECT_EQ(KoppelingNummer(*zoek("cbxZelfdeAdres", 0, 0), 0), 11049);
    EXPECT_EQ(KoppelingNummer(*zoek("ERgTelefoonVertegen", 0, 0), 0), 12108);
    EXPECT_EQ(KoppelingNummer(*zoek("Kgwelkelandenaang", 1, 0), 3), 10162);
    EXPECT_EQ(zoek("kgFactuur", 0, 1)->Persoon, 1);
}

TEST(PersoonPaginas, GeldigheidVolgtDePartnersituatie)
{
    struct Geval {
        const char* naam;
        TPaginaVlaggen v;
        // The position in the text is the page number: 11011011 closes pages 2 and 5 and opens the
        // others.
        const char* geldig;  // one character per page
    };
    TPaginaVlaggen leeg;
    // Each situation copies an earlier one and sets more flags, so the table shows what each
    // addition opens.
    TPaginaVlaggen aangever = leeg;
    aangever.AangeverGeldig = true;
    TPaginaVlaggen alleen = aangever;
    alleen.SituatieBeantwoord = true;
    alleen.PersoonsgegevensCompleet = true;
    // Here the partner's page opens, but the pages after it stay closed until the partner is valid
    // and the personal data are complete.
    TPaginaVlaggen partnerOpen = aangever;
    partnerOpen.SituatieBeantwoord = true;
    partnerOpen.HeeftFiscaalPartner = true;
    TPaginaVlaggen partners = partnerOpen;
    partners.PartnerGeldig = true;
    partners.PersoonsgegevensCompleet = true;
    const Geval gevallen[] = {
        {"nieuwe aangifte", leeg, "10000000"},
        {"geboortedatum", aangever, "11000000"},
        {"alleenstaand", alleen, "11011011"},
        {"partner nog in te vullen", partnerOpen, "11100000"},
        {"partners compleet", partners, "11111111"},
    };
    for (const Geval& g : gevallen) {
        QString uit;
        for (int p = 0; p < ps::AantalPaginas; ++p) uit += PersoonPaginaGeldig(p, g.v) ? u'1' : u'0';
        EXPECT_EQ(uit.toStdString(), g.geldig) << g.naam;
    }
    // A page number beyond the last page counts as valid even when no flag is set, so this
    // function does not guard the range.
    EXPECT_TRUE(PersoonPaginaGeldig(9, leeg));
    EXPECT_STREQ(PersoonPaginas()[5].AlmanakTrefwoord, "");
    EXPECT_STREQ(PersoonPaginas()[2].HelpOnderwerp, "Personalia_partner");
}

// The person records are global: every test starts with newly made ones, and they are released
// again afterwards.
class PersoonRegels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPersoonGegevens();
        MaakPersoonRecords();
    }
    void TearDown() override { ResetPersoonGegevens(); }
    static void Antw(int persoon, int n, const char* w)
    {
        // Here n is an offset from the first personal answer, whereas ZetPersoonVeld takes the
        // full field number.
        ZetPersoonAntwoord(persoon, pr::EerstePersoonAntwoord + n, QString::fromLatin1(w));
    }
};

TEST_F(PersoonRegels, FBiljetEnGeboortedatumBijVerlaten)
{
    struct Geval {
        const char* biljet;
        const char* overleden;
        const char* geboren;
        const char* geschat;
        const char* fbiljet;
        bool geboorteMelding;
    };
    // Dates are written as day, month and year without separators. The F form needs a date of
    // death in 2021; the p form is not checked for one. A birth on 1 January raises the question
    // whether it was estimated, until the answer n is given. In the last row both messages appear,
    // since neither check holds back the other. The space at the end of the first message is part
    // of the expected text.
    const Geval gevallen[] = {
        {"f", "", "15061970", "", "Bij keuze voor een F-biljet moet de datum overlijden zijn ingevuld ", false},
        {"f", "31122020", "15061970", "", "F-biljet: datum overlijden moet in 2021 liggen", false},
        {"f", "15032021", "15061970", "", "", false},
        {"p", "", "15061970", "", "", false},
        {"p", "", "01011970", "", "", true},
        {"p", "", "01011970", "n", "", false},
        {"f", "", "01011970", "", "Bij keuze voor een F-biljet moet de datum overlijden zijn ingevuld ", true},
    };
    for (int persoon = 0; persoon <= 1; ++persoon)
        for (const Geval& g : gevallen) {
            // Every case writes all four values, the empty ones too, so nothing of the previous
            // case remains.
            Antw(persoon, ps::AntwBiljet, g.biljet);
            Antw(persoon, ps::AntwGeboortedatumGeschat, g.geschat);
            ZetPersoonVeld(persoon, 10020, QString::fromLatin1(g.overleden));
            ZetPersoonVeld(persoon, 10027, QString::fromLatin1(g.geboren));
            EXPECT_EQ(FBiljetMelding(persoon).toStdString(), g.fbiljet) << persoon << g.overleden;
            // Only the start of the text is compared. An empty message does not start with it, so
            // this one check covers both the rows with and those without a message.
            EXPECT_EQ(GeboortedatumMelding(persoon).startsWith(QStringLiteral("Bij geboortedatum op 1 januari")),
                      g.geboorteMelding)
                << persoon << g.geboren << g.geschat;
        }
}

TEST(PersoonSituatie, OpmerkingenNaarLeeftijd)
{
    const QString onder = QStringLiteral("*Geen fiscale partner mogelijk bij aangever onder de 18 jaar. ");
    // A remark that takes two lines on the screen is a list of two texts; the spaces at their ends
    // count in the comparison.
    const QStringList jong = {QStringLiteral("*Partner moet ouder zijn dan 18 jaar en mag "),
                              QStringLiteral(" geen bloedverwant in de eerste graad zijn. ")};
    const QStringList ouder = {QStringLiteral("*Partner moet ouder zijn dan 18 jaar. Indien de partner een bloed-"),
                               QStringLiteral(" verwant in de eerste graad is moet deze ouder zijn dan 27 jaar. ")};
    // The ages sit on the limits: up to and including 18 there is one remark, 19 to 27 gives the
    // second and 28 starts the third. A negative age falls in the first group.
    const std::pair<int, QStringList> gevallen[] = {{-3, {onder}}, {18, {onder}}, {19, jong}, {27, jong}, {28, ouder}};
    for (const auto& [leeftijd, verwacht] : gevallen) EXPECT_EQ(SamenwoonOpmerkingen(leeftijd), verwacht) << leeftijd;
}

// The partner's shared address: only a change of the answer moves the
// partner to the declarant's address (7) or to a new empty one (0).
TEST(PersoonZelfdeAdres, AlleenEenWijzigingVerplaatstDePartner)
{
    const struct {
        const char* was;
        const char* nieuw;
        const char* wordt;
        // In the calls below 7 is the declarant's address and 9 the one the partner has now, so 9
        // as a result means that nothing moved.
        int32_t adres;
    } gevallen[] = {{"", "j", "j", 7}, {"n", "j", "j", 7}, {"j", "n", "n", 0},
                    {"j", "j", "j", 9}, {"n", "n", "n", 9}, {"", "n", "", 9}};
    for (const auto& g : gevallen) {
        // The answer is passed as a variable because the call can change it. Going from empty to n
        // is not taken as a change: the answer stays empty and the address stays 9.
        QString antwoord = QLatin1String(g.was);
        EXPECT_EQ(ZetZelfdeAdresAntwoord(antwoord, QLatin1String(g.nieuw), 7, 9), g.adres) << g.was << g.nieuw;
        EXPECT_EQ(antwoord, QLatin1String(g.wordt)) << g.was << g.nieuw;
    }
}

// A database return names its office in field 10053 by the digits of its
// first three characters.
TEST(PersoonDossier, KantoornummerUitHetVeld)
{
    // The cut to three characters comes before the digits are picked: 4567 becomes 456, and 1a2
    // skips the letter and becomes 12. Without digits the number is 0.
    const std::pair<const char*, int32_t> gevallen[] = {
        {"", 0}, {"Amsterdam", 0}, {" 12 Utrecht", 12}, {"123 Arnhem", 123}, {"4567", 456}, {"1a2", 12}};
    for (const auto& [veld, nummer] : gevallen) EXPECT_EQ(KantoornummerUitVeld(QLatin1String(veld)), nummer) << veld;
}

TEST(PersoonTabs, AlleenPersoonEnAlgemeenTotDeGegevensCompleetZijn)
{
    const QStringList tabs = {QStringLiteral("Algemeen"), QStringLiteral("Persoon"), QStringLiteral("Aangifte"),
                              QStringLiteral("Aanslagen")};
    // At 2 the tabs outside Persoon and Algemeen are closed, and at 3 they open. The result keeps
    // the order of the tabs given.
    EXPECT_EQ(UitgeschakeldeTabs(tabs, false, 2), (QStringList{QStringLiteral("Aangifte"), QStringLiteral("Aanslagen")}));
    EXPECT_EQ(UitgeschakeldeTabs(tabs, true, 2),
              (QStringList{QStringLiteral("Algemeen"), QStringLiteral("Aangifte"), QStringLiteral("Aanslagen")}));
    EXPECT_EQ(UitgeschakeldeTabs(tabs, false, 3), QStringList{});
    // The second argument closes Algemeen by itself, also when the other tabs are open.
    EXPECT_EQ(UitgeschakeldeTabs(tabs, true, 3), QStringList{QStringLiteral("Algemeen")});
}

TEST(AangifteGeheugen, MaakBehoudtBestaandeInhoudEnVrijLaatAllesLos)
{
    // The four stores are global and may still be filled by an earlier test; they must be empty
    // for the first call to have something to make.
    ResetPersoonGegevens();
    ResetRekenGegevens();
    ResetKaartenbak();
    ResetJaarstukGegevens();
    MaakAangifteGeheugen();
    EXPECT_TRUE(PersoonGegevens().RecordsAangemaakt());
    EXPECT_TRUE(RekenvariabelenAangemaakt());
    EXPECT_TRUE(Kaartenbak().Aangemaakt());
    EXPECT_TRUE(JaarstukGegevens().Kaarten.Aangemaakt());
    // One value in the person records and one in the calculation variables, to show that a second
    // call does not build these stores afresh.
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    Item(0, 0, 408) = 1234;
    MaakAangifteGeheugen();
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    EXPECT_EQ(Item(0, 0, 408), 1234);
    VrijAangifteGeheugen();
    EXPECT_FALSE(PersoonGegevens().RecordsAangemaakt());
    EXPECT_FALSE(RekenvariabelenAangemaakt());
    EXPECT_FALSE(Kaartenbak().Aangemaakt());
    EXPECT_FALSE(JaarstukGegevens().Kaarten.Aangemaakt());
    VrijAangifteGeheugen();  // releasing twice is harmless
    // Leaves the global stores in their starting state for the tests that follow.
    ResetPersoonGegevens();
    ResetRekenGegevens();
    ResetKaartenbak();
    ResetJaarstukGegevens();
}

}  // namespace
