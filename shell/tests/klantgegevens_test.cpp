// Client data and the client-year row of the open return, on a complete
// client database (SQLite and PostgreSQL).
#include "shell/klantgegevens.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/codetabellen.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/onderhoud.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"
#include "database/verzendinfo.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "testsupport/testaangifte.h"

#include <QStringList>

namespace {

// Opens a return with one declarant beside a database with three users, then lets TKlantGegevens
// carry data between the two. Tests link a client to the return through Invoer(0, b_PersoonID),
// call one method, and check the return, the stored year row and the collected messages. Person 0
// is the declarant and person 1 the partner.
class KlantGegevensTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // User 7 is logged in; 8 and 9 serve as other handlers and as the holder of a claimed row.
        // One arg call fills each %1 in the text, so the name always carries the ID.
        for (int id : {7, 8, 9})
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (%1, 'g%1', "
                                   "'Gebruiker %1', 1)")
                        .arg(id));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        ModuleStaat(Dm()).HuidigeGebruiker.Naam = QStringLiteral("Gebruiker 7");
        // Records each message and answers No, so a question put to the user never leads to a
        // change. The lambda holds this, which is why TearDown has to take it away.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return mr::No;
        };
        aangifte = std::make_unique<ibtest::TTestAangifte>();
        aangifte->Aangever(QStringLiteral("01061980"));
    }
    void TearDown() override
    {
        // The return goes before the base class takes down the database, the reverse of the order
        // in SetUp.
        aangifte.reset();
        FoutRoutineDiensten().toonMelding = nullptr;
        VolledigeDbTest::TearDown();
    }
    // Gives everyone the same birth date and address, so two clients made here differ only in
    // name, number and type. Type "*" makes a deleted client. The ID is read from the record after
    // saving.
    qint32 NieuwePersoon(const QString& achternaam, const QString& bsn, const char* type = "p")
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QLatin1String(type);
        k.Flag = 1;
        TavPersonenRec p;
        p.NieuwPersoon = true;
        p.Achternaam = achternaam;
        p.SoFiNummer = bsn;
        p.GeboorteDatum = QStringLiteral("01061980");
        TTavAdresRec a;
        a.Nieuw = true;
        a.StraatPostbus = QStringLiteral("Dorpsstraat");
        a.Huisnr = QStringLiteral("1");
        a.Plaats = QStringLiteral("Ergens");
        SavePersoon(Dm(), k, p, a);
        return k.ID;
    }
    // Saves a 2021 year row for the client; 0 in one of the three handler fields means nobody. The
    // plan month 5 is a fixed value that a test can look for in the return.
    TUitschatveldenRec Jaarrij(qint32 klant, const char* medium, qint32 accordant, qint32 assistent, qint32 assistent2)
    {
        TUitschatveldenRec r;
        r.NieuwRecord = true;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.Tabel = QStringLiteral("TavUitSchatVelden");
        r.AangifteMedium = QLatin1String(medium);
        r.AccordantID = accordant;
        r.AssistentID = assistent;
        r.Assistent2ID = assistent2;
        r.PlanMaand = 5;
        ConversieMerk(r) = QStringLiteral("j");
        BergUitSchatVelden(Dm(), r);
        return r;
    }

    // A pointer, so that SetUp can create the return after the database is ready and TearDown can
    // end it first.
    std::unique_ptr<ibtest::TTestAangifte> aangifte;
    TStatusRegels status;
    QStringList meldingen;
};

