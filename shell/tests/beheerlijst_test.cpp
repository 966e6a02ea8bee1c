// The list of return files in a storage folder: rows from the files'
// headers, lock markers, damaged files, partner rows, sorting, and the file
// operations that touch only a return's own files.
#include "foundation/tavfout.h"
#include "foundation/tavstream.h"
#include "shell/beheerlijst.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Checks the list of return files against real files in a temporary folder. TSchrijfStream answers
// true to saving and loading, so Aangifte() can write the header texts into the stream itself and
// store it as a file. SetUp lays down a return in use, one with a partner and a damaged one;
// VulBestandsLijst then turns the folder into rows of a TDataList, which the tests look up by name
// through Zoek(). Later tests add unusual files, or copy, rename and delete a return and look at
// what is left on disk.
class TSchrijfStream : public TTavIOStream {
public:
    bool Opslaan() override { return true; }
    bool Inlezen() override { return true; }
};

// Writes raw bytes without the stream format, for lock markers, other programs' files and a file
// that must fail to read.
void Schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// A return file whose stream starts with the header texts.
void Aangifte(const QString& pad, const QStringList& kop)
{
    TSchrijfStream s;
    s.Leeg();
    // The order of the texts is the header format: name, number, date as ddmmyyyy, and the
    // partner's name in fifth place. An absent value is written as an empty string, so that the
    // later texts keep their places.
    for (const QString& t : kop) s.WriteString(t);
    s.WriteInteger(7);
    QString fout;
    ASSERT_TRUE(s.BewaarInBestand(pad, fout)) << fout.toStdString();
}

class BeheerLijstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir gives its path without a closing slash, and the tests append file names
        // directly to map.
        map = tmp.path() + QLatin1Char('/');
        Aangifte(map + QStringLiteral("jansen.A22a"),
                 {QStringLiteral("J. Jansen"), QStringLiteral("123456782"), QStringLiteral("01052022"), QStringLiteral("0"),
                  QString(), QString()});
        // The lock marker has the name of the return with the last letter of the extension
        // replaced by $: jansen.A22a goes with jansen.A22$. Its presence makes the row "In
        // gebruik".
        Schrijf(map + QStringLiteral("jansen.A22$"), "x");
        Aangifte(map + QStringLiteral("Pieters.A22a"),
                 {QStringLiteral("P. de Vries"), QStringLiteral("111222333"), QString(), QStringLiteral("1"),
                  QStringLiteral("M. de Vries"), QStringLiteral("123456782")});
        Schrijf(map + QStringLiteral("kapot.A22a"), "geen aangifte");
    }
    // Gives the row number, or -1 when no row fits. A return and its partner row share one file
    // name, so partnerRij tells them apart; the default 0 finds the return's own row.
    int Zoek(const TDataList& l, const QString& naam, int partnerRij = 0)
    {
        for (int i = 0; i < l.Aantal(); ++i)
            if (l.Rij(i).Bestandsnaam == naam && l.Rij(i).PartnerRij == partnerRij) return i;
        return -1;
    }
    QTemporaryDir tmp;
    QString map;
};

TEST_F(BeheerLijstTest, RijenUitKoppen)
{
    TDataList lijst;
    // The kinds to list are passed as a bit mask, while the counts that come back are indexed by
    // the plain kind number.
    const std::vector<int> aantallen = VulBestandsLijst(lijst, map, 1u << bsoort::DitJaar, 0);
    ASSERT_EQ(lijst.Aantal(), 3);
    EXPECT_EQ(aantallen[bsoort::DitJaar], 2);  // the damaged file is not counted
    EXPECT_EQ(AantallenTekst(aantallen), QStringLiteral("  2 aangiften Bswkvk9661"));

    const Toverzicht& jansen = lijst.Rij(Zoek(lijst, QStringLiteral("jansen")));
    EXPECT_EQ(jansen.Staat, 1);
    EXPECT_TRUE(jansen.Uitgeschakeld);  // in use: switched off in management mode
    EXPECT_EQ(KolomTekst(jansen, 6), QStringLiteral("In gebruik"));
    // The stored digits are regrouped for display: 123456782 becomes "1234 56 782", and the date
    // 01052022 becomes "01-05-2022".
    EXPECT_EQ(KolomTekst(jansen, 2), QStringLiteral("1234 56 782"));
    EXPECT_EQ(KolomTekst(jansen, 5), QStringLiteral("01-05-2022"));

    const Toverzicht& pieters = lijst.Rij(Zoek(lijst, QStringLiteral("Pieters")));
    // Column 0 shows the name in lower case, but Bestandsnaam keeps the spelling on disk. Finding
    // the row therefore takes "Pieters" with its capital.
    EXPECT_EQ(KolomTekst(pieters, 0), QStringLiteral("pieters"));
    EXPECT_EQ(pieters.PartnerNaam, QStringLiteral("M. de Vries"));
    EXPECT_TRUE(pieters.Datum.isEmpty());

    const Toverzicht& kapot = lijst.Rij(Zoek(lijst, QStringLiteral("kapot")));
    EXPECT_EQ(kapot.Naam, QStringLiteral("-- FOUT BIJ LEZEN --"));
    EXPECT_FALSE(kapot.PartnerNaam.isEmpty());

    // Series print: the partner gets a row of its own; a file in use can be chosen.
    VulBestandsLijst(lijst, map, 1u << bsoort::DitJaar, 3);
    // The second fill replaces the rows of the first; adding to them would give seven. The four
    // are jansen, kapot, Pieters and the partner of Pieters.
    ASSERT_EQ(lijst.Aantal(), 4);
    const Toverzicht& partner = lijst.Rij(Zoek(lijst, QStringLiteral("Pieters"), 1));
    EXPECT_EQ(partner.PartnerNaam, QStringLiteral("Echtgenoot"));
    // On a partner row the partner's own name stands in Naam and PartnerNaam holds the relation.
    // The main row then leaves PartnerNaam empty, so the partner is not shown twice.
    EXPECT_EQ(partner.Naam, QStringLiteral("M. de Vries"));
    EXPECT_TRUE(lijst.Rij(Zoek(lijst, QStringLiteral("Pieters"))).PartnerNaam.isEmpty());
    EXPECT_FALSE(lijst.Rij(Zoek(lijst, QStringLiteral("jansen"))).Uitgeschakeld);

    try {
        // With four rows the valid indexes are 0 to 3, so 4 is the first one outside. ADD_FAILURE
        // is reached only if no exception comes.
        lijst.Rij(4);
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("GetdataList: index onjuist (4)"));
    }
}

