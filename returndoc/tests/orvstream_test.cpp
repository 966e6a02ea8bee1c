/*
 * Checks how a whole return is written to a stream of typed items and read back. The fixture fills
 * the global parts of a return, TOrvStream.Opslaan turns them into bytes, and Inlezen puts such
 * bytes back into the same global parts. A fake for the calculation data and registered services
 * for messages, annual accounts and the database stand around it, so a test can make each of them
 * answer or fail as it likes. Many tests split the bytes into items, change some and load the
 * result. A refused load has to leave the open return as it was and give one message.
 */
#include "returndoc/orvstream.h"

#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The calculation data in memory, as the calculation would keep it.
class FakeRekenData : public TOrvRekenData {
public:
    std::map<int32_t, QByteArray> blokken;
    QByteArray kopie;
    std::map<std::pair<int32_t, int>, QByteArray> rijen;  // (type, person * 100 + row)
    std::map<orv::TRekenGetal, int32_t> getallen;
    int voorOpslaan = 0, naLaden = 0;
    QString versie;
    bool gooiBijOpslaan = false;

    QByteArray GeefBlok(int32_t type) const override
    {
        // The throw comes from the first block asked for, in the middle of a save, after the texts
        // have been written.
        if (gooiBijOpslaan) throw ETavFout(QStringLiteral("rekenfout"));
        auto it = blokken.find(type);
        return it != blokken.end() ? it->second : QByteArray(orv::BlokGrootte(type), '\0');
    }
    void ZetBlok(int32_t type, const QByteArray& b, bool alsKopie) override
    {
        // Only the block of calculation variables has a separate copy, used by the conversion of a
        // previous year. Other blocks go into the ordinary map even when alsKopie is set.
        if (alsKopie && type == orv::BlokRekenvariabelen)
            kopie = b;
        else
            blokken[type] = b;
    }
    QByteArray GeefRij(int32_t type, int p, int rij) const override
    {
        auto it = rijen.find({type, p * 100 + rij});
        return it != rijen.end() ? it->second : QByteArray(orv::BlokGrootte(type), '\0');
    }
    void ZetRij(int32_t type, int p, int rij, const QByteArray& b) override { rijen[{type, p * 100 + rij}] = b; }
    int32_t Getal(orv::TRekenGetal g) const override
    {
        auto it = getallen.find(g);
        return it != getallen.end() ? it->second : 0;
    }
    void ZetGetal(orv::TRekenGetal g, int32_t w) override { getallen[g] = w; }
    void ConverteerVoorOpslaan() override { ++voorOpslaan; }
    void ConverteerNaLaden() override { ++naLaden; }
    void ZetProgrammaVersieNummer(const QString& v) override { versie = v; }
};

struct Item {
    int32_t type;
    QByteArray data;
};

// Splits a stream into its items. An item is a header of two 32-bit numbers, type and data length,
// followed by the data: the text Jansen with its closing NUL takes 8 + 7 = 15 bytes. A tail
// shorter than a header is dropped, so this suits complete streams.
std::vector<Item> Items(const QByteArray& b)
{
    std::vector<Item> items;
    qsizetype pos = 0;
    while (pos + 8 <= b.size()) {
        const int32_t type = ib::LeesInt32(b.constData() + pos);
        const int32_t len = ib::LeesInt32(b.constData() + pos + 4);
        items.push_back({type, b.mid(pos + 8, len)});
        pos += 8 + len;
    }
    return items;
}

// The reverse of Items. The length in the header comes from the data as it is now, so a test can
// change an item and still get a well-formed stream.
QByteArray Bytes(const std::vector<Item>& items)
{
    QByteArray b;
    for (const auto& i : items) {
        char kop[8];
        ib::SchrijfInt32(kop, i.type);
        ib::SchrijfInt32(kop + 4, static_cast<int32_t>(i.data.size()));
        b.append(kop, 8).append(i.data);
    }
    return b;
}

QByteArray Rij(int grootte, int offPartner, int offGebruikt, int persoon, char vulling)
{
    ib::TRecordBytes r(grootte);
    // Byte 10 gets a recognisable value, so a row can be identified after loading. The person and
    // the mark that the row is in use lie at offsets that differ per kind of row, hence the
    // parameters.
    r.ZetByte(10, static_cast<uint8_t>(vulling));
    r.ZetInt32(offPartner, persoon);
    r.ZetByte(offGebruikt, 1);
    return r.Bytes();
}

class OrvStreamTest : public ::testing::Test {
protected:
    // Points at the fake that the registry owns. It is valid from SetUp until ResetOrvRekenData in
    // TearDown, and must not be deleted here.
    FakeRekenData* reken = nullptr;
    QStringList meldingen;
    QTemporaryDir verzendMap;

    void SetUp() override
    {
        ResetPersoonGegevens();
        MaakPersoonRecords();
        ResetKaartenbak();
        Kaartenbak().Maak();
        ResetOndernemingen();
        ResetInvesteringsregister();
        ResetVerzendgegevens();
        ResetOrvDatabaseDiensten();
        auto fake = std::make_unique<FakeRekenData>();
        // Taken before the move, since the unique pointer is empty afterwards.
        reken = fake.get();
        RegistreerOrvRekenData(std::move(fake));
        TFoutRoutineDiensten d;
        // Collects messages instead of showing them and answers OK. Tests count the entries to
        // prove that a failure is reported once.
        d.toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
        RegistreerFoutRoutineDiensten(d);
        ZetVerzendbestandenMap(verzendMap.path());
    }
    void TearDown() override
    {
        // The message service refers to this fixture object, so it is put back before the object
        // goes away.
        HerstelFoutRoutineDiensten();
        ResetOrvRekenData();
        ResetOrvDatabaseDiensten();
        ResetOndernemingen();
        ResetKaartenbak();
        ResetPersoonGegevens();
        ResetInvesteringsregister();
        ResetVerzendgegevens();
    }

    static void VoegKaartToe(const char* code, const char* letter, int32_t bedrag)
    {
        TKaartenbak& bak = Kaartenbak();
        // Cards are added in slot order. The next free number is moved on by hand, because storing
        // a card and setting its status do not do that here.
        const int slot = bak.VolgendeVrij();
        TKaart k;
        k.ZetCode(QString::fromLatin1(code));
        k.ZetLetter(QString::fromLatin1(letter));
        k.ZetBedrag(1, bedrag);
        bak.Kaart(slot) = k;
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }

