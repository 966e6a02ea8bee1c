// The small dialogs of file management: the results of both choosers, the
// medium condition of the search dialog, the settings of a login bound to
// its personal client list, and the confirmation that needs a folder.
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tekstfuncties.h"
#include "database/documenten.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/serieafdrukdialog.h"
#include "shell/snelzoekendialog.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/bestandsbeheerfilters.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/conversieform.h"
#include "shell/openaangiftedialog.h"
#include "shell/instellingenbbdialog.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/selectaangiftedialog.h"
#include "shell/tests/shelldbtest.h"
#include "shell/bestandsbeheerquery.h"
#include "controls/kleurenfontform.h"
#include "controls/kleurschema.h"
#include "controls/persoonlijkeinstellingen.h"
#include "shell/tavhoofdform.h"
#include "controls/zetkolommendialog.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "foundation/tavinifile.h"
#include "foundation/sofinummer.h"

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTest>

namespace {

// Tests the file-management dialogs by filling their widgets, clicking their buttons and reading
// back the result code, the parameter record, the database or the settings file. Getoond gives
// tests access to the step a dialog takes when first shown, so that it loads its parameter without
// a modal loop. Tests with returns build on BestandsbeheerStatusTest, whose Aangifte() stores a
// client and a linked document. Where an action opens a second dialog, Beantwoord is called first
// to register how that dialog will be answered, because control stays inside the action until it
// closes.
template <class T>
class Getoond : public T {
public:
    // The base class depends on T, so the inherited method is found only through this->; without
    // it the call does not compile.
    void Toon(void* parameter) { this->EersteKeerGetoond(parameter); }
};

TEST(KeuzeDialogen, Resultaten)
{
    struct Geval {
        const char* knop;
        int resultaat;
    };
    // Each button closes the chooser with its own code, which the caller reads from result(). The
    // codes hold per chooser: 105 is sbJaarstukken here but sbOrvVJ_CL in the conversion chooser
    // below.
    const Geval beheer[] = {{"sbOpenen", 101},        {"sbUitnemen", 102},    {"sbTerugplaatsen", 103},
                            {"sbVerwijderen", 104},   {"sbJaarstukken", 105}, {"sbPrullenbak", 106},
                            {"bbAnnuleren", 2}};
    for (const Geval& g : beheer) {
        // Every button gets a fresh dialog, so a result left by the previous click cannot make a
        // case pass. The buttons are looked up by object name, which ties this table to the names
        // the dialogs give their widgets.
        TdlgKiesBestandsbeheer d;
        d.findChild<QPushButton*>(QLatin1String(g.knop))->click();
        EXPECT_EQ(d.result(), g.resultaat) << g.knop;
    }
    const Geval conversie[] = {{"sbOrvVJ_DB", 115}, {"sbOrvVJ_CL", 105}, {"sbOrvDJ_Cl", 106}, {"bbAnnuleren", 2}};
    for (const Geval& g : conversie) {
        TdlgKiesConversie d;
        d.findChild<QPushButton*>(QLatin1String(g.knop))->click();
        EXPECT_EQ(d.result(), g.resultaat) << g.knop;
    }
    // Only the choices the caller offers can be made.
    Getoond<TdlgKiesBestandsbeheer> d;
    // The parameter is a list of result codes. A button is enabled when its code is in it: 101 is,
    // 104 is not.
    QList<int> mogelijk{101};
    d.Toon(&mogelijk);
    EXPECT_TRUE(d.Knop(101)->isEnabled());
    EXPECT_FALSE(d.Knop(104)->isEnabled());
}

TEST(SelectAangifteDialog, MediumEnLeegmaken)
{
    // The dialog receives the address of this record, so it can write to it directly. The test
    // reads the record after the dialog has gone to see what was really handed back.
    TSelectAangifteRec rec;
    rec.Medium = QStringLiteral("e");
    // Whether a medium was chosen is kept apart from the letter itself, so both have to be set for
    // the condition to count, and both are reset when it is dropped.
    rec.MediumGezet = true;
    rec.Achternaam = QStringLiteral("Jansen");
    {
        Getoond<TdlgSelectAangifte> d;
        d.Toon(&rec);
        EXPECT_GT(d.cmbAangifteMedium->currentIndex(), 0);
        EXPECT_EQ(d.kgNaam->text(), QStringLiteral("Jansen"));
        // Entry 0 of the combo box stands for no medium. After OK this must clear MediumGezet as
        // well as the letter.
        d.cmbAangifteMedium->setCurrentIndex(0);
        d.bbOk->click();
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_FALSE(rec.MediumGezet);
    EXPECT_TRUE(rec.Medium.isEmpty());
    {
        Getoond<TdlgSelectAangifte> d;
        d.Toon(&rec);
        d.cmbAangifteMedium->setCurrentIndex(2);
        // The clear button empties the fields on the screen and leaves the record alone. The
        // medium is put on entry 2 first, so that its return to 0 can be seen.
        d.bbLeegmaken->click();
        EXPECT_TRUE(d.kgNaam->text().isEmpty());
        EXPECT_EQ(d.cmbAangifteMedium->currentIndex(), 0);
        d.bbAnnuleren->click();
    }
    EXPECT_EQ(rec.Achternaam, QStringLiteral("Jansen"));  // Annuleren keeps the record
    TSelectAangifteRec gezet;
    ZetSelectMedium(gezet, 1);
    EXPECT_TRUE(gezet.MediumGezet);
    EXPECT_EQ(gezet.Medium, QStringLiteral("g"));
}

// The changed-between dates are read as every date field reads them: "1-7-2021"
// is 1 July; a date that does not exist keeps the dialog open with a message
// and changes nothing in the record.
TEST(SelectAangifteDialog, DatumsGetyptZoalsElkeDatum)
{
    QStringList meldingen;
    auto& diensten = FoutRoutineDiensten();
    // The message routine is shared by the whole program and this test has no fixture to restore
    // it, so the current one is kept and put back after the dialog is done.
    const auto oud = diensten.toonMelding;
    diensten.toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    TSelectAangifteRec rec;
    {
        Getoond<TdlgSelectAangifte> d;
        d.Toon(&rec);
        QTest::keyClicks(d.kgStartWijz, QStringLiteral("1-7-2021"));
        // The end date does not exist while the start date is good. The dialog must check both
        // before it writes: GewijzigdVan has to stay empty too, not just the date that failed.
        QTest::keyClicks(d.kgEindWijz, QStringLiteral("32-12-2021"));
        d.bbOk->click();
        EXPECT_EQ(d.result(), 0);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Ongeldige datum bij \"Gewijzigd\": "))) << meldingen.first().toStdString();
        EXPECT_TRUE(rec.GewijzigdVan.isEmpty());
        d.kgEindWijz->clear();
        // A date typed without separators is accepted as well. The message count is still 1
        // afterwards, so the second OK raised no complaint.
        QTest::keyClicks(d.kgEindWijz, QStringLiteral("31122021"));
        d.bbOk->click();
        EXPECT_EQ(d.result(), 1);
    }
    diensten.toonMelding = oud;
    EXPECT_EQ(meldingen.size(), 1);
    // Dates are stored as eight digits, ddmmyyyy, with zeros added: "1-7-2021" becomes "01072021".
    EXPECT_EQ(rec.GewijzigdVan, QStringLiteral("01072021"));
    EXPECT_EQ(rec.GewijzigdTot, QStringLiteral("31122021"));
}

