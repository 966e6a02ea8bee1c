/*
 * Checks how a letter template is merged with a client's data: codes in square brackets become
 * names, amounts and payment texts, and blocks between [indien ...] and [einde indien] are kept or
 * dropped. A test first writes person fields, calculated items or allowance figures into shared
 * program state, then merges a short template or the shipped covering letter through Brief and
 * compares the text. Warnings are collected in the fixture, so a test can also assert that none
 * came. One test leaves merging aside and checks how the shipped letter is placed in a folder.
 */
#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "calc/toeslagen.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "print/standaardbrief.h"
#include "printparts/briefvelden.h"
#include "returndoc/persoonrecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class BriefveldenTest : public PrintInhoudTestBasis {
protected:
    // Holds the template and the merged letter of the running test; QTemporaryDir deletes the
    // folder when the fixture is destroyed.
    QTemporaryDir map;
    QStringList meldingen;

    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        MaakRekenvariabelen();
        // The handler captures this fixture, so TearDown has to put the standard services back
        // before the fixture goes; a later message would otherwise reach a destroyed list.
        // Answering OK lets a merge with a warning run on without a user.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetToeslagGegevens();
        PrintInhoudTestBasis::TearDown();
    }

    // Merges the template for a person and returns the letter's text.
    QByteArray Brief(int persoon, const QByteArray& sjabloon)
    {
        // Both names are fixed, so a second call in the same test overwrites the first template
        // and letter.
        const QString in = map.filePath(QStringLiteral("sjabloon.rtf"));
        const QString uit = map.filePath(QStringLiteral("brief.rtf"));
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sjabloon);
        // Closing flushes the buffered bytes; without it the merge could read an empty or partial
        // template.
        f.close();
        // Result 0 means the merge succeeded. The checks here are EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_EQ(VoegBriefSamen(persoon, in, uit), 0);
        QFile u(uit);
        EXPECT_TRUE(u.open(QIODevice::ReadOnly));
        return u.readAll();
    }
};

