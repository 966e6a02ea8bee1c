// The personal client list: which clients each view shows on which side,
// what moving a client writes (an accordant's client stays as "n", a client
// added by hand is removed), the list file round trip, and the dialog's
// refusal for a login with the list restriction.

#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "shell/klantengebruikerdialog.h"
#include "shell/tests/shelldbtest.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace {

// Seeds one office, one user and three clients: Akker, tied to the user as accordant by a 2021
// year row; Bos, a person with no tie; and the company Cats BV. The helpers build a view through
// the code under test or read the link table directly, so a test can compare what is shown with
// what is stored.
class KlantenlijstDialoogTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        TTavKantoorRec kantoor;
        kantoor.Kantoornaam = QStringLiteral("Noord");
        BergKantoor(Dm(), kantoor);
        m_kantoor = kantoor.ID;
        TTavGebruikerRec u;
        u.Gebruikersnaam = QStringLiteral("u");
        u.Naam = QStringLiteral("Uma");
        u.KantoorID = m_kantoor;
        BergGebruiker(Dm(), u);
        m_u = static_cast<qint32>(u.ID);
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_u;
        // Must equal the year of the row saved below, since that row is what makes Akker an
        // accordant's client.
        ModuleStaat(Dm()).HuidigJaarCache = 2021;
        m_accordant = Persoon(QStringLiteral("111222333"), QStringLiteral("Akker"));
        m_los = Persoon(QStringLiteral("123456782"), QStringLiteral("Bos"));
        m_bedrijf = Klant();
        VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (%1, 'Cats BV', '800000001')")
                    .arg(m_bedrijf));
        // SetUp itself writes no TavKlantenGebruikers row, so rows found there later come from the
        // calls in the test.
        TUitschatveldenRec jaar;
        jaar.KlantID = m_accordant;
        jaar.Jaar = 2021;
        jaar.AccordantID = m_u;
        BergUitSchatVelden(Dm(), jaar);
    }
    qint32 Klant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.KantoorID = m_kantoor;
        BergKlant(Dm(), k);
        return k.ID;
    }
    qint32 Persoon(const QString& bsn, const QString& naam)
    {
        const qint32 id = Klant();
        // The first arg fills %1; the two-argument overload then fills %2 and %3 in one pass, so a
        // percent sign in the first text is not taken for a marker.
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '%2', '%3')")
                    .arg(id)
                    .arg(bsn, naam));
        return id;
    }
    std::map<qint32, QString> Rijen()
    {
        // Keyed by client, so row order plays no part; a second row for one client would replace
        // the first.
        std::map<qint32, QString> uit;
        TTavDataSet d(cursorsoort::Statisch, QStringLiteral("SELECT KlantID, Relatie FROM TavKlantenGebruikers WHERE GebruikerID = ") +
                                                 QString::number(m_u));
        for (; !d.Eof(); d.Next()) uit[d.Waarde(QStringLiteral("KlantID")).toInt()] = d.Waarde(QStringLiteral("Relatie")).toString();
        return uit;
    }
    TKlantenlijsten Vul(int weergave)
    {
        TKlantenlijstKeuze k;
        k.Weergave = weergave;
        k.LijstKantoor = m_kantoor;
        k.OverigKantoor = m_kantoor;
        return VulKlantenlijsten(Dm(), m_u, k);
    }
    static std::vector<qint32> Ids(const std::vector<TKlantRegel>& lijst)
    {
        // Keeps the order of the list, so the comparisons made with it also fix the sort order.
        std::vector<qint32> ids;
        for (const auto& r : lijst) ids.push_back(r.KlantID);
        return ids;
    }
    qint32 m_kantoor = 0, m_u = 0, m_accordant = 0, m_los = 0, m_bedrijf = 0;
};