    static TOnderneming& VoegOndernemingToe(int eigenaar, int32_t jaarcijfer)
    {
        TOndernemingen& lijst = Ondernemingen();
        lijst.NieuweOnderneming();
        TOnderneming& o = lijst.HuidigeOnderneming();
        o.ZetEigenaar(eigenaar);
        // An enterprise without linked annual accounts is skipped when saving, so the link status
        // is set to make it part of the stream.
        o.KoppelStatus = ond::KoppelingGekoppeld;
        o.Jaarcijfers.ZetInt32(0, jaarcijfer);
        return o;
    }

    // A return with a partner and one of everything.
    void VulAangifte()
    {
        ZetPersoonVeld(0, 10114, QStringLiteral("J."));
        ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
        ZetPersoonVeld(0, 10028, QStringLiteral("111222333"));
        ZetPersoonVeld(1, 10021, QStringLiteral("Pieters"));
        ZetPersoonVeld(1, 10200, QStringLiteral("laatste veld"));
        ZetAlgemeenAntwoord(11050, QStringLiteral("j"));
        ZetPersoonAntwoord(1, 12125, QStringLiteral("n"));
        reken->getallen[orv::TRekenGetal::FiscalePartnerStatus] = 2;
        reken->getallen[orv::TRekenGetal::LeeftijdPartner] = 61;
        QByteArray store(144000, '\0');
        // The last four bytes of the 144000-byte block get a value, so a block that loses its end
        // is noticed.
        ib::SchrijfInt32(store.data() + 143996, -7);
        reken->blokken[orv::BlokRekenvariabelen] = store;

        TOnderneming& o = VoegOndernemingToe(2, 5000);
        o.Investering(1, 200).ZetInt32(ond::OffBedrag1, 800);
        VoegKaartToe("0110.00", "A", 100);
        VoegKaartToe("0110.00", "E", 200);
        Investeringsregister().Regel(1, 300).ZetByte(ond::OffOmschrijvingLengte, 3);
        for (int rij = 1; rij <= inv::LandRijen; ++rij)
            Investeringsregister().LandRij(0, rij).ZetBytes(Rij(192, 164, 190, 0, static_cast<char>(rij)));
        for (int rij = 1; rij <= 20; ++rij) {
            // The key is person times 100 plus row: 101 to 120 are the partner's loans, while the
            // next line uses 1 to 20 for the declarant.
            reken->rijen[{orv::BlokLening, 100 + rij}] = Rij(612, 532, 610, 1, static_cast<char>(rij));
            reken->rijen[{orv::BlokAandeelhouding, rij}] = Rij(459, 433, 457, 0, static_cast<char>(rij));
        }
        ZetVerzendverslagBestand(1, verzendMap.filePath(QStringLiteral("B1.RTF")));
    }

    QByteArray Opgeslagen()
    {
        // Uses a new stream object for each save and reports a failure with its message, but still
        // returns the bytes written up to then.
        TOrvStream s;
        EXPECT_TRUE(s.Opslaan()) << s.LaatsteFout().toStdString();
        return s.Bytes();
    }

    // Loads into the global return and hands back the result of Inlezen. Document number 0 means
    // the bytes do not come from a document in the database, so no clients are looked up.
    bool Laad(const QByteArray& bytes, QString* fout = nullptr, int32_t documentID = 0, bool conversie = false)
    {
        TOrvStream s;
        s.LaadBytes(bytes);
        s.DocumentID = documentID;
        s.Conversie = conversie;
        const bool ok = s.Inlezen();
        if (fout) *fout = s.LaatsteFout();
        return ok;
    }
};

TEST_F(OrvStreamTest, SchrijftDeItemsInDeVasteVolgorde)
{
    VulAangifte();
    const auto items = Items(Opgeslagen());

    std::vector<std::pair<int32_t, int>> verwacht;  // type, length (-1: a text)
    // The texts come first: 6 header texts, 50 general answers, and 325 for each of two persons.
    // Those 325 are the 200 fields from 10001 on and 125 answers from 12001 on. The sums used as
    // indexes below follow from this; field 10200 of the partner, for example, is at 6 + 50 + 325
    // + 199.
    for (int i = 0; i < 6 + 50 + 2 * 325; ++i) verwacht.push_back({1, -1});
    verwacht.insert(verwacht.end(), {{1034, 144000}, {1032, 25632}, {3, 4}, {3, 4}, {3, 4}});
    for (int i = 0; i < 6; ++i) verwacht.push_back({3, 4});
    verwacht.insert(verwacht.end(), {{1029, 6400}, {1031, 1344}, {1035, 480}, {1049, 480}, {1051, 480}, {1052, 480},
                                     {1041, 1380}, {1042, 520}, {1048, 2520}, {1025, 832}, {1027, 205}, {1043, 311},
                                     {1043, 311}, {1024, 205}, {1016, 180}, {1018, 144}});
    for (int i = 0; i < 50; ++i) verwacht.push_back({1026, 192});
    for (int i = 0; i < 20; ++i) verwacht.push_back({1046, 612});
    for (int i = 0; i < 20; ++i) verwacht.push_back({1050, 459});
    verwacht.insert(verwacht.end(), {{1, -1}, {1, -1}});

    // Stops the test when the number differs, since the loop and the fixed indexes below would
    // otherwise read past the end.
    ASSERT_EQ(items.size(), verwacht.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].type, verwacht[i].first);
        if (verwacht[i].second >= 0) { EXPECT_EQ(items[i].data.size(), verwacht[i].second); }
    }
    // A text is stored with its closing NUL, so nine characters give ten bytes.
    EXPECT_EQ(items[0].data, QByteArray("J. Jansen", 10));
    EXPECT_EQ(items[3].data, QByteArray("2", 2));
    EXPECT_EQ(items[4].data, QByteArray("Pieters", 8));
    EXPECT_EQ(items[6 + 50 + 325 + 199].data, QByteArray("laatste veld", 13));
    EXPECT_EQ(ib::LeesInt32(items[6 + 50 + 650 + 3].data.constData()), 1000);
    // The 706 texts are followed by two blocks, then nine numbers. Offset 7 is therefore the sixth
    // number.
    EXPECT_EQ(ib::LeesInt32(items[6 + 50 + 650 + 7].data.constData()), 61);  // partner's age, then 0
    // Own investment row and register row carry owner and row number.
    const auto& eigenRegel = items[6 + 50 + 650 + 21].data;
    EXPECT_EQ(eigenRegel[0], 1);
    EXPECT_EQ(ib::LeesWord(eigenRegel.constData() + 1), 200);
    EXPECT_EQ(ib::LeesWord(items[6 + 50 + 650 + 24].data.constData() + 1), 300);
    // The data must be converted once per save; a second conversion would work on values already
    // converted.
    EXPECT_EQ(reken->voorOpslaan, 1);
    EXPECT_EQ(reken->versie, GetVersieNummer());
}