TEST(BevestigKeuze, JaMetVerdwenenMap)
{
    QTemporaryDir tijdelijk;
    // This subfolder is only named and not made, so the dialog is given a folder that does not
    // exist and has to ask for another one on Yes.
    const QString weg = tijdelijk.path() + QStringLiteral("/weg");
    Getoond<TfrmBevestigKeuze> d;
    d.ToonMapKeuze(true);
    d.ZetMap(weg);
    int gevraagd = 0;
    QString antwoord;
    // Stands in for the folder chooser. An empty antwoord acts as a cancelled chooser, any other
    // text as the folder picked, so the same hook serves both clicks below.
    d.VraagMap = [&](const QString& caption, QString& map) {
        ++gevraagd;
        EXPECT_EQ(caption, QStringLiteral("Opslaggebied uit te nemen aangiften"));
        if (antwoord.isEmpty()) return false;
        map = antwoord;
        return true;
    };
    d.bbJa->click();  // the folder chooser is cancelled: the window stays
    EXPECT_EQ(gevraagd, 1);
    EXPECT_EQ(d.result(), 0);
    antwoord = tijdelijk.path();
    d.bbJa->click();
    EXPECT_EQ(gevraagd, 2);
    EXPECT_EQ(d.result(), mr::Yes);
    EXPECT_EQ(d.Map(), tijdelijk.path());
    // The window is not shown here, and isVisible() would be false for any of its widgets.
    // isHidden() tells whether the button itself was hidden, which changes once a help topic is
    // set.
    EXPECT_TRUE(d.bbHelp->isHidden());
    d.ZetHelpOnderwerp(QStringLiteral("Bestandsbeheer_database"));
    EXPECT_FALSE(d.bbHelp->isHidden());
}

class InstellingenBBTest : public ibtest::VolledigeDbTest {};

TEST_P(InstellingenBBTest, PersoonlijkeKlantenlijstBlijftAan)
{
    // With the personal client list on, the box for own returns is ticked and locked. The record
    // must come back with AssOfAcc at 1 although nobody touched the box.
    ModuleStaat(Dm()).AutoFilter = true;
    TInstellingenBBRec rec;
    rec.KantoorID = 0;
    Getoond<TdlgInstellingenBB> d;
    d.Toon(&rec);
    EXPECT_TRUE(d.cbxAssOfAcc->isChecked());
    EXPECT_FALSE(d.cbxAssOfAcc->isEnabled());
    EXPECT_TRUE(d.cbxConv->isHidden());
    EXPECT_EQ(d.cmbKantoor->itemText(0), QStringLiteral("(alle kantoren)"));
    d.bbOk->click();
    EXPECT_EQ(rec.AssOfAcc, 1);
    EXPECT_EQ(rec.KantoorID, 0);
    // The switch is turned off again before the second dialog, which needs the box free to be
    // ticked by the user and then cancelled.
    ModuleStaat(Dm()).AutoFilter = false;
    // Annuleren gives the record back as it was.
    TInstellingenBBRec tweede;
    Getoond<TdlgInstellingenBB> d2;
    d2.Toon(&tweede);
    d2.cbxAssOfAcc->setChecked(true);
    d2.bbAnnuleren->click();
    EXPECT_EQ(tweede.AssOfAcc, 0);
}

IB_DB_TESTS(InstellingenBBTest);

TEST(Zoekvoorwaarde, VullenEnTonen)
{
    TSelectAangifteRec rec;
    // An empty search text gives false and sets nothing in the record, so the caller can tell that
    // there is no search to run.
    EXPECT_FALSE(VulSelectAangifteRec(rec, QStringLiteral("Achternaam"), QString()));
    EXPECT_TRUE(rec.InstellingenHandhaven.isEmpty());
    const struct {
        const char* soort;
        const char* tekst;
    } gevallen[] = {{"Achternaam", "achternaam=Vries"}, {"BSN/Sofinr", "sofinummer=Vries"},
                    {"Bestandsnaam", "bestandsnaam=Vries"}, {"Klantnummer", "klantnummer=Vries"}};
    // One record is used for all four kinds in turn. A fill must therefore drop the condition of
    // the one before, or the text would show two conditions joined together.
    for (const auto& g : gevallen) {
        EXPECT_TRUE(VulSelectAangifteRec(rec, QLatin1String(g.soort), QStringLiteral("Vries")));
        EXPECT_EQ(ZoekvoorwaardeTekst(rec), QStringLiteral("Zoekvoorwaarde: ") + QLatin1String(g.tekst));
    }
    try {
        VulSelectAangifteRec(rec, QStringLiteral("Plaats"), QStringLiteral("x"));
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Foutieve zoekvoorwaarde in VulSelectAangifteRec"));
    }
    // The client number from the last case is absent from the text expected below. The call that
    // threw had thus already cleared the earlier conditions, so a record is not unchanged after
    // that exception.
    rec.Achternaam = QStringLiteral("x");
    rec.SofiNummer = QStringLiteral("y");
    rec.GewijzigdVan = QStringLiteral("01022021");
    EXPECT_EQ(ZoekvoorwaardeTekst(rec), QStringLiteral("Zoekvoorwaarde: achternaam=x EN sofinummer=y EN gewijzigd na 01-02-2021"));
    // OfEnAnd changes the joining word from EN to OF. With the end date filled in as well,
    // "gewijzigd na" becomes "gewijzigd tussen ... en ...".
    rec.OfEnAnd = 1;
    rec.GewijzigdTot = QStringLiteral("31122021");
    EXPECT_EQ(ZoekvoorwaardeTekst(rec),
              QStringLiteral("Zoekvoorwaarde: achternaam=x OF sofinummer=y OF gewijzigd tussen 01-02-2021 en 31-12-2021"));
}

