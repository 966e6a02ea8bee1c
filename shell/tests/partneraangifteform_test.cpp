// Joining a partner's own return into the open one and splitting the
// partner's part off, on a real client database (SQLite and PostgreSQL):
// the returns are stored and read as documents, and the documents, their
// client links, the return rows and their status lines are checked.

#include "calc/invoernummers.h"
#include "calc/middeling.h"
#include "calc/leningenenaandelen.h"
#include "calc/aangiftetabellen.h"
#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/studiejaren.h"
#include "database/aangifteinfo.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/verzendgegevens.h"
#include "returndoc/persoonrecords.h"
#include "shell/conversieform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/statusregels.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"
#include "testsupport/testaangifte.h"
#include "foundation/tekstfuncties.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The program's main form on the test database; the claims are taken
// directly, and the user's choices (the return to join, the new name) come
// from the test.
class PartnerAangifteHoofdForm : public TOrvHoofdForm {
public:
    PartnerAangifteHoofdForm()
    {
        Toepassing = QStringLiteral("Bswkvk9661");
        BestandsExtensie = QStringLiteral("A22a");
        // Reading a return updates the recent list in the settings.
        Instellingen().CreateIniBestanden(ProgrammaSectie());
    }
    bool BestandOk(int) override { return true; }
    bool BestandsToegang(int id) override
    {
        qint64 houder = 0;
        return LockDocument(*DataModule(), id, GeefGebruikerID(), houder);
    }
    void BestandVrijgeven(int id) override
    {
        TTavDocumentRec rec;
        if (GetDocument(*DataModule(), id, rec, true) && rec.LockGebruikerID == GeefGebruikerID())
            VrijgevenDocument(*DataModule(), id);
    }
    bool OpenPartnerAangifte() override { return Kies != 0 && LeesGegevens(Kies); }
    bool VraagNaamVoormaligePartner(QString& naam) override
    {
        naam = NieuweNaam;
        return !naam.isEmpty();
    }

    QStringList KiesTePlaatsenBestanden(const QString&) override { return TePlaatsen; }
    // After reading a database return the person screen brings the client
    // data and the workflow up to date; the test's form does it when asked.
    void LeesAlleSubForms() override
    {
        TOrvHoofdForm::LeesAlleSubForms();
        if (AlsPersoonScherm && Databasedocument) WerkKlantEnStatusBijNaLezen();
    }

    int Kies = 0;
    bool AlsPersoonScherm = false;
    QString NieuweNaam;
    QStringList TePlaatsen;
};



class PartnerAangifteTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ik = MaakHuidigeGebruiker(QStringLiteral("klaas"), QStringLiteral("Klaas Vaak"));
        adres = 0;
    }

    // Reading and storing returns leaves the open return's state behind.
    void TearDown() override
    {
        ResetAangifteStaat();
        HerstelAangifteInitDiensten();
        ResetOrvRekenData();
        ShellDbTest::TearDown();
    }

    qint32 Persoon(const QString& achternaam)
    {
        TavKlantenRec klant;
        klant.NieuweKlant = true;
        TavPersonenRec persoon;
        persoon.NieuwPersoon = true;
        persoon.Achternaam = achternaam;
        TTavAdresRec rij;
        rij.Nieuw = adres == 0;
        if (adres != 0) GetAdres(Dm(), adres, rij);
        else rij.StraatPostbus = QStringLiteral("Dorpsstraat");
        SavePersoon(Dm(), klant, persoon, rij);
        adres = persoon.AdresID;
        return klant.ID;
    }
    // Two clients at their own addresses, each with a return of his own
    // without partner: Jansen's and Visser's.
    struct TTweeAangiften {
        qint32 jansen, visser;
        int jansenDoc, visserDoc;
    };
    TTweeAangiften TweeLosseAangiften(PartnerAangifteHoofdForm& h)
    {
        TTweeAangiften t{};
        t.jansen = Persoon(QStringLiteral("Jansen"));
        adres = 0;
        t.visser = Persoon(QStringLiteral("Visser"));
        t.visserDoc = BewaarAangifte(h, QStringLiteral("visser"), t.visser, QStringLiteral("Visser"));
        t.jansenDoc = BewaarAangifte(h, QStringLiteral("jansen"), t.jansen, QStringLiteral("Jansen"));
        return t;
    }
    // A return of the client (with the partner client when given), stored
    // as a new document; its return rows point to it. Answers the document.
    int BewaarAangifte(PartnerAangifteHoofdForm& h, const QString& naam, qint32 klant, const QString& achternaam,
                       qint32 partner = 0, const QString& partnerNaam = QString())
    {
        h.ResetAlles();
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980"));
        if (partner != 0) a.Partner(QStringLiteral("02071982"));
        a.Herbereken();
        ZetPersoonVeld(0, 10021, achternaam);
        Invoer(0, b_PersoonID) = klant;
        Invoer(0, b_AdresID) = adres;
        if (partner != 0) {
            ZetPersoonVeld(1, 10021, partnerNaam);
            Invoer(1, b_PersoonID) = partner;
            Invoer(1, b_AdresID) = adres;
            Koppelpartners(Dm(), klant, partner);
        }
        h.Databasedocument = true;
        HuidigBestand() = naam;
        h.DocumentID = 0;
        AangifteGewijzigd() = true;
        h.OpslaanBestand();
        const int doc = h.DocumentID;
        for (const qint32 k : {klant, partner}) {
            if (k == 0) continue;
            TTavAangifteRec info;
            info.Nieuw = true;
            info.KlantID = k;
            info.Jaar = 2021;
            info.Periode = 40;
            info.BelastingMiddel = 1;
            info.DocumentID = doc;
            BergAangifteInfo(Dm(), info);
            // The client's record of the year, through which the file-management list finds the return.
            VoerUit(QStringLiteral("INSERT INTO TavUitSchatVelden (KlantID, Jaar, Flag, DatumInvoer, DatumMutatie) SELECT %1, "
                                   "2021, 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP WHERE NOT EXISTS (SELECT 1 FROM "
                                   "TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2021)")
                        .arg(k));
        }
        h.BestandVrijgeven(doc);
        h.ResetAlles();
        return doc;
    }
    TTavDocumentRec Document(qint64 id)
    {
        TTavDocumentRec rec;
        EXPECT_TRUE(GetDocument(Dm(), id, rec, true)) << id;
        return rec;
    }
    QStringList Koppelingen(qint64 doc)
    {
        QStringList lijst;
        for (TTavDataSet d(cursorsoort::Vooruit,
                           QStringLiteral("SELECT KlantID, Kenmerk FROM TavKlantenDocumenten WHERE DocumentID = %1 "
                                          "ORDER BY KlantID")
                               .arg(doc));
             !d.Eof(); d.Next())
            lijst << d.Waarde(QStringLiteral("KlantID")).toString() + d.Waarde(QStringLiteral("Kenmerk")).toString();
        return lijst;
    }
    TTavAangifteRec Rij(qint32 klant)
    {
        TTavAangifteRec info;
        EXPECT_TRUE(GetAangifteInfoOpSleutel(Dm(), klant, 2021, 40, 1, 0, info));
        return info;
    }
    qint32 PartnerVan(qint32 klant)
    {
        TavPersonenRec rec;
        return GetPersoon(Dm(), klant, rec) ? rec.PartnerID : -1;
    }
    std::string Gemeld() const { return meldingen.join(u'|').toStdString(); }

    qint32 adres = 0;
    qint64 ik = 0;
};

