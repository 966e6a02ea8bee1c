// The annual accounts as the filing reads them: switching enterprises, the
// financial year, the annual-accounts cards and land rows, and the listing
// of the investments of the person's enterprises.
#include "aangiftefixture.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

using xbrltest::AangifteTest;

// Replaces the loader members of the shared JaarstukBron() by lambdas and checks what the
// switching and collecting functions make of the data. The collectors answer a row count and leave
// the rows in one shared buffer, read back through SpecRegel from row 1. A new collection starts
// at row 1 again, so a test reads its rows before it collects once more. SetUp runs the base
// fixture first and TearDown runs it last.
class JaarstukTest : public AangifteTest {
protected:
    void SetUp() override
    {
        AangifteTest::SetUp();
        ZetZonderScherm(true);
        InitFiscDat();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        AangifteTest::TearDown();
    }

    // An enterprise of the owner with the link state; answers its index.
    static int Onderneming(int eigenaar, int koppeling, const char* naam)
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QString::fromLatin1(naam));
        // Only the name travels in the raw record; owner and link state are set on the stored
        // entry, which is reached through the index given here.
        const int i = Ondernemingen().VoegToe(link);
        Ondernemingen().Onderneming(i).ZetEigenaar(eigenaar);
        Ondernemingen().Onderneming(i).KoppelStatus = koppeling;
        return i;
    }

    static TJaarstukInvestering Investering(const char* omschrijving, const char* datum, int32_t bedrag,
                                            int32_t aftrek)
    {
        TJaarstukInvestering v;
        v.Omschrijving = QString::fromLatin1(omschrijving);
        v.Datum = QString::fromLatin1(datum);
        v.Bedrag = bedrag;
        // The same 7 for every investment, so a 7 in a row's second column shows that this field
        // was taken.
        v.TweedeBedrag = 7;
        v.Meldingsnummer = QStringLiteral("E123456789");
        v.Percentage1 = 28;
        v.Percentage2 = 0.5L;
        v.Aftrek1 = aftrek;
        v.Regeling = 0;
        return v;
    }
};

TEST_F(JaarstukTest, WisselOnderneming)
{
    const int a = Onderneming(0, ond::KoppelingGekoppeld, "Bakkerij");
    const int b = Onderneming(0, ond::KoppelingNietGevonden, "Slagerij");
    std::vector<int> geladen;
    // Notes each index asked for, so that a skipped load can be told from a repeated one, and sets
    // a start date as the mark of loaded data.
    JaarstukBron().laadOnderneming = [&](int i) {
        geladen.push_back(i);
        JaarstukBron().BoekjaarBegin = QStringLiteral("01012021");
    };
    EXPECT_TRUE(WisselOnderneming(a));
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), a);
    EXPECT_TRUE(WisselOnderneming(a));  // already current: nothing loaded
    EXPECT_EQ(geladen, std::vector<int>{a});

    // A missing accounts file: false, the current enterprise and its data stay.
    EXPECT_FALSE(WisselOnderneming(b));
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), a);
    EXPECT_EQ(JaarstukBron().BoekjaarBegin, QStringLiteral("01012021"));
    // A loader that fails leaves nothing of the previous enterprise behind.
    const int c = Onderneming(0, ond::KoppelingGekoppeld, "Kapper");
    JaarstukBron().laadOnderneming = [](int) { throw ETavFout(QStringLiteral("stuk")); };
    // The loader's exception does not reach the caller; it comes back as false. The index still
    // names the first enterprise afterwards, although its data has been emptied.
    EXPECT_FALSE(WisselOnderneming(c));
    EXPECT_TRUE(JaarstukBron().BoekjaarBegin.isEmpty());
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), a);
}

TEST_F(JaarstukTest, BoekjaarKolomIndexEnKaarten)
{
    JaarstukBron().BoekjaarBegin = QStringLiteral("01072020");
    JaarstukBron().BoekjaarEinde = QStringLiteral("30062021");
    struct Geval {
        const char* datum;
        bool binnen;
    };
    // Both end dates count as inside. The year crosses 31 December on purpose: as plain text or
    // number 31122020 is larger than 30062021, yet it is the earlier date, so day-first strings
    // can't be compared directly. Empty or non-numeric text answers false and doesn't raise.
    for (const Geval& g : {Geval{"01072020", true}, {"30062021", true}, {"31122020", true}, {"30062020", false},
                           {"01072021", false}, {"", false}, {"0101abcd", false}})
        EXPECT_EQ(DatumInBoekjaar(QString::fromLatin1(g.datum)), g.binnen) << g.datum;
    EXPECT_EQ(KolomIndexPlus2(16998), 17000);
    EXPECT_EQ(KolomIndexPlus5(1), 6);
    // 2147483645 + 5 passes the 32-bit maximum of 2147483647, so the sum raises and doesn't wrap
    // to a negative index.
    EXPECT_THROW(KolomIndexPlus5(2147483645), EIntOverflow);

    // The annual-accounts cards of a code, through their own store.
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    bak.Maak();
    for (int i = 1; i <= 3; ++i) {
        TKaart& k = bak.Kaart(i);
        k.ZetCode(i == 2 ? QStringLiteral("0102.00") : QStringLiteral("0101.00"));
        k.ZetOmschrijving(QStringLiteral("Kaart %1").arg(i));
        k.ZetBedrag(5, 10 * i);
        k.ZetBedrag(7, i);
        k.ZetPeriode2(QStringLiteral("C%1").arg(i));
        bak.ZetStatus(i, 1);
    }
    // The cards were filled in place by number, so the next free number is set by hand, one past
    // the last card.
    bak.ZetVolgendeVrij(4);
    // Cards 1 and 3 carry the code and card 2 does not, so card 3 moves up to row 2 with amounts
    // 10 * 3 = 30 and 3.
    EXPECT_EQ(VerzamelWinstSpecificaties(0, 124, QStringLiteral("0101.00"), 99, 0), 2);
    EXPECT_EQ(SpecRegel(2).T(1), QStringLiteral("Kaart 3"));
    EXPECT_EQ(SpecRegel(2).B(5), 30);
    EXPECT_EQ(SpecRegel(2).B(7), 3);
    // This collector counts its rows as text rows only; the other counter stays 0.
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);
    EXPECT_EQ(SpecificatieRegels().AantalTekstRegels, 2);
    // Two cards match a limit of 1: Stop keeps the first and answers 1, while Fout raises on the
    // same input.
    EXPECT_EQ(VerzamelWinstSpecificaties(0, 125, QStringLiteral("0101.00"), 1, srmodus::Stop), 1);
    EXPECT_EQ(SpecRegel(1).T(2), QStringLiteral("C1"));
    EXPECT_THROW(VerzamelWinstSpecificaties(0, 125, QStringLiteral("0101.00"), 1, srmodus::Fout), ETavFout);
}