// Common ground for the list tests: it makes returns in the database and reads single values and
// file names back.
class BestandsbeheerStatusTest : public ShellDbTest {
protected:
    // A document of a client, as the list finds it: the client with its
    // person and record of the year, linked to the document.
    qint64 Aangifte(const char* naam, const char* soort = "Bswkvk9661", int flag = 1, int aangOfEcht = 0,
                    const QString& achternaam = QStringLiteral("Jansen"), int jaar = 2021)
    {
        TavKlantenRec klant;
        klant.NieuweKlant = true;
        klant.Flag = 1;
        // Storing the client gives klant.ID its value, which the inserts below need, so this has
        // to come first.
        BergKlant(Dm(), klant);
        // The surname goes into a quoted SQL text, so a quote in it is doubled: O'Brien is sent as
        // O''Brien. Each return gets a client of its own with the same number 123456782.
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Voorvoegsels, Achternaam) "
                               "VALUES (%1, '123456782', 'J.', '%2')")
                    .arg(klant.ID)
                    .arg(QString(achternaam).replace(u'\'', QStringLiteral("''"))));
        VoerUit(QStringLiteral("INSERT INTO TavUitSchatVelden (KlantID, Jaar, Flag, AangOfEcht, DatumInvoer, DatumMutatie) "
                               "VALUES (%1, %2, 1, %3, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")
                    .arg(klant.ID)
                    .arg(jaar)
                    .arg(aangOfEcht));
        TTavDocumentRec rec;
        rec.Bestandsnaam = QLatin1String(naam);
        rec.SoortDocument = QLatin1String(soort);
        BergDocumentUitStream(Dm(), QByteArray("x"), rec);
        // The flag is set by a separate update once the document is stored and rec.ID is known.
        // The tests rely on it: 0 puts a document in the recycle bin, 2 and 3 drop out when
        // converted returns are left out.
        VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = %1 WHERE ID = %2").arg(flag).arg(rec.ID));
        VoerUit(QStringLiteral("INSERT INTO TavKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (%1, %2, 1)")
                    .arg(klant.ID)
                    .arg(rec.ID));
        return rec.ID;
    }
    // Gives the first column of the first row, or an invalid QVariant when the query fails or
    // finds nothing. Its toInt() is then 0, so a wrong query shows up later as an id of 0.
    QVariant Waarde(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Keeps the order of the rows, so comparing with an expected list checks the sorting along
    // with the contents.
    static QStringList Namen(const QList<TBestandsbeheerRij>& rijen)
    {
        QStringList namen;
        for (const TBestandsbeheerRij& rij : rijen) namen << rij.Bestandsnaam;
        return namen;
    }
};

// Without a search the status counts the listed rows and every return of
// the program; the recycle bin and other programs' documents do not count.
TEST_P(BestandsbeheerStatusTest, RecordsEnTotaal)
{
    Aangifte("a.a22a", "Bswkvk9661", 1);
    Aangifte("b.a22a", "Bswkvk9661", 2);
    Aangifte("c.a22a", "Bswkvk9661", 0);
    Aangifte("d.j22", "Anders", 1);
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    Getoond<TdlgBBverwijderen> d;
    d.Toon(&param);
    EXPECT_EQ(d.LStatus->text(), QStringLiteral(" Records: 2     Totaal aantal aangiften: 2"));
}

// The list's context menu offers the dialog's operation under its own
// text, and the command runs it over the selected rows.
TEST_P(BestandsbeheerStatusTest, LijstCommandoVoertUit)
{
    // Gives null unless the list has exactly one action, which lets the callers stop with
    // ASSERT_TRUE. With this menu policy Qt builds the context menu from the widget's own actions,
    // so checking actions() checks the menu.
    const auto commando = [](TdlgBestandsbeheerDB& d) -> QAction* {
        EXPECT_EQ(d.Lijst->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> acties = d.Lijst->actions();
        return acties.size() == 1 ? acties.first() : nullptr;
    };
    TdlgBBserieprint serie;
    TdlgBBuitnemen uitnemen;
    struct Geval {
        TdlgBestandsbeheerDB* dialoog;
        const char* tekst;
    };
    for (const Geval& g : {Geval{&serie, "Serie afdrukken..."}, Geval{&uitnemen, "Uitnemen aangiften"}}) {
        QAction* a = commando(*g.dialoog);
        ASSERT_TRUE(a) << g.tekst;
        EXPECT_EQ(a->text(), QLatin1String(g.tekst));
    }
    // The conversion list works on last year's returns, so this one has last year's program as its
    // kind and belongs to a client of 2020.
    Aangifte("oud.a21", "Kalvor2021", 1, 0, QStringLiteral("Oud"), 2020);
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    Getoond<TdlgBBconversie> d;
    d.Toon(&param);
    QAction* a = commando(d);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), QStringLiteral("Converteren..."));
    d.Lijst->selectRow(0);
    bool gevraagd = false;
    // The conversion form opens during trigger(), so its answer is registered beforehand.
    // Cancelling keeps the test from converting; gevraagd alone shows that the command got that
    // far.
    Beantwoord<TfrmConversie>([&gevraagd](TfrmConversie* w) {
        gevraagd = true;
        w->bbCancel->click();
    });
    a->trigger();
    EXPECT_TRUE(gevraagd);
}

IB_DB_TESTS(BestandsbeheerStatusTest);

// Besides the first showing, this opens up the handling of a single row, so the test can release
// one return without the confirmation and the run around it.
class TestVrijgeven : public TdlgBBvrijgeven {
public:
    void Toon(void* p) { EersteKeerGetoond(p); }
    QString Verwerk(const TBestandsbeheerRij& rij) { return VerwerkAangifte(rij); }
};

