// Bringing send statuses up to date: the conversion of the module's list
// records, the effects by message kind on a complete client database
// (SQLite and PostgreSQL) and the rules without a database.
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "filing/klantakkoord.h"
#include "filing/rvxmappen.h"
#include "filing/verzendeffecten.h"
#include "filing/verzendstatusbijwerken.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

TDatumTijd Dag(int jaar, int maand, int dag) { return MaakDatumTijd(jaar, maand, dag); }

TEST(VerzendEffecten, DienstnamenEnFiscaleNummers)
{
    EXPECT_EQ(GetSBAdienst(2021, 1), QStringLiteral("SBA_IH_2021"));
    EXPECT_EQ(GetSBAdienst(2021, 5), QStringLiteral("SBA_OB_2021"));
    EXPECT_EQ(GetSBAdienst(2021, 8), QStringLiteral("VIA_2021"));
    // The year is part of the name, except for kind 13 in 2021. The same kind in 2020 does carry
    // it.
    EXPECT_EQ(GetSBAdienst(2021, 13), QStringLiteral("Beconuitstel"));
    EXPECT_EQ(GetSBAdienst(2020, 13), QStringLiteral("Beconuitstel_2020"));
    try {
        GetSBAdienst(2021, 2);
        FAIL();
    } catch (const ETavFout& e) {
        // The start and the end of the message are checked separately, which leaves the part
        // between them free.
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("GetSBAdienst: Belastingmiddel ")));
        EXPECT_TRUE(e.Melding().endsWith(QStringLiteral(" niet ondersteund")));
    }
    // The number is padded to nine digits and kind 3 adds "B" with the sub number in two digits:
    // 12345678 and 2 give 012345678B02. With false as last argument the digits are grouped by
    // spaces, as in the next check. Kind 1 adds nothing, and the six digits with kind 0 are not
    // padded.
    EXPECT_EQ(FiscaalNummerMetToevoeging(QStringLiteral("12345678"), 3, 2, true), QStringLiteral("012345678B02"));
    EXPECT_EQ(FiscaalNummerMetToevoeging(QStringLiteral("123456782"), 4, 0, false), QStringLiteral("1234 56 782V"));
    EXPECT_EQ(FiscaalNummerMetToevoeging(QStringLiteral("123456782"), 1, 0, true), QStringLiteral("123456782"));
    EXPECT_EQ(FiscaalNummerMetToevoeging(QStringLiteral("123456"), 0, 0, true), QStringLiteral("123456"));
}

TEST(VerzendEffecten, PlanningVanDeTakenDieOpDeAanslagWachten)
{
    // Task 700 is planned three months after sending, but not before 1 July if the return was sent
    // in the year after the tax year: 15 February 2022 would give 15 May and becomes 1 July for
    // 2021, while it stays 15 May for 2020. A day that the month lacks moves back, so 30 November
    // gives 28 February. Task 800 follows three years after sending. Period 99 gets 42 days, from
    // 1 March to 12 April, and no task 800.
    const struct {
        int periode, belastingJaar;
        TDatumTijd verzonden;
        TDatumTijd taak700;
        const char* taak800;
    } gevallen[] = {
        {40, 2021, Dag(2022, 2, 15), Dag(2022, 7, 1), "15022025"},
        {40, 2021, Dag(2022, 5, 31), Dag(2022, 8, 31), "31052025"},
        {41, 2021, Dag(2022, 11, 30), Dag(2023, 2, 28), "30112025"},  // into the next year, end of a short month
        {40, 2020, Dag(2022, 2, 15), Dag(2022, 5, 15), "15022025"},   // not in the year after the tax year
        {99, 2022, Dag(2022, 3, 1), Dag(2022, 4, 12), ""},
    };
    for (const auto& g : gevallen) {
        TWachtOpAanslagPlanning p;
        ASSERT_TRUE(PlanningWachtOpAanslag(g.periode, g.belastingJaar, g.verzonden, p));
        EXPECT_EQ(DatumNaarTekst(p.Taak700), DatumNaarTekst(g.taak700)) << g.periode << " " << DatumNaarTekst(g.verzonden).toStdString();
        EXPECT_EQ(p.Taak800, QLatin1String(g.taak800));
    }
    TWachtOpAanslagPlanning p;
    // A period without such a plan is reported by false, so callers have to test the result before
    // they use the dates.
    EXPECT_FALSE(PlanningWachtOpAanslag(3, 2021, Dag(2022, 2, 15), p));
    EXPECT_EQ(HerstelSchatting(1200), 4);
    EXPECT_EQ(HerstelSchatting(1000), 3);
}

