// The personal data of a person client: the claim while the window is open,
// the personal-number checks, the save in one transaction and the address
// that clients share.
#include "clients/nawgegevens.h"
#include "database/datamodule.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/onderhoud.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/datums.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Drives the client functions against a test database in the order a window would.
// MaakNieuweNAWKlant or LaadNAWKlant fills the working records, a test edits them, ControleerNAW
// judges them and BergNAWGegevens writes them. The result is read back through SQL or OpenPersoon.
// The current user ID in ModuleStaat is shared state: a claim is made in that user's name, so a
// test switches it before playing somebody else. The two-adviser fixture further down builds on
// this one and changes the database login as well.
class NAWGegevensTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('klaas', 'Klaas Vos', 1)"));
        m_piet = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
        m_klaas = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'klaas'"));
        Gebruiker(m_piet);
    }
    // Only the ID in the module state changes; the connection stays the same. One login can so
    // play both Piet and Klaas.
    void Gebruiker(qint64 id) { ModuleStaat(Dm()).HuidigeGebruiker.ID = id; }
    qint64 Getal(const QString& sql)
    {
        // Gives the first column of the first row. A failing query or an empty result is reported
        // with its SQL, and the value is then 0. A NULL column also reads as 0.
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toLongLong();
    }
    // A new client saved through the rules as the window does.
    qint32 NieuweKlant(const QString& achternaam, const QString& bsn, const QString& straat)
    {
        TNAWGegevensRec rec;
        TNAWWerkRecords w;
        MaakNieuweNAWKlant(Dm(), rec, w);
        w.Persoon.Achternaam = achternaam;
        w.Persoon.GeboorteDatum = QStringLiteral("01011970");
        // An accepted number is put in the working records by VerlaatBSN itself, so it is not
        // assigned here. Clients within one test need different numbers, or the outcome is not
        // Genomen.
        EXPECT_EQ(VerlaatBSN(Dm(), w, bsn).soort, TBSNUitkomst::Genomen);
        // An empty street means a client without an address, so the house number and place are
        // left empty too.
        w.Adres.StraatPostbus = straat;
        w.Adres.Huisnr = straat.isEmpty() ? QString() : QStringLiteral("1");
        w.Adres.Plaats = straat.isEmpty() ? QString() : QStringLiteral("Ergens");
        // ASSERT macros cannot be used in a function that returns a value, so after a refused
        // check the save below still runs.
        EXPECT_TRUE(ControleerNAW(Dm(), rec, w, true, Stil(), Vandaag()));
        BergNAWGegevens(Dm(), rec, w);
        return rec.KlantID;
    }
    // Answers every question with yes and keeps the messages.
    TNAWVragen Stil()
    {
        // The first callback collects messages in the fixture, the other two agree to whatever is
        // asked. The list grows over calls, so a test that counts messages must know what came
        // before or clear it.
        return {[this](const QString& t) { meldingen << t; }, [](const QString&) { return true; },
                [](const QString&) { return true; }};
    }
    QStringList meldingen;
    qint64 m_piet = 0, m_klaas = 0;
};

TEST_P(NAWGegevensTest, NieuweKlantMetAchtCijfersEnZonderAdres)
{
    // Eight digits are filled up to nine with a leading zero, so 12345672 is read back as
    // 012345672.
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("12345672"), QString());
    ASSERT_NE(id, 0);
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    OpenPersoon(Dm(), id, klant, persoon, adres);
    EXPECT_EQ(persoon.SoFiNummer, QStringLiteral("012345672"));
    EXPECT_EQ(klant.TypeKlant, QStringLiteral("p"));
    EXPECT_EQ(klant.DatumKlantSinds, Vandaag());
    // No address typed: no empty address row.
    EXPECT_EQ(persoon.AdresID, 0);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAdressen")), 0);
    // The client-year row of 2021 with its book year and an empty stream.
    TUitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), id, 2021, jaar));
    // Dates are kept as text in the order day, month, year: 01012021 is 1 January 2021.
    EXPECT_EQ(jaar.BeginBoekJaar, QStringLiteral("01012021"));
    EXPECT_EQ(jaar.EindeBoekJaar, QStringLiteral("31122021"));
    EXPECT_NE(jaar.BlobID, 0);
    // A finished save leaves no claim behind; otherwise the client would stay blocked for other
    // users.
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 0);
}