TEST_F(OrvStreamTest, OpslaanEnLadenHoudtDeAangifte)
{
    VulAangifte();
    const QByteArray bytes = Opgeslagen();
    // Copied before the maps are cleared, because the fake holds the only other copy of what was
    // saved.
    const auto voor = std::make_pair(reken->blokken, reken->rijen);

    // Clear everything, then load.
    LeegPersoonGegevens();
    Kaartenbak().Wis();
    Ondernemingen().Leeg();
    ResetInvesteringsregister();
    reken->blokken.clear();
    reken->rijen.clear();
    ZetVerzendverslagBestand(1, QString());

    ASSERT_TRUE(Laad(bytes));
    EXPECT_EQ(PersoonNaam(0), QStringLiteral("J. Jansen"));
    EXPECT_EQ(PersoonVeld(1, 10200), QStringLiteral("laatste veld"));
    EXPECT_EQ(AlgemeenAntwoord(11050), QStringLiteral("j"));
    EXPECT_EQ(PersoonAntwoord(1, 12125), QStringLiteral("n"));
    EXPECT_EQ(reken->getallen[orv::TRekenGetal::FiscalePartnerStatus], 2);
    EXPECT_EQ(reken->getallen[orv::TRekenGetal::LeeftijdPartner], 61);
    EXPECT_EQ(reken->blokken[orv::BlokRekenvariabelen], voor.first.at(orv::BlokRekenvariabelen));
    // This block was not filled in, so it was written as zeros. It now exists in the map because
    // the load stored it.
    EXPECT_EQ(reken->blokken[orv::BlokNietGerZA], QByteArray(480, '\0'));
    EXPECT_EQ(reken->naLaden, 1);

    ASSERT_EQ(Ondernemingen().Aantal(), 1);
    TOnderneming& o = Ondernemingen().Onderneming(0);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);
    EXPECT_EQ(o.Eigenaar(), 2);
    EXPECT_EQ(o.Link.Tekst(ond::OffEigenaarLetter, 1), QStringLiteral("b"));
    EXPECT_EQ(o.Investering(1, 200).Int32(ond::OffBedrag1), 800);
    EXPECT_EQ(o.Jaarcijfers.Int32(0), 5000);

    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 3);
    EXPECT_EQ(Kaartenbak().Kaart(2).Letter(), QStringLiteral("E"));
    EXPECT_EQ(Kaartenbak().Kaart(2).Bedrag(1), 200);
    // The slot after the last card is still free: the load fills no more slots than there were
    // cards.
    EXPECT_EQ(Kaartenbak().Status(3), 0);
    EXPECT_EQ(Investeringsregister().Regel(1, 300).Byte(ond::OffOmschrijvingLengte), 3);

    // The last row of each table survives.
    EXPECT_EQ(Investeringsregister().LandRij(0, 50).Byte(10), 50);
    // Named first because a comma between braces would split the argument of the macro.
    const std::pair<int32_t, int> lening{orv::BlokLening, 120}, aandeel{orv::BlokAandeelhouding, 20};
    EXPECT_EQ(reken->rijen[lening], voor.second.at(lening));
    EXPECT_EQ(reken->rijen[aandeel], voor.second.at(aandeel));
    EXPECT_EQ(VerzendverslagBestand(1), verzendMap.filePath(QStringLiteral("B1.RTF")));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// A small return kept as a stored stream: what this program writes must stay
// byte for byte the same, and the stored stream must load. Rewrite the fixture
// only on purpose, with IB_GOLDEN_SCHRIJF=1.
TEST_F(OrvStreamTest, GoudenStream)
{
    VulAangifte();
    // VulAangifte puts the path of the temporary folder here, which differs from run to run. A
    // bare file name keeps the bytes the same.
    ZetVerzendverslagBestand(1, QStringLiteral("B1.RTF"));
    const QByteArray bytes = Opgeslagen();
    const QString pad = QStringLiteral(IB_RETURNDOC_FIXTURES "/aangifte_klein.orv.z");
    QFile f(pad);
    // Writes the fixture and returns without comparing anything, so a run with this variable set
    // proves nothing about the contents.
    if (qEnvironmentVariableIsSet("IB_GOLDEN_SCHRIJF")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qCompress(bytes, 9));
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
    // Compared after decompression, so another way of compressing the same bytes does not fail the
    // test.
    const QByteArray goud = qUncompress(f.readAll());
    EXPECT_EQ(goud.size(), bytes.size());
    // Compared as a truth value, so a difference does not print the whole stream.
    EXPECT_TRUE(goud == bytes);

    LeegPersoonGegevens();
    Kaartenbak().Wis();
    ASSERT_TRUE(Laad(goud));
    EXPECT_EQ(PersoonNaam(0), QStringLiteral("J. Jansen"));
    EXPECT_EQ(Kaartenbak().Kaart(1).Bedrag(1), 100);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Investering(1, 200).Int32(ond::OffBedrag1), 800);
}

