// Clients, persons, companies, sub-companies and addresses on a complete
// client database.
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

namespace {

// Tests storing and finding clients with their persons, partners, companies, sub-companies and
// addresses. Most tests make a client with NieuwePersoon, change it through the record functions
// or directly with SQL, and compare either the record read back or the bare column. The bare
// column matters for birth dates: a record shows a date in the form ddmmyyyy, and a save for
// another field must not alter what is stored behind it. SQLite accepts numbers and free text in a
// date column and PostgreSQL does not, so those cases are left out on PostgreSQL.
class KlantenTest : public ibtest::VolledigeDbTest {
protected:
    // A new person client with the given number; returns its ID.
    qint32 NieuwePersoon(const QString& achternaam, const QString& sofi = {}, const QString& typeKlant = {},
                         const QString& klantTot = {})
    {
        TavKlantenRec klant;
        // The three records are each marked as new, so that SavePersoon adds rows for them.
        klant.NieuweKlant = true;
        klant.TypeKlant = typeKlant;
        klant.DatumKlantTot = klantTot;
        TavPersonenRec persoon;
        persoon.NieuwPersoon = true;
        persoon.Achternaam = achternaam;
        persoon.SoFiNummer = sofi;
        TTavAdresRec adres;
        adres.Nieuw = true;
        adres.StraatPostbus = QStringLiteral("Dorpsstraat");
        adres.Huisnr = QStringLiteral("1");
        // One call stores client, person and address and fills in the client's ID. It throws when
        // the number belongs to an active client, so a caller then gets no ID.
        SavePersoon(Dm(), klant, persoon, adres);
        return klant.ID;
    }

    QVariant Kolom(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        // A query without rows gives a marker text, so that a missing row cannot be taken for a
        // column that is NULL.
        return d.Eof() ? QVariant(QStringLiteral("<geen rij>")) : d.Waarde(d.VeldNamen().first());
    }

