/*
 * Tests the printed personal data of the declarant and the partner. The fixture tests fill the
 * shared person records, answers, calculation state and enterprises, print through Regels into a
 * preview job, and look for whole lines in the result. Texts attached to screen pages come from a
 * source that a test registers and TearDown removes. The last test calls the functions that turn
 * an answer into its text directly, without the fixture or a print job.
 */
#include "printinhoudtestbasis.h"

#include "calc/steps/berekeningsvarianten.h"
#include "printparts/persoonlijk.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <functional>
#include <map>

namespace {

class PersoonlijkTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        ResetBerekeningsvariantGegevens();
        OnderdeelDiensten().inhoud[onderdeel::Persoonlijk] = &SchrijfPersoonlijk;
    }
    void TearDown() override
    {
        // The sources registered below capture locals of the test by reference, and those are gone
        // by now, so the source has to be removed before anything prints again.
        RegistreerPaginaTekstBron(nullptr);
        ResetBerekeningsvariantGegevens();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of part 0, trailing blanks removed.
    static QStringList Regels()
    {
        ZetVoorbeeldJob();
        DrukPersoonlijk();
        return VoorbeeldTekst();
    }
    // The label is read as UTF-8 so that the padding counts characters, not bytes: Partiële
    // buitenl.bel.plicht? has 28 characters in 29 bytes and gets 2 blanks.
    static QString Lbl(const char* label, const QString& waarde) { return QString::fromUtf8(label).leftJustified(30) + waarde; }
};