TEST_F(OrvStreamTest, ZonderPartnerZijnDePartnerteksenLeeg)
{
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    const auto items = Items(Opgeslagen());
    // Each of the partner's 325 texts is still written, as a single NUL. Items after them
    // therefore stay at the same index with or without a partner.
    for (int i = 6 + 50 + 325; i < 6 + 50 + 650; ++i) EXPECT_EQ(items[static_cast<size_t>(i)].data, QByteArray(1, '\0'));
    EXPECT_EQ(items[4].data, QByteArray(1, '\0'));
}

// An older previous-year stream: blocks 1036 and 1044 present, items 32 and
// 33 absent. Only the conversion reads such a stream; a stream of this year
// without them is a cut one.
TEST_F(OrvStreamTest, OudereStreamZonderVerzendverslagenEnMetVervallenBlokken)
{
    ZetPersoonVeld(0, 10031, QStringLiteral("BER123"));
    auto items = Items(Opgeslagen());
    // Takes off the two texts at the end, which hold the names of the sending reports.
    items.resize(items.size() - 2);
    // Finds the place after the first item of a type. An insert makes earlier iterators invalid,
    // so it is called again for each insert.
    auto na = [&](int32_t type) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].type == type) return items.begin() + static_cast<long>(i) + 1;
        return items.end();
    };
    items.insert(na(1035), Item{1036, QByteArray(480, '\x11')});
    items.insert(na(1042), Item{1044, QByteArray(1800, '\x22')});
    const auto vorigeBlokken = reken->blokken;

    QString fout;
    EXPECT_FALSE(Laad(Bytes(items), &fout));
    EXPECT_EQ(fout, QStringLiteral("De aangifte is onvolledig en is niet geopend"));
    ASSERT_TRUE(Laad(Bytes(items), nullptr, 0, true));
    // Without a stored report name the conversion forms one from field 10031: BER123 becomes
    // BER123.RTF in the sending folder. The partner has no such field filled in and gets an empty
    // name.
    EXPECT_EQ(VerzendverslagBestand(0), verzendMap.filePath(QStringLiteral("BER123.RTF")));
    EXPECT_EQ(VerzendverslagBestand(1), QString());
    EXPECT_EQ(reken->blokken[1036], QByteArray(480, '\x11'));
    EXPECT_EQ(reken->blokken[1044], QByteArray(1800, '\x22'));
    // The neighbouring blocks are still zero, so the extra blocks did not move the contents of the
    // ones around them.
    EXPECT_EQ(reken->blokken[1035], QByteArray(480, '\0'));
    EXPECT_EQ(reken->blokken[1049], QByteArray(480, '\0'));
}

TEST_F(OrvStreamTest, VerzendverslagBuitenDeVerzendmapWordtDaarinGelegd)
{
    // Only the file name of a stored path is used, and both kinds of slash count as separator,
    // whatever the platform.
    ZetVerzendverslagBestand(0, QStringLiteral("C:\\Windows\\..\\evil.rtf"));
    ZetVerzendverslagBestand(1, QStringLiteral("../../etc/passwd"));
    const QByteArray bytes = Opgeslagen();
    ASSERT_TRUE(Laad(bytes));
    EXPECT_EQ(VerzendverslagBestand(0), verzendMap.filePath(QStringLiteral("evil.rtf")));
    EXPECT_EQ(VerzendverslagBestand(1), verzendMap.filePath(QStringLiteral("passwd")));
    // With only two dots no file name is left, so the result is empty rather than the sending
    // folder or the one above it.
    ZetVerzendverslagBestand(0, QStringLiteral(".."));
    ASSERT_TRUE(Laad(Opgeslagen()));
    EXPECT_EQ(VerzendverslagBestand(0), QString());
}

// Streams that cannot be read: the load fails with its message and the open
// return stays as it was.
TEST_F(OrvStreamTest, OnleesbareStreamLaatDeAangifteOngemoeid)
{
    VulAangifte();
    const QByteArray goed = Opgeslagen();
    // Changed after saving, so the open return differs from the stream. If this name is still
    // there after a load, the load did not touch it.
    ZetPersoonVeld(0, 10021, QStringLiteral("Open"));

    auto items = Items(goed);
    auto zonderHeader = items;
    zonderHeader.erase(zonderHeader.begin() + 3);  // a text missing: an integer comes where a text is expected
    auto andereGrootte = items;
    for (auto& i : andereGrootte)
        if (i.type == 1031) i.data.chop(4);
    auto verkeerdeRegel = items;
    // The row number is the word after the owner byte. The row comes from 200, and 50 is refused
    // as a row of an enterprise's own.
    for (auto& i : verkeerdeRegel)
        if (i.type == 1027) ib::SchrijfWord(i.data.data() + 1, 50);

    const QString onvolledig = QStringLiteral("De aangifte is onvolledig en is niet geopend");
    const char* teVeel = "De stream bevat gegevens die niet bij de aangifte horen";
    // melding: nullptr for a cut stream, otherwise what follows "Fout bij
    // lezen van stream" ("" anything); heel: the whole message.
    const struct {
        const char* naam;
        QByteArray bytes;
        const char* melding;
        const char* heel = nullptr;
    } gevallen[] = {
        {"leeg", QByteArray(), nullptr, "De aangifte is leeg en is niet geopend"},
        {"afgebroken", goed.left(goed.size() - 5000), nullptr},
        {"enkele bytes", goed.left(5), nullptr},
        {"ander formaat", Bytes(andereGrootte), "Grootte opgeslagen record wijkt af van grootte in te lezen record"},
        {"regel buiten bereik", Bytes(verkeerdeRegel), ""},
        {"ontbrekende tekst", Bytes(zonderHeader), ""},
        {"gegevens na het einde", goed + goed.right(9), teVeel},
        {"een byte na het einde", goed + QByteArray(1, '\0'), teVeel},
        {"zeven bytes na het einde", goed + QByteArray("abcdefg"), teVeel},
        {"acht bytes na het einde", goed + QByteArray(8, '\x01'), teVeel},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        meldingen.clear();
        QString fout;
        EXPECT_FALSE(Laad(g.bytes, &fout));
        if (g.heel) {
            EXPECT_EQ(fout, QString::fromLatin1(g.heel));
        } else if (!g.melding) {
            EXPECT_EQ(fout, onvolledig);
        } else {
            EXPECT_TRUE(fout.startsWith(QStringLiteral("Fout bij lezen van stream\r\n"))) << fout.toStdString();
            // The fixed first line has 25 characters and the line end two, so the part that
            // differs starts at 27.
            if (*g.melding) { EXPECT_EQ(fout.mid(27), QString::fromLatin1(g.melding)); }
        }
        // Has to hold before the first message is read below. It also shows that one failure gives
        // one message.
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].contains(fout));
        EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Open"));
        // Both cards of VulAangifte are still there, which makes the next free slot 3.
        EXPECT_EQ(Kaartenbak().VolgendeVrij(), 3);
    }
}