TEST_P(NAWGegevensTest, BSNVanEenAndereKlant)
{
    const qint32 jansen = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"), QString());
    TNAWGegevensRec rec;
    TNAWWerkRecords w;
    MaakNieuweNAWKlant(Dm(), rec, w);
    w.Persoon.Achternaam = QStringLiteral("Vos");
    w.Persoon.GeboorteDatum = QStringLiteral("01011980");
    // Five digits are refused as a number, unlike the eight digits that the previous test sees
    // accepted.
    EXPECT_EQ(VerlaatBSN(Dm(), w, QStringLiteral("12345")).soort, TBSNUitkomst::Ongeldig);
    const TBSNUitkomst uit = VerlaatBSN(Dm(), w, QStringLiteral("123456782"));
    ASSERT_EQ(uit.soort, TBSNUitkomst::AlAanwezig);
    EXPECT_EQ(uit.andereKlant, jansen);
    // Only the start and the end of the question are compared; the part between them is left free.
    EXPECT_TRUE(uit.vraag.startsWith(QStringLiteral("Het BSN 123456782 is al aanwezig in de database.\r\n")));
    EXPECT_TRUE(uit.vraag.endsWith(QStringLiteral("\r\nWilt u de gegevens van deze persoon openen?")));
    // Answered No: the save refuses the number.
    EXPECT_FALSE(ControleerNAW(Dm(), rec, w, true, Stil(), Vandaag()));
    // Stil agrees to every question, so this refusal cannot be talked away. The count of one also
    // shows that storing Jansen through the same callbacks gave no message.
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Sofinummer 123456782 behoort al aan ")));
    // Answered Yes: the window holds the other client under a claim.
    OpenAndereNAWKlant(Dm(), w, jansen);
    // The new client that was being typed is replaced in the same working records by the stored
    // one.
    EXPECT_FALSE(w.NieuweKlant);
    EXPECT_EQ(w.Persoon.Achternaam, QStringLiteral("Jansen"));
    EXPECT_EQ(Getal(QStringLiteral("SELECT LockGebruikerID FROM TavKlanten WHERE ID = %1").arg(jansen)), m_piet);
    // Opening the other client took a claim, so it has to be given back before the count below can
    // be 0.
    GeefNAWKlantVrij(Dm(), w);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 0);
}

TEST_P(NAWGegevensTest, ClaimVanEenAndereGebruiker)
{
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"), QString());
    TNAWWerkRecords piet;
    QString houder;
    // The claim is stored in the client row under Piet's ID, which is why the switch to Klaas
    // below finds the client in use.
    ASSERT_EQ(LaadNAWKlant(Dm(), id, piet, houder), TNAWLaden::Geladen);
    Gebruiker(m_klaas);
    TNAWWerkRecords klaas;
    EXPECT_EQ(LaadNAWKlant(Dm(), id, klaas, houder), TNAWLaden::InGebruik);
    // The holder is reported by the Naam column, not by the login name piet.
    EXPECT_EQ(houder, QStringLiteral("Piet Jansen"));
    // Editing anyway reads the client without taking Piet's claim.
    ASSERT_EQ(LaadNAWKlant(Dm(), id, klaas, houder, true), TNAWLaden::Geladen);
    // Geclaimd tells whether these records own the claim. It is false here, so the release below
    // must leave Piet's ID in the row.
    EXPECT_FALSE(klaas.Geclaimd);
    EXPECT_EQ(klaas.Persoon.Achternaam, QStringLiteral("Jansen"));
    GeefNAWKlantVrij(Dm(), klaas);
    EXPECT_EQ(Getal(QStringLiteral("SELECT LockGebruikerID FROM TavKlanten WHERE ID = %1").arg(id)), m_piet);
    // Switching to a client that another user holds keeps the current one.
    TNAWGegevensRec rec;
    MaakNieuweNAWKlant(Dm(), rec, klaas);
    // The message is examined too, so the exception is caught by hand; ADD_FAILURE covers the case
    // that nothing is thrown.
    try {
        OpenAndereNAWKlant(Dm(), klaas, id);
        ADD_FAILURE() << "een klant die een ander bewerkt";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().endsWith(QStringLiteral("\r\nworden momenteel bewerkt door Piet Jansen")))
            << e.Melding().toStdString();
    }
    // A refused switch must leave the working records as they were, here still the new client.
    EXPECT_TRUE(klaas.NieuweKlant);
    // Piet's claim is released under Piet's own ID, so the current user is set back first.
    Gebruiker(m_piet);
    GeefNAWKlantVrij(Dm(), piet);
    EXPECT_EQ(LaadNAWKlant(Dm(), 999999, piet, houder), TNAWLaden::NietGevonden);
}