TEST_F(BriefveldenTest, CodesAreComparedInTheirNormalForm)
{
    // The normal form drops blanks and punctuation, turns capitals into small letters and keeps at
    // most 20 characters: the alphabet of 26 letters ends at t.
    const struct {
        const char* code;
        const char* norm;
    } gevallen[] = {
        {"pc-plaats", "pcplaats"}, {"(g)een", "geen"}, {"indien Waz/Zfw", "indienwazzfw"},
        {"tel.mobiel", "telmobiel"}, {"bedInd ZT", "bedindzt"}, {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
    };
    for (const auto& g : gevallen) EXPECT_EQ(NormaliseerBriefCode(QString::fromLatin1(g.code)), g.norm) << g.code;

    // The blanks after the postcode must not reach the letter: one blank separates it from the
    // town, whichever spelling of the code is used. The code ending in HL puts the town in
    // capitals.
    ZetPersoonVeld(pr::Aangever, 10026, QStringLiteral("1234 AB  "));
    ZetPersoonVeld(pr::Aangever, 10023, QStringLiteral("Brussel"));
    EXPECT_EQ(Brief(pr::Aangever, "[PC-Plaats]|[pc plaats]|[pcplaats]|[PCPlaatsHL]"),
              "1234 AB Brussel|1234 AB Brussel|1234 AB Brussel|1234 AB BRUSSEL");
}

TEST_F(BriefveldenTest, AmountsAndPaymentTexts)
{
    EXPECT_EQ(BriefBedrag(0), "0");
    EXPECT_EQ(BriefBedrag(1234567), "1.234.567");
    EXPECT_EQ(BriefBedrag(-5000), "-5.000");

    // Zero counts as an amount to pay. The blank before the empty addition stays, which is why the
    // expected text ends in one.
    const auto nul = BetaalTekst(0, QString());
    EXPECT_EQ(nul.Tekst, "Te betalen ");
    EXPECT_EQ(nul.Bedrag, "0");
    // The sign moves into the wording, so the amount itself is printed without a minus.
    const auto terug = BetaalTekst(-1500, QStringLiteral("partner"));
    EXPECT_EQ(terug.Tekst, "Terug te ontvangen partner");
    EXPECT_EQ(terug.Bedrag, "1.500");

    // The flag chooses between received and not received; a negative amount with the flag set
    // turns the text into a repayment.
    EXPECT_EQ(ToeslagTekst(10, QStringLiteral("zorgtoeslag"), false).Tekst, "Niet ontvangen zorgtoeslag");
    EXPECT_EQ(ToeslagTekst(-10, QStringLiteral("zorgtoeslag"), true).Tekst, "Terug te betalen zorgtoeslag");
    // Decimal allowances are rounded to whole euros, 1199.5 to 1.200, and -20.2 becomes 20 without
    // its sign.
    const auto decimaal = ToeslagTekstDecimaal(QStringLiteral("huurtoeslag"), true, 1199.5L);
    EXPECT_EQ(decimaal.Tekst, "Te ontvangen huurtoeslag");
    EXPECT_EQ(decimaal.Bedrag, "1.200");
    EXPECT_EQ(ToeslagTekstDecimaal(QStringLiteral("huurtoeslag"), true, -20.2L).Bedrag, "20");

    Item(0, pr::Aangever, 658) = 0;
    EXPECT_EQ(Brief(pr::Aangever, "[tekib]|[bedib]"), "Te betalen |0");
}

TEST_F(BriefveldenTest, SwitchFieldsTurnTextOffAndOn)
{
    // With status 0 the partner block goes, including the codes inside it, and the WAZ block goes
    // too, leaving a, c and f.
    RekenToestand().FiscalePartnerStatus = 0;
    EXPECT_EQ(Brief(pr::Aangever, "a[indien WAZ]b[einde indien]c[indien partner]d[TotPartner][TekTotSamen]e[einde indien]f"),
              "acf");

    // The joint figure adds both persons' balances with their signs: 1000 - 300 = 700 to pay,
    // while the partner's own -300 reads as 300 to receive.
    RekenToestand().FiscalePartnerStatus = 2;
    Item(0, pr::Partner, 660) = -300;
    Item(0, pr::Aangever, 660) = 1000;
    EXPECT_EQ(Brief(pr::Aangever, "[indien partner][TekTotPartner] [TotPartner]/[TekTotSamen][TotSamen]"),
              "Terug te ontvangen partner 300/Te betalen gezamenlijk 700");
}

// After a provisional assessment the letter names what is still to be paid,
// the amounts of the assessment print's balances, not the tax before it.
TEST_F(BriefveldenTest, ToPayAfterTheProvisionalAssessment)
{
    // Writes to the declarant's items in table 0, the ones the payment codes below read.
    const auto zet = [](int n, int32_t w) { Item(0, pr::Aangever, n) = w; };
    // The figures hang together: 11852 - 9000 = 2852 for income tax, and 2852 + 2686 = 5538 in
    // total. Printing 2.852 and 5.538 shows that the letter does not take the 11852 or the 14538
    // from before the assessment.
    zet(657, 11852);
    zet(652, 9000);
    zet(658, 11852);
    zet(660, 2852);
    zet(746, 2686);
    zet(659, 14538);
    EXPECT_EQ(Brief(pr::Aangever, "[tekib]: [bedib]|[indien Zvw][tekzvw] [bedzvw]|[tektot] [bedtot][einde indien]"),
              "Te betalen : 2.852|Te betalen bijdrage Zvw 2.686|Te betalen (totaal) 5.538");
    // The cash-out of unusable credits is paid to the client.
    zet(773, 3000);
    // The 3000 comes off both balances: 2852 - 3000 = -148, which turns the wording into a
    // receipt, and 5538 - 3000 = 2538.
    EXPECT_EQ(Brief(pr::Aangever, "[tekib] [bedib]|[tektot] [bedtot]"), "Terug te ontvangen  148|Te betalen (totaal) 2.538");
}

TEST_F(BriefveldenTest, ThePartnerGetsNoRentAllowanceButTheDeclarantsIndication)
{
    // Stored for the declarant only, yet the partner's letter prints it through [bedInd ZT].
    Invoer(pr::Aangever, 6617) = 1234;
    // The letter shows twelve times this figure, 1.200. In the partner's letter the whole block
    // drops out although the figure is filled.
    ToeslagGegevens().HuurTotaal[0] = 100;
    EXPECT_EQ(Brief(pr::Partner, "[Indien HT]huur[einde indien]|[bedInd ZT]"), "|1.234");
    EXPECT_EQ(Brief(pr::Aangever, "[Indien HT][tekHT] [bedHT][einde indien]"), "Te ontvangen huurtoeslag 1.200");
}

// The letter the program ships knows every field it names, prints the
// amount to pay or to receive, and leaves out the lines that do not apply.
TEST_F(BriefveldenTest, TheProgramsCoveringLetterMergesCompletely)
{
    ZetPersoonVeld(pr::Aangever, 10021, QStringLiteral("Jansen"));
    Item(0, pr::Aangever, 660) = -1500;  // the tax on the assessment, nothing paid before
    Item(0, pr::Aangever, 746) = 0;
    QByteArray brief = Brief(pr::Aangever, StandaardAanbiedingsbrief());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // A bracket left in the result would be a code that was not replaced.
    EXPECT_FALSE(brief.contains('[')) << brief.toStdString();
    // RTF groups are delimited by braces, so dropping a block must not take one half of a pair
    // with it.
    EXPECT_EQ(brief.count('{'), brief.count('}'));
    EXPECT_TRUE(brief.contains("Jansen,")) << brief.toStdString();
    EXPECT_TRUE(brief.contains("Terug te ontvangen inkomstenbelasting: 1.500 euro")) << brief.toStdString();
    EXPECT_FALSE(brief.contains("Zvw")) << brief.toStdString();

    // The same letter now gets the Zvw line that a zero amount left out above.
    Item(0, pr::Aangever, 746) = 200;
    brief = Brief(pr::Aangever, StandaardAanbiedingsbrief());
    EXPECT_TRUE(brief.contains("Te betalen bijdrage Zvw: 200 euro")) << brief.toStdString();
}

// The shipped letter greets the client as a Dutch letter does and is signed
// with the office's name, never with the name a new database gives its
// first office.
TEST_F(BriefveldenTest, TheCoveringLettersSalutationAndSignature)
{
    // Cuts the salutation from "Geachte " up to the comma. Without a salutation it returns the
    // whole letter, so that a failed comparison shows the text.
    const auto aanhef = [this] {
        const QByteArray brief = Brief(pr::Aangever, StandaardAanbiedingsbrief());
        const qsizetype begin = brief.indexOf("Geachte ");
        return begin < 0 ? brief : brief.mid(begin, brief.indexOf(",", begin) - begin);
    };
    // Both small and capital letters occur as the answer, and the salutation has to accept either.
    const auto geslacht = [](const char* g) {
        ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + 6, QString::fromLatin1(g));
    };
    ZetPersoonVeld(pr::Aangever, 10021, QStringLiteral("Jansen"));
    ZetPersoonVeld(pr::Aangever, 10115, QString());
    geslacht("m");
    EXPECT_EQ(aanhef(), "Geachte heer Jansen");
    geslacht("V");
    EXPECT_EQ(aanhef(), "Geachte mevrouw Jansen");
    // A prefix that follows "heer" or "mevrouw" starts with a capital, so "de" and "Wit" give "De
    // Wit".
    ZetPersoonVeld(pr::Aangever, 10021, QStringLiteral("Wit"));
    ZetPersoonVeld(pr::Aangever, 10115, QStringLiteral("de"));
    geslacht("m");
    EXPECT_EQ(aanhef(), "Geachte heer De Wit");
    // Blanks around the prefix are trimmed, and only its first word gets the capital.
    ZetPersoonVeld(pr::Aangever, 10115, QStringLiteral(" van der "));
    EXPECT_EQ(Brief(pr::Aangever, "[achternaam]"), "Van der Wit");

    // The salutation of the declarant's representative likewise.
    ZetPersoonVeld(pr::Aangever, 10122, QStringLiteral("van"));
    ZetPersoonVeld(pr::Aangever, 10123, QStringLiteral("Dam"));
    ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + 28, QStringLiteral("v"));
    EXPECT_EQ(Brief(pr::Aangever, "Geachte [aanhefVerteg],"), "Geachte mevrouw Van Dam,");
    // With an empty prefix no double blank may remain before the name.
    ZetPersoonVeld(pr::Aangever, 10122, QString());
    EXPECT_EQ(Brief(pr::Aangever, "Geachte [aanhefVerteg],"), "Geachte mevrouw Dam,");

    const QByteArray groet = "Met vriendelijke groet,\\par\n\\par\n";
    HuidigKantoor().Naam = QStringLiteral("Belastingadvies Van Dam");
    EXPECT_TRUE(Brief(pr::Aangever, StandaardAanbiedingsbrief()).contains(groet + "Belastingadvies Van Dam\\par\n"));
    // This is the name a new database gives its first office; the signature line then stays empty
    // and the letter closes right after it.
    HuidigKantoor().Naam = QStringLiteral("Uw (standaard) kantoornaam");
    const QByteArray brief = Brief(pr::Aangever, StandaardAanbiedingsbrief());
    EXPECT_TRUE(brief.contains(groet + "\\par\n}")) << brief.toStdString();
    EXPECT_FALSE(brief.contains("kantoornaam")) << brief.toStdString();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// The letter lands in a new letters folder, and an office's own letter stays as it is.