// Gives each test a client with a client-year row for 2021, a current user and an empty error
// list. The tests store a send record, let the update work on it and then read the database again.
class VerzendStatusTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function. Without this test
        // the code below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        VulCodeTabellen(Dm());
        InitMachtigingsCodes();
        // The same number as the user row inserted below. The status lines and the lock in the
        // tests refer to this user.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G 7', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                               "VALUES ('o', 'd', 'c', 0, 1)"));
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        k.Flag = 1;
        BergKlant(Dm(), k);
        // The client is new, so its ID is known only after it has been stored.
        m_klant = k.ID;
        // The effects write their dates into this row and UitSchat reads them from it. A test
        // about another year has to make its own row.
        ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
        // Messages are collected and answered with m_antwoord, so a question cannot hold up a test
        // and its text can be checked afterwards.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return m_antwoord;
        };
        // The list outlives a single test, so errors of an earlier one would otherwise be counted
        // here. TearDown clears it again for the next.
        StatusFoutLijst().clear();
    }
    void TearDown() override
    {
        StatusFoutLijst().clear();
        VolledigeDbTest::TearDown();
    }
    // Fills a send record in memory only. Dates are left to the test, and the record has to go
    // through BergVerzendInfo before it can be found by its id.
    TVerzendStatusRec Verzending(const QString& id, int soort, int middel, int status)
    {
        TVerzendStatusRec r;
        r.BerichtGUID = id;
        r.KlantID = m_klant;
        r.FiNummer = QStringLiteral("123456782");
        r.WelkProgramma = soort;
        r.BelastingMiddel = middel;
        r.Jaar = 2021;
        r.Periode = 40;
        r.Runnummer = 1;
        r.VerzendStatus = status;
        r.VerzendMedium = QStringLiteral("d");
        r.Flag = 1;
        return r;
    }
    // Reads the row again on each call, so a check after an update sees what was stored and not an
    // older copy.
    TUitschatveldenRec UitSchat()
    {
        TUitschatveldenRec us;
        EXPECT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, us));
        return us;
    }
    qint32 m_klant = 0;
    QStringList m_meldingen;
    int m_antwoord = mr::OK;
};