TEST_F(OrvStreamTest, OpslagfoutGeeftFalse)
{
    reken->gooiBijOpslaan = true;
    TOrvStream s;
    // The exception of the calculation does not reach the caller: it becomes false, with the text
    // kept in LaatsteFout and shown once.
    EXPECT_FALSE(s.Opslaan());
    EXPECT_EQ(s.LaatsteFout(), QStringLiteral("Fout bij opslag naar Stream\r\nrekenfout"));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(s.LaatsteFout()));
}

// A device that takes only the first bytes of the stream.
class VolleStream : public TOrvStream {
public:
    explicit VolleStream(qsizetype ruimte) : m_ruimte(ruimte) {}

protected:
    void ControleerSchrijven(int32_t, qsizetype grootte) override
    {
        // Called with the size of what is about to be written, so the refusal comes before any
        // byte goes past the limit.
        if (Positie() + grootte > m_ruimte) throw ETavFout(QStringLiteral("Geen ruimte meer op het apparaat"));
    }

private:
    qsizetype m_ruimte;
};

TEST_F(OrvStreamTest, ApparaatDatSchrijvenWeigertGeeftFalseMetEenMelding)
{
    VulAangifte();
    // The 706 texts of at least 9 bytes and the blocks of 144008 and 25640 bytes already take
    // 176002. The refusal thus comes after these, with many items still to follow.
    VolleStream s(200000);
    EXPECT_FALSE(s.Opslaan());
    EXPECT_EQ(s.LaatsteFout(), QStringLiteral("Fout bij opslag naar Stream\r\nDe aangifte is niet volledig weggeschreven"));
    // One message for the refused write, none for the items after it.
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("Geen ruimte meer op het apparaat")));
}