// Only the header's bytes of a file are read, however large it is, and
// what is not a regular file (a link to a device, a pipe) is not listed:
// reading one whole would never end.
TEST_F(BeheerLijstTest, AlleenDeKopVanGewoneBestandenWordtGelezen)
{
    const QString groot = map + QStringLiteral("groot.A22a");
    Aangifte(groot, {QStringLiteral("G. Groot"), QStringLiteral("123456782"), QString(), QStringLiteral("0"), QString(),
                     QString()});
    // The cast comes before the shift because 3 << 30 does not fit in a 32-bit int. The file
    // becomes 3221225472 bytes long with a valid header at its start.
    ASSERT_TRUE(QFile::resize(groot, qint64(3) << 30));  // sparse: takes no disk
    // A header text longer than any name is no header: the row says so.
    TSchrijfStream lang;
    lang.Leeg();
    // The stream itself is well formed here; the length of the first text is what makes the header
    // unacceptable. This is another path to the error row than the plain text in kapot.A22a.
    lang.WriteString(QString(100000, u'x'));
    QString fout;
    ASSERT_TRUE(lang.BewaarInBestand(map + QStringLiteral("lang.A22a"), fout));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), map + QStringLiteral("nul.A22a")));
    // Opening a pipe for reading normally waits for a writer, and there is none, so a listing that
    // opened it would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(map + QStringLiteral("pijp.A22a")).constData(), 0600), 0);

    TDataList lijst;
    const std::vector<int> aantallen = VulBestandsLijst(lijst, map, 1u << bsoort::DitJaar, 0);
    // Counted are jansen, Pieters and groot. The list has five rows because kapot and lang are
    // shown as error rows without being counted.
    EXPECT_EQ(aantallen[bsoort::DitJaar], 3);
    ASSERT_EQ(lijst.Aantal(), 5);
    EXPECT_EQ(Zoek(lijst, QStringLiteral("nul")), -1);
    EXPECT_EQ(Zoek(lijst, QStringLiteral("pijp")), -1);
    ASSERT_GE(Zoek(lijst, QStringLiteral("groot")), 0);
    EXPECT_EQ(lijst.Rij(Zoek(lijst, QStringLiteral("groot"))).Naam, QStringLiteral("G. Groot"));
    ASSERT_GE(Zoek(lijst, QStringLiteral("lang")), 0);
    EXPECT_EQ(lijst.Rij(Zoek(lijst, QStringLiteral("lang"))).Naam, QStringLiteral("-- FOUT BIJ LEZEN --"));

    // One file read directly: the link is no return file.
    EXPECT_FALSE(LeesKop(lijst, map, QStringLiteral("nul"), bsoort::DitJaar, false, 0));
    EXPECT_EQ(lijst.Aantal(), 5);
}

