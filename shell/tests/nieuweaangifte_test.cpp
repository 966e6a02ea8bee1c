// The new-return wizard's rules apart from its window: the characters of a
// return name, the question for a client who already has a return and what
// each answer does to the wizard's result.

#include "shell/nieuweaangifte.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(NieuweAangifte, TekensVanDeAangiftenaam)
{
    const QString verboden = QStringLiteral("\"*./:<>?\\|");
    // match() finds a pattern anywhere in a text, so the pattern is anchored first; unanchored,
    // "Jansen, J. (2021)" could match on the part before the full stop.
    const QRegularExpression patroon(QRegularExpression::anchoredPattern(AangifteNaamPatroon()));
    ASSERT_TRUE(patroon.isValid());
    // Every character: the field's pattern agrees with the rule.
    for (ushort c = 0; c < 0x180; ++c) {
        const QChar teken(c);
        // The rule spelled out on its own: printable ASCII, 0x20 up to and including 0x7E, less
        // the forbidden characters. The full stop, 0x2E, lies in the range but is refused by the
        // list; 0x7F and the accented letters further on fall outside the range.
        const bool verwacht = c >= 0x20 && c <= 0x7E && !verboden.contains(teken);
        EXPECT_EQ(IsAangifteNaamTeken(teken), verwacht) << c;
        EXPECT_EQ(patroon.match(QString(teken)).hasMatch(), verwacht) << c;
    }
    EXPECT_FALSE(patroon.match(QStringLiteral("Jansen, J. (2021)")).hasMatch());  // the full stop
    EXPECT_TRUE(patroon.match(QStringLiteral("Jansen, J (2021) - 'kopie' #2 [a]{b}~@")).hasMatch());
    // The length limit is part of the pattern itself: exactly kMaxAangifteNaam characters match
    // and one more does not.
    EXPECT_TRUE(patroon.match(QString(kMaxAangifteNaam, u'x')).hasMatch());
    EXPECT_FALSE(patroon.match(QString(kMaxAangifteNaam + 1, u'x')).hasMatch());
}

TEST(NieuweAangifte, VraagBijEenBestaandeAangifte)
{
    const QString kop = QStringLiteral("Voor deze klant is al een aangifte aanwezig. \r\nDeze aangifte staat in het bestand: \r\n"
                                       "jansen.a22a\r\n");
    // One and two linked clients each have their own explanation; other counts get a sentence
    // naming the number, tried on both sides with 0 and 3.
    const struct {
        int klanten;
        const char* uitleg;
    } gevallen[] = {
        {1, "Bij keuze voor \"Nieuwe aangifte voor deze \r\nklant maken\" wordt de bestaande aangifte \r\nin de prullenbak geplaatst "},
        {2, "Deze klant is hier waarschijnlijk als \r\n(voormalige) partner aanwezig. Kies dan voor \r\n"
            "\"Verder met bestaaande aangifte\". Vervolgens \r\nverwijdert of exporteert u de partnergegevens \r\nvan deze klant."},
        {0, "Aan deze aangifte zijn 0 klanten gekoppeld"},
        {3, "Aan deze aangifte zijn 3 klanten gekoppeld"},
    };
    for (const auto& g : gevallen) {
        TBestaandeAangifte b;
        b.DocumentID = 7;
        b.Bestandsnaam = QStringLiteral("jansen.a22a");
        b.AantalKlanten = g.klanten;
        EXPECT_EQ(BestaandeAangifteToelichting(b), kop + QString::fromUtf8(g.uitleg)) << g.klanten;
    }
    EXPECT_EQ(BestaandeAangifteVraag(), QStringLiteral("Wat wilt u doen ?"));
    // The options come as one text with line ends between them, and their order counts: positions
    // 0, 1 and 2 are the choices handled in the next test.
    EXPECT_EQ(BestaandeAangifteOpties().split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Verder met de bestaande aangifte "),
                           QStringLiteral("Nieuwe aangifte voor deze klant maken "), QStringLiteral("Ander klant kiezen")}));
}

TEST(NieuweAangifte, KeuzeBijEenBestaandeAangifte)
{
    // klant and document are what the parameter record holds after the call, which starts from
    // client 5 and no document. Choice 1 therefore keeps 5 and adds 42, while choice 2 clears the
    // client so that another can be picked.
    const struct {
        int keuze;
        TBestaandeKeuzeVervolg vervolg;
        qint32 klant;
        qint32 document;
    } gevallen[] = {
        {0, TBestaandeKeuzeVervolg::Sluiten, 0, 42},        // go on with the existing return
        {1, TBestaandeKeuzeVervolg::NaamControle, 5, 42},   // a new one replaces it
        {2, TBestaandeKeuzeVervolg::Blijven, 0, 0},         // another client
        {-1, TBestaandeKeuzeVervolg::Blijven, 5, 0},        // no choice: nothing changes
    };
    for (const auto& g : gevallen) {
        TNieuwDbParam p;
        p.Naam = QStringLiteral("Jansen");
        p.KlantID = 5;
        EXPECT_EQ(VerwerkBestaandeAangifteKeuze(g.keuze, 42, p), g.vervolg) << g.keuze;
        EXPECT_EQ(p.KlantID, g.klant) << g.keuze;
        EXPECT_EQ(p.DocumentID, g.document) << g.keuze;
        EXPECT_EQ(p.Naam, QStringLiteral("Jansen"));
    }
}

}  // namespace
