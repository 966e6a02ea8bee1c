/*
 * Checks how the parts of a return are printed, alone or combined in one job, what their output
 * files are called and how letters are made from templates. The fixture replaces services in
 * OnderdeelDiensten() by lambdas that record what they are asked, so the printing functions run
 * their own order of steps around known content. Results are read from the preview pages, the run
 * counts, the messages and the files on disk. Person, part and document number live in
 * OnderdeelStaat() and AfdrukStaat() and carry over from call to call, so the order of calls
 * within a test matters.
 */
#include "onderdeeltestbasis.h"

#include "foundation/logfile.h"
#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

// Lets a test see from runs which parts printed, and steer a part by filling invoer before it is
// started.
class AfdrukOnderdelenTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        // The list of enterprises is shared between tests, so it is emptied before and after each
        // one.
        ResetOndernemingen();
        // Only the paths are set here. The letter tests create BrievenMap themselves before they
        // put templates in it.
        OnderdeelStaat().TekstenMap = map.filePath(QStringLiteral("Teksten"));
        OnderdeelStaat().BrievenMap = map.filePath(QStringLiteral("Brieven"));
        OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
        // Every part writes one line naming itself and counts its runs.
        for (int o = 0; o < onderdeel::Aantal; ++o)
            OnderdeelDiensten().inhoud[static_cast<std::size_t>(o)] = [this, o] {
                // The lambda keeps its own copy of o but reaches the count through this, so it may
                // run only while the fixture exists.
                ++runs[o];
                VoegRegelToe("inhoud " + QByteArray::number(o));
                LeegRegelBuffer();
            };
        // An input that no test has set is added by the lookup with value 0, so it reads as no
        // amount or no letter number.
        OnderdeelDiensten().invoer = [this](int persoon, int nummer) { return invoer[{persoon, nummer}]; };
    }
    void TearDown() override
    {
        ResetOndernemingen();
        OnderdeelTestBasis::TearDown();
    }

    // The visible lines of every preview page, page by page.
    static QList<QStringList> Paginas()
    {
        const TAfdrukStaat& s = AfdrukStaat();
        QList<QStringList> uit;
        // Starts at 1 because entry 0 comes before the first page.
        for (int p = 1; p < s.VoorbeeldPaginas.size(); ++p) {
            const int van = s.VoorbeeldPaginas[p].Props.EersteRegel;
            // A page stops at the first line of the next one; the last page stops at the end of
            // the list.
            const int tot = p + 1 < s.VoorbeeldPaginas.size() ? s.VoorbeeldPaginas[p + 1].Props.EersteRegel
                                                               : static_cast<int>(s.VoorbeeldRegels.size());
            QStringList regels;
            for (int i = van; i < tot; ++i) {
                // The buffer holds one byte per character, which is why a title with an umlaut can
                // be compared as a QString later on.
                const QString r = QString::fromLatin1(TekstRegel(s.VoorbeeldRegels[i])).trimmed();
                // Top lines and the filling at the foot of a page are empty and fall away, so
                // tests compare just the printed text.
                if (!r.isEmpty()) regels << r;
            }
            uit << regels;
        }
        return uit;
    }

    // Run count per part. Reading runs[o] in a check adds a zero entry, so a test that compares
    // the whole map or calls empty() must do so before it indexes.
    std::map<int, int> runs;
    // Input values by person and input number, with 0 for the declarant and 1 for the partner.
    std::map<std::pair<int, int>, int32_t> invoer;
};

// The own-text file stays in the texts folder whatever the return is named:
// a stored name with folders or dots keeps only its last part.
TEST_F(AfdrukOnderdelenTest, EigenTekstBlijftInDeTekstenmap)
{
    const QDir teksten(OnderdeelStaat().TekstenMap);
    for (const char* naam : {"Jansen", "../../etc/Jansen", "..\\..\\Jansen", "C:Jansen", "/tmp/Jansen "})
    {
        // Backslashes and a drive prefix are cut off like forward slashes, and the space at the
        // end of the last name goes as well.
        OnderdeelStaat().HuidigBestand = QString::fromLatin1(naam);
        EXPECT_EQ(EigenTekstBestand(), teksten.filePath(QStringLiteral("Jansen Eigen tekst.rtf"))) << naam;
    }
    // This name has no usable last part. Only the folder is checked, not what the file is then
    // called.
    OnderdeelStaat().HuidigBestand = QStringLiteral("..");
    EXPECT_EQ(QFileInfo(EigenTekstBestand()).dir().path(), teksten.path());
}