TEST_P(NAWGegevensTest, GedeeldAdresLoskoppelen)
{
    const qint32 a = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"), QStringLiteral("Dorpsstraat"));
    const qint32 b = NieuweKlant(QStringLiteral("Vos"), QStringLiteral("111222333"), QString());
    const qint64 gedeeld = Getal(QStringLiteral("SELECT AdresID FROM TavPersonen WHERE KlantID = %1").arg(a));
    // The sharing is made directly in the table: b was stored without an address and now points to
    // the row of a.
    VoerUit(QStringLiteral("UPDATE TavPersonen SET AdresID = %1 WHERE KlantID = %2").arg(gedeeld).arg(b));

    TNAWGegevensRec rec;
    rec.KlantID = b;
    TNAWWerkRecords w;
    QString houder;
    ASSERT_EQ(LaadNAWKlant(Dm(), b, w, houder), TNAWLaden::Geladen);
    // The count includes the client itself: a and b together make 2.
    EXPECT_EQ(w.AdresGebruik, 2);
    // Takes only the working records and no database, so the stored link of b changes no earlier
    // than at the save.
    KoppelNAWAdresLos(w);
    w.Adres.StraatPostbus = QStringLiteral("Kerkweg");
    w.Adres.Huisnr = QStringLiteral("7");
    w.Adres.Plaats = QStringLiteral("Elders");
    ASSERT_TRUE(ControleerNAW(Dm(), rec, w, true, Stil(), Vandaag()));
    BergNAWGegevens(Dm(), rec, w);
    // The save gives b an address row of its own. Had it written to the shared row, a would have
    // moved to Kerkweg as well.
    EXPECT_NE(w.Persoon.AdresID, gedeeld);
    TTavAdresRec adres;
    ASSERT_TRUE(GetAdres(Dm(), static_cast<qint32>(gedeeld), adres));
    EXPECT_EQ(adres.StraatPostbus, QStringLiteral("Dorpsstraat"));
    EXPECT_EQ(Getal(QStringLiteral("SELECT AdresID FROM TavPersonen WHERE KlantID = %1").arg(a)), gedeeld);
}

TEST_P(NAWGegevensTest, MisluktOpslaanLaatNietsHalfsAchter)
{
    TNAWGegevensRec rec;
    TNAWWerkRecords w;
    MaakNieuweNAWKlant(Dm(), rec, w);
    w.Persoon.Achternaam = QStringLiteral("Jansen");
    // An address is filled in so that the save has an address row to write; without it the count
    // of 0 in TavAdressen would prove nothing about the undo.
    w.Adres.StraatPostbus = QStringLiteral("Dorpsstraat");
    // The client-year row cannot be written: the whole save is undone.
    VoerUit(QStringLiteral("DROP TABLE TavUitSchatVelden"));
    EXPECT_THROW(BergNAWGegevens(Dm(), rec, w), ETavFout);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten")), 0);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAdressen")), 0);
    // The records in memory must match the undone save as well: still new and with ID 0. With a
    // leftover ID they would point to a client that does not exist.
    EXPECT_TRUE(w.NieuweKlant);
    EXPECT_EQ(w.Klant.ID, 0);
    EXPECT_EQ(rec.KlantID, 0);
}

