/*
 * Checks, line by line, what the return form prints about tax partnership for each marital
 * situation, in Dutch and on one English form. SetUp gives the partner a fixed identity; a test
 * then chooses the situation with ZetSituatie, prints through Partnerdeel and compares the result
 * with lines built by JaNee. The situation and the answers live in shared global records that the
 * print reads, so they must be set before Partnerdeel is called. A list fetched earlier does not
 * follow later changes, which is why tests print again after each one.
 */
#include "aangiftesectietestbasis.h"

#include "calc/steps/berekeningsvarianten.h"

namespace {

class AangiftePartnerTest : public AangifteSectieTestBasis {
protected:
    void SetUp() override
    {
        AangifteSectieTestBasis::SetUp();
        // Reset here as well as in TearDown, so that no marital situation from another test leaks
        // into this one.
        ResetBerekeningsvariantGegevens();
        AangifteTekst(0, at::PartnerVoorletters) = QStringLiteral("A.");
        AangifteTekst(0, at::PartnerTussenvoegsels) = QStringLiteral("de");
        AangifteTekst(0, at::PartnerAchternaam) = QStringLiteral("Vries");
        AangifteTekst(0, at::PartnerBSN) = QStringLiteral("111222333");
        // Day, month and year without separators; the form prints this value as 03-04-1962.
        AangifteTekst(0, at::PartnerGeboortedatum) = QStringLiteral("03041962");
    }
    void TearDown() override
    {
        ResetBerekeningsvariantGegevens();
        AangifteSectieTestBasis::TearDown();
    }

    // As the expected lines show, staat 1 is married all year, 2 married part of the year, 3
    // housemates and 4 nobody. For adres, "a" means one address the whole year, "b" part of the
    // year and "d" not at all; voorwaarden is "j" or "n". Each call overwrites all three fields,
    // so an answer from an earlier call in the same test does not linger.
    static void ZetSituatie(uint32_t staat, const char* adres = "", const char* voorwaarden = "")
    {
        BerekeningsvariantGegevens().HuwelijkseSituatie = staat;
        BerekeningsvariantGegevens().WoonadresKeuze = QString::fromUtf8(adres);
        BerekeningsvariantGegevens().PartnervoorwaardenGelden = QString::fromUtf8(voorwaarden);
    }

    // The lines from the heading to the end of the form, trailing empty lines removed.
    QStringList Partnerdeel(int biljet, const QString& kop, int onderdeelNr = onderdeel::Aangifte)
    {
        QStringList r = Regels(biljet, onderdeelNr);
        const qsizetype i = r.indexOf(kop);
        // A missing heading gives an empty list, so callers that index into the result must check
        // its size first.
        if (i < 0) return {};
        // Dropping the heading and the empty lines below it makes index 0 the first question,
        // however much white space the form leaves there.
        r = r.mid(i + 1);
        while (!r.isEmpty() && r.first().isEmpty()) r.removeFirst();
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        return r;
    }
    // The column counts from 1, so the label is padded to kolom - 1 characters. "  Was u heel 2021
    // getrouwd?" has 27 characters and gets 39 spaces, which puts the answer at column 67.
    // Decoding from UTF-8 first makes the padding count "é" as one character instead of two bytes.
    static QString JaNee(const char* label, bool ja, int kolom = 67)
    {
        return QString::fromUtf8(label).leftJustified(kolom - 1) + (ja ? "Ja" : "Nee");
    }