// A stream cut at any length, between two blocks too, is refused with the
// open return left as it was; only the whole stream loads, and then whole.
TEST_F(OrvStreamTest, AfgebrokenStreamWordtGeweigerdOokTussenTweeBlokken)
{
    VulAangifte();
    // A second enterprise and more cards give more repeated blocks, where a cut between two items
    // is hardest to notice: what remains looks like a shorter but complete list.
    VoegOndernemingToe(0, 7000);
    for (int i = 0; i < 5; ++i) VoegKaartToe("0110.00", "A", 300 + i);
    const QByteArray goed = Opgeslagen();
    ZetPersoonVeld(0, 10021, QStringLiteral("Open"));
    // The full state before the attempts. Comparing it at the end covers every part that is saved,
    // not only the name checked in the loop.
    const QByteArray open = Opgeslagen();

    // Every item boundary with the lengths just after it (a header cut), and
    // a spread of lengths inside the items, closer where the repeated blocks
    // begin (the first block after the calculation).
    const auto items = Items(goed);
    qsizetype herhaaldVanaf = 0, pos = 0;
    std::set<qsizetype> lengtes;
    for (const Item& i : items) {
        if (i.type == orv::BlokOnderneming && herhaaldVanaf == 0) herhaaldVanaf = pos;
        // For each item three cuts: just before it, five bytes into its header, and after the
        // header with no data behind it.
        for (qsizetype d : {0, 5, 8}) lengtes.insert(pos + d);
        pos += 8 + i.data.size();
    }
    ASSERT_EQ(pos, goed.size());
    ASSERT_GT(herhaaldVanaf, 0);
    // Steps of 1009 bytes in the long first part keep the number of loads limited; from the
    // repeated blocks on the step is 101.
    for (qsizetype n = 0; n < herhaaldVanaf; n += 1009) lengtes.insert(n);
    for (qsizetype n = herhaaldVanaf; n < goed.size(); n += 101) lengtes.insert(n);

    for (qsizetype n : lengtes) {
        if (n >= goed.size()) continue;
        meldingen.clear();
        QString fout;
        ASSERT_FALSE(Laad(goed.left(n), &fout)) << n;
        // Length 0 is left out because an empty stream has a message of its own.
        if (n > 0) ASSERT_EQ(fout, QStringLiteral("De aangifte is onvolledig en is niet geopend")) << n;
        ASSERT_EQ(meldingen.size(), 1) << n;
        ASSERT_EQ(PersoonVeld(0, 10021), QStringLiteral("Open")) << n;
    }
    EXPECT_TRUE(Opgeslagen() == open);
    ASSERT_TRUE(Laad(goed));
    EXPECT_TRUE(Opgeslagen() == goed);

    // From a file, the message names the file.
    const QString pad = verzendMap.filePath(QStringLiteral("Jansen.A22a"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Cut exactly where the first enterprise would begin, so the file ends on a whole item.
    f.write(goed.left(herhaaldVanaf));
    f.close();
    TOrvStream s;
    QString fout;
    // Reading the file succeeds although it is cut; whether the return is complete shows only in
    // Inlezen.
    ASSERT_TRUE(s.LaadUitBestand(pad, fout));
    EXPECT_FALSE(s.Inlezen());
    EXPECT_TRUE(s.Onvolledig());
    EXPECT_EQ(s.LaatsteFout(), QStringLiteral("Het bestand %1 is onvolledig en is niet geopend").arg(pad));
}

// Loading client B after client A: nothing of A may remain, also where B's
// stream holds no block (an older writer).
TEST_F(OrvStreamTest, LadenVervangtDeOpenAangifteGeheel)
{
    ZetPersoonVeld(0, 10021, QStringLiteral("Bakker"));
    ZetAlgemeenAntwoord(11001, QStringLiteral("n"));
    const QByteArray klantB = Opgeslagen();
    auto items = Items(klantB);
    // These two blocks may be absent without the conversion being asked for, unlike the report
    // texts at the end of the stream.
    std::erase_if(items, [](const Item& i) { return i.type == orv::BlokInvesteringsSamenvatting || i.type == orv::BlokInvoer; });
    const QByteArray zonderBlokken = Bytes(items);

    const struct {
        const char* naam;
        QByteArray stream;
    } gevallen[] = {
        {"volledig", klantB},
        {"zonder samenvatting en invoer", zonderBlokken},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Client A is open, with something in every part.
        VulAangifte();
        // The parts below are not filled by VulAangifte, so they get a mark here. A part that the
        // load forgets to clear would keep its mark and show up in the checks.
        Investeringsregister().Samenvatting.ZetInt32(0, 77);
        reken->blokken[orv::BlokInvoer] = QByteArray(6400, '\x05');
        reken->blokken[orv::BlokOud1044] = QByteArray(1800, '\x06');
        reken->getallen[orv::TRekenGetal::PartnerSituatie] = 3;
        ZetVerzendverslagBestand(0, verzendMap.filePath(QStringLiteral("A0.RTF")));
        PersoonGegevens().Buffer3.ZetByte(0, 9);

        ASSERT_TRUE(Laad(g.stream));
        EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Bakker"));
        EXPECT_EQ(PersoonVeld(1, 10021), QString());
        EXPECT_EQ(Investeringsregister().Samenvatting.Bytes(), QByteArray(inv::SamenvattingGrootte, '\0'));
        EXPECT_EQ(reken->blokken[orv::BlokInvoer], QByteArray(6400, '\0'));
        EXPECT_EQ(reken->blokken[orv::BlokOud1044], QByteArray(1800, '\0'));
        EXPECT_EQ(Kaartenbak().VolgendeVrij(), 1);
        EXPECT_EQ(Investeringsregister().LandRij(0, 1).Byte(inv::OffLandGebruikt), 0);
        EXPECT_EQ(PersoonGegevens().Buffer3.Byte(0), 0);
        ASSERT_EQ(Ondernemingen().Aantal(), 1);
        // The stream of client B has no enterprise, so the one found is a new, empty one and not
        // that of client A.
        EXPECT_TRUE(Ondernemingen().Onderneming(0).Nieuw);
        // Saved again, it is client B's stream as B wrote it.
        EXPECT_TRUE(Opgeslagen() == klantB);
    }
}

// A load that fails after the open return was taken apart puts every part back.
TEST_F(OrvStreamTest, MislukkenNaHetLeegmakenZetDeAangifteTerug)
{
    VulAangifte();
    Investeringsregister().Samenvatting.ZetInt32(0, 77);
    const QByteArray voor = Opgeslagen();

    TJaarstukDiensten d;
    // Runs for an enterprise that has been read from the stream, so the throw comes when the old
    // contents have already been replaced.
    d.openJaarstuk = [](TOnderneming&) { throw ETavFout(QStringLiteral("jaarstuk onleesbaar")); };
    RegistreerJaarstukDiensten(d);
    QString fout;
    EXPECT_FALSE(Laad(voor, &fout));
    EXPECT_TRUE(fout.endsWith(QStringLiteral("jaarstuk onleesbaar"))) << fout.toStdString();
    // Empty services again before saving, so the comparison depends on the return alone.
    RegistreerJaarstukDiensten(TJaarstukDiensten{});
    EXPECT_TRUE(Opgeslagen() == voor);
}

// More records than the open return has room for, and texts longer than
// their field: the reader keeps what fits and the load succeeds.
TEST_F(OrvStreamTest, TeVeelRecordsEnTeLangeTekstenWordenBegrensd)
{
    VulAangifte();
    auto items = Items(Opgeslagen());
    // Finds the place after the last item of a type, so the surplus records come behind the valid
    // ones and are the ones to be dropped.
    auto na = [&](int32_t type) {
        size_t laatste = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].type == type) laatste = i;
        return items.begin() + static_cast<long>(laatste) + 1;
    };
    // Three year-figure records for one enterprise.
    items.insert(na(orv::BlokJaarcijfers), 2, Item{orv::BlokJaarcijfers, QByteArray(144, '\x33')});
    // 60 land rows of the declarant, 25 loan rows of the partner.
    for (int i = 0; i < 10; ++i)
        items.insert(na(orv::BlokLand), Item{orv::BlokLand, Rij(192, 164, 190, 0, 'x')});
    for (int i = 0; i < 5; ++i)
        items.insert(na(orv::BlokLening), Item{orv::BlokLening, Rij(612, 532, 610, 1, 'y')});
    // A name of 60 characters and an answer of three.
    items[6 + 50 + 20].data = QByteArray(60, 'n') + '\0';
    // The first general answer, 11001. Of JAA only the J is kept.
    items[6].data = QByteArray("JAA", 4);

    ASSERT_TRUE(Laad(Bytes(items)));
    ASSERT_EQ(Ondernemingen().Aantal(), 1);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Jaarcijfers.Int32(0), 5000);
    EXPECT_EQ(Investeringsregister().LandRij(0, 50).Byte(10), 50);
    // Row 20 of the partner still has filling 20 and not the y of the surplus rows.
    EXPECT_EQ(reken->rijen[std::make_pair(orv::BlokLening, 120)], Rij(612, 532, 610, 1, 20));
    EXPECT_EQ(PersoonVeld(0, 10021), QString(40, QLatin1Char('n')));
    EXPECT_EQ(AlgemeenAntwoord(11001), QStringLiteral("J"));
}

TEST_F(OrvStreamTest, AlleKaartplaatsenEnMeldingBijTeVeelKaarten)
{
    // Fills every slot. Card i lands in slot i + 1, so slot 1600 holds amount 1599.
    for (int i = 0; i < kb::AantalSlots; ++i) VoegKaartToe("0110.00", "A", i);
    auto items = Items(Opgeslagen());
    ASSERT_TRUE(Laad(Bytes(items)));
    EXPECT_EQ(Kaartenbak().Status(1600), 1);
    EXPECT_EQ(Kaartenbak().Kaart(1600).Bedrag(1), 1599);
    EXPECT_TRUE(meldingen.isEmpty());

    // 100 more card records than slots.
    size_t eerste = 0;
    while (items[eerste].type != 1043) ++eerste;
    // Now 1700 cards for 1600 slots. The load still succeeds, the message tells how many were left
    // out, and the next free number stops at 1601.
    items.insert(items.begin() + static_cast<long>(eerste), 100, items[eerste]);
    ASSERT_TRUE(Laad(Bytes(items)));
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 1601);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("100 kaarten")));
}