TEST_F(JaarstukTest, GrondRegels)
{
    // Row 3 is filled and the result is expected in row 1: rows are packed, not kept at their
    // source position.
    TGrondRegel& g = JaarstukBron().Grond[3];
    g.Gebruikt = true;
    g.Teksten = {QStringLiteral("Akker"), QStringLiteral("Noord"), QStringLiteral("3 ha"), QStringLiteral("pacht")};
    // The two amounts change places on the way: the second lands in column 1, the first in column
    // 2. The person's rows below do the same with offsets 168 and 172.
    g.Bedragen = {100, 200};
    EXPECT_EQ(VerzamelGrondRegelsOnderneming(), 1);
    EXPECT_EQ(SpecRegel(1).T(4), QStringLiteral("pacht"));
    EXPECT_EQ(SpecRegel(1).B(1), 200);
    EXPECT_EQ(SpecRegel(1).B(2), 100);

    // The person's own rows only count when his code total 1207 is filled.
    TLandRij& rij = Investeringsregister().LandRij(0, 2);
    rij.ZetTekst(0, 40, QStringLiteral("Weiland"));
    rij.ZetInt32(168, 5);
    rij.ZetInt32(172, 6);
    rij.ZetByte(inv::OffLandGebruikt, 1);
    EXPECT_EQ(VerzamelGrondRegelsPersoon(0), 0);
    Codetotaal(0, 1207) = 1;
    EXPECT_EQ(VerzamelGrondRegelsPersoon(0), 1);
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Weiland"));
    EXPECT_EQ(SpecRegel(1).B(1), 6);
    EXPECT_EQ(SpecRegel(1).B(2), 5);
}

TEST_F(JaarstukTest, Investeringen)
{
    const int eigen = Onderneming(0, ond::KoppelingGekoppeld, "Eigen");
    const int partner = Onderneming(1, ond::KoppelingGekoppeld, "Partner");
    const int samen = Onderneming(2, ond::KoppelingGekoppeld, "Samen");
    // The partner's enterprise is made current so that the end of the test can tell a restored
    // index from one left at the last enterprise loaded.
    Ondernemingen().ZetHuidigeIndex(partner);
    JaarstukBron().aftrekCijfers = [](int, int) { return TOndernemingAftrek{500, 0, 0}; };
    JaarstukBron().laadOnderneming = [&](int i) {
        TJaarstukBron& b = JaarstukBron();
        b.BoekjaarBegin = QStringLiteral("01012021");
        b.BoekjaarEinde = QStringLiteral("31122021");
        if (i == eigen) {
            b.Investeringen[0] = {Investering("Bestelbus", "01032021", 30000, 800),
                                  Investering("Klein", "01032021", 300, 50),        // below 450: not counted
                                  Investering("Zonder aftrek", "01032021", 900, 0)};  // no deduction
            // The second list is read after the first, and December 2020 lies before the 2021
            // financial year.
            b.Investeringen[1] = {Investering("Machine", "01122020", 5000, 100)};
        } else if (i == samen) {
            b.Investeringen[0] = {Investering("Pand", "15062021", 100000, 1000)};
        }
    };
    // Without inputs 6249 and 6216 nothing is collected.
    EXPECT_EQ(VerzamelInvesteringen(0), 0);
    Invoer(0, 6249) = 1;
    // Input 6249 alone is enough. Of the five investments two drop out, which leaves Bestelbus,
    // Machine and Pand, in the order of the enterprises.
    EXPECT_EQ(VerzamelInvesteringen(0), 3);
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Bestelbus"));
    EXPECT_EQ(SpecRegel(1).B(1), 30000);
    EXPECT_EQ(SpecRegel(1).B(2), 0);  // the date lies in the financial year
    EXPECT_EQ(SpecRegel(1).B(3), 800);
    // The digits of the report number without its leading letter; the full text stays in the third
    // text column.
    EXPECT_EQ(SpecRegel(1).B(5), 123456789);
    EXPECT_EQ(SpecRegel(1).T(3), QStringLiteral("E123456789"));
    // Both percentage fields added: 28 + 0.5.
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage1), 28.5);
    EXPECT_EQ(SpecRegel(2).T(1), QStringLiteral("Machine"));
    EXPECT_EQ(SpecRegel(2).B(2), 7);  // outside the financial year: the second amount
    EXPECT_EQ(SpecRegel(3).T(1), QStringLiteral("Pand"));
    // The remembered enterprise is current again.
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), partner);
}
}  // namespace