TEST_F(BriefveldenTest, TheCoveringLetterNeverReplacesTheOfficesOwn)
{
    // The folder does not exist yet; placing the letter has to create it.
    const QString brieven = map.filePath(QStringLiteral("Brieven"));
    const QString pad = QDir(brieven).filePath(QStringLiteral("Aanbiedingsbrief.rtf"));
    QString fout;
    ASSERT_TRUE(PlaatsStandaardAanbiedingsbrief(brieven, fout)) << fout.toStdString();
    QFile geplaatst(pad);
    ASSERT_TRUE(geplaatst.open(QIODevice::ReadOnly));
    EXPECT_EQ(geplaatst.readAll(), StandaardAanbiedingsbrief());
    geplaatst.close();
    EXPECT_EQ(QDir(brieven).entryList(QDir::Files), QStringList{QStringLiteral("Aanbiedingsbrief.rtf")});

    ASSERT_TRUE(geplaatst.open(QIODevice::WriteOnly | QIODevice::Truncate));
    geplaatst.write("{\\rtf1 eigen brief}");
    geplaatst.close();
    // Leaving the office's own letter alone still counts as success.
    EXPECT_TRUE(PlaatsStandaardAanbiedingsbrief(brieven, fout));
    ASSERT_TRUE(geplaatst.open(QIODevice::ReadOnly));
    EXPECT_EQ(geplaatst.readAll(), QByteArray("{\\rtf1 eigen brief}"));
    geplaatst.close();

    // A letter an earlier version placed, unchanged, gets the current text;
    // changed in the least it is the office's own. The earlier letters held
    // the provisional-assessment lines, the oldest also "Geachte de heer".
    EXPECT_FALSE(StandaardAanbiedingsbrief().contains("voorl"));
    QByteArray metVoorlopig = StandaardAanbiedingsbrief();
    metVoorlopig.replace("[einde indien]\\par\nDe Belastingdienst",
                         "[einde indien][indien voorl][tvoorl]: [bVoorl] euro\\par\n[einde indien]\\par\nDe Belastingdienst");
    // Guards the replacement above: if its search text no longer occurred in the shipped letter,
    // the loop would test the current text instead of an earlier one.
    ASSERT_NE(metVoorlopig, StandaardAanbiedingsbrief());
    QByteArray oudste = metVoorlopig;
    oudste.replace("Geachte [heer/mevr]", "Geachte [de heer/mevr]");
    // Four cases: each earlier letter as it was, which is replaced, and the same with one blank
    // added at the end, which is kept.
    for (const QByteArray& eerder : {metVoorlopig, oudste})
        for (const QByteArray& inhoud : {eerder, eerder + ' '}) {
            ASSERT_TRUE(geplaatst.open(QIODevice::WriteOnly | QIODevice::Truncate));
            geplaatst.write(inhoud);
            geplaatst.close();
            EXPECT_TRUE(PlaatsStandaardAanbiedingsbrief(brieven, fout)) << fout.toStdString();
            ASSERT_TRUE(geplaatst.open(QIODevice::ReadOnly));
            EXPECT_EQ(geplaatst.readAll(), inhoud == eerder ? StandaardAanbiedingsbrief() : inhoud);
            geplaatst.close();
        }
    EXPECT_EQ(QDir(brieven).entryList(QDir::Files), QStringList{QStringLiteral("Aanbiedingsbrief.rtf")});
}

