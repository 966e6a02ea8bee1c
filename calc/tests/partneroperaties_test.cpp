/*
 * Tests the operations that move or remove a whole person's data: exchanging declarant and
 * partner, removing the partner, joining two returns and handling a death at conversion.
 * VulPersoon spreads amounts derived from one mark over many global stores, and WieHeeft finds the
 * person who holds all the amounts it checks for that mark. An operation that moves one store but
 * forgets another therefore shows up as -1, with the names of the differing parts printed. Cards,
 * enterprises and a few single inputs fall outside the marks and are checked separately. Two tests
 * also save and load the result, to see that rows still belong to the right person.
 */
#include "calc/partneroperaties.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/studiejaren.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

class PartnerOperatiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing comes first, so that the records and initial values made below are not thrown
        // away again.
        Herstel();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        Kaartenbak().Maak();
        InitMiddeling();
        InitIndicatie();
        RegistreerOrvRekenKoppeling();
    }
    void TearDown() override
    {
        Herstel();
        ResetOrvRekenData();
    }
    // Saves the open return and loads it again.
    static void OpslaanEnLaden()
    {
        TOrvStream s;
        // A failed ASSERT leaves only this helper. The calling test goes on with the state as it
        // is, so its later checks may fail as well.
        ASSERT_TRUE(s.Opslaan()) << s.LaatsteFout().toStdString();
        ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    }
    // Runs before and after a test, because these stores are global and would carry one test's
    // persons, cards and enterprises into the next.
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetAangifteTabellen();
        ResetLeningenEnAandelen();
        ResetInvesteringsregister();
        ResetOndernemingen();
        ResetMiddelingsblok();
        ResetBerekeningsvariantGegevens();
        InitIndicatie();
    }

    // Everything that belongs to person p carries the mark `m` (1..9).
    static void VulPersoon(int p, int32_t m)
    {
        // The stores get different multiples of the mark, so the four loss tables hold 1000, 2000,
        // 3000 and 4000 for mark 1, each in its own row. WieHeeft repeats these places and
        // factors, so a change here has to be made there too.
        TRekenGegevens& g = RekenGegevens();
        (*g.Store)(0, p, 10) = m;
        (*g.Store)(1, p, 500) = 10 * m;
        g.Invoer(p, 6100) = 100 * m;
        g.Codetotalen(p, 1200) = m;
        g.Codetotalen.Leeftijd[p] = 30 + m;
        g.Bewaard.PersoonResultaat(p, 80) = m;
        TAangifteTabellen& t = AangifteTabellen();
        TAangifteTabellen::ZetVerliesWaarde(t.VerliesRecAB, p, 0, at::VerliesKolomBedrag, 1000 * m);
        TAangifteTabellen::ZetVerliesWaarde(t.VerliesOverig, p, 1, at::VerliesKolomBedrag, 2000 * m);
        TAangifteTabellen::ZetVerliesWaarde(t.NietGerZA, p, 2, at::VerliesKolomBedrag, 3000 * m);
        TAangifteTabellen::ZetVerliesWaarde(t.VerliesBox1, p, 3, at::VerliesKolomBedrag, 4000 * m);
        // The persons' parts lie 672 bytes apart: the mark goes to byte 8 for person 0 and to byte
        // 680 for person 1.
        t.JaarInhaalRuimte.ZetInt32(p * 672 + 8, m);
        t.Studiefinanciering.ZetInt32(studie::RijOffset(p, 0) + studie::Bedrag, 50 * m);
        t.Studiekosten.ZetInt32(studie::SlotOffset(p, 0) + studie::SlotAftrekbaar, 60 * m);
        TLeningenEnAandelen& la = LeningenEnAandelen();
        la.Lening(p, 1).ZetInt32(0, m);
        la.Lening(p, 1).ZetByte(la::OffLeningGebruikt, 1);
        // The owner is stored in the row as well as implied by its place. An exchange has to
        // rewrite this field too, because WieHeeft accepts a row only when both agree. The same
        // holds for the shareholding and country rows below.
        la.Lening(p, 1).ZetInt32(la::OffLeningPartner, p);
        la.Aandeelhouding(p, 1).ZetInt32(0, m);
        la.Aandeelhouding(p, 1).ZetByte(la::OffAandeelGebruikt, 1);
        la.Aandeelhouding(p, 1).ZetInt32(la::OffAandeelPartner, p);
        TLandRij& land = Investeringsregister().LandRij(p, 1);
        land.ZetInt32(0, m);
        land.ZetByte(inv::OffLandGebruikt, 1);
        land.ZetInt32(inv::OffLandPartner, p);
        Investeringsregister().Regel(p, 5).ZetInt32(ond::OffBedrag1, m);
        ZetPersoonVeld(p, 10021, QString("Naam%1").arg(m));
        // WieHeeft leaves this field out, because an exchange does not move it and it would make
        // every exchanged person look mixed up.
        ZetPersoonVeld(p, 10085, QString("Aantekening%1").arg(m));
        // Odd marks answer "j" and even marks "n". WieHeeft does not look at this answer.
        ZetPersoonAntwoord(p, 12050, m % 2 ? "j" : "n");
        IndicatieGegevens().Waarde(p, 11) = 7 * m;
        Middelingsblok().Waarde(2020, p, md::Inkomen) = 11 * m;
    }
    // The person that holds mark m, or -1 when the marks are mixed up (the
    // parts that differ are printed).
    static int WieHeeft(int32_t m)
    {
        // The differences are collected for both persons but printed only when neither matches
        // completely. As soon as one person has no differences, that person is returned.
        std::string verschillen;
        for (int p = 0; p <= 1; ++p) {
            TRekenGegevens& g = RekenGegevens();
            const TAangifteTabellen& t = AangifteTabellen();
            TLeningenEnAandelen& la = LeningenEnAandelen();
            TLandRij& land = Investeringsregister().LandRij(p, 1);
            // The names serve only the printed message. "lening", "aandeel" and "land" also demand
            // that the stored owner equals p.
            const std::pair<const char*, bool> delen[] = {
                {"store", (*g.Store)(0, p, 10) == m && (*g.Store)(1, p, 500) == 10 * m},
                {"invoer", g.Invoer(p, 6100) == 100 * m},
                {"codetotaal", g.Codetotalen(p, 1200) == m},
                {"leeftijd", g.Codetotalen.Leeftijd[p] == 30 + m},
                {"wereldinkomen", g.Bewaard.PersoonResultaat(p, 80) == m},
                {"1049", TAangifteTabellen::VerliesWaarde(t.VerliesRecAB, p, 0, at::VerliesKolomBedrag) == 1000 * m},
                {"1051", TAangifteTabellen::VerliesWaarde(t.VerliesOverig, p, 1, at::VerliesKolomBedrag) == 2000 * m},
                {"1035", TAangifteTabellen::VerliesWaarde(t.NietGerZA, p, 2, at::VerliesKolomBedrag) == 3000 * m},
                {"1052", TAangifteTabellen::VerliesWaarde(t.VerliesBox1, p, 3, at::VerliesKolomBedrag) == 4000 * m},
                {"1031", t.JaarInhaalRuimte.Int32(p * 672 + 8) == m},
                {"studie", t.Studiefinanciering.Int32(studie::RijOffset(p, 0) + studie::Bedrag) == 50 * m &&
                               t.Studiekosten.Int32(studie::SlotOffset(p, 0) + studie::SlotAftrekbaar) == 60 * m},
                {"lening", la.Lening(p, 1).Int32(0) == m && la.Lening(p, 1).Int32(la::OffLeningPartner) == p},
                {"aandeel", la.Aandeelhouding(p, 1).Int32(0) == m &&
                                la.Aandeelhouding(p, 1).Int32(la::OffAandeelPartner) == p},
                {"land", land.Int32(0) == m && land.Int32(inv::OffLandPartner) == p},
                {"register", Investeringsregister().Regel(p, 5).Int32(ond::OffBedrag1) == m},
                {"veld", PersoonVeld(p, 10021) == QString("Naam%1").arg(m)},
                {"indicatie", IndicatieGegevens().Waarde(p, 11) == 7 * m},
                {"middeling", Middelingsblok().Waarde(2020, p, md::Inkomen) == 11 * m},
            };
            std::string hier;
            for (const auto& [naam, goed] : delen)
                if (!goed) hier += std::string(" ") + naam;
            if (hier.empty()) return p;
            verschillen += " persoon " + std::to_string(p) + ":" + hier;
        }
        std::cerr << "merk " << m << verschillen << "\n";
        // No person has number -1, so a comparison with 0 or 1 in a test fails.
        return -1;
    }
    // Puts a card with the given letter in the next free slot and returns that slot. The free
    // position has to be advanced by hand, or the next call would overwrite the same card.
    static int Kaart(const char* letter)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        bak.ZetStatus(slot, 1);
        bak.Kaart(slot).ZetLetter(letter);
        bak.ZetVolgendeVrij(slot + 1);
        return slot;
    }
    // Adds an enterprise for owner 0 (declarant), 1 (partner) or 2 (both). The document number
    // identifies its annual accounts, and joining returns matches enterprises on it. The result is
    // a reference, which the exchange test keeps using after both exchanges.
    static TOnderneming& Onderneming(int eigenaar, int32_t document)
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        TOnderneming& o = Ondernemingen().Onderneming(Ondernemingen().VoegToe(link));
        o.ZetEigenaar(eigenaar);
        o.JaarstukDocumentID = document;
        return o;
    }
};