// The release list holds only claimed returns and annual accounts; a
// release clears the claim of the document and its result line says so.
TEST_P(BestandsbeheerStatusTest, VrijgevenAlleenGeclaimde)
{
    // The claim on a document refers to a user by id, so the user must exist before the documents
    // are made.
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('ander', 'Ander', 1)"));
    const auto document = [this](const char* naam, const char* soort, bool geclaimd) {
        TTavDocumentRec rec;
        rec.ID = Aangifte(naam, soort);
        if (geclaimd)
            VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = (SELECT ID FROM TavGebruikers WHERE "
                                   "Gebruikersnaam = 'ander') WHERE ID = %1")
                        .arg(rec.ID));
        return rec.ID;
    };
    // Each of the four differs in one respect: a is a claimed return, b is not claimed, c is
    // claimed annual accounts and d is claimed but of another program. Just a and c belong in the
    // list.
    const qint64 a = document("a.a22a", "Bswkvk9661", true);
    document("b.a22a", "Bswkvk9661", false);
    document("c.j22", "Bswkvk9661-JS", true);
    document("d.x", "Anders", true);
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    TestVrijgeven d;
    d.Toon(&param);
    ASSERT_EQ(d.Rijen().size(), 2);
    EXPECT_EQ(d.Rijen()[0].Bestandsnaam, QStringLiteral("a.a22a"));
    EXPECT_EQ(d.Rijen()[1].Bestandsnaam, QStringLiteral("c.j22"));
    // A held document shows underlined.
    EXPECT_TRUE(d.Lijst->model()->index(0, 0).data(Qt::FontRole).value<QFont>().underline());
    // The result line is built in columns: two blanks, the file name through VeldTekst with width
    // 43, then the outcome.
    EXPECT_EQ(d.Verwerk(d.Rijen()[0]), QStringLiteral("  ") + VeldTekst(QStringLiteral("a.a22a"), 43) + QStringLiteral("Vrijgegeven"));
    TTavDocumentRec rec;
    // The document is read from the database again, since the row in the dialog still dates from
    // before the release. A LockGebruikerID of 0 means that nobody holds it.
    ASSERT_TRUE(GetDocument(Dm(), a, rec, true));
    EXPECT_EQ(rec.LockGebruikerID, 0);
    d.Ververs();
    EXPECT_EQ(d.Rijen().size(), 1);
}

// For a member of the managing role the open and release dialogs say that
// F12 lists every return, and F12 in the list asks for it; Alt+F12 prints
// an image of the dialog, as in every dialog, and leaves it open.
TEST_P(BestandsbeheerStatusTest, AltF12DruktAfEnF12VraagtAlleAangiften)
{
    Aangifte("a.a22a");
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    TdlgBBopen open;
    TdlgBBvrijgeven vrijgeven;
    // The element type is written out because &open and &vrijgeven are pointers to different
    // classes, from which a plain braced list cannot deduce one type.
    for (TdlgBestandsbeheerDB* d : std::initializer_list<TdlgBestandsbeheerDB*>{&open, &vrijgeven}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        // These dialogs are really shown, since the test checks isVisible(). The parameter is set
        // before show(), so that it is there when the list is filled.
        d->ZetStartParameter(&param);
        d->show();
        EXPECT_TRUE(d->LStatus->text().startsWith(QStringLiteral("F12 - alle aangiften")));
        meldingen.clear();
        // The question about printing is answered with Cancel. Both key presses use F12, so the
        // test also shows that the Alt variant is not taken for the plain one, which closes the
        // dialog with result 5.
        antwoorden = {mr::Cancel};
        QTest::keyClick(d->Lijst, Qt::Key_F12, Qt::AltModifier);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Afdruk scherm naar ")));
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d->Lijst, Qt::Key_F12);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), 5);
    }
}

// A quick search with one hit processes it without the list; one without
// hits says so and lifts the search.
TEST_P(BestandsbeheerStatusTest, SnelZoekenMetEenTreffer)
{
    for (const char* naam : {"jansen.a22a", "pieters.a22a"}) Aangifte(naam);
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    Getoond<TdlgBBverwijderen> d;
    d.Toon(&param);
    ASSERT_EQ(d.Rijen().size(), 2);
    // Registers the answer for one quick search, so it is called again before each SnelZoeken().
    // The text pointer is copied into the handler and stays valid because the arguments are string
    // literals.
    auto zoek = [](const char* tekst) {
        Beantwoord<TdlgSnelZoeken>([tekst](TdlgSnelZoeken* w) {
            w->SetZoekSoort(zoeksoort::Bestandsnaam);
            w->SetZoekTekst(QLatin1String(tekst));
            w->bbOk->click();
        });
    };
    // Within the file management the quick search offers no way back into
    // it: no "Bestandsbeheer..." button, and F2 does nothing.
    bool knopZichtbaar = true, sluitOpF2 = true;
    // Both flags start as true, the wrong outcome, so the test also fails if the dialog does not
    // open. The handler closes the dialog itself when F2 has not done so, as SnelZoeken() could
    // not return otherwise.
    Beantwoord<TdlgSnelZoeken>([&](TdlgSnelZoeken* w) {
        knopZichtbaar = w->bbBestandsbeheer->isVisibleTo(w);
        QTest::keyClick(w, Qt::Key_F2);
        sluitOpF2 = !w->isVisible();
        if (w->isVisible()) w->bbAnnuleren->click();
    });
    d.SnelZoeken();
    EXPECT_FALSE(knopZichtbaar);
    EXPECT_FALSE(sluitOpF2);
    EXPECT_EQ(d.Rijen().size(), 2);

    // Without a hit the search is dropped at once: both rows are back and there is no search left
    // to stop.
    zoek("niemand");
    d.SnelZoeken();
    EXPECT_EQ(meldingen.value(0), QStringLiteral("Geen bestanden gevonden."));
    EXPECT_EQ(d.Rijen().size(), 2);
    EXPECT_FALSE(d.bbStopZoeken->isVisibleTo(&d));

    zoek("jansen");
    bool bevestigd = false;
    // No row is selected in the list. That the confirmation appears nevertheless shows that the
    // single hit is passed on for processing directly.
    Beantwoord<TfrmBevestigKeuze>([&bevestigd](TfrmBevestigKeuze* w) {
        bevestigd = true;
        w->bbJa->click();
    });
    d.SnelZoeken();
    EXPECT_TRUE(bevestigd);
    // In the recycle bin, and the search stays: nothing left to show.
    EXPECT_TRUE(d.Rijen().isEmpty());
    EXPECT_TRUE(d.bbStopZoeken->isVisibleTo(&d));
    // Ending the search reads the list without the condition. Of the two returns jansen is in the
    // recycle bin by now, which leaves pieters.
    d.bbStopZoeken->click();
    EXPECT_EQ(d.Rijen().size(), 1);
}