TEST_P(KlantGegevensTest, ClientYearRowGivesMediumAndHandler)
{
    // The handler is the first one set of accordant, assistant and second assistant, and otherwise
    // the logged-in user. With 0, 8, 9 the answer is 8; with 9, 8, 0 it is 9. Media "e" and "n"
    // turn into "d", while "p" and "w" stay.
    const struct {
        const char* medium;
        qint32 accordant, assistent, assistent2;
        const char* verwachtMedium;
        qint32 behandelaar;
    } gevallen[] = {
        {"e", 0, 0, 0, "d", 7},  // nobody set: the logged-in user handles it
        {"n", 0, 0, 9, "d", 9},
        {"p", 0, 8, 9, "p", 8},
        {"w", 9, 8, 0, "w", 9},
    };
    for (const auto& g : gevallen) {
        // A new client for each case, so the year row of an earlier case cannot influence the
        // next.
        const qint32 klant = NieuwePersoon(QStringLiteral("Jansen"), QString());
        Jaarrij(klant, g.medium, g.accordant, g.assistent, g.assistent2);
        Invoer(0, b_PersoonID) = klant;
        TKlantGegevens k(status, {});
        k.MaakUitstelSchattingRecord(0);
        EXPECT_EQ(PersoonAntwoord(0, pantw::P_AangifteMedium), QLatin1String(g.verwachtMedium)) << g.medium;
        EXPECT_EQ(Invoer(0, b_BehandeldID), g.behandelaar) << g.medium;
        // The return also holds the handler's name, looked up by ID among the users that SetUp
        // inserted.
        EXPECT_EQ(PersoonVeld(0, pveld::P_behandeldDoor), QStringLiteral("Gebruiker %1").arg(g.behandelaar));
        EXPECT_EQ(Invoer(0, b_Planmaand), 5);
        // The row follows the return's medium.
        TUitschatveldenRec gelezen;
        // Read from the database again, because the adjusted medium must be stored too: the row
        // saved with "e" now holds "d".
        ASSERT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, gelezen));
        EXPECT_EQ(gelezen.AangifteMedium, QLatin1String(g.verwachtMedium));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(KlantGegevensTest, RefreshCopiesClientDataAndDropsPartnerEqualToDeclarant)
{
    const qint32 klant = NieuwePersoon(QStringLiteral("Pietersen"), QStringLiteral("123456782"));
    // Declarant and partner point at the same client, which cannot be right for two persons; the
    // refresh sets the partner's link to 0.
    Invoer(0, b_PersoonID) = klant;
    Invoer(1, b_PersoonID) = klant;
    // An outdated surname, so that the check below proves it was overwritten and not merely filled
    // in.
    ZetPersoonVeld(0, pveld::P_Achternaam, QStringLiteral("oud"));
    TKlantGegevens k(status, {});
    k.VerversKlantGegevens();
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
    EXPECT_EQ(PersoonVeld(0, pveld::P_Achternaam), QStringLiteral("Pietersen"));
    EXPECT_EQ(PersoonVeld(0, pveld::P_Sofi), QStringLiteral("123456782"));
    EXPECT_EQ(PersoonVeld(0, pveld::P_StraatPostbus), QStringLiteral("Dorpsstraat"));
    // The address ID is given out on saving and not known here, so the check is only that the
    // return now has one.
    EXPECT_NE(Invoer(0, b_AdresID), 0);
    // A client without a row gets one.
    EXPECT_TRUE(UitSchatVeldenBestaat(Dm(), klant, 2021, QStringLiteral("TavUitSchatVelden")));
}

TEST_P(KlantGegevensTest, JaarrecordOfAnotherClientIsRefused)
{
    const qint32 klant = NieuwePersoon(QStringLiteral("Jansen"), QString());
    TUitschatveldenRec r = Jaarrij(klant, "d", 0, 0, 0);
    // The row belongs to klant while the return points at klant + 1. No client with that ID is
    // needed, since the mismatch alone is enough for the refusal.
    Invoer(0, b_PersoonID) = klant + 1;
    TKlantGegevens k(status, {});
    k.BijwerkenJaarrecord(0, r);
    // The refusal arrives as a message, not as an exception. The size is asserted first because
    // the next line indexes the list.
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(
        QStringLiteral("Fout bij bijwerken jaarrecord: Fout KlantID(%1) in uitschatveldenrec").arg(klant)))
        << meldingen[0].toStdString();
}

TEST_P(KlantGegevensTest, RefreshKeepsThePartnerLinkOfEachPersonOfThePartnerState)
{
    QList<int> bijgewerkt;
    TKlantGegevensDiensten diensten;
    // Notes the person index of each call. The lambda refers to the local list, which is declared
    // earlier and so outlives k.
    diensten.bijwerkenPartnerID = [&](int persoon) { bijgewerkt << persoon; };
    TKlantGegevens k(status, diensten);
    RekenToestand().FiscalePartnerStatus = 0;
    k.VerversKlantGegevens();
    // Partner status 0 handles the declarant only; status 2 below handles persons 0 and 1, in that
    // order.
    EXPECT_EQ(bijgewerkt, QList<int>({0}));
    bijgewerkt.clear();
    RekenToestand().FiscalePartnerStatus = 2;
    k.VerversKlantGegevens();
    // Set back before the check because the calculation state is not part of the fixture and
    // TearDown does not reset it.
    RekenToestand().FiscalePartnerStatus = 0;
    EXPECT_EQ(bijgewerkt, QList<int>({0, 1}));
}