TEST_F(AfdrukOnderdelenTest, NamenVanUitvoerbestanden)
{
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    // Person 1 adds "partner" to the name, and the output kind set above supplies the extension.
    EXPECT_EQ(OnderdeelBestandsnaam(1, onderdeel::Specificaties),
              QDir(OnderdeelStaat().TekstenMap).filePath(QStringLiteral("Jansen 2021 Specificaties partner.rtf")));

    struct Geval {
        bool partner;
        const char* basis;
        const char* naam;
        const char* verwacht;
    };
    // Dots, characters such as * and ?, and letters like ü and Ö are dropped, and spaces at the
    // start go. The year is added after the base name unless it already stands there as a separate
    // word: "2021 Jansen" gets no second year, but "Jansen 20210" does get 2021.
    const Geval gevallen[] = {
        {false, "Jansen", "Aangifte", "Jansen 2021 Aangifte"},
        {false, "J.P. Müller-Ösch", "Rapport", "JP Mller-sch 2021 Rapport"},
        {true, " de Vries", "Verm.vergelijking", "de Vries 2021 Vermvergelijking partner"},
        {false, "a*b?c:d<e>f|g\"h/i\\j", "x", "abcdefghij 2021 x"},
        {false, "Jansen 2021", "Aangifte", "Jansen 2021 Aangifte"},
        {true, "2021 Jansen", "Rapport", "2021 Jansen Rapport partner"},
        {false, "Jansen 20210", "Aangifte", "Jansen 20210 2021 Aangifte"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(MaakAfdrukNaam(g.partner, QString::fromUtf8(g.basis), QString::fromUtf8(g.naam)),
                  QString::fromUtf8(g.verwacht))
            << g.basis;

    EXPECT_EQ(UitvoerExtensie(TUitvoerSoort::Tekst), ".txt");
    EXPECT_EQ(UitvoerExtensie(TUitvoerSoort::TekstOpmaak), ".txt");
    EXPECT_EQ(UitvoerExtensie(TUitvoerSoort::Pdf), ".pdf");
    // Screen and printer output have no file extension.
    EXPECT_EQ(UitvoerExtensie(TUitvoerSoort::Scherm), "");
    EXPECT_EQ(UitvoerExtensie(TUitvoerSoort::Printer), "");
}

TEST_F(AfdrukOnderdelenTest, OnderdelenVanDeAangeverOverslaanVoorDePartner)
{
    ZetVoorbeeldJob();
    // Parts 0 to 3 belong to the declarant alone. For the partner they are passed over without a
    // message and without using up a document number.
    for (int o = 0; o <= 3; ++o) DrukOnderdeel(pr::Partner, o);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(AfdrukStaat().DocumentNummer, 1);

    // Part 0 always prints the declarant. A number without a part prints
    // nothing, yet counts as a document; the partner's part 5 is document 3.
    DrukOnderdeel(pr::Aangever, onderdeel::Persoonlijk);
    DrukOnderdeel(pr::Aangever, 25);
    DrukOnderdeel(pr::Partner, onderdeel::Specificaties);
    EXPECT_EQ(runs, (std::map<int, int>{{onderdeel::Persoonlijk, 1}, {onderdeel::Specificaties, 1}}));
    EXPECT_EQ(OnderdeelStaat().AfdrukPersoon, pr::Partner);
    // This is the number for the next document: the three calls above took 1, 2 and 3.
    EXPECT_EQ(AfdrukStaat().DocumentNummer, 4);
    EXPECT_EQ(AfdrukStaat().AfdrukTitel, ProgrammaAfdrukTitel());
    const TAfdrukStaat& s = AfdrukStaat();
    // Document 2 produced no page, so the two pages carry the numbers 1 and 3. The third entry of
    // the list is the one before page 1.
    ASSERT_EQ(s.VoorbeeldPaginas.size(), 3);
    EXPECT_EQ(s.VoorbeeldPaginas[1].Tekst, QStringLiteral("1"));
    EXPECT_EQ(s.VoorbeeldPaginas[2].Tekst, QStringLiteral("3"));
    EXPECT_EQ(s.VoorbeeldPaginas[2].Props.Bestandsnaam, QStringLiteral("Jansen 2021 Specificaties partner"));
}

TEST_F(AfdrukOnderdelenTest, MargesEnPaginakopPerOnderdeel)
{
    AfdrukInstellingen().BovenM = 6;
    std::map<int, bool> marges;
    // ZetAfdrukOnderdeel calls this service after it has set the margins, so the value for the
    // part can be recorded here.
    OnderdeelDiensten().paginaKop = [&](int o, int) { marges[o] = AfdrukStaat().MargesGebruiken; };
    for (int o : {3, 4, 11, 12, 16, 18, 19, 20, 23}) ZetAfdrukOnderdeel(o, 0);
    const std::map<int, bool> verwacht{{3, false}, {4, true},  {11, true},  {12, false}, {16, true},
                                       {18, false}, {19, true}, {20, false}, {23, true}};
    EXPECT_EQ(marges, verwacht);
    // The top margin from the settings, 6, has been carried over to the print state.
    EXPECT_EQ(AfdrukStaat().Bovenregels, 6);

    // The parts with a page header; the others keep theirs unprinted.
    std::set<int> metKop;
    // Runs past the numbers with content of their own as well, since the header switch is set for
    // each number from 0 to 26.
    for (int o = 0; o <= 26; ++o) {
        ZetAfdrukOnderdeel(o, 0);
        if (AfdrukStaat().PaginaKopAan) metKop.insert(o);
    }
    EXPECT_EQ(metKop, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 19, 21, 22, 23, 25, 26}));
    OnderdeelDiensten().paginaKop = [](int o, int) {
        WisPaginaKop();
        VoegKopRegelToe("kop " + QByteArray::number(o));
    };
    ZetVoorbeeldJob();
    // The service writes header lines for both parts, but 18 is not in the set above and 19 is, so
    // only the second page shows its header.
    DrukOnderdeel(pr::Aangever, onderdeel::Indicatie);
    DrukOnderdeel(pr::Aangever, onderdeel::JaarstukkenBijAangifte);
    EXPECT_EQ(Paginas(), (QList<QStringList>{{"inhoud 18"}, {"kop 19", "inhoud 19"}}));
    // A part person other than the declarant or the partner stops the part.
    EXPECT_THROW(ZetAfdrukOnderdeel(onderdeel::Aangifte, 2), ERangeError);
}