    // Must equal the printed line exactly, because Partnerdeel looks for a whole list element and
    // not for a part of one.
    const QString kopP = QStringLiteral("1 Persoonlijke situatie: fiscaal partnerschap");
};

const QStringList kVoorwaarden = {
    "  Voldeed u in 2021 samen met een ongetrouwde persoon aan één of meer",
    "  van de volgende voorwaarden?",
    "  - U had samen een notarieel samenlevingscontract",
    "  - U had samen een kind",
    "  - Een van u had een kind van de ander erkend",
    "  - U was partners in een pensioenregeling",
    "  - U bezat samen een eigen woning waarin u samen woonde",
    "  - Een van u had een minderjarig kind, ingeschreven op zelfde adres",
    "  - U was in 2020 al fiscale partners van elkaar",
};

TEST_F(AangiftePartnerTest, GeenPartnerEnSamenwonersZonderVoorwaarde)
{
    // With nobody in the household the marriage questions are skipped: one answer, an empty line
    // and the conclusion.
    ZetSituatie(4);
    EXPECT_EQ(Partnerdeel(3, kopP), (QStringList{JaNee("  Had u in 2021 een echtgenoot of huisgenoot?", false), "",
                                                 "  U had in 2021 geen fiscale partner."}));

    // Housemates who met no condition: the nine lines, the answer and only the conclusion.
    ZetSituatie(3, "a", "n");
    QStringList verwacht{JaNee("  Had u in 2021 een echtgenoot of huisgenoot?", true),
                         JaNee("  Was u heel 2021 getrouwd?", false), JaNee("  Was u een deel van 2021 getrouwd?", false)};
    verwacht << kVoorwaarden << JaNee("  Voldeed u aan één of meer voorwaarden?", false) << ""
             << "  U had in 2021 geen fiscale partner.";
    // Comparing the complete list also proves that no address question and no partner
    // identification follow the "no".
    EXPECT_EQ(Partnerdeel(3, kopP), verwacht);
}

TEST_F(AangiftePartnerTest, SamenwonersDeelVanHetJaarOpHetzelfdeAdres)
{
    ZetSituatie(3, "b", "j");
    RekenToestand().PartnerKeuzeStatus = 3;
    const QStringList r = Partnerdeel(4, kopP);
    // The questions before this answer are covered by the previous test. The assertion matters:
    // with i at -1 the comparison below would start at the top of the list.
    const qsizetype i = r.indexOf(JaNee("  Voldeed u aan één of meer voorwaarden?", true));
    ASSERT_GE(i, 0);
    // Address "b" answers the whole-year question with no and the part-year question with yes,
    // after which the joint request is printed. In the identification the labels are padded to 39,
    // so the values start at column 40; the number 111222333 is grouped 4-2-3 as "1112 22 333".
    const QStringList verwacht{
        "  Stond u heel 2021 met deze persoon op hetzelfde woonadres",
        JaNee("  ingeschreven bij de gemeente?", false),
        "  Stond u een deel van 2021 met deze persoon op hetzelfde woonadres",
        JaNee("  ingeschreven bij de gemeente?", true),
        "  Doet u samen een verzoek om voor heel 2021 als",
        JaNee("  fiscale partners te worden beschouwd?", true),
        "",
        "  U en uw partner worden voor heel 2021 als fiscale partners beschouwd.",
        QStringLiteral("a Voorletter(s) en naam fiscale partner").leftJustified(39) + "A. de Vries",
        QStringLiteral("b Geboortedatum fiscale partner").leftJustified(39) + "03-04-1962",
        QStringLiteral("  Burgerservicenummer fiscale partner").leftJustified(39) + "1112 22 333",
    };
    // Housemates get no divorce question.
    EXPECT_EQ(r.mid(i + 1), verwacht);

    // Not at the same address: no partners.
    ZetSituatie(3, "d", "j");
    // ZetSituatie leaves PartnerKeuzeStatus alone, so the 3 set above does not make these two
    // partners.
    const QStringList d = Partnerdeel(4, kopP);
    ASSERT_GE(d.size(), 3);
    EXPECT_EQ(d.mid(d.size() - 3), (QStringList{JaNee("  ingeschreven bij de gemeente?", false), "",
                                                "  U had in 2021 geen fiscale partner."}));
}

TEST_F(AangiftePartnerTest, GetrouwdEnEchtscheidingsverzoek)
{
    ZetSituatie(1);
    QStringList r = Partnerdeel(3, kopP);
    ASSERT_GE(r.size(), 4);
    // With yes here and the conclusion at index 3, just one line is left in between, too little
    // for a two-line address question.
    EXPECT_EQ(r[1], JaNee("  Was u heel 2021 getrouwd?", true));
    EXPECT_EQ(r[3], "  U bent samen heel 2021 fiscale partners");
    // The divorce answer stands at column 40, not at the default 67 of the other questions.
    EXPECT_EQ(r.mid(r.size() - 2), (QStringList{"c Hebt u een verzoek tot echtscheiding",
                                                JaNee("  of scheiding van tafel en bed ingediend?", false, 40)}));

    // A divorce answer without a date: the short question answered no; with a date the date.
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + 29, QStringLiteral("j"));
    r = Partnerdeel(3, kopP);
    EXPECT_EQ(r.last(), JaNee("  of scheiding van tafel en bed ingediend?", false, 40));
    // Only this date changes the outcome: the question gets its longer wording, and 15062021
    // appears as 15-06-2021 at column 64 in place of yes or no.
    ZetPersoonVeld(0, 10138, QStringLiteral("15062021"));
    r = Partnerdeel(3, kopP);
    EXPECT_EQ(r.mid(r.size() - 2),
              (QStringList{"c Is er een verzoek tot echtscheiding of scheiding van tafel en bed ingediend?",
                           QStringLiteral("  Vul dan de datum in waarop u dit verzoek hebt gedaan").leftJustified(63) +
                               "15-06-2021"}));