TEST_F(PersoonlijkTest, RegelsPerSituatie)
{
    // Question numbers count from 1: k = 32 lands 31 places after EerstePersoonAntwoord.
    const auto antw = [](int p, int k, const char* a) {
        ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + k - 1, QString::fromLatin1(a));
    };
    // One situation: vul changes the freshly reset data, wel lists lines that must be printed and
    // niet lines that must not. A line has to match as a whole, with its label padded to 30.
    struct Geval {
        const char* naam;
        std::function<void()> vul;
        QStringList wel;
        QStringList niet;
    };
    const QString onbekend = QStringLiteral("Geboortedatum = onbekend, verzonden wordt 00-00-1970");
    const std::vector<Geval> gevallen = {
        {"zonder partner",
         [] {},
         {QStringLiteral("Geen fiscale partner"), Lbl("Naam", QStringLiteral("J.P. Jansen"))},
         {Lbl("Naam", QStringLiteral("A. de Vries")), QStringLiteral("Geldt een (eventueel) kind ook")}},
        {"geboortedatum onbekend",
         [&] {
             // The field holds day, month and year as eight digits without separators. The extra
             // line hangs on the answer to question 32, not on the date alone: the later case with
             // the same date and the answer n expects it absent.
             ZetPersoonVeld(pr::Aangever, 10027, QStringLiteral("01011970"));
             antw(pr::Aangever, 32, "j");
         },
         {Lbl("Geboortedatum", QStringLiteral("01-01-1970")), onbekend},
         {}},
        {"geslacht en telefoonkeuze uit hun eigen antwoorden",
         [] {
             ZetPersoonAntwoord(pr::Aangever, pantw::P_Geslacht, QStringLiteral("v"));
             ZetPersoonAntwoord(pr::Aangever, pantw::P_telefoonkeus, QStringLiteral("w"));
         },
         {Lbl("Geslacht", QStringLiteral("V"))},
         {Lbl("Geslacht", QStringLiteral("W"))}},
        {"1 januari maar bekend",
         [&] {
             ZetPersoonVeld(pr::Aangever, 10027, QStringLiteral("01011970"));
             antw(pr::Aangever, 32, "n");
         },
         {Lbl("Geboortedatum", QStringLiteral("01-01-1970"))},
         {onbekend}},
        {"verzendbecon gelijk",
         [] {
             // With equal numbers the Beconnummer line is enough; Verzendbecon is expected when
             // the user's number differs from the office's, as in the next case.
             HuidigKantoor().BECONnr = QStringLiteral("123456");
             HuidigeGebruiker(1).KantoorBECONnr = QStringLiteral("123456");
         },
         {QStringLiteral("Verzendgegevens"), Lbl("Beconnummer", QStringLiteral("123456"))},
         {Lbl("Verzendbecon", QStringLiteral("123456"))}},
        {"verzendbecon anders",
         [] {
             HuidigKantoor().BECONnr = QStringLiteral("123456");
             HuidigeGebruiker(1).KantoorBECONnr = QStringLiteral("654321");
         },
         {Lbl("Verzendbecon", QStringLiteral("654321"))},
         {}},
        {"alleen tweede aantekeningen worden niet verloren",
         [] { ZetPersoonVeld(pr::Aangever, 10181, QStringLiteral("later bellen")); },
         {QStringLiteral("Aantekeningen"), QStringLiteral("later bellen")},
         {}},
        {"aantekeningen",
         [] {
             // The first note sits in the partner's record and the second in the declarant's; both
             // print although no partner is present.
             ZetPersoonVeld(pr::Partner, 10084, QStringLiteral("eerste"));
             ZetPersoonVeld(pr::Aangever, 10181, QStringLiteral("later bellen"));
         },
         {QStringLiteral("Aantekeningen"), QStringLiteral("eerste"), QStringLiteral("later bellen")},
         {}},
        {"partiële belastingplicht: labels met accenten blijven leesbaar",
         [&] { antw(pr::Aangever, 59, "j"); },
         {Lbl("Partiële buitenl.bel.plicht?", QStringLiteral("Ja"))},
         {}},
        {"jongste kind",
         [] {
             ZetPersoonVeld(pr::Aangever, 10037, QStringLiteral("K."));
             ZetPersoonVeld(pr::Aangever, 10038, QStringLiteral("05052015"));
             // The age is set separately from the birth date, so the two must be kept in step by
             // hand: born on 5 May 2015 makes 5 on 1 January 2021.
             Invoervariabelen()(pr::Aangever, 6020) = 5;
         },
         {QStringLiteral("Gegevens jongste kind"), Lbl("Geboortedatum", QStringLiteral("05-05-2015")),
          Lbl("Leeftijd op 1-1-2021", QStringLiteral("5"))},
         {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one test, so gtest calls SetUp and TearDown only once around them. This
        // pair resets the data before each case and keeps the calls balanced: the last SetUp is
        // undone by gtest's own TearDown. Without it a note or date of one case could show up in
        // the next.
        TearDown();
        SetUp();
        g.vul();
        const QStringList r = Regels();
        for (const QString& w : g.wel) EXPECT_TRUE(r.contains(w)) << w.toStdString();
        for (const QString& n : g.niet) EXPECT_FALSE(r.contains(n)) << n.toStdString();
    }
}

TEST_F(PersoonlijkTest, PartnerEnPaginaTekst)
{
    RekenToestand().PartnerAanwezig = true;
    BerekeningsvariantGegevens().HuwelijkseSituatie = 2;
    BerekeningsvariantGegevens().WoonadresKeuze = QStringLiteral("b");
    const QStringList tekst{QStringLiteral("Gesprek op kantoor")};
    // The source answers with a pointer, so the list must live until the print is done; nullptr
    // means no text for that page.
    RegistreerPaginaTekstBron([&](const QString& scherm, const QString& pagina) -> const QStringList* {
        return scherm == QStringLiteral("Persoon") && pagina == QStringLiteral("Situatie") ? &tekst : nullptr;
    });
    const QStringList r = Regels();
    EXPECT_TRUE(r.contains(Lbl("Situatie", QStringLiteral("Deel 2021 getrouwd"))));
    EXPECT_TRUE(r.contains(Lbl("Gezamenlijk woonadres in 2021", QStringLiteral("6 maanden of meer op zelfde adres ingeschreven"))));
    EXPECT_FALSE(r.contains(QStringLiteral("Geen fiscale partner")));
    EXPECT_TRUE(r.contains(Lbl("Naam", QStringLiteral("A. de Vries"))));
    EXPECT_TRUE(r.contains(QStringLiteral("Gesprek op kantoor")));
    // The partner's block follows the declarant's.
    EXPECT_LT(r.indexOf(Lbl("Naam", QStringLiteral("J.P. Jansen"))), r.indexOf(Lbl("Naam", QStringLiteral("A. de Vries"))));
}

// A text attached to any page of the person screen prints, looked up under
// the name the screen keeps it under.
TEST_F(PersoonlijkTest, TekstVanElkePaginaVanHetPersoonscherm)
{
    RekenToestand().PartnerAanwezig = true;
    BerekeningsvariantGegevens().HuwelijkseSituatie = 2;
    const QStringList paginas{QStringLiteral("Aangever"), QStringLiteral("Situatie"), QStringLiteral("Partner"),
                              QStringLiteral("Kind"), QStringLiteral("Buitenlandse_situatie"),
                              QStringLiteral("Bijzondere_partnersituatie"), QStringLiteral("Dossier"),
                              QStringLiteral("Vertegenwoordiger_F-biljet")};
    std::map<QString, QStringList> teksten;
    // Each page gets its own text, Notitie 0 to Notitie 7, so a skipped page cannot hide behind
    // another's text.
    for (qsizetype i = 0; i < paginas.size(); ++i) teksten[paginas[i]] = {QStringLiteral("Notitie %1").arg(i)};
    RegistreerPaginaTekstBron([&](const QString& scherm, const QString& pagina) -> const QStringList* {
        // A lookup with find does not insert, so an unknown page gets nullptr and the map stays
        // unchanged during the print.
        const auto t = teksten.find(pagina);
        return scherm == QStringLiteral("Persoon") && t != teksten.end() ? &t->second : nullptr;
    });
    const QStringList r = Regels();
    for (const QString& p : paginas) EXPECT_TRUE(r.contains(teksten[p].first())) << qPrintable(p);
}

// Enterprises are listed in the block of their owner, one of both persons
// in both blocks, and only when the current enterprise has annual accounts.
TEST_F(PersoonlijkTest, OndernemingenPerEigenaar)
{
    RekenToestand().PartnerAanwezig = true;
    OnderdeelStaat().HuidigBestand = QStringLiteral("/data/Jansen");
    // Adds an enterprise from a link record and marks it as linked. The flag for an own folder and
    // its path are written together, and only when a folder is given.
    const auto voegToe = [](int eigenaar, const char* naam, const char* bestand, const char* map) {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetInt32(olr::Eigenaar, eigenaar);
        link.ZetTekst(olr::Naam, 40, QString::fromLatin1(naam));
        link.ZetTekst(olr::Bestandsnaam, 40, QString::fromLatin1(bestand));
        if (*map) {
            link.ZetByte(olr::EigenMap, 1);
            link.ZetTekst(olr::Map, 128, QString::fromLatin1(map));
        }
        Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingGekoppeld;
    };
    // Owner 1 is the partner and 2 stands for both persons, so Bakkerij is expected in one block
    // and Maatschap in two.
    voegToe(1, "Bakkerij", "bakkerij.a22w", "/archief");
    // The file name * without an own folder prints as a file beside the return: Jansen.a22w, taken
    // from HuidigBestand, and (bij aangifte).
    voegToe(2, "Maatschap", "*", "");
    Ondernemingen().ZetHuidigeIndex(0);

    QStringList r = Regels();
    const qsizetype partner = r.indexOf(Lbl("Naam", QStringLiteral("A. de Vries")));
    // A missing line gives index -1, and mid(0, -1) would return the whole list, so the test stops
    // here in that case.
    ASSERT_GT(partner, 0);
    const QStringList aangever = r.mid(0, partner);
    const QStringList partnerDeel = r.mid(partner);
    EXPECT_FALSE(aangever.contains(Lbl("Naam onderneming", QStringLiteral("Bakkerij"))));
    EXPECT_TRUE(aangever.contains(Lbl("Naam onderneming", QStringLiteral("Maatschap"))));
    EXPECT_TRUE(partnerDeel.contains(Lbl("Naam onderneming", QStringLiteral("Bakkerij"))));
    EXPECT_TRUE(partnerDeel.contains(Lbl("Bestandsnaam jaarstukken", QStringLiteral("bakkerij.a22w"))));
    EXPECT_TRUE(partnerDeel.contains(Lbl("Opslaggebied jaarstukken", QStringLiteral("/archief"))));
    EXPECT_TRUE(partnerDeel.contains(Lbl("Naam onderneming", QStringLiteral("Maatschap"))));
    EXPECT_TRUE(r.contains(Lbl("Bestandsnaam jaarstukken ", QStringLiteral("Jansen.a22w"))));
    EXPECT_TRUE(r.contains(Lbl("Opslaggebied jaarstukken", QStringLiteral("(bij aangifte)"))));

    // Only the status of the current enterprise changes, yet the heading must be gone from the
    // whole print.
    Ondernemingen().HuidigeOnderneming().KoppelStatus = ond::KoppelingGeen;
    r = Regels();
    EXPECT_FALSE(r.contains(QStringLiteral("Gegevens onderneming")));
}

TEST(PersoonlijkTekstenTest, AntwoordTeksten)
{
    // The fallback for an empty or unknown answer differs per function: Geen, four question marks
    // or three dots. The text for c starts with a blank that belongs to it.
    const struct {
        std::function<QString(const QString&)> f;
        const char* antwoord;
        const char* tekst;
    } gevallen[] = {
        {&TelefoonSoortTekst, "m", "Mobiel nummer"}, {&TelefoonSoortTekst, "x", "Geen"},
        {&AangifteSoortTekst, "c", " woonachtig in buitenland"}, {&AangifteSoortTekst, "", "Geen"},
        {&MigratieSoortTekst, "i", "Immigratie"}, {&MigratieSoortTekst, "", "????"},
        {&JaNeeOfPuntjes, "n", "Nee"}, {&JaNeeOfPuntjes, "", "..."},
        {&KindSoortTekst, "g", "Geen kind"}, {&KindSoortTekst, "q", "..."},
        {&DatumOfVraagtekens, "", "????"}, {&DatumOfVraagtekens, "31122021", "31-12-2021"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.f(QString::fromLatin1(g.antwoord)), QString::fromLatin1(g.tekst)) << g.antwoord;
}

}  // namespace