TEST_P(VerzendStatusTest, GeaccepteerdeAangifteZetVerzenddatumRegelEnWachttaken)
{
    // PostgreSQL does not accept the number 1 for a boolean column in an INSERT, so the literal
    // depends on the database.
    VoerUit(QStringLiteral("INSERT INTO TavEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag)"
                           " VALUES (1, '123', '123456782', %1, 1)")
                .arg(IsPostgres() ? QStringLiteral("TRUE") : QStringLiteral("1")));
    TTavAangifteRec a;
    a.KlantID = m_klant;
    a.Jaar = 2021;
    a.Periode = 40;
    a.BelastingMiddel = 1;
    a.HuidigeTaakCode = 600;
    // Storing fills a.ID, which the searches for status lines and tasks below depend on.
    BergAangifteInfo(Dm(), a);

    TVerzendStatusRec r = Verzending(QStringLiteral("IB1"), bs::IB2021, 1, 170);
    r.DatumVerzonden = Dag(2022, 2, 15);
    r.DatumBevestigd = Dag(2022, 2, 16);
    BergVerzendInfo(Dm(), r);
    UpdateVerzendStatus(Dm(), r);
    // Problems during the update are gathered in this list, so it is checked first. Its content
    // explains why a later check fails.
    EXPECT_TRUE(StatusFoutLijst().isEmpty()) << StatusFoutLijst().join(u'|').toStdString();

    const TUitschatveldenRec us = UitSchat();
    EXPECT_EQ(us.AangifteVerzonden, QStringLiteral("15022022"));
    EXPECT_EQ(us.Aang1eXVerzon, QStringLiteral("15022022"));
    EXPECT_EQ(us.AangifteMedium, QStringLiteral("d"));
    EXPECT_NE(ZoekStatusregel(Dm(), a.ID, 6200, 7, QStringLiteral("16022022")), 0);
    // The line may be in the name of user 0 or of the current user 7. A search without result
    // gives 0, so the sum differs from 0 if one of them is found.
    EXPECT_NE(ZoekStatusregel(Dm(), a.ID, 7000, 0, Vandaag()) + ZoekStatusregel(Dm(), a.ID, 7000, 7, Vandaag()), 0);
    TTavTaakRec t;
    ASSERT_TRUE(GetTaak(Dm(), a.ID, 700, t));
    EXPECT_TRUE(t.InWorkFlow);
    // Three months after 15 February 2022 is 15 May, which moves to 1 July because the return for
    // 2021 was sent in 2022.
    EXPECT_EQ(t.PlanningsDatum, QStringLiteral("01072022"));
    ASSERT_TRUE(GetTaak(Dm(), a.ID, 800, t));
    EXPECT_EQ(t.PlanningsDatum, QStringLiteral("15022025"));

    // The same answer again adds no second line.
    UpdateVerzendStatus(Dm(), r);
    // Counted in the table, because a search for the line would succeed just as well if there were
    // two.
    TTavDataSet regels(cursorsoort::Vooruit, QStringLiteral("SELECT COUNT(*) AS n FROM TavStatusRegel WHERE StatusCode = 6200"));
    EXPECT_EQ(regels.Waarde(QStringLiteral("n")).toInt(), 1);
}

// The repair of send dates fills a client-year row without one from the
// accepted return of that year, and leaves a row with a date and sends that
// were not accepted alone.
TEST_P(VerzendStatusTest, CorrigeerVerzenddatumsVultAlleenOntbrekendeDatum)
{
    TVerzendStatusRec r = Verzending(QStringLiteral("IB1"), bs::IB2021, 1, 170);
    r.DatumVerzonden = Dag(2022, 3, 1);
    BergVerzendInfo(Dm(), r);
    // The send with status 180 has the later date. If it took part, 1 April could end up in the
    // row instead of 1 March.
    TVerzendStatusRec afgewezen = Verzending(QStringLiteral("IB2"), bs::IB2021, 1, 180);
    afgewezen.DatumVerzonden = Dag(2022, 4, 1);
    BergVerzendInfo(Dm(), afgewezen);
    // The result is the number of rows that were filled, which is why the second run below gives
    // 0.
    EXPECT_EQ(CorrigeerVerzenddatums(Dm()), 1);
    EXPECT_EQ(UitSchat().AangifteVerzonden, QStringLiteral("01032022"));
    EXPECT_EQ(UitSchat().AangifteMedium, QStringLiteral("d"));
    // A row with a date is not touched again.
    TUitschatveldenRec us = UitSchat();
    // Differs from the 1 March of the accepted send, so overwriting it would be noticed.
    us.AangifteVerzonden = QStringLiteral("20032022");
    BergUitSchatVelden(Dm(), us);
    EXPECT_EQ(CorrigeerVerzenddatums(Dm()), 0);
    EXPECT_EQ(UitSchat().AangifteVerzonden, QStringLiteral("20032022"));
    EXPECT_TRUE(StatusFoutLijst().isEmpty()) << StatusFoutLijst().join(u'|').toStdString();
}