// The partner's return joins: its declarant becomes the partner, the links
// and the partner's return row move to the starting document, both get the
// joined status line and the partner's old document goes to the recycle bin,
// released. Reading the partner's return on the way adds nothing to its
// history and asks nothing about its status.
TEST_P(PartnerAangifteTest, PartnerAangifteToevoegen)
{
    PartnerAangifteHoofdForm h;
    const auto [jansen, visser, jansenDoc, visserDoc] = TweeLosseAangiften(h);
    ASSERT_GT(visserDoc, 0);
    ASSERT_GT(jansenDoc, 0);
    // Visser's return waits in the checking task.
    VoerUit(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = 300 WHERE ID = %1").arg(Rij(visser).ID));
    AddStatusregel(Dm(), Rij(visser).ID, 1000, QString(), 0, QString());
    VoerUit(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = 400 WHERE ID = %1").arg(Rij(visser).ID));
    ASSERT_TRUE(h.LeesGegevens(jansenDoc)) << Gemeld();
    ASSERT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));

    meldingen.clear();
    h.Kies = visserDoc;
    h.AlsPersoonScherm = true;
    ASSERT_TRUE(h.VoegPartnerAangifteToe()) << Gemeld();
    EXPECT_EQ(h.DocumentID, jansenDoc);
    EXPECT_EQ(HuidigBestand(), QStringLiteral("jansen"));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    EXPECT_EQ(PersoonVeld(1, 10021), QStringLiteral("Visser"));
    EXPECT_EQ(Invoer(0, b_PersoonID), jansen);
    EXPECT_EQ(Invoer(1, b_PersoonID), visser);
    EXPECT_FALSE(AangifteGewijzigd());
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.last().contains(QStringLiteral(" is toegevoegd.\r\nGeef de nieuwe huwelijkse situatie aan. ")))
        << Gemeld();
    EXPECT_EQ(PartnerVan(jansen), visser);
    EXPECT_EQ(Rij(visser).DocumentID, jansenDoc);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), Rij(visser).ID), 2080);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), Rij(jansen).ID), 2080);
    QStringList historie;
    for (TTavDataSet d(cursorsoort::Vooruit,
                       QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = %1 ORDER BY ID").arg(Rij(visser).ID));
         !d.Eof(); d.Next())
        historie << d.Waarde(QStringLiteral("StatusCode")).toString();
    EXPECT_EQ(historie.join(u','), QStringLiteral("1000,2080"));
    EXPECT_FALSE(meldingen.join(u'|').contains(QStringLiteral("De huidige status van de aangifte van "))) << Gemeld();
    const TTavDocumentRec oud = Document(visserDoc);
    EXPECT_EQ(oud.Flag, 0);
    EXPECT_EQ(oud.LockGebruikerID, 0);
    EXPECT_EQ(Document(jansenDoc).LockGebruikerID, ik);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);

    // Stored: the joined return reads back with both persons.
    h.BestandVrijgeven(jansenDoc);
    ASSERT_TRUE(h.LeesGegevens(jansenDoc));
    EXPECT_EQ(PersoonVeld(1, 10021), QStringLiteral("Visser"));
    EXPECT_EQ(Invoer(1, b_PersoonID), visser);
}

// Visser typed a study-grant period on his own return; joined as Jansen's
// partner, the period is the partner's in the stored return, and Jansen,
// who has none, has none.
TEST_P(PartnerAangifteTest, PartnerAangifteBrengtStudieperiodesMee)
{
    PartnerAangifteHoofdForm h;
    const auto [jansen, visser, jansenDoc, visserDoc] = TweeLosseAangiften(h);
    ASSERT_TRUE(h.LeesGegevens(visserDoc)) << Gemeld();
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    rijen.ZetByte(studie::RijOffset(0, 0) + studie::Niveau, 'H');
    rijen.ZetInt32(studie::RijOffset(0, 0) + studie::Beginjaar, 2014);
    rijen.ZetTekst(studie::RijOffset(0, 0) + studie::Begindatum, 20, QStringLiteral("01092014"));
    rijen.ZetTekst(studie::RijOffset(0, 0) + studie::Einddatum, 20, QStringLiteral("31082015"));
    AangifteGewijzigd() = true;
    h.OpslaanBestand();
    h.BestandVrijgeven(visserDoc);

    ASSERT_TRUE(h.LeesGegevens(jansenDoc)) << Gemeld();
    h.Kies = visserDoc;
    ASSERT_TRUE(h.VoegPartnerAangifteToe()) << Gemeld();
    h.BestandVrijgeven(jansenDoc);
    ASSERT_TRUE(h.LeesGegevens(jansenDoc)) << Gemeld();
    ASSERT_EQ(PersoonVeld(1, 10021), QStringLiteral("Visser"));
    const ib::TRecordBytes& gelezen = AangifteTabellen().Studiefinanciering;
    EXPECT_EQ(gelezen.Int32(studie::RijOffset(1, 0) + studie::Beginjaar), 2014);
    EXPECT_EQ(gelezen.Tekst(studie::RijOffset(1, 0) + studie::Begindatum, 20), QStringLiteral("01092014"));
    EXPECT_EQ(gelezen.Int32(studie::RijOffset(0, 0) + studie::Beginjaar), 0);
}