TEST_F(OrvStreamTest, OndernemingenEnHunJaarcijfersBlijvenBijElkaar)
{
    int vraag = 0;
    TJaarstukDiensten d;
    // The first enterprise is not written with the return (the user declines).
    d.vraagJaarstukActie = [&](TOnderneming&) { return ++vraag != 1; };
    RegistreerJaarstukDiensten(d);
    VoegOndernemingToe(0, 111);
    VoegOndernemingToe(1, 222);
    VoegOndernemingToe(0, 333).KoppelStatus = ond::KoppelingGeen;  // no annual accounts: skipped
    const QByteArray bytes = Opgeslagen();
    // Still number 2: saving counts the enterprise that was declined.
    EXPECT_EQ(Ondernemingen().Onderneming(1).Volgnummer, 2);

    // On loading, the second enterprise's annual accounts are not found: it is
    // kept with a warning and written back unchanged.
    d.vraagJaarstukActie = nullptr;
    // Sets the status instead of throwing, so the load goes on. The figures stored in the stream
    // are kept and a warning is given.
    d.openJaarstuk = [](TOnderneming& o) { o.KoppelStatus = ond::KoppelingNietGevonden; };
    RegistreerJaarstukDiensten(d);
    ASSERT_TRUE(Laad(bytes));
    ASSERT_EQ(Ondernemingen().Aantal(), 1);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Eigenaar(), 1);
    EXPECT_EQ(Ondernemingen().Onderneming(0).Jaarcijfers.Int32(0), 222);
    EXPECT_EQ(meldingen.size(), 1);

    const auto items = Items(Opgeslagen());
    int links = 0, jaarcijfers = 0;
    for (const auto& i : items) {
        links += i.type == 1025;
        jaarcijfers += i.type == 1018;
        // The link and the figures are separate items. This shows that the figures written belong
        // to the enterprise that is left.
        if (i.type == 1018) { EXPECT_EQ(ib::LeesInt32(i.data.constData()), 222); }
    }
    EXPECT_EQ(links, 1);
    EXPECT_EQ(jaarcijfers, 1);
}

// On opening, the first enterprise whose annual accounts were found becomes
// current with its annual accounts loaded.
TEST_F(OrvStreamTest, BijOpenenWordenDeEersteGevondenJaarstukkenGeladen)
{
    VoegOndernemingToe(0, 111);
    VoegOndernemingToe(1, 222);
    VoegOndernemingToe(0, 333);
    const QByteArray bytes = Opgeslagen();
    int geopend = 0;
    QList<int32_t> geladen;
    TJaarstukDiensten d;
    d.openJaarstuk = [&](TOnderneming& o) {
        // The first enterprise opened is not found and the others are. The second one, index 1,
        // should therefore become current.
        o.KoppelStatus = ++geopend == 1 ? ond::KoppelingNietGevonden : ond::KoppelingGekoppeld;
    };
    d.inlezen = [&](TOnderneming& o) {
        geladen << o.Jaarcijfers.Int32(0);
        return true;
    };
    RegistreerJaarstukDiensten(d);
    ASSERT_TRUE(Laad(bytes));
    ASSERT_EQ(Ondernemingen().Aantal(), 3);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 1);
    // Only the annual accounts of the current enterprise are read in. The third was found as well
    // but is not loaded.
    EXPECT_EQ(geladen, QList<int32_t>{222});
}

TEST_F(OrvStreamTest, ZonderOndernemingKomtErEenLegeBij)
{
    ASSERT_TRUE(Laad(Opgeslagen()));
    ASSERT_EQ(Ondernemingen().Aantal(), 1);
    // The list is not left empty after a load, so code that asks for the current enterprise can
    // rely on one being there.
    EXPECT_TRUE(Ondernemingen().HuidigeOnderneming().Nieuw);
}

TEST_F(OrvStreamTest, ConversieVanVorigJaar)
{
    ZetAlgemeenAntwoord(11049, QStringLiteral("j"));
    ZetPersoonVeld(0, 10022, QStringLiteral("Kerkstraat"));
    // Differs from the declarant's street, so the check after loading shows that the conversion
    // replaced it.
    ZetPersoonVeld(1, 10022, QStringLiteral("Oud adres"));
    ZetPersoonAntwoord(0, 12001, QStringLiteral("J"));
    TOnderneming& o = VoegOndernemingToe(0, 0);
    const auto zet = [&](int groep, int persoon, bool eind, int32_t w) {
        // Nine groups of 16 bytes: two persons with a begin and an end of four bytes each. Group
        // 4, partner, end gives 3 * 16 + 8 + 4 = 60.
        o.Jaarcijfers.ZetInt32((groep - 1) * 16 + persoon * 8 + (eind ? 4 : 0), w);
    };
    zet(1, 0, false, 10);
    zet(1, 0, true, 20);
    zet(4, 1, true, 40);
    zet(9, 0, false, 90);
    QByteArray invoer(6400, '\0');
    ZetInvoerInBlok(invoer, 0, 6082, 777);
    ZetInvoerInBlok(invoer, 0, 6708, 1);
    ZetInvoerInBlok(invoer, 0, 6703, 1);
    reken->blokken[orv::BlokInvoer] = invoer;
    // Filled with ones, while the open block is zeros when loading starts. That shows where the
    // conversion puts last year's variables: in the copy, with the current ones untouched.
    QByteArray store(144000, '\x01');
    reken->blokken[orv::BlokRekenvariabelen] = store;
    const QByteArray bytes = Opgeslagen();

    reken->blokken[orv::BlokRekenvariabelen] = QByteArray(144000, '\0');
    ASSERT_TRUE(Laad(bytes, nullptr, 0, true));
    EXPECT_EQ(reken->kopie, store);
    EXPECT_EQ(reken->blokken[orv::BlokRekenvariabelen], QByteArray(144000, '\0'));
    EXPECT_EQ(PersoonVeld(1, 10022), QStringLiteral("Kerkstraat"));
    // The answer was stored as a capital and comes back in lower case.
    EXPECT_EQ(PersoonAntwoord(0, 12001), QStringLiteral("j"));
    const ib::TRecordBytes& jc = Ondernemingen().Onderneming(0).Jaarcijfers;
    EXPECT_EQ(jc.Int32(0), 20);         // begin takes the end
    EXPECT_EQ(jc.Int32(4), 0);          // end cleared
    EXPECT_EQ(jc.Int32(3 * 16 + 12), 0);  // group 4, partner's end
    // Not the 90 that was stored as begin, nor the end, which is 0: this group takes its opening
    // value from the input block instead.
    EXPECT_EQ(jc.Int32(8 * 16), 777);   // group 9 begin from input 6082
}