TEST_F(PartnerOperatiesTest, TweemaalWisselenHerstelt)
{
    VulPersoon(0, 1);
    VulPersoon(1, 2);
    // This input stays with person 0 and changes sign instead of place: 5 becomes -5 on the first
    // exchange and 5 again on the second.
    RekenGegevens().Invoer(0, 6348) = 5;
    // An exchange moves a letter four places, A to E and C to G, and the next one moves it back.
    // An empty letter becomes A, so that card does not return to its starting point.
    const int a = Kaart("A"), c = Kaart("C"), leeg = Kaart("");
    TOnderneming& o = Onderneming(0, 1);
    o.Jaarcijfers.ZetInt32(0, 111);  // group 1, declarant's begin
    o.Jaarcijfers.ZetInt32(12, 222); // group 1, partner's end

    WisselAangeverPartner(false);
    EXPECT_EQ(WieHeeft(1), 1);
    EXPECT_EQ(WieHeeft(2), 0);
    EXPECT_EQ(RekenGegevens().Invoer(0, 6348), -5);
    EXPECT_EQ(Kaartenbak().Kaart(a).Letter(), "E");
    EXPECT_EQ(Kaartenbak().Kaart(c).Letter(), "G");
    EXPECT_EQ(Kaartenbak().Kaart(leeg).Letter(), "A");
    EXPECT_EQ(o.Eigenaar(), 1);
    // Begin and end of the declarant lie at bytes 0 and 4, those of the partner at 8 and 12. The
    // 111 moves from 0 to 8 and the 222 from 12 to 4, so begin stays begin and end stays end.
    EXPECT_EQ(o.Jaarcijfers.Int32(8), 111);
    EXPECT_EQ(o.Jaarcijfers.Int32(4), 222);
    // Notes stay where they were; the signing fields stay with the first person.
    EXPECT_EQ(PersoonVeld(0, 10085), "Aantekening1");

    WisselAangeverPartner(false);
    EXPECT_EQ(WieHeeft(1), 0);
    EXPECT_EQ(WieHeeft(2), 1);
    EXPECT_EQ(RekenGegevens().Invoer(0, 6348), 5);
    EXPECT_EQ(Kaartenbak().Kaart(a).Letter(), "A");
    EXPECT_EQ(Kaartenbak().Kaart(c).Letter(), "C");
    EXPECT_EQ(Kaartenbak().Kaart(leeg).Letter(), "E");  // became "A" on the first exchange
    EXPECT_EQ(o.Eigenaar(), 0);
    EXPECT_EQ(o.Jaarcijfers.Int32(0), 111);

    // Saved and loaded, every row and block still belongs to its person.
    OpslaanEnLaden();
    EXPECT_EQ(WieHeeft(1), 0);
    EXPECT_EQ(WieHeeft(2), 1);
}