TEST_P(NAWGegevensTest, ControlesVoorOpslaan)
{
    TNAWGegevensRec rec;
    TNAWWerkRecords w;
    MaakNieuweNAWKlant(Dm(), rec, w);
    // Each case breaks one rule and keeps the other fields valid, so exactly one message is
    // expected.
    struct Geval {
        const char* achternaam;
        const char* bsn;
        const char* geboren;
        const char* melding;
    };
    // The wrong number fails the eleven test: for 123456789 the weights 9 down to 2 and -1 give
    // 147, no multiple of 11. For 123456782 the sum is 154, which is 14 times 11.
    const Geval gevallen[] = {
        {"", "123456782", "01011970", "De achternaam is nog niet ingevuld"},
        {"Jansen", "123456789", "01011970", "Sofinummer 123456789 is onjuist "},
        {"Jansen", "123456782", "", "De geboortedatum is niet ingevuld"},
    };
    for (const Geval& g : gevallen) {
        meldingen.clear();
        w.Persoon.Achternaam = QString::fromUtf8(g.achternaam);
        // Set directly instead of through VerlaatBSN, so that the check before saving meets the
        // wrong number itself.
        w.Persoon.SoFiNummer = QString::fromUtf8(g.bsn);
        w.Persoon.GeboorteDatum = QString::fromUtf8(g.geboren);
        EXPECT_FALSE(ControleerNAW(Dm(), rec, w, true, Stil(), Vandaag())) << g.melding;
        // Comparing the whole list also catches a second, unexpected message. The trailing space
        // in a text counts.
        EXPECT_EQ(meldingen, QStringList{QString::fromUtf8(g.melding)});
    }
    // An empty number of a person of a return must be confirmed.
    w.Persoon.Achternaam = QStringLiteral("Jansen");
    w.Persoon.GeboorteDatum = QStringLiteral("01011970");
    w.Persoon.SoFiNummer.clear();
    QStringList vragen;
    // Starts from the agreeing callbacks and replaces just the confirmation, which notes the
    // question and answers no.
    TNAWVragen nee = Stil();
    nee.bevestig = [&](const QString& t) {
        vragen << t;
        return false;
    };
    EXPECT_FALSE(ControleerNAW(Dm(), rec, w, true, nee, Vandaag()));
    EXPECT_EQ(vragen, QStringList{QStringLiteral("Het sofinummer is niet ingevuld. \r\nIs dit Ok? ")});
}

IB_DB_TESTS(NAWGegevensTest);

// Two advisers with logins of their own (server roles on PostgreSQL, as the
// office makes them) on one client: Anna holds the window, Bert opens it
// anyway ("Negeren").
class NAWTweeAdviseursTest : public NAWGegevensTest {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the database and sets Piet as the current user, in whose
        // name the client below is stored.
        NAWGegevensTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const QString& login : {anna, bert}) {
            if (IsPostgres()) {
                // Roles belong to the whole PostgreSQL server and not to one database, so a
                // leftover with the same name would make CREATE ROLE fail.
                VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + login);
                VoerUit(QStringLiteral("CREATE ROLE ") + login + QStringLiteral(" LOGIN PASSWORD 'Geheim-12'"));
                VoerUit(QStringLiteral("GRANT qx_user, qx_dorop, qx_lijstop TO ") + login);
            }
            // Both places of %1 are filled with the login. With process ID 4711 the name becomes
            // Adviseur naw_anna_4711, which is what the messages must show.
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('%1', 'Adviseur %1', 1)")
                        .arg(login));
        }
        klant = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"), QStringLiteral("Dorpsstraat"));
    }
    void TearDown() override
    {
        // SetUp may have stopped before there was a database, so that is asked first.
        if (HeeftDm() && IsPostgres()) {
            // A test can end on the connection of Anna or Bert, and PostgreSQL does not drop the
            // role that is in use by the session itself.
            Herverbind();
            for (const QString& login : {anna, bert}) {
                // PostgreSQL refuses to drop a role that still owns objects or holds privileges,
                // so these go first.
                VoerUit(QStringLiteral("DROP OWNED BY ") + login);
                VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + login);
            }
        }
        NAWGegevensTest::TearDown();
    }
    // The login's own run of the program: his connection and his user row.
    void Als(const QString& login)
    {
        // Connection and current user must change together. Working records loaded earlier stay in
        // memory across the switch, which is how two windows are open at once although the logins
        // take turns.
        HerverbindAls(login, QStringLiteral("Geheim-12"));
        TTavModuleStaat& staat = ModuleStaat(Dm());
        staat.HuidigeGebruiker.Gebruikersnaam = login;
        staat.HuidigeGebruiker.ID = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '%1'").arg(login));
    }
    // Reads the client afresh from the database, so a test compares what was stored and not what a
    // window still holds.
    TavPersonenRec Opgeslagen()
    {
        TavKlantenRec k;
        TavPersonenRec p;
        TTavAdresRec a;
        OpenPersoon(Dm(), klant, k, p, a);
        return p;
    }
    // A free client has NULL in this column, which is turned into 0.
    qint64 Houder() { return Getal(QStringLiteral("SELECT COALESCE(LockGebruikerID, 0) FROM TavKlanten WHERE ID = %1").arg(klant)); }

    // Members are initialised in the order of declaration, so pid must stay above the two logins
    // made from it. The process ID keeps runs at the same time on one server apart.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString anna = QStringLiteral("naw_anna_") + pid;
    const QString bert = QStringLiteral("naw_bert_") + pid;
    qint32 klant = 0;
};