TEST_P(VerzendStatusTest, BtwPeriodeGaatNietTerug)
{
    const int soort = 196;  // VAT 2021
    // The test means nothing if this number is not a VAT kind, so it stops here in that case.
    ASSERT_TRUE(IsOmzetbelastingSoort(soort));
    TVerzendStatusRec juni = Verzending(QStringLiteral("OB6"), soort, 3, 170);
    juni.Periode = 6;
    juni.DatumVerzonden = Dag(2021, 7, 20);
    juni.SubNummer = 1;
    // The copy keeps sub number 1, so both returns belong to the same VAT row. It needs an id of
    // its own to be stored as a separate send.
    TVerzendStatusRec maart = juni;
    maart.BerichtGUID = QStringLiteral("OB3");
    maart.Periode = 3;
    // March is sent after June, so its date is later but its period earlier. The period decides:
    // the row keeps 6 and also the date that belongs to it, 20 July.
    maart.DatumVerzonden = Dag(2021, 8, 1);
    // The order matters. With March first, June would win in any case and the rule would not be
    // tested.
    for (TVerzendStatusRec* r : {&juni, &maart}) {
        BergVerzendInfo(Dm(), *r);
        UpdateVerzendStatus(Dm(), *r);
    }
    TTavBtwJaarRec btw;
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, btw));
    EXPECT_EQ(btw.LaatsteBTWperiode, 6);
    EXPECT_EQ(DatumNaarTekst(btw.LaatsteBTWdatum), QStringLiteral("20072021"));
    EXPECT_TRUE(StatusFoutLijst().isEmpty()) << StatusFoutLijst().join(u'|').toStdString();
}

TEST_P(VerzendStatusTest, MachtigingAlAangevraagdWordtGeaccepteerd)
{
    const int soort = 103;
    ASSERT_TRUE(IsMachtigingSoort(soort));
    VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '123456782', 'A')")
                .arg(m_klant));
    TVerzendStatusRec r = Verzending(QStringLiteral("SBA1"), soort, 1, 180);
    // The record comes in as rejected, with status 180. This code makes the update treat it as
    // accepted: the status becomes 170, the code is cleared and the explanation is replaced.
    r.FoutCode = MachtigingsCodes().MMS210;
    r.Toelichting = QStringLiteral("afgewezen");
    BergVerzendInfo(Dm(), r);
    UpdateVerzendStatus(Dm(), r);
    EXPECT_TRUE(StatusFoutLijst().isEmpty()) << StatusFoutLijst().join(u'|').toStdString();
    TVerzendStatusRec gelezen;
    // The outcome is read back by id, which shows that the correction was stored and not just made
    // in memory.
    ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("SBA1"), gelezen));
    EXPECT_EQ(gelezen.VerzendStatus, 170);
    EXPECT_EQ(gelezen.FoutCode, 0);
    EXPECT_EQ(gelezen.Toelichting, QStringLiteral("Machtiging is (al) aangevraagd"));
    TTavSBAstatusRec sba;
    ASSERT_TRUE(GetSBAstatus(Dm(), m_klant, 1, 2021, sba));
    EXPECT_EQ(sba.MuMaStatus, 50);
    EXPECT_EQ(sba.MachtigingsToestand, 95);
    // The service name matches what GetSBAdienst gives for 2021 and kind 1.
    EXPECT_EQ(sba.SBA_dienst, QStringLiteral("SBA_IH_2021"));
}

TEST_P(VerzendStatusTest, VergrendeldeKlantjaarrijWachtOpEenLatereRonde)
{
    const int soort = 78;
    ASSERT_TRUE(IsSchattingSoort(soort));
    TVerzendStatusRec r = Verzending(QStringLiteral("SCH1"), soort, 1, 170);
    // The estimate's kind is of program year 2010: its row is that of 2009.
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2009, QStringLiteral("TavUitSchatVelden")));
    // The lock is in the name of user 7, who is also the current user. Even so the row is not
    // written, and the send is marked with BijwerkenNodig to be tried again.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 7 WHERE Jaar = 2009"));
    r.DatumVerzonden = Dag(2010, 3, 1);
    BergVerzendInfo(Dm(), r);
    UpdateVerzendStatus(Dm(), r);
    TVerzendStatusRec gelezen;
    ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("SCH1"), gelezen));
    EXPECT_TRUE(gelezen.BijwerkenNodig);
    // The result counts the sends that were completed. While the lock is there it is 0, and the
    // send keeps waiting. After the release the next round gives 1.
    EXPECT_EQ(UpdateVerzendStatussen(Dm(), 0), 0);

    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = NULL WHERE Jaar = 2009"));
    EXPECT_EQ(UpdateVerzendStatussen(Dm(), 0), 1);
    TUitschatveldenRec us;
    ASSERT_TRUE(GetUitSchatVeldenTabel(Dm(), m_klant, 2009, us, QStringLiteral("TavUitSchatVelden")));
    // The row now holds the id, state and date of the send, although UpdateVerzendStatus was not
    // called for it again: the mark in the database was enough.
    EXPECT_EQ(us.SchattingMsgId, QStringLiteral("SCH1"));
    EXPECT_EQ(us.SchattingStatus, 1);
    EXPECT_EQ(us.SchattingVerzonden, QStringLiteral("01032010"));
}

