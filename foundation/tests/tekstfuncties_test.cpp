/*
 * Pins down the results of free text functions with literal pairs of input and output, from
 * padding and trimming to encoding, searching, paths and versions. The cases share no state, so
 * they can run in any order. Accented input is mostly built from its Windows-1252 code by Van1252,
 * which decodes the byte to the QChar text the functions take. Where a case loops over a table,
 * SCOPED_TRACE names the failing row.
 */
#include "foundation/cp1252.h"
#include "foundation/tekstfuncties.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The code can't be used as a QChar value directly, because 128 to 159 differ from Unicode: byte
// 138 becomes U+0160, not U+008A.
QString Van1252(unsigned char code) { return ib::VanCp1252(QByteArray(1, static_cast<char>(code))); }

TEST(Tekstfuncties, AccentMap)
{
    // Each entry maps to one letter, so ß (223) gives a single s. Codes above 127 without an
    // entry, such as Æ (198), give a question mark here, while VerwijderAccenten below leaves such
    // characters in place.
    struct {
        unsigned char code;
        char verwacht;
    } const gevallen[] = {
        {138, 'S'}, {142, 'Z'}, {154, 's'}, {223, 's'}, {158, 'z'}, {159, 'Y'}, {221, 'Y'}, {192, 'A'},
        {197, 'A'}, {199, 'C'}, {203, 'E'}, {208, 'D'}, {209, 'N'}, {216, 'O'}, {220, 'U'}, {222, 'd'},
        {229, 'a'}, {231, 'c'}, {235, 'e'}, {241, 'n'}, {248, 'o'}, {252, 'u'}, {253, 'y'}, {255, 'y'},
        // Not in the map
        {128, '?'}, {198, '?'}, {215, '?'}, {230, '?'}, {240, '?'}, {247, '?'}, {254, '?'}, {191, '?'},
        // Below 128 unchanged
        {'e', 'e'}, {'Z', 'Z'}, {'~', '~'},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        EXPECT_EQ(TekenZonderAccent(Van1252(g.code)[0]), QChar(g.verwacht));
    }
    // A character outside Windows-1252 is no letter of the map.
    EXPECT_EQ(TekenZonderAccent(QChar(0x4E2D)), QChar(u'?'));
    // A whole text: letters lose their accents, everything else stays.
    EXPECT_EQ(VerwijderAccenten(QStringLiteral("Ærøskøbing, Curaçao € 5 – 中")),
              QStringLiteral("Æroskobing, Curacao € 5 – 中"));
}

TEST(Tekstfuncties, PaddenEnVasteBreedte)
{
    // The zeros go in front of the whole text, sign included: "-5" is two characters wide, so
    // width 3 puts one zero before the minus.
    EXPECT_EQ(IntNaarTekstNullen(-5, 3), "0-5");
    EXPECT_EQ(IntNaarTekstNullen(1234, 2), "1234");
    EXPECT_EQ(IntNaarTekstNullen(7, 3), "007");
    EXPECT_EQ(VulRechts("ab", u'*', 4), "ab**");
    EXPECT_EQ(VulLinks("abcdef", u'*', 4), "abcdef");
    // VeldTekst yields one character less than the width asked: 5 gives "abc" plus one blank, 3
    // keeps two letters. MaakVasteLengte below fills or cuts to the exact width, so the two can't
    // be swapped.
    EXPECT_EQ(VeldTekst("abc", 5), "abc ");
    EXPECT_EQ(VeldTekst("abcdef", 3), "ab");
    EXPECT_EQ(MaakVasteLengte("abcdef", 3), "abc");
    EXPECT_EQ(MaakVasteLengte("ab", 4), "ab  ");
    // Trimming comes before cutting. The other way round, the limit of 2 would be spent on the tab
    // and the blank.
    EXPECT_EQ(TrimEnKort("\t abc \r\n", 2), "ab");
    EXPECT_EQ(TrimEnKort(" abc ", 258), "ab");  // 258 modulo 256
    EXPECT_EQ(InvulStreep(1), "_");
    EXPECT_EQ(InvulStreep(3), "  _");
    EXPECT_EQ(InvulStreep(0), "");
    EXPECT_EQ(HerhaalTeken(u'x', -1), "");
    EXPECT_EQ(MetSpatie(""), "");
    EXPECT_EQ(MetSpatie("a"), "a ");
}

TEST(Tekstfuncties, HoofdlettersAlleenAscii)
{
    const QString e_acute = Van1252(233);
    EXPECT_EQ(Hoofdletters("ab" + e_acute + "z"), "AB" + e_acute + "Z");
    EXPECT_EQ(KleineLetters("AB" + Van1252(201)), "ab" + Van1252(201));
    EXPECT_EQ(EersteHoofdletter("jan jansen"), "Jan jansen");
}