    // The birth date stored as `sql`, as the person record shows it: when
    // read, and read again after a save that changes only the surname to
    // `achternaam` (which the save must keep).
    std::pair<QString, QString> GeboortedatumVoorEnNaOpslaan(qint32 id, const QString& sql, const QString& achternaam)
    {
        // The value is put into the statement as it stands, so the caller supplies the quotes;
        // without them SQLite stores a number.
        VoerUit(QStringLiteral("UPDATE TavPersonen SET GeboorteDatum = %1 WHERE KlantID = %2").arg(sql).arg(id));
        TavKlantenRec k;
        TavPersonenRec p;
        TTavAdresRec a;
        OpenPersoon(Dm(), id, k, p, a);
        // Kept apart because the same record is filled again after the save.
        const QString voor = p.GeboorteDatum;
        p.Achternaam = achternaam;
        SavePersoon(Dm(), k, p, a);
        OpenPersoon(Dm(), id, k, p, a);
        // Shows that the save did write the row; an unchanged date would otherwise prove nothing.
        EXPECT_EQ(p.Achternaam, achternaam);
        return {voor, p.GeboorteDatum};
    }
};

TEST_P(KlantenTest, PersonalNumberIsNormalisedOnStore)
{
    // Eight digits get a zero in front: 12345678 becomes 012345678. A closing X or x after eight
    // digits stays and keeps its case, points are dropped, and a text without digits leaves an
    // empty number.
    const struct {
        const char* invoer;
        const char* opgeslagen;
    } gevallen[] = {{"12345678", "012345678"}, {"12345678X", "12345678X"}, {"87654321x", "87654321x"},
                    {"abc", ""}, {"1234.56.782", "123456782"}};
    for (const auto& g : gevallen) {
        const qint32 id = NieuwePersoon(QStringLiteral("Jansen"), QString::fromLatin1(g.invoer));
        TavPersonenRec p;
        ASSERT_TRUE(GetPersoon(Dm(), id, p));
        EXPECT_EQ(p.SoFiNummer, QString::fromLatin1(g.opgeslagen)) << g.invoer;
    }
}

TEST_P(KlantenTest, ActivePersonPrefersOpenClientThenHighestActive)
{
    const QString nr = QStringLiteral("111222333");
    const qint32 metEinde = NieuwePersoon(QStringLiteral("A"), nr, {}, QStringLiteral("31122020"));
    // The type "*" marks the client as deleted. He and the next one are made without a number.
    const qint32 verwijderd = NieuwePersoon(QStringLiteral("B"), {}, QStringLiteral("*"));
    const qint32 open = NieuwePersoon(QStringLiteral("C"));
    // The number of the deleted and the open client is set afterwards: a new
    // person with a number already in use is refused.
    for (qint32 id : {verwijderd, open}) {
        TavPersonenRec p;
        ASSERT_TRUE(GetPersoon(Dm(), id, p));
        p.SoFiNummer = nr;
        BergPersoon(Dm(), p);
    }
    // The order of the IDs is asserted because the outcome depends on it: the open client must
    // also be the highest for the second search below.
    ASSERT_LT(metEinde, verwijderd);
    ASSERT_LT(verwijderd, open);
    // Three clients now share the number. The one without an end date wins over the one with an
    // end date and the deleted one.
    EXPECT_EQ(ZoekActievePersoon(Dm(), nr), open);

    TavKlantenRec k;
    ASSERT_TRUE(GetKlant(Dm(), open, k));
    k.DatumKlantTot = QStringLiteral("01012021");
    BergKlant(Dm(), k);
    EXPECT_EQ(ZoekActievePersoon(Dm(), nr), open);  // highest active with an end date

    const qint32 alleenVerwijderd = NieuwePersoon(QStringLiteral("D"), QStringLiteral("999888777"), QStringLiteral("*"));
    EXPECT_NE(alleenVerwijderd, 0);
    // The only client with this number is deleted, so the search finds no one. An empty number
    // finds no one either, although there may be persons without a number.
    EXPECT_EQ(ZoekActievePersoon(Dm(), QStringLiteral("999888777")), 0);
    EXPECT_EQ(ZoekActievePersoon(Dm(), QString()), 0);
}

TEST_P(KlantenTest, NewPersonWithNumberOfActiveClientIsRefusedAndNothingStored)
{
    NieuwePersoon(QStringLiteral("Eerste"), QStringLiteral("123456782"));
    // Counted after the first person, so that any client row left by the refused one shows up as a
    // difference.
    const QVariant voor = Kolom(QStringLiteral("SELECT COUNT(*) FROM TavKlanten"));
    try {
        NieuwePersoon(QStringLiteral("Tweede"), QStringLiteral("123456782"));
        // Reached only if the second person was accepted; it ends the test as failed.
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("SavePersoon: Een persoon met sofinummer 123456782 is al aanwezig in de database."));
    }
    EXPECT_EQ(Kolom(QStringLiteral("SELECT COUNT(*) FROM TavKlanten")).toInt(), voor.toInt());
    // The exception comes from within the save, so the transaction must have been closed again.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
}

TEST_P(KlantenTest, OpenAndSavePersonRoundTripAndErrors)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Müller"));
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec a;
    OpenPersoon(Dm(), id, k, p, a);
    EXPECT_EQ(p.Achternaam, QStringLiteral("Müller"));
    EXPECT_EQ(a.StraatPostbus, QStringLiteral("Dorpsstraat"));
    // The surname is found both without and with its accent, though it was stored only as
    // "Müller". An empty surname finds no one.
    EXPECT_EQ(ZoekKlantOpNaam(Dm(), {}, {}, QStringLiteral("Muller"), false), id);
    EXPECT_EQ(ZoekKlantOpNaam(Dm(), {}, {}, QStringLiteral("Müller"), false), id);
    EXPECT_EQ(ZoekKlantOpNaam(Dm(), {}, {}, QString(), false), 0);

    // An ID without a client is reported by an exception, not by empty records.
    EXPECT_THROW(OpenPersoon(Dm(), 4711, k, p, a), ETavFout);
    TavKlantenRec k2 = k;
    // Client and person now name different clients. The save has to refuse this, or one client's
    // data would end up with the other's person.
    k2.ID = id + 1;
    try {
        SavePersoon(Dm(), k2, p, a);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("SavePersoon: TavKlantenRec.ID <> TavPersonenRec.KlantID"));
    }
}