// The part's period of the tax year is the person's: it ends at the date of
// death of a person who died in the year, and the next person's part starts
// from the whole year again.
TEST_F(AfdrukOnderdelenTest, PeriodeVanDePersoonVanHetOnderdeel)
{
    // Day, month and year without separators: 15062021 is 15 June 2021, which ends the partner's
    // period at 15/06.
    ZetPersoonVeld(pr::Partner, pveld::P_Dat_OVerl, QStringLiteral("15062021"));
    ZetAfdrukOnderdeel(onderdeel::Aanslagen, pr::Partner);
    EXPECT_EQ(PersoonGegevens().PeriodeEinde.Tekst().left(5), "15/06");
    // The declarant comes second on purpose of the check: the shortened period of the partner must
    // not linger in the shared data.
    ZetAfdrukOnderdeel(onderdeel::Aanslagen, pr::Aangever);
    EXPECT_EQ(PersoonGegevens().PeriodeEinde.Tekst().left(5), "31/12");
    EXPECT_EQ(PersoonGegevens().PeriodeBegin.Tekst().left(5), "01/01");
}

TEST_F(AfdrukOnderdelenTest, OrientatieEnTitelKomenTerugOokNaEenFout)
{
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Printer;
    // Landscape is the setting to be restored. A part that wants upright paper has to change it
    // for its own duration only.
    s.PrinterLiggend = true;
    std::map<int, bool> liggend;
    OnderdeelDiensten().paginaKop = [&](int o, int) {
        // Recorded during the part, because afterwards the old orientation is back and the
        // difference cannot be seen.
        liggend[o] = AfdrukStaat().PrinterLiggend;
        // The printer is not reached in this test: the part stops at its header.
        throw ETavFout(QStringLiteral("kop mislukt"));
    };
    for (int o : {onderdeel::AangifteEngels, onderdeel::Rapport}) {
        EXPECT_THROW(DrukOnderdeel(pr::Aangever, o), ETavFout);
        EXPECT_TRUE(s.PrinterLiggend);
        EXPECT_EQ(s.AfdrukTitel, ProgrammaAfdrukTitel());
    }
    // The English return form switches to upright paper, while the report keeps the printer as it
    // was set.
    EXPECT_FALSE(liggend[onderdeel::AangifteEngels]);
    EXPECT_TRUE(liggend[onderdeel::Rapport]);
    // A part that fails does not use up a document number.
    EXPECT_EQ(s.DocumentNummer, 1);
}