TEST(BeheerLijst, SorterenHoudtVorigeVolgordeBijGelijkeSleutel)
{
    TDataList lijst;
    // Each pair is a file name and a partner name. The names go in as d, a, c, b, e, so no
    // expected order equals the order of insertion.
    const char* rijen[][2] = {{"d", "Bakker"}, {"a", "Bakker"}, {"c", ""}, {"b", "Bakker"}, {"e", "Aarts"}};
    for (const auto& r : rijen) {
        Toverzicht o;
        o.Bestandsnaam = QLatin1String(r[0]);
        o.PartnerNaam = QLatin1String(r[1]);
        lijst.Voeg(o);
    }
    auto volgorde = [&] {
        QString s;
        for (int i = 0; i < lijst.Aantal(); ++i) s += lijst.Rij(i).Bestandsnaam;
        return s;
    };
    SorteerLijst(lijst, 1, true, 0);
    EXPECT_EQ(volgorde(), QStringLiteral("abcde"));
    // Equal keys keep the order of the sort before. After the sort on file name the partner names
    // give c (empty), e (Aarts), then a, b, d (all Bakker): "ceabd".
    SorteerLijst(lijst, 6, true, 1);
    EXPECT_EQ(volgorde(), QStringLiteral("ceabd"));
    // Descending turns the keys round but not the rows within one key: Bakker stays a, b, d,
    // followed by e and c. Simply reversing the earlier result would give "dbaec".
    SorteerLijst(lijst, 6, false, 1);
    EXPECT_EQ(volgorde(), QStringLiteral("abdec"));

    QString achter, voor;
    // Both sort names put the initials last. They differ in the prefix: achter starts with the
    // bare surname, voor with "van der".
    MaakSorteerNamen(QStringLiteral("J. van der Berg"), achter, voor);
    EXPECT_EQ(achter, QStringLiteral("Berg van der J."));
    EXPECT_EQ(voor, QStringLiteral("van der Berg J."));
}

TEST_F(BeheerLijstTest, BewerkingenRakenAlleenEigenBestanden)
{
    // Another program's file of the same name stays where it is.
    Schrijf(map + QStringLiteral("jansen.W22a"), "ander programma");
    // Upper and lower case matter in the extension: jansen.a22w belongs to the return, while
    // jansen.W22a is another program's.
    Schrijf(map + QStringLiteral("jansen.a22w"), "jaarstukken");
    QStringList eigen;
    for (const QString& b : EigenBestanden(map, QStringLiteral("jansen"), bsoort::DitJaar)) eigen << QFileInfo(b).fileName();
    // Sorting makes the comparison independent of the order in which the files are found. The
    // order is by character code, so "$" comes before "a", and "A22" before "a22".
    eigen.sort();
    EXPECT_EQ(eigen, (QStringList{QStringLiteral("jansen.A22$"), QStringLiteral("jansen.A22a"), QStringLiteral("jansen.a22w")}));

    // Copying into the same folder gives renamed copies of every own file.
    QString fout;
    ASSERT_TRUE(KopieerAangifte(map, QStringLiteral("jansen"), bsoort::DitJaar, map, false, fout)) << fout.toStdString();
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("jansen - Kopie.A22a")));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("jansen - Kopie.a22w")));
    EXPECT_FALSE(QFileInfo::exists(map + QStringLiteral("jansen - Kopie.W22a")));
    // The same copy a second time finds "jansen - Kopie" taken and goes on to "jansen - Kopie
    // (2)"; the numbering starts at 2.
    ASSERT_TRUE(KopieerAangifte(map, QStringLiteral("jansen"), bsoort::DitJaar, map, false, fout));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("jansen - Kopie (2).A22a")));

    ASSERT_TRUE(HernoemAangifte(map, QStringLiteral("jansen"), bsoort::DitJaar, QStringLiteral("janssen"), fout));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("janssen.a22w")));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("jansen.W22a")));
    // A taken name is refused and nothing moves.
    EXPECT_FALSE(HernoemAangifte(map, QStringLiteral("janssen"), bsoort::DitJaar, QStringLiteral("Pieters"), fout));
    EXPECT_EQ(fout, QStringLiteral("Fout bij het wijzigen van de naam"));
    // The refused rename is checked on disk as well, since a rename covers several files and must
    // not leave some under the old name and some under the new.
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("janssen.A22a")));

    ASSERT_TRUE(VerwijderAangifte(map, QStringLiteral("janssen"), bsoort::DitJaar, fout)) << fout.toStdString();
    EXPECT_FALSE(QFileInfo::exists(map + QStringLiteral("janssen.A22a")));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("jansen.W22a")));
}

TEST(BeheerLijst, NieuweNaamTekens)
{
    EXPECT_TRUE(ControleerNieuweNaam(QStringLiteral("de Vries 2")).isEmpty());
    // An empty result means the name is allowed. The message lists the whole set of forbidden
    // characters, not just the slash found here. The point is among them, so a new name cannot
    // carry an extension.
    EXPECT_EQ(ControleerNieuweNaam(QStringLiteral("a/b")),
              QStringLiteral("De volgende tekens zijn niet toegestaan:\n\r \" * . / : < > ? \\ |"));
    EXPECT_EQ(ProgrammaNaamVanSoort(0), QStringLiteral("Kalvor2021"));
    EXPECT_EQ(ProgrammaNaamVanSoort(9), QStringLiteral("Bswkvk9661"));
    EXPECT_EQ(ProgrammaNaamVanSoort(10), QStringLiteral("Wemtrax2022"));
    EXPECT_EQ(ExtensieVanSoort(0), QStringLiteral("A21a"));
    EXPECT_EQ(OpenSectieVanSoort(1), QStringLiteral("Pelmox2021"));
    // Not each kind has a section name, so a caller must be ready for an empty string.
    EXPECT_TRUE(OpenSectieVanSoort(bsoort::Qorl).isEmpty());
}

}  // namespace