// A return that already holds a partner is a return with a partner: the
// join is refused. A chosen return with a (former) partner of its own asks
// first; No reads the starting return back and leaves the other document alone.
TEST_P(PartnerAangifteTest, ToevoegenGeweigerdOfAfgebroken)
{
    const qint32 jansen = Persoon(QStringLiteral("Jansen"));
    adres = 0;
    const qint32 visser = Persoon(QStringLiteral("Visser"));
    const qint32 bakker = Persoon(QStringLiteral("Bakker"));
    PartnerAangifteHoofdForm h;
    const int visserDoc = BewaarAangifte(h, QStringLiteral("visser"), visser, QStringLiteral("Visser"), bakker,
                                         QStringLiteral("Bakker"));
    const int jansenDoc = BewaarAangifte(h, QStringLiteral("jansen"), jansen, QStringLiteral("Jansen"));

    ASSERT_TRUE(h.LeesGegevens(visserDoc));
    meldingen.clear();
    // As the user chooses it: Extra, "Importeren aangifte partner".
    h.Actie(QStringLiteral("axJoinAangifte"))->trigger();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Er is al een partner in deze aangifte aanwezig.\r\nEr kan geen "
                                                    "nieuwe partner worden toegevoegd.  ")});

    h.BestandVrijgeven(visserDoc);
    ASSERT_TRUE(h.LeesGegevens(jansenDoc));
    meldingen.clear();
    antwoorden = {mr::No};
    h.Kies = visserDoc;
    EXPECT_FALSE(h.VoegPartnerAangifteToe());
    ASSERT_EQ(meldingen.size(), 1) << Gemeld();
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("In de aangifte van ")));
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("(Bakker")));
    EXPECT_EQ(h.DocumentID, jansenDoc);
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
    EXPECT_FALSE(h.ZonderVragen);
    const TTavDocumentRec ander = Document(visserDoc);
    EXPECT_EQ(ander.Flag, 1);
    EXPECT_EQ(ander.LockGebruikerID, 0);
    EXPECT_EQ(Rij(visser).DocumentID, visserDoc);
}