TEST_F(AfdrukOnderdelenTest, VragenBijOnderdelenZonderGegevens)
{
    ZetVoorbeeldJob();
    // The answer stays No for the whole test. In the second half the parts can therefore print
    // only if no question is asked.
    antwoord = mr::No;
    DrukOnderdeel(pr::Aangever, onderdeel::Notities);
    DrukOnderdeel(pr::Aangever, onderdeel::Investeringen);
    // Missing notes give just a notice, whereas a missing investment deduction asks whether to
    // print all the same.
    EXPECT_EQ(meldingen, QStringList({"Geen notities aanwezig", "Geen investeringsaftrek, toch afdrukken?"}));
    EXPECT_EQ(runs[onderdeel::Notities], 0);
    EXPECT_EQ(runs[onderdeel::Investeringen], 0);

    invoer[{0, onderdeel::InvoerInvesteringsaftrek}] = 100;
    OnderdeelDiensten().heeftNotities = [] { return true; };
    DrukOnderdeel(pr::Aangever, onderdeel::Notities);
    DrukOnderdeel(pr::Aangever, onderdeel::Investeringen);
    // Still the two messages from before: with data present neither part reports or asks anything.
    EXPECT_EQ(meldingen.size(), 2);
    EXPECT_EQ(runs[onderdeel::Notities], 1);
    EXPECT_EQ(runs[onderdeel::Investeringen], 1);
}

TEST_F(AfdrukOnderdelenTest, SamengesteldeJobBegintElkOnderdeelOpEenNieuwePagina)
{
    ZetVoorbeeldJob();
    // SchrijfOnderdeel writes into the job that is already running, unlike DrukOnderdeel, so
    // person and first-part flag have to be set here by hand.
    DrukAf([] {
        OnderdeelStaat().AfdrukPersoon = 0;
        // While this flag is set no part has been written yet, so the first one uses the page at
        // hand and later ones begin a new page.
        OnderdeelStaat().EersteOnderdeel = true;
        for (int o : {onderdeel::Aandachtspunten, onderdeel::Investeringen, onderdeel::BtwBerekening}) SchrijfOnderdeel(o);
    });
    const QList<QStringList> paginas = Paginas();
    // The investment part has no data and is left out without leaving an empty page, so three
    // parts give two pages.
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0], QStringList({"Aandachtspunten 2021", "inhoud 3"}));
    EXPECT_EQ(paginas[1], QStringList({"BTW-berekening 2021", "inhoud 21"}));
    EXPECT_EQ(runs[onderdeel::Investeringen], 0);
}