// The series print starts only after its options; cancelling them prints
// nothing and leaves the list as it was.
TEST_P(BestandsbeheerStatusTest, SerieAfdrukNaOpties)
{
    Aangifte("a.a22a");
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    Getoond<TdlgBBserieprint> d;
    d.Toon(&param);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Afdrukken meerdere aangiften in serie"));
    EXPECT_EQ(d.bbOk->text(), QStringLiteral("Verder.."));
    EXPECT_TRUE(d.bbAfdrukken->isHidden());
    // "Annuleren" in place of "Sluiten".
    EXPECT_TRUE(d.bbTerug->isHidden());
    ASSERT_TRUE(d.bbAnnuleren && d.bbAnnuleren->isVisibleTo(&d));
    EXPECT_EQ(d.bbAnnuleren->text(), QStringLiteral("Annuleren"));
    ASSERT_EQ(d.Rijen().size(), 1);
    // The run works on the selected rows, so without this line an empty result would prove nothing
    // about cancelling the options.
    d.Lijst->selectRow(0);
    bool gevraagd = false;
    Beantwoord<TdlgSerieAfdruk>([&gevraagd](TdlgSerieAfdruk* w) {
        gevraagd = true;
        w->bbAnnuleren->click();
    });
    // VerwerkSelectie() gives one result line per processed return, so an empty list means that
    // nothing was handled. The check on gevraagd rules out that the options were skipped.
    EXPECT_TRUE(d.VerwerkSelectie().isEmpty());
    EXPECT_TRUE(gevraagd);
    d.bbAnnuleren->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// A run over several returns leaves only Stop to press: the search, filter,
// settings, print and help buttons come back when it ends. F1 opens the
// dialog's help topic, the release dialog's own.
TEST_P(BestandsbeheerStatusTest, TijdensDeVerwerkingAlleenStop)
{
    // A dialog that does no real work but looks at itself during a run. Confirmation is granted
    // without a question, and the processing step notes which buttons are visible at that moment,
    // which cannot be seen from outside while the run is going on.
    struct Verwerking : TdlgBestandsbeheerDB {
        QStringList zichtbaar;
        bool BevestigSelectie(const QList<TBestandsbeheerRij>&) override { return true; }
        QString VerwerkAangifte(const TBestandsbeheerRij& rij) override
        {
            QStringList knoppen;
            for (QPushButton* k : findChildren<QPushButton*>())
                if (k->isVisibleTo(this)) knoppen << k->objectName();
            zichtbaar << knoppen.join(u',');
            return rij.Bestandsnaam;
        }
        QString ResultaatTitel() const override { return QStringLiteral("Verwerkt"); }
        void Toon(void* p) { EersteKeerGetoond(p); }
    };
    Aangifte("a.a22a");
    Aangifte("b.a22a");
    TBestandsbeheerParam param;
    Verwerking d;
    d.Toon(&param);
    ASSERT_EQ(d.Rijen().size(), 2);
    d.Lijst->selectAll();
    // The buttons visible before the run are noted by name, so that afterwards each of them can be
    // checked for its return rather than a fixed list.
    const QStringList voor = [&d] {
        QStringList k;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisibleTo(&d)) k << b->objectName();
        return k;
    }();
    EXPECT_TRUE(voor.contains(QStringLiteral("bbSelectie")) && voor.contains(QStringLiteral("bbHelp")));
    EXPECT_EQ(d.VerwerkSelectie(), (QStringList{QStringLiteral("a.a22a"), QStringLiteral("b.a22a")}));
    // One entry per processed return: the buttons must be gone for the second as well as the
    // first, with bbStop the only one left both times.
    EXPECT_EQ(d.zichtbaar, (QStringList{QStringLiteral("bbStop"), QStringLiteral("bbStop")}));
    for (const QString& naam : voor) EXPECT_TRUE(d.findChild<QPushButton*>(naam)->isVisibleTo(&d)) << naam.toStdString();

    QStringList onderwerpen;
    HelpDiensten().toonOnderwerp = [&onderwerpen](const QString& o) { onderwerpen << o; };
    QTest::keyClick(&d, Qt::Key_F1);
    TdlgBBvrijgeven vrijgeven;
    vrijgeven.bbHelp->click();
    // The hook writes to a local list, so it is taken away before that list goes out of scope.
    HelpDiensten().toonOnderwerp = nullptr;
    EXPECT_EQ(onderwerpen, (QStringList{QStringLiteral("Bestandsbeheer_database"), QStringLiteral("Vrijgeven_aangiften")}));
}

