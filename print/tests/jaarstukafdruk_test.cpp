// What the annual-accounts print dialog does with its choices: whose parts
// an enterprise prints, the selection of the parts, and a part that fails
// while printing.

#include "onderdeeltestbasis.h"

#include "print/jaarstukafdruk.h"
#include "returndoc/ondernemingen.h"

namespace {

// Starts with three enterprises whose owner value equals their index: 0, 1 and 2. TearDown clears
// them and the print choices first and leaves the shared print state to the base class.
class JaarstukAfdrukTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        ResetOndernemingen();
        for (int eigenaar : {0, 1, 2}) {
            ib::TRecordBytes link(ond::LinkRecordGrootte);
            link.ZetInt32(ond::OffEigenaar, eigenaar);
            Ondernemingen().VoegToe(link);
        }
    }
    void TearDown() override
    {
        ResetOndernemingen();
        HerstelJaarstukAfdrukKeuze();
        OnderdeelTestBasis::TearDown();
    }
};

TEST_F(JaarstukAfdrukTest, PersoonVolgtDeEigenaar)
{
    struct Geval {
        int index, voorWie, persoon;
    };
    // Owners 0 and 1 fix the person whatever voorWie says, hence the opposite value in the first
    // two cases. Owner 2 leaves it to voorWie: 0 gives person 0 and 1 gives person 1.
    for (const Geval g : {Geval{0, 1, 0}, Geval{1, 0, 1}, Geval{2, 0, 0}, Geval{2, 1, 1}}) {
        EXPECT_EQ(BepaalJaarstukPersoon(g.index, g.voorWie), g.persoon) << g.index << " " << g.voorWie;
        EXPECT_EQ(Ondernemingen().HuidigeIndex(), g.index);
        EXPECT_EQ(OnderdeelStaat().GekozenPersoon, g.persoon);
    }
}

TEST_F(JaarstukAfdrukTest, SelectieVanDeOnderdelen)
{
    TJaarstukAfdrukKeuze keuze;
    EXPECT_FALSE(SelecteerJaarstukOnderdelen(keuze, 1, QStringLiteral("afdrukken")));
    EXPECT_EQ(meldingen, QStringList{"Geen onderdelen voor afdrukken gemarkeerd."});

    keuze.Aangifte = keuze.Classiek = keuze.Btw = true;
    // Leftover bits in both words show that a new selection replaces the old one: word 0 ends
    // empty, and in word 1 bit 0 makes way for bits 19, 21 and 22.
    OnderdeelStaat().GekozenOnderdelen = {1u, 1u};
    EXPECT_TRUE(SelecteerJaarstukOnderdelen(keuze, 1, QStringLiteral("afdrukken")));
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdelen[0], 0u);
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdelen[1], (1u << 19) | (1u << 21) | (1u << 22));
    // The VAT calculation is taken last.
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdeel, onderdeel::BtwBerekening);
}

// A part that fails stops printing with a message; the parts after it are skipped.
TEST_F(JaarstukAfdrukTest, FoutBijAfdrukkenWordtGemeld)
{
    QList<int> koppen;
    // Empty contents keep the parts from adding anything themselves, so the failure arises in the
    // header callback.
    for (int o : {onderdeel::JaarstukkenBijAangifte, onderdeel::Jaarrapport})
        OnderdeelDiensten().inhoud[static_cast<size_t>(o)] = [] {};
    OnderdeelDiensten().paginaKop = [&](int o, int) {
        // Recorded before the throw, so koppen also holds the part that failed; Jaarrapport would
        // add a second entry if printing went on.
        koppen << o;
        throw ETavFout(QStringLiteral("kapot"));
    };
    TJaarstukAfdrukKeuze keuze;
    keuze.Aangifte = keuze.Compact = true;
    ASSERT_TRUE(SelecteerJaarstukOnderdelen(keuze, 0, QStringLiteral("afdrukken")));
    DrukJaarstukOnderdelenAf(0, 0);
    EXPECT_EQ(koppen, QList<int>{onderdeel::JaarstukkenBijAangifte});
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout in afdrukken Jaarstukken bij aangifte: kapot")) << meldingen[0].toStdString();
}

}  // namespace
