// One return through the conversion: the levels offered per source, the
// overwrite question of a bulk conversion, the order of reading, converting
// and storing, and failures that become the result text.
#include "clients/conversiebestand.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

TEST(ConversieBestand, OvernemenPerBron)
{
    const struct {
        int bron;
        int aantal;
        int standaard;
        const char* eerste;
    } gevallen[] = {
        {0, 3, 1, "Alleen naam, adres, woonplaats gegevens"},
        {1, 3, 2, "1. Persoonlijke gegevens aangever (en evt. partner)"},
        {2, 1, 0, "Alleen persoonsgegevens"},
        {10, 2, 1, "Alleen persoonsgegevens"},
    };
    for (const auto& g : gevallen) {
        const TOvernemenKeuze k = OvernemenKeuze(g.bron);
        ASSERT_EQ(k.items.size(), g.aantal) << g.bron;
        EXPECT_EQ(k.standaard, g.standaard) << g.bron;
        EXPECT_EQ(k.items.first(), QString::fromUtf8(g.eerste)) << g.bron;
    }
    EXPECT_EQ(OvernemenKeuze(0).items.at(1), QStringLiteral("Meeste omschrijvingen en enkele bedragen (aanbevolen)"));
    EXPECT_EQ(OvernemenKeuze(10).items.at(1), QStringLiteral("Uitgebreide conversie"));
    EXPECT_TRUE(OvernemenKeuze(9).items.isEmpty());
    const int soort[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}};
    for (const auto& s : soort) EXPECT_EQ(SoortConversieVanIndex(s[0]), s[1]) << s[0];
}

// The services as fakes that write what was asked, in order.
struct Hoofdvenster {
    QStringList stappen;
    QList<int> antwoorden;
    bool bestaat = true;
    QString fout;  // raised by the step named
    QString foutIn;
    bool onderdrukt = false;
    QString bestaand;  // what the store or placing says of a document that was there

    void Stap(const QString& s)
    {
        stappen << s;
        if (s.startsWith(foutIn) && !foutIn.isEmpty()) throw ETavFout(fout);
    }
    TConversieDiensten Diensten()
    {
        TConversieDiensten d;
        d.zetFoutOnderdrukking = [this](bool aan) { onderdrukt = aan; };
        d.resetAangifte = [this] { Stap(QStringLiteral("reset")); };
        d.bestandBestaat = [this](const QString& pad) {
            stappen << QStringLiteral("bestaat ") + pad;
            return bestaat;
        };
        d.vraagOverschrijven = [this](const QString& vraag) {
            stappen << QStringLiteral("vraag");
            EXPECT_TRUE(vraag.endsWith(QStringLiteral(" bestaat al.\r\nWil u dit bestand overschrijven?")));
            return antwoorden.isEmpty() ? mr::Cancel : antwoorden.takeFirst();
        };
        d.zetNotitiesConverteren = [this](bool aan) { stappen << QStringLiteral("notities %1").arg(aan); };
        d.leesVorigJaar = [this](const QString& bron, const QString& id) { Stap(QStringLiteral("lees ") + bron + u'|' + id); };
        d.converteer = [this](int niveau, QString& id) {
            Stap(QStringLiteral("converteer %1").arg(niveau));
            // Document 13 was saved in another database: its reference goes.
            if (id == QLatin1String("13")) id.clear();
            else if (!id.isEmpty()) id = QStringLiteral("77");
        };
        d.zetBestandsnaam = [this](const QString& doel) { stappen << QStringLiteral("naam ") + doel; };
        d.kiesKantoorEnGroep = [this](const QString& id) { stappen << QStringLiteral("groep ") + id; };
        d.opslaanGeconverteerd = [this](const QString& id) {
            Stap(QStringLiteral("opslaan document ") + id);
            return bestaand;
        };
        d.plaatsInDatabase = [this] {
            Stap(QStringLiteral("plaats"));
            return bestaand;
        };
        d.opslaanBestand = [this] { Stap(QStringLiteral("opslaan bestand")); };
        return d;
    }
};