TEST_P(KlantenlijstDialoogTest, WeergavenEnVerplaatsen)
{
    TKlantenlijsten l = Vul(1);
    EXPECT_EQ(Ids(l.Mijn), std::vector<qint32>{m_accordant});
    EXPECT_EQ(Ids(l.Overig), (std::vector<qint32>{m_los, m_bedrijf}));  // "Bos, " before "Cats BV"
    // Only a surname was stored, so the comma and two spaces of the name format stay at the end.
    EXPECT_EQ(l.Mijn[0].Naam, QStringLiteral("Akker,  "));

    // Bos has no year row and gets "j". That relation falls outside view 3, so after the move view
    // 2 lists Bos alone and view 3 Akker alone.
    EXPECT_EQ(VerplaatsKlant(Dm(), m_los, m_u, true), QStringLiteral("j"));
    EXPECT_TRUE(BuitenWeergave(3, QStringLiteral("j")));
    EXPECT_EQ(Ids(Vul(2).Mijn), std::vector<qint32>{m_los});
    l = Vul(3);
    EXPECT_EQ(Ids(l.Mijn), std::vector<qint32>{m_accordant});
    EXPECT_TRUE(l.Overig.empty());

    // Off the list: the accordant's client stays as "n" so that the rebuild
    // does not put it back; the hand-added one goes.
    EXPECT_EQ(VerplaatsKlant(Dm(), m_accordant, m_u, false), QStringLiteral("n"));
    EXPECT_EQ(VerplaatsKlant(Dm(), m_los, m_u, false), QStringLiteral("x"));
    // Comparing the whole map also proves that the row of Bos is gone and not just changed.
    EXPECT_EQ(Rijen(), (std::map<qint32, QString>{{m_accordant, QStringLiteral("n")}}));
    l = Vul(1);
    EXPECT_TRUE(l.Mijn.empty());
    EXPECT_EQ(Ids(l.Overig), (std::vector<qint32>{m_accordant, m_los, m_bedrijf}));
    // Building view 1 again must leave the table as it was, with the "n" still in place.
    EXPECT_EQ(Rijen(), (std::map<qint32, QString>{{m_accordant, QStringLiteral("n")}}));
}

TEST_P(KlantenlijstDialoogTest, BestandHeenEnTerug)
{
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Klantenlijst.txt"));
    // A company without a number has nothing to write: three clients go in and two lines come out.
    const qint32 zonderNummer = Klant();
    VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, Bedrijfsnaam) VALUES (%1, 'Leeg')").arg(zonderNummer));
    SlaKlantenlijstOp(Dm(), {{QStringLiteral("a"), m_los, {}}, {QStringLiteral("b"), zonderNummer, {}}, {QStringLiteral("c"), m_bedrijf, {}}},
                      bestand);
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the CRLF line ends are compared byte for byte.
    EXPECT_EQ(f.readAll(), QByteArray("123456782\r\n800000001\r\n"));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Adds a number that no client here has and an empty line. Of the four lines, two count as
    // loaded.
    f.write("999999990\r\n\r\n");
    f.close();
    EXPECT_EQ(LaadKlantenlijst(Dm(), m_u, bestand), 2);
    // Akker is absent: loading the file adds no row for a client that is only tied through the
    // year row.
    EXPECT_EQ(Rijen(), (std::map<qint32, QString>{{m_los, QStringLiteral("j")}, {m_bedrijf, QStringLiteral("j")}}));
}

TEST_P(KlantenlijstDialoogTest, Dialoog)
{
    TdlgKlantenGEbruiker dialoog(Dm(), m_u);
    ASSERT_TRUE(dialoog.Start());
    EXPECT_EQ(dialoog.lKop->text(), QStringLiteral("Persoonlijke klantenlijst van Uma"));
    EXPECT_EQ(dialoog.lbMijn->count(), 1);
    EXPECT_EQ(dialoog.lAantalOverig->text(), QStringLiteral("Aantal 2"));
    dialoog.lbOverig->item(0)->setSelected(true);
    // click() runs the connected slot before it returns, so the counts can be checked at once.
    dialoog.bbNaarLijst->click();
    EXPECT_EQ(dialoog.lbMijn->count(), 2);
    EXPECT_EQ(dialoog.lAantalMijn->text(), QStringLiteral("Aantal 2"));

    // The list restriction of the login refuses the dialog.
    ModuleStaat(Dm()).AutoFilter = true;
    TdlgKlantenGEbruiker geweigerd(Dm(), m_u);
    const bool gestart = geweigerd.Start();
    // Switched back before the checks; the result was kept in a variable for that.
    ModuleStaat(Dm()).AutoFilter = false;
    EXPECT_FALSE(gestart);
    // value(0) gives an empty string on an empty list, so a missing message fails the check
    // without an index error.
    EXPECT_EQ(meldingen.value(0), QStringLiteral("U heeft geen rechten om de persoonlijke klantenlijst aan te passen"));
}

IB_DB_TESTS(KlantenlijstDialoogTest);

}  // namespace