// A birth date another program left in a form of its own survives a save for
// another field: a value that reads as one date is kept as that date, one
// that reads two ways or no way stays as it is and is shown as it stands.
TEST_P(KlantenTest, StoredDatesSurviveCorrectingTheSurname)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Jansen"));
    struct Geval {
        QString opgeslagen;  // SQL value of GeboorteDatum
        QString getoond;     // what the person record shows
        QString bewaard;     // the column after the save, as GetDatumVeld or as stored
    };
    QList<Geval> gevallen = {{QStringLiteral("'2005-03-14 00:00:00'"), QStringLiteral("14032005"), QStringLiteral("14032005")}};
    if (!IsPostgres()) {
        // The values without quotes are stored as numbers. 20050314 reads as year, month, day and
        // '140305' as day, month, short year; both give 14 March 2005. 10622 and 'maart 2005' do
        // not give one certain date and stay as they are.
        gevallen += {{QStringLiteral("20050314"), QStringLiteral("14032005"), QStringLiteral("14032005")},
                     {QStringLiteral("20111231"), QStringLiteral("31122011"), QStringLiteral("31122011")},
                     {QStringLiteral("'140305'"), QStringLiteral("14032005"), QStringLiteral("14032005")},
                     {QStringLiteral("10622"), QStringLiteral("10622"), QStringLiteral("10622")},
                     {QStringLiteral("'maart 2005'"), QStringLiteral("maart 2005"), QStringLiteral("maart 2005")}};
    }
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen.toStdString());
        // The counter gives each round a new surname, so that every save has a real change to
        // write.
        const auto [voor, na] = GeboortedatumVoorEnNaOpslaan(id, g.opgeslagen, QStringLiteral("Janssen %1").arg(++n));
        EXPECT_EQ(voor, g.getoond);
        EXPECT_EQ(na, g.bewaard);
    }
    if (IsPostgres())
        return;
    // The last case is still in the row. It is read from the column, as the record could show the
    // same text for another stored value.
    EXPECT_EQ(Kolom(QStringLiteral("SELECT GeboorteDatum FROM TavPersonen WHERE KlantID = %1").arg(id)).toString(),
              QStringLiteral("maart 2005"));
    // The person window gives back the digits of what it shows: that is no
    // date entered either.
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec a;
    // Without its dashes this value is 160314, the very digits given back below. They must not be
    // taken for the entry of 16 March 2014.
    VoerUit(QStringLiteral("UPDATE TavPersonen SET GeboorteDatum = '1-6-0314' WHERE KlantID = %1").arg(id));
    OpenPersoon(Dm(), id, k, p, a);
    EXPECT_EQ(p.GeboorteDatum, QStringLiteral("1-6-0314"));
    p.GeboorteDatum = QStringLiteral("160314");
    SavePersoon(Dm(), k, p, a);
    // The digits matched those of the stored text, so the column is left untouched, dashes
    // included.
    EXPECT_EQ(Kolom(QStringLiteral("SELECT GeboorteDatum FROM TavPersonen WHERE KlantID = %1").arg(id)).toString(),
              QStringLiteral("1-6-0314"));
    // The date the user enters replaces it.
    OpenPersoon(Dm(), id, k, p, a);
    // These digits differ from the shown ones and form a full date, so this time the column is
    // overwritten.
    p.GeboorteDatum = QStringLiteral("14032005");
    SavePersoon(Dm(), k, p, a);
    OpenPersoon(Dm(), id, k, p, a);
    EXPECT_EQ(p.GeboorteDatum, QStringLiteral("14032005"));
}