TEST_F(AfdrukOnderdelenTest, VerzendverslagVolgtDeAntwoordenVanDeAangifte)
{
    // All four choices "g": the report holds no part.
    for (int k : {14, 15, 26, 27}) ZetAlgemeenAntwoord(11000 + k, QStringLiteral("g"));
    ZetVoorbeeldJob();
    DrukVerzendverslag(pr::Aangever);
    EXPECT_TRUE(runs.empty());
    // The flag is still set, which shows that no part was started.
    EXPECT_TRUE(OnderdeelStaat().EersteOnderdeel);

    // English return form, report, German assessment: in that order, with
    // the English switch around the return form.
    QStringList taal;
    OnderdeelDiensten().zetEngelsAan = [&] { taal << "en"; };
    OnderdeelDiensten().zetEngelsUit = [&] { taal << "nl"; };
    // Three of the four answers now choose a part; 11027 keeps its "g" and adds nothing.
    ZetAlgemeenAntwoord(11014, QStringLiteral("e"));
    ZetAlgemeenAntwoord(11015, QStringLiteral("r"));
    ZetAlgemeenAntwoord(11026, QStringLiteral("d"));
    // A new preview, so the pages below come from the second report alone.
    ZetVoorbeeldJob();
    DrukVerzendverslag(pr::Aangever);
    const QList<QStringList> paginas = Paginas();
    ASSERT_EQ(paginas.size(), 3);
    // The English form has its own title but takes its content from part 4, the same function as
    // the Dutch one.
    EXPECT_EQ(paginas[0], QStringList({"Income tax return 2021", "inhoud 4"}));
    EXPECT_EQ(paginas[1], QStringList({"Rapport 2021", "inhoud 8"}));
    EXPECT_EQ(paginas[2], QStringList({QString::fromUtf8("Berechnung der Steuer und Prämien 2021"), "inhoud 11"}));
    EXPECT_EQ(taal, QStringList({"en", "nl"}));
    // The parts inside the report set their own number along the way; at the end the report's own
    // number is back.
    EXPECT_EQ(OnderdeelStaat().AfdrukOnderdeel, onderdeel::Verzendverslag);
}

// The English return form switches before its part start, and back on
// every exit, also when its content raises.
TEST_F(AfdrukOnderdelenTest, EngelseAangifteSchakeltVoorDeStartEnAltijdTerug)
{
    QStringList stappen;
    OnderdeelDiensten().zetEngelsAan = [&] { stappen << "en"; };
    OnderdeelDiensten().zetEngelsUit = [&] { stappen << "nl"; };
    // The header step is recorded with the part number, which shows whether the language was
    // switched before it.
    OnderdeelDiensten().paginaKop = [&](int o, int) { stappen << "kop " + QString::number(o); };
    // Replaces the content set by the fixture. The English form, part 6, prints this same content
    // of part 4.
    OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [&] {
        stappen << "inhoud";
        throw ETavFout(QStringLiteral("kapot"));
    };
    ZetVoorbeeldJob();
    EXPECT_THROW(DrukOnderdeel(pr::Aangever, onderdeel::AangifteEngels), ETavFout);
    // English goes on before the header is made, and Dutch returns although the content threw.
    EXPECT_EQ(stappen, QStringList({"en", "kop 6", "inhoud", "nl"}));
    stappen.clear();
    EXPECT_THROW(DrukOnderdeel(pr::Aangever, onderdeel::Aangifte), ETavFout);
    // The Dutch form leaves the language switch alone, even on failure.
    EXPECT_EQ(stappen, QStringList({"kop 4", "inhoud"}));
}

TEST_F(AfdrukOnderdelenTest, JaarstukkenPerOndernemingVanDePersoon)
{
    struct Ond {
        const char* naam;
        int eigenaar;
        bool jaarstuk;
    };
    // For person 0 only linked enterprises count, and owner 2 counts for him too: Bakkerij,
    // Maatschap and the nameless one print. Kapsalon belongs to person 1 and "Zonder stukken" has
    // no link.
    const Ond lijst[] = {{"Bakkerij", 0, true},   {"Kapsalon", 1, true}, {"Zonder stukken", 0, false},
                         {"Maatschap", 2, true}, {"", 0, true}};
    for (const Ond& o : lijst) {
        const int i = Ondernemingen().VoegToe(ib::TRecordBytes(ond::LinkRecordGrootte));
        // The new record is fetched by the index that VoegToe returns, then given its owner, name
        // and link status.
        TOnderneming& on = Ondernemingen().Onderneming(i);
        on.ZetEigenaar(o.eigenaar);
        on.Link.ZetTekst(ond::OffNaam, ond::NaamLengte, QString::fromUtf8(o.naam));
        on.KoppelStatus = o.jaarstuk ? ond::KoppelingGekoppeld : ond::KoppelingGeen;
    }
    QList<int> bezocht;
    OnderdeelDiensten().wisselOnderneming = [&](int i) {
        bezocht << i;
        // This lambda takes the place of the switch, so it has to set the current index itself;
        // the last check of the test reads it back.
        Ondernemingen().ZetHuidigeIndex(i);
    };
    ZetVoorbeeldJob();
    DrukAf([] {
        OnderdeelStaat().AfdrukPersoon = 0;
        OnderdeelStaat().EersteOnderdeel = true;
        SchrijfOnderdeel(onderdeel::JaarstukkenBijAangifte);
    });
    const QList<QStringList> paginas = Paginas();
    // One part yields three pages here, one for each enterprise that qualifies.
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_EQ(paginas[0], QStringList({"Jaarstukken Bakkerij", "inhoud 19"}));
    EXPECT_EQ(paginas[1], QStringList({"Jaarstukken Maatschap", "inhoud 19"}));
    // An enterprise without a name is titled as such.
    EXPECT_EQ(paginas[2], QStringList({"Jaarstukken (naam onderneming = [niet gevuld])", "inhoud 19"}));
    // All five are visited, also those that print nothing, and the last one stays current.
    EXPECT_EQ(bezocht, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 4);
}