TEST_P(KlantGegevensTest, ForeignTaxLiabilityFollowsTheCalculationUnlessTheRowIsClaimed)
{
    // Each row starts with "x", a value the calculation does not give. A row that was left alone
    // can so be told from one that was written with "n".
    const struct {
        bool buitenland;
        const char* biljet;
        bool geclaimd;
        const char* verwacht;
    } gevallen[] = {
        {true, "c", false, "j"},
        {false, "p", false, "n"},
        {true, "", false, "x"},  // no form kind chosen yet
        {true, "c", true, "x"},  // another user holds the row
    };
    for (const auto& g : gevallen) {
        const qint32 klant = NieuwePersoon(QStringLiteral("Jansen"), QString());
        Jaarrij(klant, "d", 0, 0, 0);
        VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET Buitenlander = 'x' WHERE KlantID = %1").arg(klant));
        // User 8 is put in as holder while user 7 is logged in, which makes it another user's
        // claim.
        if (g.geclaimd)
            VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 8 WHERE KlantID = %1").arg(klant));
        Invoer(0, b_PersoonID) = klant;
        ZetPersoonAntwoord(0, pantw::P_biljetN, QLatin1String(g.biljet));
        // Emptied first, so an answer found afterwards was set by this call.
        ZetPersoonAntwoord(0, pantw::P_Buitenlander, QString());
        // Sets the outcome of the calculation directly, without a return that would lead to it. It
        // is switched off again right after the call, so the next case starts from false.
        RekenToestand().IsCBiljet[0] = g.buitenland;
        TKlantGegevens(status, {}).BijwerkenBuitenlandseBelastingplicht();
        RekenToestand().IsCBiljet[0] = false;
        TUitschatveldenRec rij;
        ASSERT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, rij));
        EXPECT_EQ(rij.Buitenlander, QLatin1String(g.verwacht)) << g.biljet << g.geclaimd;
        // The answer in the return is checked only where the update goes through. *g.biljet looks
        // at the first character, which is zero for the empty form kind.
        if (*g.biljet && !g.geclaimd) EXPECT_EQ(PersoonAntwoord(0, pantw::P_Buitenlander), QLatin1String(g.verwacht));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(KlantGegevensTest, JaarrecordBringsAnAcceptedSendUpToDate)
{
    const qint32 klant = NieuwePersoon(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    TUitschatveldenRec rij = Jaarrij(klant, "d", 0, 0, 0);
    Invoer(0, b_PersoonID) = klant;
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("d"));
    VoerUit(QStringLiteral("INSERT INTO TavRVX (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag)"
                           " VALUES ('gebied', 'x', 'Standaardopslagtabel', 'Standaardopslagtabel', 0, 1)"));
    // Only an accepted send (170) of this year is refreshed.
    const struct {
        // The first case meets both conditions. The second fails on the status alone and the third
        // on the year alone, so each condition is tested by itself.
        const char* kenmerk;
        qint32 status, jaar;
        bool bijgewerkt;
    } gevallen[] = {
        {"123456782-01-21", 170, 2021, true},
        {"123456782-02-21", 150, 2021, false},
        {"123456782-03-21", 170, 2020, false},
    };
    for (const auto& g : gevallen) {
        TVerzendStatusRec v;
        v.Nieuw = true;
        v.BerichtGUID = QLatin1String(g.kenmerk);
        v.KlantID = klant;
        v.Jaar = g.jaar;
        v.BelastingMiddel = 1;
        v.Periode = 40;
        v.VerzendStatus = g.status;
        // Starts as true and is cleared by the refresh, hence the negated comparison at the end of
        // the loop.
        v.BijwerkenNodig = true;
        v.Flag = 1;
        v.Blobtabel = QStringLiteral("Standaardopslagtabel");
        BergVerzendInfo(Dm(), v);
        // The message id in the return selects the send row. Rows of earlier cases stay in the
        // table, but the return no longer points at them.
        ZetPersoonVeld(0, pveld::p_BerichtID, QLatin1String(g.kenmerk));
        TKlantGegevens(status, {}).BijwerkenJaarrecord(0, rij);
        TVerzendStatusRec gelezen;
        ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QLatin1String(g.kenmerk), gelezen));
        EXPECT_EQ(gelezen.BijwerkenNodig, !g.bijgewerkt) << g.kenmerk;
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(KlantGegevensTest, DeletedClientGivesWayToTheActiveClientWithItsBsn)
{
    // Same name and address: replaced without a question.
    const qint32 weg = NieuwePersoon(QStringLiteral("Pietersen"), QStringLiteral("123456782"), "*");
    // Shares its number with the deleted client above, and that number is what leads from one to
    // the other.
    const qint32 actief = NieuwePersoon(QStringLiteral("Pietersen"), QStringLiteral("123456782"));
    Invoer(0, b_PersoonID) = weg;
    TKlantGegevens k(status, {});
    k.LaadKlantGegevens(0);
    EXPECT_EQ(Invoer(0, b_PersoonID), actief);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    // Another name: the user is asked, and No keeps the deleted client.
    const qint32 weg2 = NieuwePersoon(QStringLiteral("Klaassen"), QStringLiteral("111222333"), "*");
    // The number is the same but the surname is not. Its ID is not kept, because the No from the
    // message handler means it is not chosen.
    NieuwePersoon(QStringLiteral("Jansen"), QStringLiteral("111222333"));
    Invoer(0, b_PersoonID) = weg2;
    k.LaadKlantGegevens(0);
    EXPECT_EQ(Invoer(0, b_PersoonID), weg2);
    // Only the question: a deleted client has no year row to make, which is no error.
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("De volgende klant is gemarkeerd als verwijderd:\r\nKlaassen, ")))
        << meldingen[0].toStdString();
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("Wilt u deze klant vervangen door:\r\nJansen, ")));
}