// Birth dates before 30-12-1899 are shown and survive a save for another
// field; a stored value that is no date goes when the field is emptied.
TEST_P(KlantenTest, OldBirthDatesShowAndSurviveAndAnEmptiedFieldClears)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Oud"));
    struct Geval {
        QString opgeslagen;  // SQL value of GeboorteDatum
        QString getoond;     // what the person record shows, before and after the save
    };
    // The second value has a time of day, which the record does not show. The third is the day
    // just before 30-12-1899, where a date counted in days from that day turns negative.
    QList<Geval> gevallen = {{QStringLiteral("'1850-05-05 00:00:00'"), QStringLiteral("05051850")},
                             {QStringLiteral("'1850-05-05 13:30:00'"), QStringLiteral("05051850")},
                             {QStringLiteral("'1899-12-29 00:00:00'"), QStringLiteral("29121899")},
                             {QStringLiteral("'1800-01-01 00:00:00'"), QStringLiteral("01011800")}};
    // The same dates in forms only SQLite will hold: day first with dashes, and a number in the
    // order year, month, day.
    if (!IsPostgres())
        gevallen += {{QStringLiteral("'01-01-1800'"), QStringLiteral("01011800")},
                     {QStringLiteral("18000101"), QStringLiteral("01011800")},
                     {QStringLiteral("'29-12-1899'"), QStringLiteral("29121899")}};
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen.toStdString());
        const auto [voor, na] = GeboortedatumVoorEnNaOpslaan(id, g.opgeslagen, QStringLiteral("Oud %1").arg(++n));
        EXPECT_EQ(voor, g.getoond);
        EXPECT_EQ(na, g.getoond);
    }
    // A date typed before 1900 is stored as that date.
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec a;
    OpenPersoon(Dm(), id, k, p, a);
    // Entered through the record and not by SQL, so this covers the writing of an old date as well
    // as the reading.
    p.GeboorteDatum = QStringLiteral("02031875");
    SavePersoon(Dm(), k, p, a);
    OpenPersoon(Dm(), id, k, p, a);
    EXPECT_EQ(p.GeboorteDatum, QStringLiteral("02031875"));
    if (IsPostgres())
        return;
    for (const char* geenDatum : {"'maart 2005'", "10622"}) {
        SCOPED_TRACE(geenDatum);
        VoerUit(QStringLiteral("UPDATE TavPersonen SET GeboorteDatum = %1 WHERE KlantID = %2").arg(QLatin1String(geenDatum)).arg(id));
        OpenPersoon(Dm(), id, k, p, a);
        // The record must show something first; with an empty field, clearing it would be no
        // change and the test would prove nothing.
        EXPECT_FALSE(p.GeboorteDatum.isEmpty());
        p.GeboorteDatum.clear();
        SavePersoon(Dm(), k, p, a);
        // Clearing a field that showed a value is a change by the user, so the column becomes NULL
        // and the odd value does not return.
        EXPECT_TRUE(Kolom(QStringLiteral("SELECT GeboorteDatum FROM TavPersonen WHERE KlantID = %1").arg(id)).isNull());
        OpenPersoon(Dm(), id, k, p, a);
        EXPECT_EQ(p.GeboorteDatum, QString());
    }
}

// A stored date shown empty or odd (the zero day, with or without a time; a
// year before 100) is not changed by a save for another field.
TEST_P(KlantenTest, ZeroDayAndEarlyYearsSurviveASaveForAnotherField)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Nul"));
    const QString kolom = QStringLiteral("SELECT GeboorteDatum FROM TavPersonen WHERE KlantID = %1").arg(id);
    int n = 0;
    // The first two are the zero day, without and with a time; the last two have years 50 and 1.
    for (const char* opgeslagen : {"'1899-12-30 00:00:00'", "'1899-12-30 10:30:00'", "'0050-03-01 00:00:00'", "'0001-01-01 00:00:00'"}) {
        SCOPED_TRACE(opgeslagen);
        VoerUit(QStringLiteral("UPDATE TavPersonen SET GeboorteDatum = %1 WHERE KlantID = %2").arg(QLatin1String(opgeslagen)).arg(id));
        // The bare column is compared before and after, because the record may show such a date
        // empty or odd and would hide a change.
        const QVariant voor = Kolom(kolom);
        TavKlantenRec k;
        TavPersonenRec p;
        TTavAdresRec a;
        OpenPersoon(Dm(), id, k, p, a);
        p.Achternaam = QStringLiteral("Nul %1").arg(++n);
        SavePersoon(Dm(), k, p, a);
        const QVariant na = Kolom(kolom);
        // Checked apart from the comparison, since two NULL values would count as equal.
        EXPECT_FALSE(na.isNull());
        EXPECT_EQ(na, voor) << na.toString().toStdString();
    }
}

// A number an older write left in a date column reads as a date; a save for
// another field writes it anew as that date, no longer as a number.
TEST_P(KlantenTest, ADateLeftAsANumberIsWrittenAsADateOnTheNextSave)
{
    if (IsPostgres())
        GTEST_SKIP() << "a date column of the server holds no numbers";
    const qint32 id = NieuwePersoon(QStringLiteral("Getal"));
    // The SQLite function typeof tells how the value itself is stored, which the date shown in the
    // record cannot reveal.
    const QString soort = QStringLiteral("SELECT typeof(GeboorteDatum) FROM TavPersonen WHERE KlantID = %1").arg(id);
    const auto [voor, na] = GeboortedatumVoorEnNaOpslaan(id, QStringLiteral("18000101"), QStringLiteral("Getal 1"));
    EXPECT_EQ(voor, QStringLiteral("01011800"));
    EXPECT_EQ(na, QStringLiteral("01011800"));
    // The save changed only the surname, yet the number 18000101 has been replaced by a date in
    // text form.
    EXPECT_EQ(Kolom(soort).toString(), QStringLiteral("text"));
}