TEST_F(AfdrukOnderdelenTest, BrievenKiezenHunSjabloonEnMeldenFouten)
{
    QDir().mkpath(OnderdeelStaat().BrievenMap);
    QStringList samengevoegd;
    OnderdeelDiensten().voegBriefSamen = [&](const QString& sjabloon, int, const QString& uitvoer) {
        samengevoegd << QFileInfo(sjabloon).fileName() + " > " + QFileInfo(uitvoer).fileName();
        // Zero means success; other values are error codes that end up in a message. No letter is
        // written, only the names are recorded.
        return 0;
    };
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    // Empty files are enough, as the merge is replaced and only the presence of the template
    // counts.
    for (const char* naam : {"Aanbiedingsbrief.rtf", "Aanbiedingsbrief2.rtf"}) {
        QFile f(QDir(OnderdeelStaat().BrievenMap).filePath(QString::fromLatin1(naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DrukOnderdeel(pr::Aangever, onderdeel::Aanbiedingsbrief);
    // Number 2 picks Aanbiedingsbrief2, and the 2 returns in the output name. The declarant's
    // number was never set, so the call before used the name without a digit.
    invoer[{1, onderdeel::InvoerAanbiedingsbriefNummer}] = 2;
    DrukOnderdeel(pr::Partner, onderdeel::Aanbiedingsbrief);
    EXPECT_EQ(samengevoegd, QStringList({"Aanbiedingsbrief.rtf > Jansen 2021 Aanbiedingsbrief.rtf",
                                         "Aanbiedingsbrief2.rtf > Jansen 2021 Aanbiedingsbrief2 partner.rtf"}));

    // A missing template, and the merge's own error codes.
    invoer[{0, onderdeel::InvoerAanbiedingsbriefNummer}] = 7;
    try {
        DrukOnderdeel(pr::Aangever, onderdeel::Aanbiedingsbrief);
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Melding(), "Het sjabloon Aanbiedingsbrief7.rtf is niet gevonden in de map " +
                                   QDir::toNativeSeparators(QDir(OnderdeelStaat().BrievenMap).absolutePath()) +
                                   ".\r\nZet een brief met deze naam in die map en maak de afdruk opnieuw.");
    }
    // Some codes have a text of their own, built from the folder or name of the output; 42 has
    // none and is reported by number with both file names.
    EXPECT_EQ(BriefFoutTekst(1003, "in.rtf", "/data/teksten/uit.rtf"), "Opslaggebied /data/teksten niet gevonden");
    EXPECT_EQ(BriefFoutTekst(1005, "in.rtf", "uit.rtf"), "uit.rtf is een alleen-lezen bestand");
    EXPECT_EQ(BriefFoutTekst(101, "in.rtf", "uit.rtf"), "disk is vol");
    EXPECT_EQ(BriefFoutTekst(42, "in.rtf", "uit.rtf"), "Fout 42 bij aanmaken brief uit.rtf uit bestand in.rtf");
}

TEST_F(AfdrukOnderdelenTest, BestaandeBriefAlleenOverschrijvenNaToestemming)
{
    QDir().mkpath(OnderdeelStaat().BrievenMap);
    QDir().mkpath(OnderdeelStaat().TekstenMap);
    const QString sjabloon = QDir(OnderdeelStaat().BrievenMap).filePath("Aanbiedingsbrief.rtf");
    // Opening for writing creates the empty template, and the temporary QFile closes it at the end
    // of the statement.
    QFile(sjabloon).open(QIODevice::WriteOnly);
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    const QString uit = QDir(OnderdeelStaat().TekstenMap).filePath("Jansen 2021 Aanbiedingsbrief.rtf");
    // The letter already exists under the very name that DrukBrief will choose, which brings up
    // the question.
    QFile(uit).open(QIODevice::WriteOnly);
    int samengevoegd = 0;
    // The comma expression counts the call and still returns 0 for success.
    OnderdeelDiensten().voegBriefSamen = [&](const QString&, int, const QString&) { return ++samengevoegd, 0; };
    antwoord = mr::No;
    // A refusal ends the call quietly: no exception and no merge.
    DrukBrief(pr::Aangever, sjabloon);
    EXPECT_EQ(samengevoegd, 0);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], "Editor bestand " + uit + " bestaat al.\r\nOverschrijven ?");
}

// Merge printing: every chosen template becomes a letter file named after
// the return and the template, and an editor document holding it. A letter
// in the texts folder counts as saved; one in the temporary letters folder
// not. A letter the user will not overwrite adds nothing; a failing merge
// stops the list with its message and keeps the letters made before it.
TEST_F(AfdrukOnderdelenTest, VoegBrievenToeMaaktEenEditorDocumentPerSjabloon)
{
    QDir().mkpath(OnderdeelStaat().BrievenMap);
    QStringList sjablonen;
    for (const char* naam : {"Herinnering.rtf", "Uitnodiging.rtf"}) {
        sjablonen << QDir(OnderdeelStaat().BrievenMap).filePath(QString::fromLatin1(naam));
        QFile(sjablonen.last()).open(QIODevice::WriteOnly);
    }
    // Captured by reference, so setting it later makes the same merge fail.
    int fout = 0;
    OnderdeelDiensten().voegBriefSamen = [&](const QString& sjabloon, int persoon, const QString& uitvoer) {
        // Only the last template fails, so the letter before it is made first.
        if (fout && sjabloon == sjablonen.last()) return fout;
        QFile f(uitvoer);
        if (!f.open(QIODevice::WriteOnly)) return 1005;
        // Template name and person number are written into the letter, so its content shows which
        // merge made it.
        f.write("{\\rtf1 " + QFileInfo(sjabloon).baseName().toLatin1() + " " + QByteArray::number(persoon) + "}");
        return 0;
    };
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    TWinRtf& rtf = WinRtf();
    // Lists the editor documents by title, with a star behind those that are not saved yet.
    const auto titels = [&rtf] {
        QStringList t;
        for (const auto& d : rtf.Documenten()) t << d->Titel + (d->NietOpgeslagen ? " *" : "");
        return t;
    };
    // The editor is shared, so documents left by others are cleared before counting.
    rtf.WisDocumenten();
    VoegBrievenToe(pr::Partner, sjablonen, false);
    EXPECT_EQ(titels(), QStringList({"Jansen 2021 Herinnering partner", "Jansen 2021 Uitnodiging partner"}));
    ASSERT_EQ(rtf.Documenten().size(), 2u);
    EXPECT_EQ(rtf.Documenten()[0]->Bestandsnaam,
              QDir(OnderdeelStaat().TekstenMap).filePath("Jansen 2021 Herinnering partner.rtf"));
    // The document holds the text read from the letter file, and person 1 appears in it as the
    // partner.
    EXPECT_EQ(rtf.Documenten()[0]->Regels, QStringList({"{\\rtf1 Herinnering 1}"}));

    // Declined: the existing letter is neither merged again nor shown.
    rtf.WisDocumenten();
    antwoord = mr::No;
    // The file from the previous call is still on disk, so the question comes up and is refused.
    VoegBrievenToe(pr::Partner, sjablonen.mid(0, 1), false);
    EXPECT_TRUE(rtf.Documenten().empty());
    EXPECT_EQ(meldingen.size(), 1);

    // In the temporary letters folder of the texts folder, when it is there.
    QDir().mkpath(QDir(OnderdeelStaat().TekstenMap).filePath("tijdelijke bestanden"));
    // The last argument asks for the temporary folder. The answer is still No, but no new question
    // is put: the message count below stays 1.
    VoegBrievenToe(pr::Aangever, sjablonen.mid(0, 1), true);
    EXPECT_EQ(titels(), QStringList({"Jansen 2021 Herinnering *"}));
    EXPECT_EQ(QFileInfo(rtf.Documenten()[0]->Bestandsnaam).dir().dirName(), "tijdelijke bestanden");
    EXPECT_EQ(meldingen.size(), 1);

    rtf.WisDocumenten();
    fout = 5;
    try {
        VoegBrievenToe(pr::Aangever, sjablonen, true);
        FAIL();
    } catch (const EInOutError& e) {
        // Code 5 names the template in its message, whereas 1005 names the output file.
        EXPECT_EQ(e.Melding(), sjablonen.last() + " is een alleen-lezen bestand");
    }
    // The first letter was made before the failure and stays open in the editor.
    EXPECT_EQ(titels(), QStringList({"Jansen 2021 Herinnering *"}));
    rtf.WisDocumenten();
    // The editor outlives this test, so its folder is put back along with its documents.
    WinRtf().SetOpslagMap(QString());
}

TEST_F(AfdrukOnderdelenTest, TijdelijkeBriefIsPriveEnUniek)
{
    QDir().mkpath(OnderdeelStaat().BrievenMap);
    const QString sjabloon = QDir(OnderdeelStaat().BrievenMap).filePath("Eigen.rtf");
    QFile(sjabloon).open(QIODevice::WriteOnly);
    QString doel;
    // Keeps the path handed to the merge, the only place where the chosen temporary name can be
    // seen from outside.
    OnderdeelDiensten().voegBriefSamen = [&](const QString&, int, const QString& uitvoer) {
        doel = uitvoer;
        return 0;
    };
    // Sends the letter to a temporary file instead of the texts folder, whatever the template is
    // called.
    OnderdeelStaat().BriefNaarTijdelijk = true;
    DrukBrief(pr::Aangever, sjabloon);
    // Not a fixed name in the (possibly shared) texts folder, but a file of
    // this process alone in the user's temporary folder.
    EXPECT_EQ(doel, OnderdeelStaat().TijdelijkRtfBestand);
    EXPECT_EQ(QFileInfo(doel).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_NE(QFileInfo(doel).fileName(), "~0001.rtf");
    // Only the bits for group and others are compared, and none may be set; those of the owner are
    // left out of the check.
    EXPECT_EQ(QFileInfo(doel).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // Removes the file and also forgets its name, so the state no longer points at a file that is
    // gone.
    VerwijderTijdelijkRtf();
    EXPECT_FALSE(QFileInfo::exists(doel));
    EXPECT_TRUE(OnderdeelStaat().TijdelijkRtfBestand.isEmpty());
}

TEST_F(AfdrukOnderdelenTest, VoorbeeldVanDeGekozenOnderdelen)
{
    // One set of bits per person, the declarant first, where the bit number is the part number.
    // Part 0 with the report, part 8, gives 1 + 256 = 257.
    OnderdeelStaat().GekozenOnderdelen = {(1u << onderdeel::Persoonlijk) | (1u << onderdeel::Rapport),
                                          (1u << onderdeel::Notities) | (1u << onderdeel::Rapport)};
    ZetVoorbeeldJob();
    VulOnderdeelPaginas();
    // Partner's notes are skipped; three documents of one page each.
    const TAfdrukStaat& s = AfdrukStaat();
    // Three pages and the entry before page 1. The skipped notes take no document number, so the
    // last page is number 3.
    ASSERT_EQ(s.VoorbeeldPaginas.size(), 4);
    EXPECT_EQ(s.VoorbeeldPaginas[3].Tekst, "3");
    EXPECT_EQ(s.VoorbeeldPaginas[3].Props.Bestandsnaam, "Jansen 2021 Rapport partner");
    // The report is chosen for both persons and runs once for each.
    EXPECT_EQ(runs[onderdeel::Rapport], 2);
    EXPECT_EQ(runs[onderdeel::Notities], 0);
}

}  // namespace