// A return read before its client was merged into another: reading its
// client data gives the kept client's, with one message that names both; the
// return is then to be saved under the kept client. A second read asks nothing.
TEST_P(KlantGegevensTest, SamengevoegdeKlantWordtDeBehoudenKlant)
{
    const qint32 behouden = NieuwePersoon(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    const qint32 dubbel = NieuwePersoon(QStringLiteral("Janssen"), QStringLiteral("111222333"));
    // The duplicate was saved with a number of its own and gets the shared one here, so two active
    // clients hold 123456782 before the merge.
    VoerUit(QStringLiteral("UPDATE TavPersonen SET SoFiNummer = '123456782' WHERE KlantID = %1").arg(dubbel));
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag, Bestandsnaam) VALUES (1, 'janssen.a22a')"));
    // The insert hands back no ID, so the highest one is taken as the row just added.
    const qint32 document = static_cast<qint32>(
        GetIntVeld(TTavDataSet(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS ID FROM TavDocumenten")), QStringLiteral("ID")));
    CreateKlantenDocumentenRec(Dm(), dubbel, document, QStringLiteral("A"));
    Invoer(0, b_PersoonID) = dubbel;
    TKlantGegevensDiensten diensten;
    // Tells TKlantGegevens which document the return is; that document was linked to the duplicate
    // client above.
    diensten.documentID = [&] { return document; };
    TKlantGegevens k(status, diensten);
    // The starting point: before the merge the duplicate's own data is loaded without a message.
    // Without this the later checks would prove nothing, hence the asserts.
    k.LaadKlantGegevens(0);
    ASSERT_EQ(PersoonVeld(0, pveld::P_Achternaam), QStringLiteral("Janssen"));
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    QStringList resultaat;
    // The first client is merged away and the second is kept.
    OntdubbelKlant(Dm(), dubbel, behouden, resultaat);
    VerXfinummers(Dm(), QStringLiteral("TavPersonen"), QStringLiteral("SoFiNummer"));
    ASSERT_EQ(resultaat.size(), 1);
    // Cleared so that the check below shows it was the load after the merge that marked the return
    // as changed, which is what leads to saving it under the kept client.
    AangifteGewijzigd() = false;
    k.LaadKlantGegevens(0);
    EXPECT_EQ(Invoer(0, b_PersoonID), behouden);
    EXPECT_EQ(PersoonVeld(0, pveld::P_Achternaam), QStringLiteral("Jansen"));
    EXPECT_EQ(PersoonVeld(0, pveld::P_Sofi), QStringLiteral("123456782"));
    EXPECT_TRUE(AangifteGewijzigd());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("De klant Janssen van deze aangifte is samengevoegd met Jansen (\"Dubbele "
                                           "sofinummers verwijderen\").\r\nDe aangifte hoort nu bij Jansen en wordt onder "
                                           "die klant opgeslagen."));
    // The return already points at the kept client, so the count stays at one.
    k.LaadKlantGegevens(0);
    EXPECT_EQ(meldingen.size(), 1);
}

// gtest runs TEST_P cases only for an instantiated suite, so the fixture needs this line.
IB_DB_TESTS(KlantGegevensTest);

}  // namespace