TEST_P(KlantenTest, ClientGuidAndDeletedFlag)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Guid"));
    // Imitates a client stored without a GUID.
    VoerUit(QStringLiteral("UPDATE TavKlanten SET KlantGUID = NULL WHERE ID = ") + QString::number(id));
    TavKlantenRec k;
    ASSERT_TRUE(GetKlant(Dm(), id, k));
    // Reading the client gave it a GUID: 32 hexadecimal digits, 4 hyphens and 2 braces make 38
    // characters.
    EXPECT_EQ(k.KlantGUID.size(), 38);
    // The new GUID has to be in the table too. If it were only in the record, each read would hand
    // out another one, which the second read below rules out.
    EXPECT_EQ(Kolom(QStringLiteral("SELECT KlantGUID FROM TavKlanten WHERE ID = ") + QString::number(id)).toString(),
              k.KlantGUID);
    TavKlantenRec opnieuw;
    ASSERT_TRUE(GetKlant(Dm(), id, opnieuw));
    EXPECT_EQ(opnieuw.KlantGUID, k.KlantGUID);

    k.TypeKlant = QStringLiteral("*");
    BergKlant(Dm(), k);
    // The last argument tells whether deleted clients count: with false this one is no longer
    // there, with true he is.
    EXPECT_FALSE(KlantBestaat(Dm(), id, false));
    EXPECT_TRUE(KlantBestaat(Dm(), id, true));
    k.TypeKlant = QStringLiteral("P");
    BergKlant(Dm(), k);
    EXPECT_TRUE(KlantBestaat(Dm(), id, false));
    // Key 0 stands for no client, even when deleted ones count.
    EXPECT_FALSE(KlantBestaat(Dm(), 0, true));
}

TEST_P(KlantenTest, PartnersAreLinkedBothWaysAndOldLinkRemoved)
{
    const qint32 a = NieuwePersoon(QStringLiteral("A"));
    const qint32 b = NieuwePersoon(QStringLiteral("B"));
    const qint32 c = NieuwePersoon(QStringLiteral("C"));
    try {
        // A person as his own partner is refused before the real links are tried.
        Koppelpartners(Dm(), a, a);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Koppelpartners: kan niet zichzelf als partner hebben"));
    }
    // Reads the row anew on each call, so that the checks see what was stored.
    const auto partner = [&](qint32 id) {
        TavPersonenRec p;
        EXPECT_TRUE(GetPersoon(Dm(), id, p));
        return p.PartnerID;
    };
    Koppelpartners(Dm(), a, c);
    EXPECT_EQ(partner(a), c);
    EXPECT_EQ(partner(c), a);
    // A moves from C to B. Besides the two new links, the old link of C has to be cleared, or C
    // would still point to A.
    Koppelpartners(Dm(), a, b);
    EXPECT_EQ(partner(a), b);
    EXPECT_EQ(partner(b), a);
    EXPECT_EQ(partner(c), 0);
    // Partner 0 undoes the link, and B loses his side of it as well.
    Koppelpartners(Dm(), a, 0);
    EXPECT_EQ(partner(a), 0);
    EXPECT_EQ(partner(b), 0);
}