TEST_P(VerzendStatusTest, LijstrecordNaarVerzendrecord)
{
    rvx::TVerzendStatusRec s;
    s.ZetProgramID(bs::IB2021);
    s.ZetBerichtID(QStringLiteral("L1"));
    s.ZetFiNummer(QStringLiteral("123456782"));
    s.ZetJaar(2021);
    s.ZetBelastingMiddel(1);
    s.ZetStatusDatum(QStringLiteral("01032022"));
    s.ZetStatusTijd(QStringLiteral("1200"));
    // The index decides where the status comes from: 14 gives 155 whatever the record's own status
    // is, here 0, while 1 takes over the status of the record.
    const struct {
        uint8_t index;
        int status;
        int verwacht;
    } gevallen[] = {{14, 0, 155}, {1, 170, 170}};
    for (const auto& g : gevallen) {
        s.ZetStatusIndex(g.index);
        s.ZetVerzendStatus(g.status);
        TVerzendStatusRec r;
        ASSERT_TRUE(StatusRecToVerzendInfo(Dm(), s, r));
        EXPECT_EQ(r.VerzendStatus, g.verwacht);
        // The list record was given no period or run number, so 40 and 1 are supplied by the
        // conversion.
        EXPECT_EQ(r.Periode, 40);
        EXPECT_EQ(r.Runnummer, 1);
        EXPECT_EQ(DatumNaarTekst(r.DatumVerzonden), QStringLiteral("01032022"));
    }
    s.ZetStatusIndex(1);
    s.ZetVerzendStatus(250);
    TVerzendStatusRec r;
    // Status 250 is unknown. The conversion then returns false and shows a message with the
    // number, so the caller must not use the record.
    EXPECT_FALSE(StatusRecToVerzendInfo(Dm(), s, r));
    ASSERT_FALSE(m_meldingen.isEmpty());
    EXPECT_TRUE(m_meldingen.last().contains(QStringLiteral("Foutieve verzendstatus: 250")));

    // A record of a later tax year stays in its list.
    s.ZetVerzendStatus(170);
    s.ZetJaar(2022);
    // Starts as true, so the check below proves that the call itself sets it to false.
    bool klaar = true;
    EXPECT_FALSE(VerwerkStatuslijstRecord(Dm(), s, klaar));
    EXPECT_FALSE(klaar);
}