TEST_F(PartnerOperatiesTest, PartnerVerwijderen)
{
    VulPersoon(0, 1);
    VulPersoon(1, 2);
    RekenGegevens().Toestand.FiscalePartnerStatus = 2;
    RekenGegevens().Invoer(0, 6388) = 44;
    // E and G are partner cards and must lose their status; A belongs to the declarant and keeps
    // it.
    const int e = Kaart("E"), g = Kaart("G"), a = Kaart("A");
    Onderneming(1, 1);
    Onderneming(2, 2);
    Onderneming(0, 3);
    VerwijderPartner(false);

    EXPECT_EQ(WieHeeft(1), 0);
    EXPECT_EQ(RekenGegevens().Toestand.FiscalePartnerStatus, 0);
    EXPECT_EQ(RekenGegevens().Invoer(0, 6388), 0);
    EXPECT_EQ(Kaartenbak().Status(e), 0);
    EXPECT_EQ(Kaartenbak().Status(g), 0);
    EXPECT_EQ(Kaartenbak().Status(a), 1);
    // Three enterprises were added and only the partner's own one goes. The list closes up, so
    // document 2, added second, now stands at index 0.
    ASSERT_EQ(Ondernemingen().Aantal(), 2);
    EXPECT_EQ(Ondernemingen().Onderneming(0).JaarstukDocumentID, 2);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Eigenaar(), 0);  // "both" is now the declarant's
    // Nothing of the removed partner remains for a later one.
    const TAangifteTabellen& t = AangifteTabellen();
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(t.VerliesRecAB, 1, 0, at::VerliesKolomBedrag), 0);
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(t.NietGerZA, 1, 2, at::VerliesKolomBedrag), 0);
    EXPECT_EQ(t.Studiefinanciering.Int32(studie::RijOffset(1, 0) + studie::Bedrag), 0);
    EXPECT_EQ(t.Studiekosten.Int32(studie::SlotOffset(1, 0) + studie::SlotAftrekbaar), 0);
    EXPECT_EQ(LeningenEnAandelen().Aandeelhouding(1, 1).Int32(0), 0);
    EXPECT_EQ(Investeringsregister().LandRij(1, 1).Int32(0), 0);
    EXPECT_EQ(RekenGegevens().Bewaard.PersoonResultaat(1, 80), 0);
    EXPECT_EQ(PersoonVeld(1, 10021), "");
    // The note is not cleared with the name: the text of mark 2 is still there after the removal.
    EXPECT_EQ(PersoonVeld(1, 10085), "Aantekening2");
    EXPECT_EQ(IndicatieGegevens().Waarde(1, 11), 0);
}

