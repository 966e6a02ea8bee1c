/*
 * Exercises dates kept as digit strings, ddmmyy or ddmmyyyy, periods written ddmm-ddmm, the
 * TDatumTijd values made from them, and the tax year record. Unusable input usually comes back as
 * empty text, 0 or false, whereas the conversions to TDatumTijd and the month name throw.
 * Two-digit years are completed differently from one function to the next, so each window is
 * pinned by its own cases. The tax year and the error services are process-wide state, so a test
 * that changes them puts them back before it ends.
 */
#include "foundation/belastingjaar.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/mappen.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(Datums, IsGeldigeDatum)
{
    // The length must be six or eight digits: "0101202" has seven, and a sign or letter in an
    // eight-character text is refused as well. "290200" passes because year 00 counts as the leap
    // year 2000; 1900 written in full is not one.
    struct {
        const char* tekst;
        bool geldig;
    } const gevallen[] = {
        {"290200", true},   {"290221", false},   {"29022021", false}, {"29022020", true}, {"31042021", false},
        {"30042021", true}, {"01010021", false}, {"0101202", false},  {"01132021", false}, {"32012021", false},
        {"00012021", false}, {"-1012021", false}, {"0a012021", false}, {"29021900", false}, {"29022000", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(IsGeldigeDatum(g.tekst), g.geldig);
    }
}

TEST(Datums, Dagnummers)
{
    // Day 0 is 01-01-1600, yet 0 is also the answer for an invalid date, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(DatumNaarDagnummer("01011600"), 0);
    // A hundred years of 365 days plus the 25 leap days from 1924 up to 2020 gives 36500 + 25 =
    // 36525.
    EXPECT_EQ(DatumNaarDagnummer("01012021") - DatumNaarDagnummer("010121"), 36525);  // "21" is 1921
    EXPECT_EQ(DatumNaarDagnummer("010119"), DatumNaarDagnummer("01012019"));          // below 20: 20yy
    EXPECT_EQ(DatumNaarDagnummer("31022021"), 0);
    EXPECT_EQ(DatumNaarDagnummer("1012021"), 0);
    for (const char* datum : {"29022020", "01011980", "31121980", "31122021", "01032100"}) {
        SCOPED_TRACE(datum);
        EXPECT_EQ(DagnummerNaarDatum(DatumNaarDagnummer(datum)), datum);
    }
    // The way back works from 01-01-1980 onwards; one day earlier already yields day and month 00
    // with the year 1980.
    EXPECT_EQ(DagnummerNaarDatum(DatumNaarDagnummer("31121979")), "00001980");
    EXPECT_EQ(DagnummerNaarDatum(0), "00001980");
}

TEST(Datums, TekstenEnNamen)
{
    // A day past the end of the month is cut back to its last day, so 31 February becomes 28 or
    // 29. Month 13 becomes 12, and year 0 becomes 0001.
    EXPECT_EQ(MaakDatumTekst(31, 2, 2021), "28022021");
    EXPECT_EQ(MaakDatumTekst(31, 2, 2020), "29022020");
    EXPECT_EQ(MaakDatumTekst(5, 0, 2021), "00012021");
    EXPECT_EQ(MaakDatumTekst(0, 13, 0), "01120001");
    // Month 13 wraps round to January, but 14 is out of range and throws.
    EXPECT_EQ(MaandNaam("01132021"), "januari");
    EXPECT_EQ(MaandNaam("0112"), "december");
    EXPECT_THROW(MaandNaam("01142021"), ERangeError);
    EXPECT_EQ(GeefMaand("01xx2021"), 0);
    EXPECT_EQ(DatumVoluit("05012021"), "5 januari 2021");
    // Here the window turns at 80: 80 is 1980 and 79 is 2079, unlike the day numbers, where 21
    // means 1921.
    EXPECT_EQ(DatumVoluit("050180"), "5 januari 1980");
    EXPECT_EQ(DatumVoluit("050179"), "5 januari 2079");
    EXPECT_EQ(DatumMetScheidingstekst("05012021", "-"), "05-01-2021");
    EXPECT_EQ(DatumMetScheidingstekst("", "-"), "");
    EXPECT_EQ(DatumMetScheidingsteken("050121", u'/'), "05/01/21");
    EXPECT_EQ(DatumSorteerbaar("3112"), "1231");
    EXPECT_EQ(DatumSorteerbaar("31122021"), "20211231");
    EXPECT_TRUE(DatumEerder("010100", "311299"));  // the two-digit year is not completed
    EXPECT_FALSE(DatumEerder("01012021", "01012021"));
}

TEST(Datums, DatumTijdWaarden)
{
    // The count starts at 30-12-1899, which makes 01-01-1900 day 2. Value 0 doubles as "no date":
    // it prints as empty text, and empty text converts to it.
    EXPECT_EQ(TekstNaarDatumTijd("01011900"), 2);
    // Another window: 25 is still 2025, while 26 falls back to 1926.
    EXPECT_EQ(DatumNaarTekst(TekstNaarDatumTijd("010125")), "01012025");
    EXPECT_EQ(DatumNaarTekst(TekstNaarDatumTijd("010126")), "01011926");
    EXPECT_EQ(DatumNaarTekst(0), "");
    // Days before 30-12-1899 are dates like any other; the time of day still
    // counts forward from midnight.
    EXPECT_EQ(DatumNaarTekst(TekstNaarDatumTijd("29121899")), "29121899");
    EXPECT_EQ(DatumNaarTekst(TekstNaarDatumTijd("01011800")), "01011800");
    EXPECT_EQ(DatumTijdXML(TekstNaarDatumTijd("05051850", "1330")), "1850-05-05T13:30:00");
    // With the hyphens gone, "1-1-2021" leaves the six digits 112021, which are read as 11, 20 and
    // 21.
    EXPECT_THROW(TekstNaarDatumTijd("1-1-2021"), EConversieFout);  // day 11, month 20
    // A wrong number of digits raises ETavFout; digits that form an impossible date or time raise
    // EConversieFout.
    EXPECT_THROW(TekstNaarDatumTijd("1234567"), ETavFout);
    EXPECT_THROW(TekstNaarDatumTijd("01012021", "123"), ETavFout);
    EXPECT_THROW(TekstNaarDatumTijd("01012021", "2460"), EConversieFout);
    EXPECT_EQ(TekstNaarDatumTijd(""), 0);

    const TDatumTijd x = TekstNaarDatumTijd("05032021", "14:07:09.250");
    EXPECT_EQ(DatumTijdXML(x), "2021-03-05T14:07:09");
    // After hh the letters mm stand for minutes, single d and m print without a leading zero, and
    // quoted text is copied literally.
    EXPECT_EQ(DatumTijdNaarTekst("d-m-yy hh:mm 'uur' zzz", x), "5-3-21 14:07 uur 250");
    EXPECT_EQ(DatumTijdMetScheidingstekst(".", x), "05.03.2021");

    EXPECT_EQ(VolgendeDag("31122021"), "01012022");
    EXPECT_EQ(VorigeDag("01032020"), "29022020");
    EXPECT_EQ(DatumPlusWeken(2, "25122021"), "08012022");
    EXPECT_EQ(DatumMinDagen(1, "010121"), "31122020");

    // 31-12-2023 is a Sunday; with true the result moves back to Friday 29-12-2023, with false it
    // stays on the calendar date.
    EXPECT_EQ(DatumNaarTekst(JaarLater(true, TekstNaarDatumTijd("31122022"))), "29122023");
    EXPECT_EQ(DatumNaarTekst(JaarLater(false, TekstNaarDatumTijd("31122022"))), "31122023");
    EXPECT_EQ(DatumNaarTekst(JaarLater(false, TekstNaarDatumTijd("29022020"))), "28022021");
    EXPECT_EQ(JaarLater(true, 0), 0);
    EXPECT_EQ(DatumVolgendJaar("", false), "");
    EXPECT_EQ(DatumVolgendJaar("maart 2005", true), "");
    EXPECT_EQ(Vandaag().size(), 8);
    EXPECT_EQ(VandaagDDMMJJ().size(), 6);

    QString uren, minuten;
    // Whole minutes only: the remaining 999 ms are dropped, not rounded up.
    MsNaarUrenMinuten(3 * 3600000 + 25 * 60000 + 999, uren, minuten);
    EXPECT_EQ(uren, "3");
    EXPECT_EQ(minuten, "25");
}

TEST(Datums, ConverteerBoekjaar)
{
    QString begin, einde;
    // The text is the last day of a closed book year. The next one begins a day later and ends a
    // year later, so only a month end qualifies and the 15th is refused.
    EXPECT_TRUE(ConverteerBoekjaar("31122021", begin, einde));
    EXPECT_EQ(begin, "01012022");
    EXPECT_EQ(einde, "31122022");
    EXPECT_TRUE(ConverteerBoekjaar("30062022", begin, einde));
    EXPECT_EQ(begin, "01072022");
    EXPECT_EQ(einde, "30062023");
    EXPECT_FALSE(ConverteerBoekjaar("15062022", begin, einde));
    EXPECT_FALSE(ConverteerBoekjaar("31122023", begin, einde));  // after the program year
    EXPECT_FALSE(ConverteerBoekjaar("", begin, einde));

    // An impossible date is reported and gives false.
    QDir().mkpath(GeefInstellingenMap());
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    EXPECT_FALSE(ConverteerBoekjaar("31022020", begin, einde));
    // The handler refers to the local list, so it is removed before ASSERT_EQ, which may leave the
    // function early.
    HerstelFoutRoutineDiensten();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout in ConverteerBoekjaar: Ongeldig argument voor datumcodering"))
        << meldingen[0].toStdString();
    EXPECT_TRUE(begin.isEmpty());
}

TEST(Datums, Periodes)
{
    EXPECT_EQ(PeriodeBegin("0101-3006"), "0101");
    EXPECT_EQ(PeriodeEinde("0101-3006"), "3006");
    EXPECT_EQ(PeriodeEinde("01013006"), "");
    EXPECT_EQ(PeriodeEindDatum("0101-3006", "2021"), "30062021");
    EXPECT_EQ(DagMaandMetJaar("123", "2021"), "");

    QString p;
    // Both ends belong to a period, so sharing just 30 June counts as an overlap of one day.
    // Without overlap the output text is cleared.
    EXPECT_TRUE(OverlapPeriodes("0101-3006", "3006-3112", p));
    EXPECT_EQ(p, "3006-3006");
    EXPECT_FALSE(OverlapPeriodes("0101-3006", "0107-3112", p));
    EXPECT_EQ(p, "");
    EXPECT_TRUE(OverlapPeriodes("1502-3112", "0101-3103", p));
    EXPECT_EQ(p, "1502-3103");
    EXPECT_EQ(OmvattendePeriode("1502-3103", "0104-3011"), "1502-3011");

    p = "0105-3112";
    // A period ending on 31-12 is stretched to the whole year; one with another end is emptied.
    HeelJaarBijEinde3112(p);
    EXPECT_EQ(p, "0101-3112");
    p = "0105-3011";
    HeelJaarBijEinde3112(p);
    EXPECT_EQ(p, "");
    EXPECT_EQ(PeriodeVanafJaarbegin("01013006", true), "00003006");
    EXPECT_EQ(PeriodeVanafJaarbegin("01013006", false), "01013006");

    // The rest exists only if the period touches the start or the end of the year. A full year
    // returns itself, and a period in the middle leaves two pieces and gives empty text.
    EXPECT_EQ(RestPeriodeJaar("0101-3006", "2021"), "0107-3112");
    EXPECT_EQ(RestPeriodeJaar("0107-3112", "2021"), "0101-3006");
    EXPECT_EQ(RestPeriodeJaar("0101-3112", "2021"), "0101-3112");
    EXPECT_EQ(RestPeriodeJaar("0101-2802", "2020"), "2902-3112");
    EXPECT_EQ(RestPeriodeJaar("0102-3006", "2021"), "");

    EXPECT_EQ(Dag360("3112"), 360);
    EXPECT_EQ(Dag360("31"), 0);
    // Every month counts as 30 days and the end of February as day 30, hence 60 for two months. A
    // period that ends before it begins gives 0.
    EXPECT_EQ(AantalDagen360Periode("0101-2802"), 60);
    EXPECT_EQ(AantalDagen360Periode("0101-3112"), 360);
    EXPECT_EQ(AantalDagen360Periode("0107-3006"), 0);
    EXPECT_EQ(AantalDagen360Periode("0101"), 0);
    EXPECT_EQ(AantalDagenPeriode("0101-2802", "2020"), 59);
    EXPECT_EQ(AantalDagenPeriode("0101-2802", "20"), 0);
    EXPECT_EQ(AantalDagenJaar("2020"), 366);
    EXPECT_EQ(AantalDagenJaar("2021"), 365);
    // Without a four-digit year the answer falls back to 360.
    EXPECT_EQ(AantalDagenJaar("20"), 360);
}

TEST(Datums, Belastingjaar)
{
    InitBelastingjaar(u'Q');
    const TBelastingjaar& j = Belastingjaar();
    EXPECT_EQ(j.Jaar, 2021);
    EXPECT_EQ(j.JaarKort, "21");
    EXPECT_EQ(j.ProgrammaJaarTekst, "2022");
    EXPECT_EQ(j.VolgendProgrammaJaarTekst, "2023");
    EXPECT_EQ(j.VorigJaarKort, "20");
    EXPECT_EQ(j.BestandsLetter, u'Q');
    // The record is shared by the whole process; resetting brings back the letter X for tests that
    // follow.
    ResetBelastingjaar();
    EXPECT_EQ(Belastingjaar().BestandsLetter, u'X');
}

}  // namespace