TEST_P(VerzendStatusTest, AkkoordKlantLaatDeVerzendingDoorgaan)
{
    // The cases below count on this setting, so the test stops here if it is off.
    ASSERT_TRUE(RvxStaat().UseRVXdatabase);
    // Status 0 goes on to 100. Status 40 stays 40, except with medium "w", which goes to 155.
    // Medium "n" needs a valid pin: four characters are refused and five accepted. Status 60 first
    // asks a question, where No keeps 60 and Yes gives 100. Statuses 10 and 170 are refused with a
    // text that names them.
    const struct {
        const char* id;
        int status;
        const char* medium;
        const char* pin;
        int antwoord;
        bool ok;
        int nieuweStatus;
        const char* fout;
    } gevallen[] = {
        {"A1", 0, "d", "", mr::OK, true, 100, ""},
        {"A2", 40, "d", "", mr::OK, true, 40, ""},  // approved in the feedback dialog: stays 40
        {"A3", 40, "w", "", mr::OK, true, 155, ""},
        {"A4", 40, "n", "1234", mr::OK, false, 40, "A4- Pincode niet goed"},
        {"A5", 40, "n", "12345", mr::OK, true, 40, ""},
        {"A9", 10, "d", "", mr::OK, false, 10, "Verzending A9 heeft status 10"},
        {"A6", 60, "d", "", mr::No, false, 60, "Fout bij akkoordverklaring"},
        {"A7", 60, "d", "", mr::Yes, true, 100, ""},
        {"A8", 170, "d", "", mr::OK, false, 170, "Verzending A8 heeft status 170"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.id);
        TVerzendStatusRec r = Verzending(QLatin1String(g.id), bs::IB2021, 1, g.status);
        r.VerzendMedium = QLatin1String(g.medium);
        r.DatumAkkoord = Dag(2022, 3, 4);
        // Filled in beforehand, so the check below can show that a successful approval clears it.
        r.Toelichting = QStringLiteral("opmerking");
        BergVerzendInfo(Dm(), r);
        m_antwoord = g.antwoord;
        // Emptied for each row, because the number of messages is compared: one question for
        // status 60 and none for the others.
        m_meldingen.clear();
        QString fout;
        EXPECT_EQ(ZetKlantAkkoord(Dm(), r.BerichtGUID, QLatin1String(g.pin), r.VerzendMedium, fout), g.ok);
        EXPECT_EQ(fout, QLatin1String(g.fout));
        EXPECT_EQ(m_meldingen.size(), g.status == 60 ? 1 : 0);
        TVerzendStatusRec gelezen;
        ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), r.BerichtGUID, gelezen));
        EXPECT_EQ(gelezen.VerzendStatus, g.nieuweStatus);
        // With 155 the approval date is taken over as the date of sending, here 4 March 2022.
        if (g.nieuweStatus == 155)
            EXPECT_EQ(DatumNaarTekst(gelezen.DatumVerzonden), QStringLiteral("04032022"));
        if (g.ok)
            EXPECT_TRUE(gelezen.Toelichting.isEmpty());
        if (g.ok && QLatin1String(g.medium) == QLatin1String("n")) {
            EXPECT_EQ(gelezen.JNPinCode, QStringLiteral("j"));
            // The stored pin is compared through PinCodeKlopt and not as plain text, so the test
            // does not depend on how it is kept.
            EXPECT_TRUE(PinCodeKlopt(gelezen.PinCode, QStringLiteral("12345")));
        }
    }
    QString fout;
    // An unknown id is an ordinary refusal with a text, not an exception.
    EXPECT_FALSE(KeurVerzendingGoed(Dm(), QStringLiteral("ONBEKEND"), fout));
    EXPECT_EQ(fout, QStringLiteral("Verzending ONBEKEND niet gevonden"));
}

TEST(KlantAkkoord, DatumWaarschuwingEnUitleg)
{
    // The day is passed in, so the limits do not depend on the clock. An approval date may lie 21
    // days back or 3 days ahead; 22 days back or 4 days ahead gives the warning.
    const QDate vandaag(2022, 3, 30);
    EXPECT_TRUE(AkkoordDatumAfwijkend(vandaag.addDays(-22), vandaag));
    EXPECT_FALSE(AkkoordDatumAfwijkend(vandaag.addDays(-21), vandaag));
    EXPECT_FALSE(AkkoordDatumAfwijkend(vandaag.addDays(3), vandaag));
    EXPECT_TRUE(AkkoordDatumAfwijkend(vandaag.addDays(4), vandaag));
    // The empty texts are blank lines between the paragraphs and count as entries, so their places
    // matter too.
    EXPECT_EQ(AkkoordUitleg(true, {QStringLiteral("d"), QStringLiteral("p")}, true),
              (QStringList{QStringLiteral("De klant gaat akkoord met het inzenden van de aangiften"), QString(),
                           QStringLiteral("Na een klik op Ok worden de verzendbestand(en) naar Te verzenden verplaatst"),
                           QString(), QStringLiteral("Druk de aangifte(n) af via het afdrukscherm"), QString()}));
    EXPECT_EQ(AkkoordUitleg(false, {QStringLiteral("d")}, false).size(), 6);
    // Five characters are not enough: the tab makes this pin invalid. Letters are allowed, as the
    // next check shows.
    EXPECT_FALSE(PincodeGeldig(QStringLiteral("12\t45")));
    EXPECT_TRUE(PincodeGeldig(QStringLiteral("a2c4e")));
}

// The TEST_P bodies above are only patterns. They run once they are instantiated for the databases
// here, so this line has to stay with the fixture.
IB_DB_TESTS(VerzendStatusTest);

}  // namespace