// Splitting: the former partner's part becomes a new document of its own
// (stored as converted, with its own address row), the partner's return row
// points to it, and the starting return loses the partner. A cancelled name
// reads the starting return back untouched.
TEST_P(PartnerAangifteTest, AangifteSplitsen)
{
    const qint32 jansen = Persoon(QStringLiteral("Jansen"));
    const qint32 visser = Persoon(QStringLiteral("Visser"));
    ASSERT_NE(adres, 0);
    PartnerAangifteHoofdForm h;
    const int jansenDoc = BewaarAangifte(h, QStringLiteral("jansen"), jansen, QStringLiteral("Jansen"), visser,
                                         QStringLiteral("Visser"));
    ASSERT_TRUE(h.LeesGegevens(jansenDoc));
    ASSERT_TRUE(AangifteMetPartner());

    meldingen.clear();
    // As the user chooses it: Extra, "Aangifte (ex-)partner afsplitsen... ".
    h.Actie(QStringLiteral("axSplitsAangifte"))->trigger();
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Gebruik deze functie indien de aangever en de partner")));
    EXPECT_EQ(h.DocumentID, jansenDoc);
    EXPECT_EQ(Invoer(1, b_PersoonID), visser);
    EXPECT_EQ(PersoonVeld(1, 10021), QStringLiteral("Visser"));
    EXPECT_EQ(Rij(visser).DocumentID, jansenDoc);
    EXPECT_EQ(Document(jansenDoc).LockGebruikerID, ik);

    CreateKlantenDocumentenRec(Dm(), visser, jansenDoc, QStringLiteral("E"));
    meldingen.clear();
    h.NieuweNaam = QStringLiteral("Visser apart");
    ASSERT_TRUE(h.SplitsAangifte()) << Gemeld();
    EXPECT_EQ(h.DocumentID, jansenDoc);
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
    EXPECT_FALSE(AangifteGewijzigd());
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.last().contains(QStringLiteral("is opgeslagen onder de documentnaam Visser apart"))) << Gemeld();

    const qint32 nieuw = Rij(visser).DocumentID;
    ASSERT_NE(nieuw, jansenDoc);
    ASSERT_NE(nieuw, 0);
    const TTavDocumentRec doc = Document(nieuw);
    EXPECT_EQ(doc.Bestandsnaam, QStringLiteral("visser apart.a22a"));
    EXPECT_EQ(doc.Flag, 2);
    EXPECT_EQ(doc.LockGebruikerID, 0);
    EXPECT_EQ(Koppelingen(nieuw), QStringList{QString::number(visser) + QStringLiteral("A")});
    EXPECT_EQ(Koppelingen(jansenDoc), QStringList{QString::number(jansen) + QStringLiteral("A")});
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), Rij(visser).ID), 2060);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), Rij(jansen).ID), 2070);
    EXPECT_EQ(PartnerVan(jansen), 0);
    TavPersonenRec p;
    ASSERT_TRUE(GetPersoon(Dm(), visser, p));
    EXPECT_NE(p.AdresID, adres);
    EXPECT_NE(p.AdresID, 0);
    EXPECT_FALSE(h.IsConversieModus());
    EXPECT_EQ(Dm().TransactieNiveau(), 0);

    // The former partner's return reads as a return of its own.
    h.BestandVrijgeven(jansenDoc);
    ASSERT_TRUE(h.LeesGegevens(nieuw));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Visser"));
    EXPECT_EQ(Invoer(0, b_PersoonID), visser);
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
}