TEST_F(BriefveldenTest, UnknownCodesStayVisibleWithAWarning)
{
    // The code stays in the letter with its brackets, so the user can find it; the warning names
    // it without them.
    EXPECT_EQ(Brief(pr::Aangever, "[onbekend]x"), "[onbekend]x");
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Code niet herkend: onbekend")});
}

TEST_F(BriefveldenTest, ClientDataCannotChangeTheLetter)
{
    // A name that holds RTF or a switch text appears as it stands.
    ZetPersoonVeld(pr::Aangever, 10021, QStringLiteral("{\\field x}"));
    // The other name parts are emptied so that [naam] yields the surname alone. Its braces and
    // backslash come out escaped, as RTF requires for literal text.
    ZetPersoonVeld(pr::Aangever, 10114, QString());
    ZetPersoonVeld(pr::Aangever, 10115, QString());
    EXPECT_EQ(Brief(pr::Aangever, "[naam]"), "\\{\\\\field x\\}");
    // If this value were taken for a switch, the text after it would disappear; "rest" has to
    // survive.
    ZetPersoonVeld(pr::Aangever, 10055, QStringLiteral("!uit!"));
    EXPECT_EQ(Brief(pr::Aangever, "[Klantnummer]rest"), "!uit!rest");
}

}  // namespace