TEST(ConversieBestand, VolgordeVanLezenConverterenEnOpslaan)
{
    TConversieKeuzes keuzes;
    keuzes.niveau = 2;
    keuzes.notitiesOvernemen = true;
    keuzes.onderdrukFoutmeldingen = true;
    QString resultaat;
    int modus = overschrijfmodus::Vragen;
    {
        // A database document: converted into its own id and stored as such;
        // the result line says when the store went into a document already there.
        Hoofdvenster h;
        h.bestaand = QStringLiteral("de aangifte IB2021 van J. Jansen was al aanwezig (jansen.a22a) en is overschreven");
        EXPECT_TRUE(ConverteerBestand(QString(), QString(), QStringLiteral("12"), resultaat, modus, 0, QStringLiteral(" Jansen "),
                                      keuzes, h.Diensten()));
        EXPECT_EQ(resultaat, QStringLiteral(" geconverteerd; ") + h.bestaand);
        EXPECT_EQ(h.stappen, (QStringList{QStringLiteral("reset"), QStringLiteral("notities 1"), QStringLiteral("lees |12"),
                                          QStringLiteral("converteer 2"), QStringLiteral("groep 77"),
                                          QStringLiteral("opslaan document 77")}));
        EXPECT_FALSE(h.onderdrukt);
    }
    {
        // A file: named after the target and placed as a new document; the
        // result line says when the placing went into a document already there.
        Hoofdvenster h;
        h.bestaand = QStringLiteral("de aangifte IB2021 van J. Jansen was al aanwezig (jansen.a22a) en is overschreven");
        EXPECT_TRUE(ConverteerBestand(QStringLiteral("/oud"), QStringLiteral("/nieuw"), QString(), resultaat, modus, 0,
                                      QStringLiteral("jansen"), keuzes, h.Diensten()));
        EXPECT_EQ(resultaat, QStringLiteral(" geconverteerd; ") + h.bestaand);
        EXPECT_EQ(h.stappen, (QStringList{QStringLiteral("reset"), QStringLiteral("notities 1"), QStringLiteral("lees /oud/jansen|"),
                                          QStringLiteral("converteer 2"), QStringLiteral("naam /nieuw/jansen"),
                                          QStringLiteral("groep "), QStringLiteral("plaats")}));
    }
    {
        // A document of another database: placed as a new document under its name.
        Hoofdvenster h;
        EXPECT_TRUE(ConverteerBestand(QString(), QString(), QStringLiteral("13"), resultaat, modus, 0, QStringLiteral(" Jansen "),
                                      keuzes, h.Diensten()));
        EXPECT_EQ(h.stappen, (QStringList{QStringLiteral("reset"), QStringLiteral("notities 1"), QStringLiteral("lees |13"),
                                          QStringLiteral("converteer 2"), QStringLiteral("naam Jansen"),
                                          QStringLiteral("groep "), QStringLiteral("plaats")}));
    }
    {
        // Another source is not read: nothing is converted or stored.
        Hoofdvenster h;
        EXPECT_FALSE(ConverteerBestand(QString(), QString(), QStringLiteral("12"), resultaat, modus, 10, QStringLiteral("x"),
                                       keuzes, h.Diensten()));
        EXPECT_EQ(resultaat, QStringLiteral("Conversie niet gelukt"));
        EXPECT_EQ(h.stappen, QStringList{QStringLiteral("reset")});
    }
    {
        // Any failure becomes the result text; the error suppression is cleared.
        Hoofdvenster h;
        h.foutIn = QStringLiteral("opslaan");
        h.fout = QStringLiteral("Document is niet leesbaar");
        EXPECT_FALSE(ConverteerBestand(QString(), QString(), QStringLiteral("12"), resultaat, modus, 0, QStringLiteral("x"),
                                       keuzes, h.Diensten()));
        EXPECT_EQ(resultaat, QStringLiteral(" FOUT - Document is niet leesbaar"));
        EXPECT_FALSE(h.onderdrukt);
        // Without the reading service the conversion says so.
        TConversieDiensten zonder = h.Diensten();
        zonder.leesVorigJaar = nullptr;
        EXPECT_FALSE(ConverteerBestand(QString(), QString(), QStringLiteral("12"), resultaat, modus, 0, QStringLiteral("x"),
                                       keuzes, zonder));
        EXPECT_TRUE(resultaat.startsWith(QStringLiteral(" FOUT - Het inlezen van de aangifte van vorig jaar")));
    }
}

// Classic files: an existing target asks; Yes and No ask again next time,
// All stops asking, Cancel tells the caller to stop.
TEST(ConversieBestand, OverschrijvenVanEenBestaandBestand)
{
    TConversieKeuzes keuzes;
    keuzes.databaseModus = false;
    keuzes.extensie = QStringLiteral("A22a");
    const struct {
        int antwoord;
        bool geconverteerd;
        int modus;
    } gevallen[] = {
        {mr::Yes, true, overschrijfmodus::Vragen},
        {mr::No, false, overschrijfmodus::Vragen},
        {mr::Cancel, false, overschrijfmodus::Stoppen},
        {mr::All, true, overschrijfmodus::Overschrijven},
    };
    for (const auto& g : gevallen) {
        Hoofdvenster h;
        h.antwoorden = {g.antwoord};
        QString resultaat;
        int modus = overschrijfmodus::Vragen;
        EXPECT_EQ(ConverteerBestand(QStringLiteral("/oud"), QStringLiteral("/nieuw"), QString(), resultaat, modus, 0,
                                    QStringLiteral("jansen"), keuzes, h.Diensten()),
                  g.geconverteerd)
            << g.antwoord;
        EXPECT_EQ(modus, g.modus) << g.antwoord;
        EXPECT_TRUE(h.stappen.contains(QStringLiteral("bestaat /nieuw/jansen.A22a")));
        EXPECT_EQ(resultaat, g.geconverteerd ? QStringLiteral(" geconverteerd")
                                             : QStringLiteral("Nieuwe aangifte is al aanwezig, niet overschreven"));
        EXPECT_EQ(h.stappen.contains(QStringLiteral("opslaan bestand")), g.geconverteerd);
    }
    // After All the next return is converted without a question.
    Hoofdvenster h;
    QString resultaat;
    int modus = overschrijfmodus::Overschrijven;
    EXPECT_TRUE(ConverteerBestand(QStringLiteral("/oud"), QStringLiteral("/nieuw"), QString(), resultaat, modus, 0,
                                  QStringLiteral("pietersen"), keuzes, h.Diensten()));
    EXPECT_FALSE(h.stappen.contains(QStringLiteral("vraag")));
}

}  // namespace