TEST_P(KlantenTest, AddressesPostBoxAndSearch)
{
    TTavAdresRec a;
    a.Nieuw = true;
    a.StraatPostbus = QStringLiteral("Postbus 123");
    a.Postcode = QStringLiteral("1234ab");
    a.Plaats = QStringLiteral("Utrecht");
    // Storing changes the form of the address: the box number goes from the street to Huisnr2, and
    // the postcode 1234ab becomes 1234 AB.
    BergAdres(Dm(), a);
    TTavAdresRec gelezen;
    ASSERT_TRUE(GetAdres(Dm(), a.ID, gelezen));
    EXPECT_EQ(gelezen.StraatPostbus, QStringLiteral("Postbus"));
    EXPECT_EQ(gelezen.Huisnr2, QStringLiteral("123"));
    EXPECT_EQ(gelezen.Postcode, QStringLiteral("1234 AB"));

    EXPECT_EQ(ZoekAdres(Dm(), {}, {}, {}, QStringLiteral("1234 AB"), {}), 0);  // no house numbers: no search
    // Postcode and number together are enough. Without a postcode the street, number and place are
    // needed, as the two searches below show: leaving out the place finds nothing.
    EXPECT_EQ(ZoekAdres(Dm(), {}, {}, QStringLiteral("123"), QStringLiteral("1234 AB"), {}), a.ID);
    EXPECT_EQ(ZoekAdres(Dm(), QStringLiteral("Postbus"), {}, QStringLiteral("123"), {}, QStringLiteral("Utrecht")), a.ID);
    EXPECT_EQ(ZoekAdres(Dm(), QStringLiteral("Postbus"), {}, QStringLiteral("123"), {}, {}), 0);
}

TEST_P(KlantenTest, CompanyWithoutPostalAddressStoresNoLink)
{
    TavKlantenRec k;
    k.NieuweKlant = true;
    TavBedrijvenRec b;
    b.Nieuw = true;
    b.Bedrijfsnaam = QStringLiteral("Bakkerij Één");
    b.FiNummer = QStringLiteral("800000001");
    // This field decides whether the postal address is linked, whatever the address record holds.
    b.HeeftPostAdres = 1;
    b.BetaaltBTW = 1;
    TTavAdresRec bezoek, post;
    bezoek.Nieuw = post.Nieuw = true;
    bezoek.StraatPostbus = QStringLiteral("Markt");
    post.StraatPostbus = QStringLiteral("Postbus 7");
    SaveBedrijf(Dm(), k, b, bezoek, post);
    TavKlantenRec k2;
    TavBedrijvenRec b2;
    TTavAdresRec bz, pa;
    OpenBedrijf(Dm(), k.ID, k2, b2, bz, pa);
    EXPECT_EQ(b2.HeeftPostAdres, 1);
    // The post box was split on the way to the table, so the number 7 is found in Huisnr2.
    EXPECT_EQ(pa.Huisnr2, QStringLiteral("7"));
    EXPECT_EQ(b2.Bedrijfsnaam, QStringLiteral("Bakkerij Één"));
    EXPECT_EQ(b2.BetaaltBTW, 1);
    EXPECT_EQ(b2.BetaaltLB, 0);
    EXPECT_EQ(ZoekActiefBedrijf(Dm(), QStringLiteral("800000001")), k.ID);

    // The postal address record is still filled in; only the mark is taken away.
    b2.HeeftPostAdres = 0;
    SaveBedrijf(Dm(), k2, b2, bz, pa);
    // The link in the company row becomes NULL, while the address row itself stays, as the count
    // below shows.
    EXPECT_TRUE(Kolom(QStringLiteral("SELECT PostAdresID FROM TavBedrijven WHERE KlantID = ") + QString::number(k.ID)).isNull());
    EXPECT_EQ(Kolom(QStringLiteral("SELECT COUNT(*) FROM TavAdressen WHERE ID = ") + QString::number(pa.ID)).toInt(), 1);
}

TEST_P(KlantenTest, SubCompanyGuidGoesOnlyToTheRowRead)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Holding"));
    const QString k = QString::number(id);
    // Put in by SQL without a GUID. The two rows differ only in SubNummer, so a GUID written with
    // too wide a condition would land in both.
    VoerUit(QStringLiteral("INSERT INTO TavSubBedrijven (KlantID, SubNummer, BelastingMiddel, Flag) VALUES (") + k +
            QStringLiteral(", 0, 3, 1)"));
    VoerUit(QStringLiteral("INSERT INTO TavSubBedrijven (KlantID, SubNummer, BelastingMiddel, Flag) VALUES (") + k +
            QStringLiteral(", 1, 3, 1)"));
    TTavSubBedrijfRec rec;
    ASSERT_TRUE(GetSubBedrijf(Dm(), id, 0, 3, rec, false));
    EXPECT_EQ(rec.SubNummer, 0);
    // Reading gave this row a GUID, as happens with a client that has none.
    EXPECT_FALSE(rec.SubKlantGUID.isEmpty());
    // The sister row was not read and must still be without one.
    EXPECT_TRUE(Kolom(QStringLiteral("SELECT SubKlantGUID FROM TavSubBedrijven WHERE SubNummer = 1 AND KlantID = ") + k)
                    .toString()
                    .isEmpty());
    EXPECT_EQ(Kolom(QStringLiteral("SELECT SubKlantGUID FROM TavSubBedrijven WHERE SubNummer = 0 AND KlantID = ") + k)
                  .toString(),
              rec.SubKlantGUID);
}