// Each saves the fields he changed: nothing of the other is lost, and
// Bert's save leaves Anna's claim in place.
TEST_P(NAWTweeAdviseursTest, ElkBewaartZijnEigenVelden)
{
    TNAWGegevensRec rec;
    rec.KlantID = klant;
    TNAWWerkRecords a, b;
    QString houder;
    Als(anna);
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, a, houder), TNAWLaden::Geladen);
    // Kept now, because Als(bert) replaces the current user.
    const qint64 annaID = ModuleStaat(Dm()).HuidigeGebruiker.ID;
    Als(bert);
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, b, houder), TNAWLaden::InGebruik);
    EXPECT_EQ(houder, QStringLiteral("Adviseur ") + anna);
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, b, houder, true), TNAWLaden::Geladen);

    b.Persoon.Email = QStringLiteral("jansen@example.nl");
    BergNAWGegevens(Dm(), rec, b);
    EXPECT_EQ(Houder(), annaID);

    Als(anna);
    a.Persoon.Achternaam = QStringLiteral("Pietersen");
    a.Persoon.Telefoon = QStringLiteral("0301234567");
    // Anna's records were loaded before Bert's save and still have an empty e-mail field. Writing
    // the whole record would wipe his entry, so only what differs from her loaded values may be
    // stored.
    BergNAWGegevens(Dm(), rec, a);
    const TavPersonenRec p = Opgeslagen();
    EXPECT_EQ(p.Achternaam, QStringLiteral("Pietersen"));
    EXPECT_EQ(p.Telefoon, QStringLiteral("0301234567"));
    EXPECT_EQ(p.Email, QStringLiteral("jansen@example.nl"));
    // Anna saves as the holder, so her save does end the claim, unlike Bert's.
    EXPECT_EQ(Houder(), 0);
}

// Both change the same field: the later save is refused with the fields and
// the other adviser named, and what the first stored stays.
TEST_P(NAWTweeAdviseursTest, ZelfdeVeldWordtGeweigerd)
{
    TNAWGegevensRec rec;
    rec.KlantID = klant;
    TNAWWerkRecords a, b;
    QString houder;
    Als(anna);
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, a, houder), TNAWLaden::Geladen);
    Als(bert);
    // Bert loads before Anna saves, so his records start from the old telephone and house number.
    // That makes both fields a conflict later on.
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, b, houder, true), TNAWLaden::Geladen);
    Als(anna);
    a.Persoon.Telefoon = QStringLiteral("0301111111");
    a.Adres.Huisnr = QStringLiteral("3");
    BergNAWGegevens(Dm(), rec, a);

    Als(bert);
    b.Persoon.Telefoon = QStringLiteral("0302222222");
    b.Adres.Huisnr = QStringLiteral("5");
    // This field conflicts with nothing. It is changed to show that a refusal stops the whole save
    // and not just the fields in conflict.
    b.Persoon.Email = QStringLiteral("jansen@example.nl");
    try {
        BergNAWGegevens(Dm(), rec, b);
        ADD_FAILURE() << "opgeslagen over de wijziging van een ander heen";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral(" zijn gewijzigd door Adviseur ") + anna)) << e.Melding().toStdString();
        // The fields are listed by their labels, across the person and the address, and the e-mail
        // field is not among them.
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("(Telefoonnummer thuis, Huisnummer)"))) << e.Melding().toStdString();
    }
    const TavPersonenRec p = Opgeslagen();
    EXPECT_EQ(p.Telefoon, QStringLiteral("0301111111"));
    EXPECT_EQ(p.Email, QString());
    // 3 is Anna's number; 1 would mean that her save was lost and 5 that Bert's went through.
    EXPECT_EQ(Getal(QStringLiteral("SELECT Huisnr FROM TavAdressen WHERE ID = %1").arg(p.AdresID)), 3);
    // The window keeps what Bert typed.
    EXPECT_EQ(b.Persoon.Telefoon, QStringLiteral("0302222222"));
}