TEST_F(PartnerOperatiesTest, AangiftePartnerSamenvoegen)
{
    VulPersoon(0, 1);
    Kaart("A");
    Onderneming(0, 10);
    Onderneming(2, 20);
    TJoinAangifte join;
    // Saving has to come before the resets below, since the join later takes the first return's
    // declarant, card and enterprises from here.
    join.BewaarAangifte();

    // The other return is loaded: its declarant (mark 3) with a partner (mark 4).
    ResetAangifteTabellen();
    ResetLeningenEnAandelen();
    ResetInvesteringsregister();
    ResetOndernemingen();
    Kaartenbak().Wis();
    // The other calculation arrays are not cleared; VulPersoon overwrites the marked places with
    // marks 3 and 4.
    RekenGegevens().Invoer.Wis();
    VulPersoon(0, 3);
    VulPersoon(1, 4);
    Kaart("A");
    Onderneming(0, 20);

    // The order matters. Removing the partner drops mark 4, the exchange then moves mark 3 from
    // person 0 to person 1, and the restore puts the saved mark 1 back at person 0.
    VerwijderPartner(false);
    WisselAangeverPartner(false);
    join.HerstelAangifte();

    EXPECT_EQ(WieHeeft(1), 0);
    EXPECT_EQ(WieHeeft(3), 1);
    // Card 1 is the loaded return's A, turned into E by the exchange. The saved A is added behind
    // it as card 2, which makes 3 the next free slot.
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 3);
    EXPECT_EQ(Kaartenbak().Kaart(1).Letter(), "E");
    EXPECT_EQ(Kaartenbak().Kaart(2).Letter(), "A");
    // The same annual accounts become both persons'; another is added again.
    ASSERT_EQ(Ondernemingen().Aantal(), 2);
    // Document 20 occurs in both returns. It was the partner's after the exchange and now gets
    // owner 2, while document 10, known only to the saved return, follows with its owner 0.
    EXPECT_EQ(Ondernemingen().Onderneming(0).JaarstukDocumentID, 20);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Eigenaar(), 2);
    EXPECT_EQ(Ondernemingen().Onderneming(1).JaarstukDocumentID, 10);
    EXPECT_EQ(Ondernemingen().Onderneming(1).Eigenaar(), 0);

    // Saved and loaded, every row and block still belongs to its person.
    OpslaanEnLaden();
    EXPECT_EQ(WieHeeft(1), 0);
    EXPECT_EQ(WieHeeft(3), 1);
}

TEST_F(PartnerOperatiesTest, OverlijdenBijConversie)
{
    ZetPersoonVeld(0, 10021, "Jansen");
    ZetPersoonVeld(0, 10020, "15062020");
    EXPECT_TRUE(OverledenVoor2021(0));
    // Person 1 has no date of death, and an empty date does not count as a death before 2021.
    EXPECT_FALSE(OverledenVoor2021(1));
    try {
        // A deceased declarant stops the conversion with an error that names the person and the
        // date; reaching the next line means that nothing was thrown.
        VerwerkOverlijdenBijConversie();
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), PersoonNaam(0) + " is overleden op " + DatumVoluit("15062020"));
    }

    // A partner who died: the declarant keeps his client numbers.
    ZetPersoonVeld(0, 10020, "");
    // With the declarant's own date emptied the conversion no longer throws. The partner's data
    // are removed instead: his 8 becomes 0 and his date empty, while the declarant's 7 stays.
    ZetPersoonVeld(1, 10020, "01012019");
    RekenGegevens().Invoer(0, 6389) = 7;
    RekenGegevens().Invoer(1, 6389) = 8;
    VerwerkOverlijdenBijConversie();
    EXPECT_EQ(RekenGegevens().Invoer(0, 6389), 7);
    EXPECT_EQ(RekenGegevens().Invoer(1, 6389), 0);
    EXPECT_EQ(PersoonVeld(1, 10020), "");
}

}  // namespace