TEST_P(KlantenTest, SubCompanyDeletedOnlyWithDeletedName)
{
    const qint32 id = NieuwePersoon(QStringLiteral("Groep"));
    // Each case gives the name, the flag asked for and the flag expected in the table. Flag 0 is
    // kept only with the name "Deleted"; for "Filiaal" it is turned into 1. The name alone does
    // not delete either: "DELETED" with flag 1 stays at 1.
    const struct {
        const char* naam;
        int flag, opgeslagen;
    } gevallen[] = {{"Deleted", 0, 0}, {"Filiaal", 0, 1}, {"DELETED", 1, 1}};
    int sub = 1;
    for (const auto& g : gevallen) {
        TTavSubBedrijfRec rec;
        rec.KlantID = id;
        rec.SubNummer = sub;
        rec.BelastingMiddel = 2;
        rec.Bedrijfsnaam = QString::fromLatin1(g.naam);
        rec.Flag = g.flag;
        BergSubBedrijf(Dm(), rec);
        TTavSubBedrijfRec terug;
        // The value true lets deleted rows be read too, which the first case needs.
        ASSERT_TRUE(GetSubBedrijf(Dm(), id, sub, 2, terug, true));
        EXPECT_EQ(terug.Flag, g.opgeslagen) << g.naam;
        // With false a deleted row does not count, so the answer has to agree with the stored
        // flag.
        EXPECT_EQ(SubBedrijfBestaat(Dm(), id, sub, false, 2), g.opgeslagen == 1) << g.naam;
        ++sub;
    }
    // Storing an existing row again updates it in place.
    TTavSubBedrijfRec rec;
    ASSERT_TRUE(GetSubBedrijf(Dm(), id, 2, 2, rec, true));
    rec.Telefoon = QStringLiteral("010-1234567");
    BergSubBedrijf(Dm(), rec);
    // Three rows were made above, and storing sub-company 2 again must not add a fourth.
    EXPECT_EQ(Kolom(QStringLiteral("SELECT COUNT(*) FROM TavSubBedrijven WHERE KlantID = ") + QString::number(id)).toInt(), 3);
}

// Works on records alone and needs no database, so it stands outside the fixture and runs once.
TEST(KlantRecords, FullNameAndPostBox)
{
    TavPersonenRec p;
    p.Titel = QStringLiteral(" mr. ");
    p.Voornaam = QStringLiteral("Jan");
    p.Tussenvoegsels = QStringLiteral("van der");
    p.Achternaam = QStringLiteral("Berg ");
    // The first name is left out of the full name, and the blanks around title and surname are
    // trimmed.
    EXPECT_EQ(MaakVolledigeNaam(p), QStringLiteral("mr. van der Berg"));

    // A number moves to Huisnr2 only after "Postbus" or "Antwoordnummer", and only while Huisnr is
    // empty. With house number 4 filled in, "Postbus 123" stays whole, and so does an ordinary
    // street such as "Kerkstraat 12".
    const struct {
        const char *straat, *huisnr, *straatNa, *huisnr2Na;
    } gevallen[] = {{"Postbus 123", "", "Postbus", "123"},
                    {"Antwoordnummer 45", "", "Antwoordnummer", "45"},
                    {"Postbus 123", "4", "Postbus 123", ""},
                    {"Kerkstraat 12", "", "Kerkstraat 12", ""}};
    for (const auto& g : gevallen) {
        TTavAdresRec a;
        a.StraatPostbus = QString::fromLatin1(g.straat);
        a.Huisnr = QString::fromLatin1(g.huisnr);
        CorrigeerPostbusAdres(a);
        EXPECT_EQ(a.StraatPostbus, QString::fromLatin1(g.straatNa)) << g.straat;
        EXPECT_EQ(a.Huisnr2, QString::fromLatin1(g.huisnr2Na)) << g.straat;
    }
}

}  // namespace

IB_DB_TESTS(KlantenTest);