// Anna's window is open on the client when his claim is given up for her
// and the administrator merges him into another client: her save is
// refused and leaves him merged, not active again.
TEST_P(NAWTweeAdviseursTest, SamengevoegdeKlantWordtNietTeruggezet)
{
    TNAWGegevensRec rec;
    rec.KlantID = klant;
    TNAWWerkRecords a;
    QString houder;
    Als(anna);
    ASSERT_EQ(LaadNAWKlant(Dm(), klant, a, houder), TNAWLaden::Geladen);
    Herverbind();
    Gebruiker(m_piet);
    // The number must differ, because 123456782 still belongs to the client that is about to be
    // merged.
    const qint32 behouden = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("111222333"), QStringLiteral("Dorpsstraat"));
    // The claim disappears from the table only; Anna's working records in memory are not touched
    // and know nothing of it.
    VoerUit(QStringLiteral("UPDATE TavKlanten SET LockGebruikerID = NULL WHERE ID = %1").arg(klant));
    QStringList resultaat;
    // The first client is merged into the second, so klant ends with Flag 0 and behouden remains.
    OntdubbelKlant(Dm(), klant, behouden, resultaat);
    ASSERT_EQ(resultaat.size(), 1);

    Als(anna);
    // A real change, so that the save has something to write.
    a.Persoon.Telefoon = QStringLiteral("0301111111");
    try {
        BergNAWGegevens(Dm(), rec, a);
        ADD_FAILURE() << "een samengevoegde klant opgeslagen";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("is samengevoegd met een andere klant"))) << e.Melding().toStdString();
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT Flag FROM TavKlanten WHERE ID = %1").arg(klant)), 0);
    EXPECT_EQ(Opgeslagen().Telefoon, QString());
}

IB_DB_TESTS(NAWTweeAdviseursTest);

// Needs no database: today's date is passed in as text, so the outcomes do not depend on the day
// of the run.
TEST(NAWGegevensTekst, DatumsEnBelastingkantoren)
{
    TavKlantenRec k;
    EXPECT_EQ(NAWKlantStatus(k), QStringLiteral("Huidige klant "));
    k.DatumKlantTot = QStringLiteral("01012021");
    EXPECT_EQ(NAWKlantStatus(k), QStringLiteral("Voormalige klant "));
    k.DatumKlantSinds = QStringLiteral("01062021");
    EXPECT_TRUE(NAWDatumVerdacht(k, QStringLiteral("15122026")));  // ends before it starts
    k.DatumKlantTot.clear();
    EXPECT_FALSE(NAWDatumVerdacht(k, QStringLiteral("15122026")));
    // The dates are compared as dates, not as text: 01062021 sorts before 15052021, yet 1 June
    // comes after 15 May.
    EXPECT_TRUE(NAWDatumVerdacht(k, QStringLiteral("15052021")));  // starts after today
    EXPECT_TRUE(NAWEindDatumWaarschuwing(QStringLiteral("01012021"), QStringLiteral("15122026")).isEmpty());
    // An end date in the future does give the warning: 1 January 2030 lies after 15 December 2026,
    // although its text sorts first.
    EXPECT_TRUE(NAWEindDatumWaarschuwing(QStringLiteral("01012030"), QStringLiteral("15122026"))
                    .startsWith(QStringLiteral("Let op: bij het invullen van \"dienstverlening beëindigd op\" wordt \r\n")));

    // The codes are aligned to the right in four positions, so shorter ones start with blanks. The
    // first line has no code and gives 0.
    const QStringList regels{QStringLiteral("    (geen)"), QStringLiteral("1234 Amsterdam"),
                             QStringLiteral(" 567 Deventer"), QStringLiteral("  89 Zwolle")};
    EXPECT_EQ(InspectiecodeUitRegel(regels[0]), 0);
    EXPECT_EQ(InspectiecodeUitRegel(regels[1]), 1234);
    EXPECT_EQ(InspectiecodeUitRegel(regels[2]), 567);
    // No office starts with a B, so the next one in the alphabet is chosen: Deventer, at index 2
    // with the line without a code counted as 0. The case of the letter does not matter.
    EXPECT_EQ(InspectieRegelVoorLetter(regels, QLatin1Char('b')), 2);
    EXPECT_EQ(InspectieRegelVoorLetter(regels, QLatin1Char('Z')), 3);
}

}  // namespace