    // Married for a part of the year, at one address the whole year.
    ZetSituatie(2, "a");
    // The divorce date is still set and changes the end of the list, so only the six lines after
    // the first question are compared. The address question takes two of them; its yes leads
    // straight to the conclusion.
    r = Partnerdeel(3, kopP);
    ASSERT_GE(r.size(), 7);
    EXPECT_EQ(r.mid(1, 6), (QStringList{JaNee("  Was u heel 2021 getrouwd?", false),
                                         JaNee("  Was u een deel van 2021 getrouwd?", true),
                                         "  Stond u heel 2021 samen op hetzelfde woonadres",
                                         JaNee("  ingeschreven bij de gemeente?", true), "",
                                         "  U bent samen heel 2021 fiscale partners"}));
}

// A C form married the whole year: the identification follows under "3 Tax
// partner" of the continuation, with the country code and the letter "d".
TEST_F(AangiftePartnerTest, CBiljetVervolgInHetEngels)
{
    ZetSituatie(1);
    TRekenToestand& t = RekenToestand();
    t.FiscalePartnerStatus = 2;
    t.PartnerKeuzeStatus = 2;
    t.Kwalificerend[0] = t.Kwalificerend[1] = t.Kwalificerend[2] = true;
    t.IsCBiljet[0] = true;
    // On this C form the partner section has number 2 and its continuation number 3, while the P
    // and W forms above print it as number 1.
    const QStringList r = Partnerdeel(6, QStringLiteral("2 Having a fiscal partner or not"), onderdeel::AangifteEngels);
    const qsizetype vervolg = r.indexOf(QStringLiteral("3 Tax partner"));
    ASSERT_GE(vervolg, 0) << r.join(u'\n').toStdString();
    // Nothing of the partner's identification before the continuation.
    for (qsizetype i = 0; i < vervolg; ++i) EXPECT_FALSE(r[i].startsWith("a Initial(s)")) << r[i].toStdString();
    // Skips the empty lines under the continuation heading, so that the fixed indexes below start
    // at the name.
    QStringList v = r.mid(vervolg + 1);
    while (!v.isEmpty() && v.first().isEmpty()) v.removeFirst();
    ASSERT_GE(v.size(), 8);
    EXPECT_EQ(v[0], QStringLiteral("a Initial(s) and name tax partner").leftJustified(39) + "A. de Vries");
    EXPECT_EQ(v[3], "");
    // Only the start is compared, as this test sets no country code for the partner.
    EXPECT_TRUE(v[4].startsWith("c Country code (fiscal) partner"));
    EXPECT_EQ(v[5], "  (if other country)");
    // The country question takes the letter "c" here, which moves the divorce question from "c" to
    // "d".
    EXPECT_EQ(v[6], "d Did you request for a divorce or");
    EXPECT_EQ(v[7], QStringLiteral("  formal separation?").leftJustified(39) + "No");
}

}  // namespace
