#include "printinhoudtestbasis.h"

#include "calc/steps/berekeningsvarianten.h"
#include "printparts/persoonlijk.h"
#include "returndoc/persoonrecords.h"

#include <functional>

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
        RegistreerPaginaTekstBron(nullptr);
        ResetBerekeningsvariantGegevens();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of part 0, trailing blanks removed.
    static QStringList Regels()
    {
        ZetVoorbeeldJob();
        DrukPersoonlijk();
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
            QString z = Zichtbaar(r);
            while (z.endsWith(u' ')) z.chop(1);
            regels << z;
        }
        return regels;
    }
    static QString Lbl(const char* label, const QString& waarde) { return QString::fromUtf8(label).leftJustified(30) + waarde; }
};

TEST_F(PersoonlijkTest, RegelsPerSituatie)
{
    const auto antw = [](int p, int k, const char* a) {
        ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + k, QString::fromLatin1(a));
    };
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
             ZetPersoonVeld(pr::Aangever, 10027, QStringLiteral("01011970"));
             antw(pr::Aangever, 32, "j");
         },
         {Lbl("Geboortedatum", QStringLiteral("01-01-1970")), onbekend},
         {}},
        {"1 januari maar bekend",
         [&] {
             ZetPersoonVeld(pr::Aangever, 10027, QStringLiteral("01011970"));
             antw(pr::Aangever, 32, "n");
         },
         {Lbl("Geboortedatum", QStringLiteral("01-01-1970"))},
         {onbekend}},
        {"verzendbecon gelijk",
         [] {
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
             ZetPersoonVeld(pr::Partner, 10084, QStringLiteral("eerste"));
             ZetPersoonVeld(pr::Aangever, 10181, QStringLiteral("later bellen"));
         },
         {QStringLiteral("Aantekeningen"), QStringLiteral("eerste"), QStringLiteral("later bellen")},
         {}},
        {"jongste kind",
         [] {
             ZetPersoonVeld(pr::Aangever, 10037, QStringLiteral("K."));
             ZetPersoonVeld(pr::Aangever, 10038, QStringLiteral("05052015"));
             Invoervariabelen()(pr::Aangever, 6020) = 5;
         },
         {QStringLiteral("Gegevens jongste kind"), Lbl("Geboortedatum", QStringLiteral("05-05-2015")),
          Lbl("Leeftijd op 1-1-2021", QStringLiteral("5"))},
         {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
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

TEST(PersoonlijkTekstenTest, AntwoordTeksten)
{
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