// Adds a small client database to the return, for streams saved in another database, where the
// client numbers have to be found again. Tests change links and opSofi to decide what the database
// knows; the services read both at the moment of the call.
class GetKlantIDsTest : public OrvStreamTest {
protected:
    QList<TKlantDocumentLink> links;
    std::map<QString, int32_t> opSofi;

    void SetUp() override
    {
        // The base comes first, because it resets the database services that are registered here.
        OrvStreamTest::SetUp();
        TOrvDatabaseDiensten db;
        db.databaseID = [] { return QStringLiteral("DB-HIER"); };
        db.klantenVanDocument = [this](int32_t id) { return id == 77 ? links : QList<TKlantDocumentLink>{}; };
        // An unknown number gives 0, which the load takes as not found.
        db.zoekPersoonOpSofiNummer = [this](const QString& s) { return opSofi.count(s) ? opSofi[s] : 0; };
        db.getPersoon = [](int32_t id, TKlantPersoon& p) {
            if (id != 5) return false;
            p.Voorletters = QStringLiteral("K.");
            p.Achternaam = QStringLiteral("Pieters");
            return true;
        };
        RegistreerOrvDatabaseDiensten(db);
        ZetPersoonVeld(0, 10114, QStringLiteral("J."));
        ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
        ZetPersoonVeld(1, 10114, QStringLiteral("K."));
        ZetPersoonVeld(1, 10021, QStringLiteral("Pieters"));
    }

    // The stream of a return saved in another database.
    QByteArray AndereDatabase()
    {
        const QByteArray b = Opgeslagen();
        auto items = Items(b);
        // Text 39 of the declarant is field 10040, which holds the database a return was saved in.
        // It is replaced in the bytes because saving fills in the name of this database.
        items[6 + 50 + 39].data = QByteArray("DB-ELDERS", 10);
        return Bytes(items);
    }

    std::pair<int32_t, int32_t> Klanten() const
    {
        // The client number of each person is input item 6389. A missing block throws here instead
        // of passing as zero.
        const QByteArray& inv = reken->blokken.at(orv::BlokInvoer);
        return {InvoerUitBlok(inv, 0, 6389), InvoerUitBlok(inv, 1, 6389)};
    }
};

TEST_F(GetKlantIDsTest, KenmerkenBepalenAangeverEnPartner)
{
    const QByteArray b = AndereDatabase();
    const struct {
        QList<TKlantDocumentLink> links;
        std::pair<int32_t, int32_t> klanten;
    } gevallen[] = {
        {{{11, "E"}, {22, "A"}}, {22, 11}},
        {{{22, "A"}, {11, "E"}}, {22, 11}},
        {{{33, ""}}, {33, 0}},
        {{{5, "X"}, {6, "X"}}, {6, 5}},  // client 5 is recognised as the partner by name
    };
    for (const auto& g : gevallen) {
        links = g.links;
        ASSERT_TRUE(Laad(b, nullptr, 77));
        EXPECT_EQ(Klanten(), g.klanten);
    }
}

// A stream from another database without an input block: the client
// numbers go into a cleared input block, not into the open return's inputs.
TEST_F(GetKlantIDsTest, ZonderInvoerblokKomenAlleenDeKlantnummersErin)
{
    auto items = Items(AndereDatabase());
    std::erase_if(items, [](const Item& i) { return i.type == orv::BlokInvoer; });
    QByteArray open(6400, '\0');
    // A mark in the open return's input. If the load added the numbers to this block instead of a
    // cleared one, the 123 would still be there.
    ZetInvoerInBlok(open, 0, 6001, 123);
    reken->blokken[orv::BlokInvoer] = open;
    links = {{33, ""}};
    ASSERT_TRUE(Laad(Bytes(items), nullptr, 77));
    EXPECT_EQ(Klanten(), std::make_pair(33, 0));
    EXPECT_EQ(InvoerUitBlok(reken->blokken.at(orv::BlokInvoer), 0, 6001), 0);
}

TEST_F(GetKlantIDsTest, ZoektOpBsnEnMeldtOnbekendeKlant)
{
    // Set before saving, so the number is in the stream. Document 77 has no links here, which
    // leaves this number as the way to find the client.
    ZetPersoonVeld(0, 10028, QStringLiteral("111222333"));
    const QByteArray b = AndereDatabase();
    opSofi[QStringLiteral("111222333")] = 44;
    ASSERT_TRUE(Laad(b, nullptr, 77));
    EXPECT_EQ(Klanten(), std::make_pair(44, 0));

    opSofi.clear();
    ZetPersoonVeld(0, 10021, QStringLiteral("Open"));
    // Neither a link nor a number leads to a client now. The load is refused, the message names
    // the person from the stream, and the open return keeps its own name.
    QString fout;
    EXPECT_FALSE(Laad(b, &fout, 77));
    EXPECT_EQ(fout, QStringLiteral("Fout bij lezen van stream\r\nGetKlantIDs: Klant J. Jansen niet gevonden in database"));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Open"));

    // The same database, or a file: the client numbers are not looked at.
    EXPECT_TRUE(Laad(b, nullptr, 0));
    EXPECT_TRUE(Laad(Opgeslagen(), nullptr, 77));
}

}  // namespace