TEST(Tekstfuncties, TrimmenEnVerwijderen)
{
    EXPECT_EQ(TrimSpaties("\t a \t"), "\t a \t");  // only blanks
    EXPECT_EQ(TrimSpaties("  a b  "), "a b");
    EXPECT_EQ(TrimVolledig("\t a \r\n"), "a");
    EXPECT_EQ(VerwijderNullenRechts("1.2300"), "1.23");
    EXPECT_EQ(VerwijderAccolades(" {ABC-1} "), "ABC-1");
    EXPECT_EQ(VerwijderAccolades("{A}B}"), "A}B}");  // the first "}" is not the last character
    // The search ignores case and takes out the first hit only: the "jan" inside "Pietjansen"
    // goes, the separate word stays.
    EXPECT_EQ(VerwijderDeeltekst("JAN", "Pietjansen jan"), "Pietsen jan");
    EXPECT_EQ(VerwijderDeeltekst("x", "abc"), "abc");
}

TEST(Tekstfuncties, TekensetsEnCodering)
{
    const TTekenSet set = TTekenSet::Bereik('a', 'c');
    EXPECT_EQ(HoudTekens("abxcyz", set), "abc");
    EXPECT_TRUE(AlleTekensIn("cab", set));
    EXPECT_FALSE(AlleTekensIn("", set));
    EXPECT_EQ(AlleenCijfers("a1-2.3"), "123");
    // The set names the characters to encode, here just the blank. The tab and é are not in it and
    // drop out of the result.
    EXPECT_EQ(CodeerTekens(QString("a b\tc") + Van1252(233), TTekenSet{' '}), "a%20bc");
    EXPECT_EQ(UrlCodeer("a b[1]"), "a%20b%5B1%5D");
    EXPECT_EQ(UrlCodeer("x=1&y=?"), "x%3D1%26y%3D%3F");
    EXPECT_EQ(ProcentCodeer("a-b\n"), "a%2Db%0A");
    EXPECT_EQ(XMLCodeer("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
}

TEST(Tekstfuncties, Zoeken)
{
    EXPECT_EQ(PositieVan("b", "abcb"), 2);
    EXPECT_EQ(PositieVan("x", "abc"), -1);
    // Positions count from 1, but a miss differs: PositieVan gives -1 and LaatstePositie gives 0,
    // so callers can't test both the same way.
    EXPECT_EQ(LaatstePositie("b", "abcb"), 4);
    EXPECT_EQ(LaatstePositie("abcd", "abc"), 0);
    EXPECT_FALSE(KomtVoorIn("  ", "abc"));
    EXPECT_TRUE(KomtVoorIn("B", " abc "));
    EXPECT_TRUE(EindigtOp("Brief.RTF", ".rtf"));
    EXPECT_TRUE(EindigtOp("a", ""));
    EXPECT_FALSE(EindigtOp("a", "ba"));
    const TTekenSet scheiding{' ', ','};
    // Words count from 1 and a run of separators counts as one, so the leading blank and the ",, "
    // produce no empty words.
    EXPECT_EQ(GeefWoord(2, " een,, twee drie", scheiding), "twee");
    EXPECT_EQ(GeefWoord(4, "een twee drie", scheiding), "");
    EXPECT_EQ(GeefWoord(0, "een", scheiding), "");
}

TEST(Tekstfuncties, GenormaliseerdVergelijken)
{
    EXPECT_EQ(NormaliseerTekst(QString("Cr") + Van1252(232) + "me-Br" + Van1252(251) + "l" + Van1252(233) + "e 2"),
              "cremebrulee2");
    EXPECT_TRUE(ZelfdeGenormaliseerd("Nederland", "NEDERLAND."));
    EXPECT_TRUE(KomtVoorInGenormaliseerd("BRULEE", QString("cr") + Van1252(232) + "me br" + Van1252(251) + "l" +
                                                       Van1252(233) + "e"));
    // One inserted s already gives 2, so the result is not a plain number of edits.
    EXPECT_EQ(TekstAfstand("Jansen", "Janssen"), 2);
    EXPECT_EQ(TekstAfstand("Jansen", "jansen"), 0);
    EXPECT_EQ(TekstAfstand("abcd", "wxyz"), INT_MAX);
}

TEST(Tekstfuncties, JaNee)
{
    EXPECT_TRUE(IsJa("Jawel"));
    EXPECT_FALSE(IsJa(""));
    EXPECT_EQ(JaOfNee("x"), "Nee");
    EXPECT_EQ(JaNeeOfLeeg("N"), "Nee");
    EXPECT_EQ(JaNeeOfLeeg("x"), "");
    EXPECT_EQ(AantalWaar(true, false, true, true, false), 3);
    EXPECT_EQ(AantalNietNul({0, 3, -1, 0}), 2);
}

TEST(Tekstfuncties, BestandsnamenEnPaden)
{
    EXPECT_EQ(GeefExtensie("a.txt"), "txt");
    EXPECT_EQ(GeefExtensie("a.b."), "");
    EXPECT_EQ(GeefExtensie("c:\\dir.x\\name"), "");
    EXPECT_EQ(GeefExtensie("/home/x.d/naam"), "");
    EXPECT_EQ(VerwijderExtensie("c:\\a.b\\c.txt"), "c:\\a.b\\c");
    EXPECT_EQ(VerwijderExtensie("c:\\a.b\\c"), "c:\\a.b\\c");
    EXPECT_EQ(VoegExtensieToe("brief", "rtf"), "brief.rtf");
    EXPECT_EQ(VoegExtensieToe("brief.RTF", ".rtf"), "brief.RTF");
    EXPECT_EQ(VoegExtensieToe("brief", ""), "brief");
    EXPECT_EQ(VerwijderExtensieAls("a.TXT", "txt"), "a");
    EXPECT_EQ(VerwijderExtensieAls("a.doc", "txt"), "a.doc");
    EXPECT_EQ(GeefPad("c:\\map\\a.txt"), "c:\\map\\");
    EXPECT_EQ(GeefPad("/home/a.txt"), "/home/");
    EXPECT_EQ(GeefPad("a.txt"), "");
    EXPECT_EQ(GeefBestandsnaam("c:a.txt"), "a.txt");
    EXPECT_EQ(GeefBestandsnaam("/home/a.txt"), "a.txt");
    EXPECT_EQ(MetBackslash(""), "");
    // A relative name gets a separator on both sides, a bare drive gets none, and a path with
    // forward slashes is closed with a forward slash.
    EXPECT_EQ(MetBackslash("abc"), "\\abc\\");
    EXPECT_EQ(MetBackslash("C:"), "C:");
    EXPECT_EQ(MetBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(MetBackslash("\\\\server\\share"), "\\\\server\\share\\");
    EXPECT_EQ(MetBackslash("/home/x"), "/home/x/");
    EXPECT_EQ(StationMetBackslash("C:"), "C:\\");
    EXPECT_EQ(StationMetBackslash("\\\\server\\share"), "\\\\server\\share\\");
    EXPECT_EQ(StationMetBackslash("C:\\x"), "C:\\x");
    EXPECT_EQ(ZonderBackslash("C:\\x\\"), "C:\\x");
    EXPECT_EQ(DubbelpuntAlsGevuld("a"), ":");
}

TEST(Tekstfuncties, IsGeldigPad)
{
    // A double backslash is accepted at the start, as in a share name, but not further on. A colon
    // is accepted after a drive letter, not after "ab".
    struct {
        const char* pad;
        bool geldig;
    } const gevallen[] = {
        {"", false},          {"C:\\map\\a.txt", true}, {"\\\\server\\share", true},
        {"C:\\a\\\\b", false}, {"ab:c", false},          {"C:\\a?b", false},
        {"C:\\a*b", false},   {"a\"b", false},           {"/home/gebruiker/a b", true},
        {"/home//x", false},  {"a|b", false},            {"a\tb", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.pad);
        EXPECT_EQ(IsGeldigPad(QString::fromLatin1(g.pad)), g.geldig);
    }
}

TEST(Tekstfuncties, Versies)
{
    EXPECT_EQ(NormaliseerVersie("1.2"), "1.2");
    EXPECT_EQ(NormaliseerVersie("1..3"), "1.0.3");
    EXPECT_EQ(NormaliseerVersie(".5"), "0.5");
    EXPECT_EQ(NormaliseerVersie("v1.2.3.4"), "1.2.3");
    EXPECT_EQ(NormaliseerVersie("abc"), "");
    // Each further part counts a tenth of the one before: 1 + 2/10 + 3/100 = 1.23. The margin is
    // there because 1.23 has no exact binary value.
    EXPECT_NEAR(static_cast<double>(VersieNaarGetal("1.2.3")), 1.23, 1e-12);
    EXPECT_EQ(VersieNaarGetal("abc"), 0);
    const TVersie v = SplitsVersie("4.x.12.7b");
    EXPECT_EQ(v.deel[0], 4);
    EXPECT_EQ(v.deel[1], 0);
    EXPECT_EQ(v.deel[2], 12);
    EXPECT_EQ(v.deel[3], 7);
    // Parts compare as numbers, so 10 beats 9 where a text comparison would say the opposite.
    // Absent parts count as zero, and the fourth part takes part although NormaliseerVersie drops
    // it.
    EXPECT_EQ(VergelijkVersies("1.10", "1.9"), 1);
    EXPECT_EQ(VergelijkVersies("2", "2.0.0.0"), 0);
    EXPECT_EQ(VergelijkVersies("1.2.3.4", "1.2.3.5"), -1);
    EXPECT_EQ(VersieGetalTekst(13.30L), "13.3");
    EXPECT_EQ(VersieGetalTekst(13.25L), "13.2.5");
}

}  // namespace