// The list's settings and search narrow the rows: converted and migrated
// returns, partners, the user's own clients; a search whose answer drops the
// settings shows every flag again. Typed values match literally.
TEST_P(BestandsbeheerStatusTest, LijstMetInstellingenEnZoeken)
{
    // The six documents cover the conditions below: a quote and an underscore in surnames, a
    // partner (b), flags 2 and 3 for converted and migrated returns, the recycle bin (e) and
    // another program (f).
    Aangifte("a.a22a", "Bswkvk9661", 1, 0, QStringLiteral("O'Brien"));
    Aangifte("b.a22a", "Bswkvk9661", 1, 1, QStringLiteral("de_Vries"));
    Aangifte("c.a22a", "Bswkvk9661", 2);
    Aangifte("d.a22a", "Bswkvk9661", 3);
    Aangifte("e.a22a", "Bswkvk9661", 0);
    Aangifte("f.x", "Anders", 1);
    // Clients a and c are on the user's personal list; the user is c's accordant.
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('eigen', 'Eigen', 1)"));
    const qint32 gebruiker = Waarde(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'eigen'")).toInt();
    // Finds the client through the file name of the document, as Aangifte() returns the id of the
    // document and not of the client.
    const auto klant = [this](const char* naam) {
        return Waarde(QStringLiteral("SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = (SELECT ID FROM "
                                     "TavDocumenten WHERE Bestandsnaam = '%1')")
                          .arg(QLatin1String(naam)))
            .toInt();
    };
    // The user is put on c's yearly record here, while the two links below place a and c on the
    // personal list. The difference lets the tests tell the two restrictions apart.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET AccordantID = %1 WHERE KlantID = %2").arg(gebruiker).arg(klant("c.a22a")));
    KoppelKlantenGebruikers(Dm(), klant("a.a22a"), gebruiker, QStringLiteral("h"));
    KoppelKlantenGebruikers(Dm(), klant("c.a22a"), gebruiker, QStringLiteral("a"));
    // Each case changes a default question through zet, so it states only what differs from the
    // standard list.
    struct Geval {
        const char* naam;
        std::function<void(TBestandsbeheerLijstVraag&)> zet;
        QStringList verwacht;
    };
    const QList<Geval> gevallen{
        {"standaard", [](TBestandsbeheerLijstVraag&) {}, {"a.a22a", "b.a22a", "c.a22a", "d.a22a"}},
        {"geen conversies", [](TBestandsbeheerLijstVraag& v) { v.instellingen.GeenConv = 1; }, {"a.a22a", "b.a22a"}},
        {"geen partners", [](TBestandsbeheerLijstVraag& v) { v.instellingen.GeenPartners = 1; },
         {"a.a22a", "c.a22a", "d.a22a"}},
        {"eigen aangiften",
         [gebruiker](TBestandsbeheerLijstVraag& v) {
             // This looks at the person responsible on the yearly record, so only c remains. Being
             // on the personal list is not enough, or a would be here too.
             v.instellingen.AssOfAcc = 1;
             v.gebruikerID = gebruiker;
         },
         {"c.a22a"}},
        {"persoonlijke klantenlijst",
         [gebruiker](TBestandsbeheerLijstVraag& v) {
             v.autoFilter = true;
             v.gebruikerID = gebruiker;
         },
         {"a.a22a", "c.a22a"}},
        {"zoeken zonder instellingen",
         [](TBestandsbeheerLijstVraag& v) {
             // GeenConv is set but declared not in force, so c and d return in spite of their
             // flags. The recycle bin stays out: e also has a name with ".a22a" and is not
             // expected.
             v.instellingen.GeenConv = 1;
             v.instellingenVanKracht = false;
             v.zoekt = true;
             v.zoek.Bestandsnaam = QStringLiteral(".a22a");
         },
         {"a.a22a", "b.a22a", "c.a22a", "d.a22a"}},
        {"achternaam met quote",
         [](TBestandsbeheerLijstVraag& v) {
             v.zoekt = true;
             v.zoek.Achternaam = QStringLiteral("O'Br");
         },
         {"a.a22a"}},
        {"underscore letterlijk",
         [](TBestandsbeheerLijstVraag& v) {
             // As an SQL wildcard the underscore would match the quote in O'Brien and find a.
             // Taken literally it finds nothing.
             v.zoekt = true;
             v.zoek.Achternaam = QStringLiteral("O_B");
         },
         {}},
        {"of-zoeken",
         [](TBestandsbeheerLijstVraag& v) {
             // With OfEnAnd at 1 either condition is enough: b is found by its surname and d by
             // its file name. Joined with AND the two would give no row.
             v.zoekt = true;
             v.zoek.OfEnAnd = 1;
             v.zoek.Achternaam = QStringLiteral("de_V");
             v.zoek.Bestandsnaam = QStringLiteral("d.a2");
         },
         {"b.a22a", "d.a22a"}},
    };
    for (const Geval& g : gevallen) {
        TBestandsbeheerLijstVraag vraag;
        vraag.documentConditie = QStringLiteral("(TavDocumenten.SoortDocument = 'Bswkvk9661')");
        g.zet(vraag);
        EXPECT_EQ(Namen(LeesBestandsbeheerLijst(vraag)), g.verwacht) << g.naam;
    }
    // The row's other columns are read and computed.
    TBestandsbeheerLijstVraag vraag;
    vraag.documentConditie = QStringLiteral("(TavDocumenten.SoortDocument = 'Bswkvk9661')");
    vraag.instellingen.AchternaamEerst = 1;
    const QList<TBestandsbeheerRij> rijen = LeesBestandsbeheerLijst(vraag, QStringLiteral("Naam"));
    ASSERT_EQ(rijen.size(), 4);
    // The list is sorted on name here, so the partner's row is looked up by file name instead of
    // by a fixed position.
    const TBestandsbeheerRij& partner = rijen.at(static_cast<int>(Namen(rijen).indexOf(QStringLiteral("b.a22a"))));
    // With the surname first, the initials follow after a comma, and the blank at the end is part
    // of the text. In the other order the parts read "J. de Vries ", again with a closing blank.
    EXPECT_EQ(partner.Naam, QStringLiteral("de_Vries, J. "));
    EXPECT_EQ(partner.Partner, QStringLiteral("Partner"));
    EXPECT_EQ(partner.Sofi, FormatteerBSN(QStringLiteral("123456782")));
    EXPECT_EQ(BestandsbeheerNaam(QStringLiteral("Vries"), QStringLiteral("J."), QStringLiteral("de"), false),
              QStringLiteral("J. de Vries "));
}

// The settings come from the user's section and go back on closing; a
// setting the dialog forces and hides keeps the stored value. "Filteren..."
// with the answer "n" lifts the forced restriction for the search.
TEST_P(BestandsbeheerStatusTest, InstellingenTerugEnFilteren)
{
    QTemporaryDir map;
    TTavIniFile ini(map.filePath(QStringLiteral("gebruiker.ini")));
    ini.WriteInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("GeenConv"), 0);
    ini.WriteInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("KantoorID"), 0);
    const auto vorige = PersoonlijkeInstellingenDiensten().gebruikersInstellingen;
    PersoonlijkeInstellingenDiensten().gebruikersInstellingen = [&ini] { return &ini; };
    // Puts the settings hook back when the test ends, also when an ASSERT leaves it early. It is
    // declared after ini and so destroyed before it, which means the hook does not outlive the
    // file it points to.
    struct Herstel {
        std::function<TTavIniFile*()> f;
        ~Herstel() { PersoonlijkeInstellingenDiensten().gebruikersInstellingen = f; }
    } herstel{vorige};
    Aangifte("a.a22a");
    Aangifte("c.a22a", "Bswkvk9661", 2);

    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    {
        Getoond<TdlgBBuitnemen> d;
        d.Toon(&param);
        // The file says 0, but this dialog forces 1, so the converted return c is not listed.
        // After closing, the file must still say 0: the forced value is not the user's choice.
        EXPECT_EQ(d.InstellingenRec().GeenConv, 1);
        EXPECT_EQ(Namen(d.Rijen()), QStringList{"a.a22a"});
        EXPECT_EQ(d.LInstellingen->text(), QStringLiteral("geen geconv. aangiften, geen partners"));
        Beantwoord<TdlgSelectAangifte>([](TdlgSelectAangifte* w) {
            // The search text fits both files. Unticking the settings box is what brings back c,
            // and meanwhile the settings button is disabled because the settings are not in force.
            w->kgBestandsnaam->setText(QStringLiteral("a22a"));
            w->cbxInstellingen->setChecked(false);
            w->bbOk->click();
        });
        d.bbSelectie->click();
        EXPECT_EQ(Namen(d.Rijen()), (QStringList{"a.a22a", "c.a22a"}));
        EXPECT_EQ(d.LStatus->text(), QStringLiteral("Zoekvoorwaarde: bestandsnaam=a22a"));
        EXPECT_FALSE(d.bbInstellingen->isEnabled());
        d.bbStopZoeken->click();
        EXPECT_EQ(Namen(d.Rijen()), QStringList{"a.a22a"});
        d.bbTerug->click();
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("GeenConv"), -1), 0);
    // The default -1 is a value the setting does not have, so reading it back shows that
    // GeenPartners was not written at all.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("GeenPartners"), -1), -1);

    // A setting changed in the settings window is written back.
    {
        Getoond<TdlgBBverwijderen> d;
        d.Toon(&param);
        EXPECT_EQ(d.Rijen().size(), 2);
        Beantwoord<TdlgInstellingenBB>([](TdlgInstellingenBB* w) {
            w->cbxConv->setChecked(true);
            w->bbOk->click();
        });
        d.bbInstellingen->click();
        EXPECT_EQ(Namen(d.Rijen()), QStringList{"a.a22a"});
        // The dialog is closed before the file is read, since the settings are written back on
        // closing. GeenConv is now 1 because the user chose it; the untouched GeenPartners is
        // still absent.
        d.bbTerug->click();
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("GeenConv"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Bestandsbeheer"), QStringLiteral("GeenPartners"), -1), -1);
}

// The user's settings file for one test, in a folder of its own.
struct EigenInstellingen {
    QTemporaryDir map;
    // The order of the members matters: the folder must exist before the path is built from it,
    // and vorige must hold the old hook before the constructor replaces it. On destruction the old
    // hook is back before the file and its folder go.
    TTavIniFile ini{map.filePath(QStringLiteral("gebruiker.ini"))};
    std::function<TTavIniFile*()> vorige = PersoonlijkeInstellingenDiensten().gebruikersInstellingen;
    EigenInstellingen() { PersoonlijkeInstellingenDiensten().gebruikersInstellingen = [this] { return &ini; }; }
    ~EigenInstellingen() { PersoonlijkeInstellingenDiensten().gebruikersInstellingen = vorige; }
};

// The window shows in the colour scheme and font the user keeps in the
// settings section "Bestandsbeheer"; the program's scheme stays as it was.
TEST_P(BestandsbeheerStatusTest, KleurEnLettertypeVanDeSectie)
{
    EigenInstellingen instellingen;
    // The setting has a small "n" while the scheme to compare with is asked for with a capital, so
    // the dialog must read the letter regardless of case.
    instellingen.ini.WriteString(QStringLiteral("Bestandsbeheer"), QStringLiteral("Kleur"), QStringLiteral("n"));
    instellingen.ini.WriteString(QStringLiteral("Bestandsbeheer"), QStringLiteral("Font"), QStringLiteral("Courier New"));
    const TKleurSchema programma = KleurSchema();
    TKleurSchema sectie;
    ASSERT_TRUE(VulSchermKleurSchema(sectie, QLatin1Char('N'), 0));
    // A condition for the test itself: if both schemes had the same background, the palette check
    // below would pass even when the section's colour was ignored.
    ASSERT_NE(sectie.KleurAchtergrond(), programma.KleurAchtergrond());
    TdlgBBverwijderen d;
    d.show();
    EXPECT_EQ(d.palette().color(QPalette::Window), NaarQKleur(sectie.KleurAchtergrond()));
    EXPECT_EQ(d.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(d.bbOk->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(KleurSchema() == programma);
    d.close();
}

// The list's column names and widths as stored: "Bestandsnaam;Naam;...|130;170;...".
std::string Indeling(const TTavDbGrid& lijst)
{
    QString namen, breedten;
    lijst.GeefKolomInstellingen(namen, breedten);
    return (namen + QLatin1Char('|') + breedten).toStdString();
}

// The list's columns are the user's: the chooser opens on the list with
// Ctrl+K and from "Kolommen..." of the settings; a column hidden and one
// moved there come back so when a file-management dialog opens again.
TEST_P(BestandsbeheerStatusTest, KolomIndelingBlijftBewaard)
{
    EigenInstellingen instellingen;
    Aangifte("a.a22a");
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    std::string gekozen;
    {
        Getoond<TdlgBBverwijderen> d;
        d.Toon(&param);
        const std::string begin = Indeling(*d.Lijst);
        int geopend = 0;
        Beantwoord<TfrmZetKolommen>([&geopend](TfrmZetKolommen* w) {
            ++geopend;
            w->bbOk->click();
        });
        QTest::keyClick(d.Lijst, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(geopend, 1);

        bool kolommenAan = false;
        QStringList titels;
        // The column chooser opens from within the settings window, so its answer is registered
        // inside the outer handler, before the click on bbKolommen that opens it.
        Beantwoord<TdlgInstellingenBB>([&](TdlgInstellingenBB* w) {
            kolommenAan = w->bbKolommen->isEnabled();
            Beantwoord<TfrmZetKolommen>([&titels](TfrmZetKolommen* k) {
                for (int i = 0; i < k->CheckListBox1->count(); ++i) titels << k->CheckListBox1->item(i)->text();
                k->CheckListBox1->item(3)->setCheckState(Qt::Unchecked);  // Partner
                k->CheckListBox1->setCurrentRow(8);                        // the conversion date
                // Moves the conversion date from place 8 to 7, and the user name thereby to 8.
                // Place 3 is only hidden and keeps its number, which is why the later checks can
                // still use 3 and 7.
                k->sbUp->click();
                k->bbOk->click();
            });
            w->bbKolommen->click();
            // The settings window is cancelled, yet the columns must stay as chosen: the chooser's
            // own OK has already settled them.
            w->bbAnnuleren->click();
        });
        d.bbInstellingen->click();
        EXPECT_TRUE(kolommenAan);
        EXPECT_EQ(titels, (QStringList{"Bestandsnaam", "Naam", "Sofi", "Partner", "Klantnummer", "Omschrijving",
                                       "Gewijzigd", "Gebruikersnaam", "Geconverteerd"}));
        EXPECT_TRUE(d.Lijst->isColumnHidden(3));
        EXPECT_EQ(d.Lijst->Kolommen().at(7).VeldNaam, QStringLiteral("DatumConversie"));
        gekozen = Indeling(*d.Lijst);
        // Makes sure that the layout really differs from the start, since otherwise finding it
        // again later would prove nothing.
        EXPECT_NE(gekozen, begin);
        d.bbTerug->click();
    }
    // Only the names are compared with the file, which is the part of the layout text before the
    // bar.
    EXPECT_EQ(instellingen.ini.ReadString(QStringLiteral("Bestandsbeheer"), QStringLiteral("KolomNamen"), QString())
                  .toStdString(),
              gekozen.substr(0, gekozen.find('|')));
    // Another dialog class is used on purpose: the layout belongs to the shared section and not to
    // the dialog in which it was changed.
    Getoond<TdlgBBopen> d;
    d.Toon(&param);
    EXPECT_EQ(Indeling(*d.Lijst), gekozen);
    EXPECT_TRUE(d.Lijst->isColumnHidden(3));
    EXPECT_EQ(d.Lijst->Kolommen().at(7).VeldNaam, QStringLiteral("DatumConversie"));
}

// A converted return shows the date of its conversion (dd-mm-jjjj) in blue;
// one without stays empty in the normal colour. A click on the column's
// title sorts on the conversion's date.
TEST_P(BestandsbeheerStatusTest, DatumConversieKolom)
{
    const qint64 a = Aangifte("a.a22a");
    const qint64 b = Aangifte("b.a22a");
    Aangifte("c.a22a");
    // The two records refer to each other crosswise, so a mix-up of the columns shows. Row a must
    // give 15-03-2021, the record with a as DocumentID_VJ, and row b 01-02-2021.
    VoerUit(QStringLiteral("INSERT INTO TavConversie (DocumentID_VJ, DocumentID_DJ, DatumMutatie) VALUES "
                           "(%1, %2, '2021-03-15 10:30:00')")
                .arg(a)
                .arg(b));
    VoerUit(QStringLiteral("INSERT INTO TavConversie (DocumentID_VJ, DocumentID_DJ, DatumMutatie) VALUES "
                           "(%1, %2, '2021-02-01 09:00:00')")
                .arg(b)
                .arg(a));
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    Getoond<TdlgBBverwijderen> d;
    d.Toon(&param);
    ASSERT_EQ(Namen(d.Rijen()), (QStringList{"a.a22a", "b.a22a", "c.a22a"}));
    // The column is looked up by its field name, because its place can be changed by the user.
    int kolom = -1;
    for (int i = 0; i < int(d.Lijst->Kolommen().size()); ++i)
        if (d.Lijst->Kolommen().at(size_t(i)).VeldNaam == QLatin1String("DatumConversie")) kolom = i;
    ASSERT_GE(kolom, 0);
    EXPECT_FALSE(d.Lijst->isColumnHidden(kolom));
    const QAbstractItemModel& m = *d.Lijst->model();
    EXPECT_EQ(m.index(0, kolom).data().toString(), QStringLiteral("15-03-2021"));
    EXPECT_EQ(m.index(1, kolom).data().toString(), QStringLiteral("01-02-2021"));
    EXPECT_TRUE(m.index(2, kolom).data().toString().isEmpty());
    EXPECT_EQ(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // Without a conversion the model gives no colour at all, which leaves the list's normal text
    // colour in use.
    EXPECT_FALSE(m.index(2, 0).data(Qt::ForegroundRole).isValid());

    // The signal is sent directly, which spares the test from working out where the title is on
    // the screen. Sorted by date, b (1 February) must come before a (15 March), the reverse of the
    // order by file name.
    emit d.Lijst->KolomTitelGeklikt(kolom);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    const QStringList namen = Namen(d.Rijen());
    EXPECT_LT(namen.indexOf(QStringLiteral("b.a22a")), namen.indexOf(QStringLiteral("a.a22a")));
}

// The open form hands the chosen row's id and flag over; a double click
// does the same, "overig" asks for the chooser. The conversion form lists
// last year's returns of last year's clients and converts nothing when its
// options are cancelled.
TEST_P(BestandsbeheerStatusTest, OpenenEnConversieLijst)
{
    Aangifte("a.a22a");
    const qint64 b = Aangifte("b.a22a", "Bswkvk9661", 2);
    Aangifte("oud.a21", "Kalvor2021", 1, 0, QStringLiteral("Oud"), 2020);
    // Of last year's kind, but of a client whose yearly record is for 2021. It must be missing
    // from the conversion list, which shows that the client's year is checked too.
    Aangifte("nieuw.a21", "Kalvor2021", 1, 0, QStringLiteral("Nieuw"), 2021);
    TBestandsbeheerParam param;
    param.vraag.soortDocument = QStringLiteral("Bswkvk9661");
    {
        Getoond<TdlgBBopen> d;
        d.Toon(&param);
        ASSERT_EQ(Namen(d.Rijen()), (QStringList{"a.a22a", "b.a22a"}));
        // The second row is made current because its flag 2 differs from the usual 1; a dialog
        // that handed over the first row or a fixed flag would fail.
        d.Lijst->setCurrentIndex(d.Lijst->model()->index(1, 0));
        d.bbOk->click();
        EXPECT_EQ(d.result(), mr::OK);
        EXPECT_EQ(param.DocumentID, b);
        EXPECT_EQ(param.Flag, 2);
    }
    {
        Getoond<TdlgBBopen> d;
        d.Toon(&param);
        d.bbOverig->click();
        EXPECT_EQ(d.result(), 4);
    }
    {
        // A new parameter record, as the one above already holds the id of b. DocumentID can only
        // be 0 at the end if the cancelled conversion wrote nothing to it.
        TBestandsbeheerParam vorig;
        vorig.vraag.soortDocument = QStringLiteral("Bswkvk9661");
        Getoond<TdlgBBconversie> d;
        d.Toon(&vorig);
        ASSERT_EQ(Namen(d.Rijen()), QStringList{"oud.a21"});
        d.Lijst->selectRow(0);
        Beantwoord<TfrmConversie>([](TfrmConversie* w) { w->bbCancel->click(); });
        EXPECT_TRUE(d.VerwerkSelectie().isEmpty());
        EXPECT_EQ(vorig.DocumentID, 0);
    }
}

}  // namespace