// The file-management dialogs of the database: a free return is taken out
// into a folder and stays claimed, another goes to the recycle bin, each
// with its result line; the taken-out file is put back by the restore of
// return files, and a dialog closed without a choice reopens what was open.
TEST_P(PartnerAangifteTest, UitnemenVerwijderenEnTerugplaatsen)
{
    PartnerAangifteHoofdForm h;
    const auto [jansen, visser, jansenDoc, visserDoc] = TweeLosseAangiften(h);
    ASSERT_GT(visserDoc, 0);
    ASSERT_GT(jansenDoc, 0);
    QStringList resultaten;
    FoutRoutineDiensten().toonResultatenMetKop = [&resultaten](const QStringList& r, const QString& kop, const QString&) {
        resultaten = QStringList{kop} + r;
    };
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    const auto kies = [](TdlgBestandsbeheerDB& d, int doc) {
        for (int r = 0; r < d.Rijen().size(); ++r)
            if (d.Rijen().at(r).ID == doc) d.Lijst->selectRow(r);
    };
    const auto ids = [](const TdlgBestandsbeheerDB& d) {
        QList<int> lijst;
        for (const TAangifteDocumentRij& r : d.Rijen()) lijst << r.ID;
        return lijst;
    };
    const auto naam = [this](int doc) { return Document(doc).Bestandsnaam; };

    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    {
        TdlgBBuitnemen d(&h);
        d.ZetStartParameter(&param);
        d.show();
        EXPECT_EQ(ids(d).size(), 2);
        kies(d, jansenDoc);
        d.Map = map.path();
        Beantwoord<TfrmBevestigKeuze>([](TfrmBevestigKeuze* w) { w->bbJa->click(); });
        EXPECT_EQ(d.VerwerkSelectie().join(u'|').toStdString(),
                  (QStringLiteral("  ") + VeldTekst(naam(jansenDoc), 43) + QStringLiteral("Uitgenomen")).toStdString())
            << Gemeld();
        // Taken out: claimed by the user, no longer offered.
        EXPECT_EQ(Document(jansenDoc).LockGebruikerID, ik);
        EXPECT_EQ(ids(d), QList<int>{visserDoc});
        EXPECT_EQ(resultaten.value(0), QStringLiteral("Uitgenomen bestanden"));
    }
    const QStringList bestanden = QDir(map.path()).entryList(QDir::Files);
    ASSERT_EQ(bestanden.size(), 1) << bestanden.join(u',').toStdString();
    {
        TdlgBBverwijderen d(&h);
        d.ZetStartParameter(&param);
        d.show();
        kies(d, visserDoc);
        Beantwoord<TfrmBevestigKeuze>([](TfrmBevestigKeuze* w) { w->bbJa->click(); });
        EXPECT_EQ(d.VerwerkSelectie().join(u'|').toStdString(),
                  (QStringLiteral("  ") + VeldTekst(naam(visserDoc), 43) + QStringLiteral("In prullenbak")).toStdString());
        EXPECT_EQ(Document(visserDoc).Flag, 0);
        // "Nee" leaves the rest alone.
        kies(d, jansenDoc);
        Beantwoord<TfrmBevestigKeuze>([](TfrmBevestigKeuze* w) { w->bbNee->click(); });
        EXPECT_TRUE(d.VerwerkSelectie().isEmpty());
    }

    // The taken-out file is placed in the database again, with the line of
    // the file, the person and what the placing did.
    // First the conversion window, titled by the task: cancelled, nothing is placed.
    h.TePlaatsen = {map.filePath(bestanden.first())};
    resultaten.clear();
    QString titel;
    Beantwoord<TfrmConversie>([&titel](TfrmConversie* w) {
        titel = w->windowTitle();
        w->bbCancel->click();
    });
    h.BestandsbeheerClassic(3, 4, false);
    EXPECT_EQ(titel, QStringLiteral("Terugplaatsen aangiften"));
    EXPECT_TRUE(resultaten.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(map.filePath(bestanden.first())));
    Beantwoord<TfrmConversie>([](TfrmConversie* w) { w->bbStart->click(); });
    h.BestandsbeheerClassic(3, 4, false);
    ASSERT_EQ(resultaten.size(), 2) << Gemeld();
    EXPECT_EQ(resultaten.first(), QStringLiteral("In database plaatsen"));
    EXPECT_TRUE(resultaten.at(1).startsWith(QStringLiteral("  ") + VeldTekst(bestanden.first(), 12) + QLatin1Char(' ') +
                                            VeldTekst(QStringLiteral("Jansen"), 30)))
        << resultaten.at(1).toStdString();
    EXPECT_TRUE(resultaten.at(1).endsWith(QStringLiteral(" In database gezet")) ||
                resultaten.at(1).endsWith(QStringLiteral(" Teruggeplaatst")))
        << resultaten.at(1).toStdString();
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    // The single placed return is open.
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    EXPECT_NE(h.DocumentID, 0);
    h.BestandVrijgeven(h.DocumentID);

    // A dialog closed without a choice: the open return is opened again.
    ASSERT_TRUE(h.LeesGegevens(jansenDoc)) << Gemeld();
    AangifteGewijzigd() = false;
    Beantwoord<TdlgBBverwijderen>([](TdlgBBverwijderen* w) { w->bbTerug->click(); });
    EXPECT_EQ(h.VerwijderAangiften(), QDialog::Rejected);
    EXPECT_EQ(h.DocumentID, jansenDoc);
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    h.BestandVrijgeven(jansenDoc);
}

IB_DB_TESTS(PartnerAangifteTest);

}  // namespace
