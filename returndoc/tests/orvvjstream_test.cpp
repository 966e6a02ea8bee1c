/*
 * Tests writing and reading the next-year figures as a stream of typed items, and storing that
 * stream as a document or a file. Fakes for the figures and the calculation are registered
 * globally, so the fixture keeps raw pointers to them and resets each registration around every
 * test. Saves go from the fakes and main window callbacks through TOrvVjStream into bytes, which
 * the tests take apart, alter and load back. The later tests compare whole states to show that a
 * load replaces everything or changes nothing, and that a failed write or a wrong document kind is
 * reported.
 */
#include "returndoc/orvvjstream.h"

#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/persoonrecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The indication blocks and averaging rows as the calculation keeps them.
class FakeVjData : public TOrvVjData {
public:
    std::map<int32_t, QByteArray> blokken;
    std::map<int, QByteArray> rijen;
    std::map<std::pair<int, int>, bool> keuzes;
    // A block never stored reads as zeros of its full size, so a save can write all blocks from an
    // empty fake.
    QByteArray GeefBlok(int32_t type) const override
    {
        auto it = blokken.find(type);
        return it != blokken.end() ? it->second : QByteArray(vj::BlokGrootte(type), '\0');
    }
    void ZetBlok(int32_t type, const QByteArray& b) override { blokken[type] = b; }
    QByteArray GeefMiddelingsrij(int jaar) const override
    {
        auto it = rijen.find(jaar);
        return it != rijen.end() ? it->second : QByteArray(240, '\0');
    }
    void ZetMiddelingsrij(int jaar, const QByteArray& b) override { rijen[jaar] = b; }
    void WisMiddelingKeuzes() override { keuzes.clear(); }
    // Only chosen pairs of person and year get an entry. A test can therefore compare the whole
    // map and also catch a choice that should not be there.
    void ZetMiddelingKeuze(int p, int jaar) override { keuzes[{p, jaar}] = true; }
};

// Only the inputs and the partner status matter to the save.
class FakeRekenData : public TOrvRekenData {
public:
    QByteArray invoer = QByteArray(orv::BlokGrootte(orv::BlokInvoer), '\0');
    // BewaarMiddeling is tried with two values: with 0 the partner's document link is removed,
    // with 2 it is created.
    int32_t partnerStatus = 0;
    QByteArray GeefBlok(int32_t type) const override
    {
        // Blocks other than the inputs read as zeros and writes to them are dropped, so a test
        // cannot use this fake to look at them afterwards.
        return type == orv::BlokInvoer ? invoer : QByteArray(orv::BlokGrootte(type), '\0');
    }
    void ZetBlok(int32_t type, const QByteArray& b, bool) override
    {
        if (type == orv::BlokInvoer) invoer = b;
    }
    QByteArray GeefRij(int32_t type, int, int) const override { return QByteArray(orv::BlokGrootte(type), '\0'); }
    void ZetRij(int32_t, int, int, const QByteArray&) override {}
    int32_t Getal(orv::TRekenGetal g) const override
    {
        return g == orv::TRekenGetal::FiscalePartnerStatus ? partnerStatus : 0;
    }
    void ZetGetal(orv::TRekenGetal, int32_t) override {}
    void ConverteerVoorOpslaan() override {}
    void ConverteerNaLaden() override {}
    void ZetProgrammaVersieNummer(const QString&) override {}
};

// One stream item: on the stream a four-byte type and a four-byte length come before the data, so
// an item takes 8 bytes more than its data.
struct Item {
    int32_t type;
    QByteArray data;
};

// Splits a stream without using TOrvVjStream, so the layout is checked independently of the
// reader. It expects intact items: fewer than 8 remaining bytes are ignored, and mid() returns
// shorter data where the last item is cut.
std::vector<Item> Items(const QByteArray& b)
{
    std::vector<Item> items;
    qsizetype pos = 0;
    while (pos + 8 <= b.size()) {
        const int32_t len = ib::LeesInt32(b.constData() + pos + 4);
        items.push_back({ib::LeesInt32(b.constData() + pos), b.mid(pos + 8, len)});
        pos += 8 + len;
    }
    return items;
}

// Builds a 240-byte averaging row: two halves of 30 four-byte values, the second starting at byte
// 120. The last value of each half, at bytes 116 and 236, holds the choice for person 0 and person
// 1. Only the first half gets the year, and the income, such as 3018 for 2018, later identifies
// the row.
QByteArray Rij(int32_t jaar, int32_t positie0 = 0, int32_t positie1 = 0)
{
    ib::TRecordBytes r(240);
    r.ZetInt32(0, jaar);
    r.ZetInt32(4, 1000 + jaar);  // the year's income
    r.ZetInt32(29 * 4, positie0);
    r.ZetInt32(120 + 29 * 4, positie1);
    return r.Bytes();
}

class OrvVjStreamTest : public ::testing::Test {
protected:
    FakeVjData* data = nullptr;
    FakeRekenData* reken = nullptr;
    QStringList meldingen;

    void SetUp() override
    {
        auto fake = std::make_unique<FakeVjData>();
        // The pointer is taken before the move, because the registration becomes the owner. It is
        // valid only while this fake stays registered.
        data = fake.get();
        RegistreerOrvVjData(std::move(fake));
        auto r = std::make_unique<FakeRekenData>();
        reken = r.get();
        RegistreerOrvRekenData(std::move(r));
        ResetVjHoofdForm();
        ResetVjDocumentDiensten();
        ResetOrvDatabaseDiensten();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        // This setting is global and outlives a test, so it is set back both here and in TearDown.
        NotitiesVorigJaarOvernemen() = false;
        TFoutRoutineDiensten d;
        // Collects error messages instead of showing a dialog. The lambda holds this fixture, so
        // TearDown has to restore the routine before the fixture is gone.
        d.toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
        RegistreerFoutRoutineDiensten(d);
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetOrvVjData();
        ResetOrvRekenData();
        ResetVjHoofdForm();
        ResetVjDocumentDiensten();
        ResetOrvDatabaseDiensten();
        ResetPersoonGegevens();
        NotitiesVorigJaarOvernemen() = false;
    }
    // A main window with notes and one page warning.
    void MetHoofdForm(QStringList* gelezen = nullptr, int* omgezet = nullptr, bool* gewist = nullptr)
    {
        TVjHoofdFormDiensten f;
        f.schrijfNotities = [](TTavIOStream& s) {
            for (const char* t : {"TsubFrmPersoon", "Algemeen", "bel terug", "\f"}) s.WriteString(t);
        };
        // Reads for as long as the next item is text, and so leaves the first averaging row for
        // the stream itself. The error flag is tested first so that a failed read ends the loop.
        f.leesNotities = [gelezen](TTavIOStream& s) {
            while (!s.FoutVlag() && s.HuidigType() == TTavIOStream::TypeTekst) {
                const QString t = s.ReadString();
                if (gelezen) *gelezen << t;
            }
        };
        f.converteerNotities = [omgezet](bool overnemen) {
            // Three outcomes stay apart: 0 means never called, 1 called with true and 2 called
            // with false.
            if (omgezet) *omgezet = overnemen ? 1 : 2;
        };
        f.schrijfPaginaWaarschuwingen = [](TTavIOStream& s) { s.SchrijfItem(QByteArray(776, 'w'), 112); };
        f.leesPaginaWaarschuwingen = [](TTavIOStream& s) {
            QByteArray b;
            while (s.ControleerItem(776, 112)) s.LeesData(b);
        };
        f.wisPaginaWaarschuwingen = [gewist] {
            if (gewist) *gewist = true;
        };
        RegistreerVjHoofdForm(f);
    }
    void ZetInvoer(int p, int n, int32_t w) { ZetInvoerInBlok(reken->invoer, p, n, w); }
};

TEST_F(OrvVjStreamTest, OpslaanInVasteVolgorde)
{
    MetHoofdForm();
    // The row is stored with year 0 on purpose: the year found in the saved row must then come
    // from the save and not from the data.
    data->rijen[2019] = Rij(0, 1);
    TOrvVjStream s;
    ASSERT_TRUE(s.Opslaan());
    const std::vector<Item> items = Items(s.Bytes());
    // Five blocks, four notes, seven rows and one page warning make 17 items. A text takes one
    // byte more than its characters here: "Algemeen" has 8 and is written as 9.
    const std::vector<std::pair<int32_t, int>> verwacht = {
        {1047, 1600}, {1012, 256}, {1013, 96}, {1014, 28}, {1015, 246}, {1, 15}, {1, 9}, {1, 10}, {1, 2},
        {1017, 240},  {1017, 240}, {1017, 240}, {1017, 240}, {1017, 240}, {1017, 240}, {1017, 240}, {112, 776}};
    // Has to be an ASSERT, since the loops below index items by the expected positions.
    ASSERT_EQ(items.size(), verwacht.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].type, verwacht[i].first) << i;
        EXPECT_EQ(items[i].data.size(), verwacht[i].second) << i;
    }
    for (int k = 0; k < 7; ++k) {
        // The year in values 1 and 31 of every row, even of a row never filled.
        EXPECT_EQ(ib::LeesInt32(items[9 + k].data.constData()), 2016 + k);
        EXPECT_EQ(ib::LeesInt32(items[9 + k].data.constData() + 120), 2016 + k);
    }
    // Rows start at item 9 with 2016, so item 12 is 2019, the row given choice 1 for person 0.
    EXPECT_EQ(ib::LeesInt32(items[12].data.constData() + 29 * 4), 1);

    // Without a main window neither notes nor warnings are written.
    ResetVjHoofdForm();
    ASSERT_TRUE(s.Opslaan());
    // The same stream object is saved again: 17 items less four notes and one warning leaves 12,
    // so the second save does not append to the first.
    EXPECT_EQ(Items(s.Bytes()).size(), 12u);
}

TEST_F(OrvVjStreamTest, LadenVanDeMiddelingsrijen)
{
    // Save, then read back into fresh data with last year's conversion.
    MetHoofdForm();
    ib::TRecordBytes teksten(96);
    teksten.ZetTekst(3 * 16, 15, "s");
    data->blokken[1013] = teksten.Bytes();
    data->rijen[2018] = Rij(2018, 1, 0);
    data->rijen[2020] = Rij(2020, 0, 1);
    TOrvVjStream s;
    ASSERT_TRUE(s.Opslaan());
    // A row of 2015 put in among the others is skipped.
    QByteArray bytes = s.Bytes();
    std::vector<Item> items = Items(bytes);
    char kop[8];
    ib::SchrijfInt32(kop, 1017);
    ib::SchrijfInt32(kop + 4, 240);
    QByteArray extra = QByteArray(kop, 8) + Rij(2015, 1, 1);
    qsizetype pos = 0;
    // Skips the five blocks and four notes. The blocks take 2226 bytes and the notes 36, which
    // with nine headers of 8 puts the first row at byte 2334.
    for (int i = 0; i < 9; ++i) pos += 8 + items[static_cast<std::size_t>(i)].data.size();
    bytes.insert(pos, extra);

    data->blokken.clear();
    data->rijen.clear();
    // A leftover choice that is not in the stream; the load has to clear it, as the comparison of
    // keuzes below shows.
    data->keuzes[{0, 2016}] = true;
    QStringList notities;
    int omgezet = 0;
    bool gewist = false;
    MetHoofdForm(&notities, &omgezet, &gewist);
    TOrvVjStream lezer;
    lezer.Conversie = true;
    lezer.LaadBytes(bytes);
    ASSERT_TRUE(lezer.Inlezen()) << lezer.LaatsteFout().toStdString();
    EXPECT_EQ(notities, QStringList({"TsubFrmPersoon", "Algemeen", "bel terug", "\f"}));
    EXPECT_EQ(omgezet, 2);  // the conversion's choice is off: notes erased
    EXPECT_TRUE(gewist);
    // All seven years are present although only 2018 and 2020 were filled, because the save wrote
    // a row for each year.
    EXPECT_EQ(data->rijen.size(), 7u);
    EXPECT_EQ(data->rijen.count(2015), 0u);
    EXPECT_EQ(ib::LeesInt32(data->rijen[2018].constData() + 4), 3018);
    // The choices are rebuilt from the last value of each half: 2018 has it set for person 0 and
    // 2020 for person 1.
    EXPECT_EQ(data->keuzes, (std::map<std::pair<int, int>, bool>{{{0, 2018}, true}, {{1, 2020}, true}}));
    // The partner answer "s" is not kept.
    ib::TRecordBytes gelezen(96);
    ASSERT_TRUE(gelezen.ZetBytes(data->blokken[1013]));
    EXPECT_EQ(gelezen.Tekst(3 * 16, 15), "");

    // A stream without averaging rows leaves rows and choices as a new
    // return has them.
    TOrvVjStream kort;
    items = Items(bytes);
    pos = 0;
    // Keeps only the five blocks, 2266 bytes with their headers. The stream then ends before any
    // note or row, which is still a valid load.
    for (int i = 0; i < 5; ++i) pos += 8 + items[static_cast<std::size_t>(i)].data.size();
    kort.LaadBytes(bytes.left(pos));
    ASSERT_TRUE(kort.Inlezen());
    for (const auto& [jaar, rij] : data->rijen) EXPECT_EQ(rij, QByteArray(240, '\0')) << jaar;
    EXPECT_TRUE(data->keuzes.empty());

    TOrvVjStream leeg;
    EXPECT_FALSE(leeg.Inlezen());
    EXPECT_EQ(leeg.LaatsteFout(), "Fout bij lezen van stream\r\nStream bevat geen gegevens");
}

// The inverse of Items: puts a header before each item again, so a test can make a stream out of a
// selection of items.
QByteArray Samen(const std::vector<Item>& items)
{
    QByteArray b;
    for (const Item& i : items) {
        char kop[8];
        ib::SchrijfInt32(kop, i.type);
        ib::SchrijfInt32(kop + 4, static_cast<int32_t>(i.data.size()));
        b += QByteArray(kop, 8) + i.data;
    }
    return b;
}

// What a load leaves of the next-year figures: the data of the calculation
// and the main window's notes and page warnings.
struct VjStand {
    std::map<int32_t, QByteArray> blokken;
    std::map<int, QByteArray> rijen;
    std::map<std::pair<int, int>, bool> keuzes;
    QStringList notities;
    int waarschuwingen = 0;
    bool operator==(const VjStand&) const = default;
};

// A main window that keeps what it reads, as the real one does: each read
// replaces what it kept.
class VjVervangTest : public OrvVjStreamTest {
protected:
    QStringList notities;
    int waarschuwingen = 0;

    // The base SetUp resets the main window registration, so it has to run before this window is
    // registered.
    void SetUp() override
    {
        OrvVjStreamTest::SetUp();
        TVjHoofdFormDiensten f;
        f.schrijfNotities = [this](TTavIOStream& s) {
            for (const QString& t : notities) s.WriteString(t);
        };
        f.leesNotities = [this](TTavIOStream& s) {
            notities.clear();
            while (!s.FoutVlag() && s.HuidigType() == TTavIOStream::TypeTekst) notities << s.ReadString();
        };
        f.schrijfPaginaWaarschuwingen = [this](TTavIOStream& s) {
            for (int i = 0; i < waarschuwingen; ++i) s.SchrijfItem(QByteArray(776, 'w'), 112);
        };
        f.leesPaginaWaarschuwingen = [this](TTavIOStream& s) {
            waarschuwingen = 0;
            QByteArray b;
            while (s.ControleerItem(776, 112) && s.LeesData(b)) ++waarschuwingen;
        };
        RegistreerVjHoofdForm(f);
    }
    // Starts from an empty state as a new return would. The data pointer must move along to the
    // new fake, because the tests write through it and Stand reads through it.
    void Vers()
    {
        auto fake = std::make_unique<FakeVjData>();
        data = fake.get();
        RegistreerOrvVjData(std::move(fake));
        notities.clear();
        waarschuwingen = 0;
    }
    // Reads through the getters instead of copying the maps, so a block or row that is absent
    // equals one that is stored as zeros. Only the contents count in the comparison.
    VjStand Stand() const
    {
        VjStand st;
        for (int32_t type : {1047, 1012, 1013, 1014, 1015}) st.blokken[type] = data->GeefBlok(type);
        for (int jaar = 2016; jaar <= 2022; ++jaar) st.rijen[jaar] = data->GeefMiddelingsrij(jaar);
        st.keuzes = data->keuzes;
        st.notities = notities;
        st.waarschuwingen = waarschuwingen;
        return st;
    }
    bool Laad(const QByteArray& bytes)
    {
        TOrvVjStream s;
        s.LaadBytes(bytes);
        return s.Inlezen();
    }
};

// Loading B after A leaves exactly what loading B in a fresh state leaves:
// nothing of A, also not where B holds no block, row, note or warning.
TEST_F(VjVervangTest, NaAKomtAlleenBTerug)
{
    // A: every block filled, two rows with choices, notes and warnings.
    for (int32_t type : {1047, 1012, 1013, 1014, 1015}) data->blokken[type] = QByteArray(vj::BlokGrootte(type), 'a');
    data->rijen[2018] = Rij(2018, 1, 0);
    data->rijen[2020] = Rij(2020, 0, 1);
    notities = {"TsubFrmPersoon", "Algemeen", "van A"};
    waarschuwingen = 2;
    TOrvVjStream a;
    ASSERT_TRUE(a.Opslaan());

    // B: only block 1047 and the row of 2019, without notes or warnings.
    Vers();
    data->blokken[1047] = QByteArray(1600, 'b');
    data->rijen[2019] = Rij(2019, 0, 1);
    TOrvVjStream volledigB;
    ASSERT_TRUE(volledigB.Opslaan());
    std::vector<Item> items;
    // The full save of B also holds empty blocks and rows, which would overwrite A by themselves.
    // Leaving them out makes the load responsible for clearing. The row of 2019 is found by its
    // income, 1000 + 2019 = 3019.
    for (const Item& i : Items(volledigB.Bytes()))
        if (i.type == 1047 || (i.type == 1017 && ib::LeesInt32(i.data.constData() + 4) == 3019)) items.push_back(i);
    ASSERT_EQ(items.size(), 2u);
    const QByteArray b = Samen(items);

    Vers();
    ASSERT_TRUE(Laad(b));
    const VjStand alleenB = Stand();
    EXPECT_EQ(alleenB.blokken.at(1047), QByteArray(1600, 'b'));
    EXPECT_EQ(alleenB.blokken.at(1012), QByteArray(256, '\0'));
    EXPECT_EQ(alleenB.keuzes, (std::map<std::pair<int, int>, bool>{{{1, 2019}, true}}));

    // First A alone, to prove that its notes and warnings really arrived; otherwise their absence
    // after B would prove nothing.
    Vers();
    ASSERT_TRUE(Laad(a.Bytes()));
    EXPECT_EQ(notities.size(), 3);
    EXPECT_EQ(waarschuwingen, 2);
    ASSERT_TRUE(Laad(b));
    EXPECT_TRUE(Stand() == alleenB);
    EXPECT_TRUE(notities.isEmpty());
    EXPECT_EQ(waarschuwingen, 0);
}

// A stream that is damaged halfway changes nothing: not the blocks it read
// before the damage, nor the notes or rows.
TEST_F(VjVervangTest, HalverwegeBeschadigdVerandertNiets)
{
    data->blokken[1047] = QByteArray(1600, 'a');
    data->rijen[2018] = Rij(2018, 1, 0);
    notities = {"van A"};
    waarschuwingen = 1;
    TOrvVjStream a;
    ASSERT_TRUE(a.Opslaan());
    ASSERT_TRUE(Laad(a.Bytes()));
    const VjStand naA = Stand();

    data->blokken[1047] = QByteArray(1600, 'c');
    data->rijen[2018] = Rij(2018, 0, 1);
    notities = {"van C"};
    TOrvVjStream c;
    ASSERT_TRUE(c.Opslaan());
    // Puts A back after the data was changed to C. The damaged streams below are made from C, so
    // anything taken over from them differs from naA.
    ASSERT_TRUE(Laad(a.Bytes()));
    ASSERT_TRUE(Stand() == naA);

    // Cut in a row; block 1012 of another size after block 1047; cut in
    // the header of the first row.
    const std::vector<Item> items = Items(c.Bytes());
    qsizetype rijBegin = 0;
    for (const Item& i : items) {
        if (i.type == 1017) break;
        rijBegin += 8 + i.data.size();
    }
    QByteArray andereGrootte = c.Bytes();
    // Past the first item, 8 + 1600 bytes, and the type of the second lies the length of block
    // 1012. It becomes 200 instead of 256 while the data stays as it was.
    ib::SchrijfInt32(andereGrootte.data() + 8 + 1600 + 4, 200);
    // The first case keeps the row's header and 120 of its 240 bytes, the last only 5 of the 8
    // header bytes.
    const QByteArray gevallen[] = {c.Bytes().left(rijBegin + 8 + 120), andereGrootte, c.Bytes().left(rijBegin + 5)};
    for (const QByteArray& bytes : gevallen) {
        // Emptied for each case, so that every damaged stream has to give a message of its own.
        meldingen.clear();
        EXPECT_FALSE(Laad(bytes));
        EXPECT_FALSE(meldingen.isEmpty());
        EXPECT_TRUE(Stand() == naA);
    }
}

TEST_F(OrvVjStreamTest, BewaarMiddelingInDeDatabase)
{
    TOrvDatabaseDiensten db;
    db.opslagModus = [] { return 1; };
    RegistreerOrvDatabaseDiensten(db);
    ZetPersoonVeld(0, 10001, "Jansen");
    // Input 6389 holds the client number of each person; 11 and 12 return in the links below.
    ZetInvoer(0, 6389, 11);
    ZetInvoer(1, 6389, 12);

    TVjDocument opgeslagen;
    int bewaard = 0;
    QStringList links;
    TVjDocument bestaand;
    bestaand.Nieuw = false;
    bestaand.ID = 90;
    bestaand.Blobtabel = "TavB_Oud";
    bestaand.SoortDocument = "Bswkvk9661-JS";
    QString verplaatstNaar;
    TVjDocumentDiensten d;
    d.getBlobtabelVanDocument = [](int32_t) { return QStringLiteral("Standaardopslagtabel"); };
    // Captures bestaand by reference, so the kind changed further on is what the last call finds.
    d.getDocument = [&](int32_t id, TVjDocument& doc) {
        if (id != 90) return false;
        doc = bestaand;
        return true;
    };
    d.wijzigDocumentgroep = [&](int32_t, const QString& tabel) { verplaatstNaar = tabel; };
    d.bergDocumentUitStream = [&](const QByteArray& stream, TVjDocument& doc) {
        EXPECT_FALSE(stream.isEmpty());
        // Plays the database handing out a number: a document with ID 0 becomes 77, and the caller
        // gets it back through the reference.
        if (doc.ID == 0) doc.ID = 77;
        opgeslagen = doc;
        ++bewaard;
    };
    d.createKlantenDocumentenRec = [&](int32_t klant, int32_t doc, const QString& k) {
        links << QString("+%1/%2/%3").arg(klant).arg(doc).arg(k);
    };
    d.deleteKlantenDocumentenRec = [&](int32_t klant, int32_t doc) { links << QString("-%1/%2").arg(klant).arg(doc); };
    RegistreerVjDocumentDiensten(d);

    // A next-year document of another kind: nothing is stored.
    try {
        BewaarMiddeling(5, 90, vj::SoortVolgjaar, "x.vj");
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "Foutieve documentsoort in BewaarMiddeling: Bswkvk9661-JS");
    }
    EXPECT_EQ(bewaard, 0);
    EXPECT_TRUE(links.isEmpty());

    // A new document; partners no longer fiscal partners: the partner's link goes.
    EXPECT_EQ(BewaarMiddeling(5, 0, vj::SoortVolgjaar, "x.vj"), 77);
    EXPECT_EQ(opgeslagen.SoortDocument, "Bswkvk9661-VJ");
    EXPECT_EQ(opgeslagen.Blobtabel, "Standaardopslagtabel");
    EXPECT_EQ(opgeslagen.Omschrijving, PersoonNaam(0) + ": Cijfers volgend jaar, middeling");
    // The new number is also kept in input 6388 of person 0.
    EXPECT_EQ(InvoerUitBlok(reken->invoer, 0, 6388), 77);
    EXPECT_EQ(links, QStringList({"+11/77/A", "-12/77"}));

    // The existing one is moved to the return's storage table and kept.
    bestaand.SoortDocument = vj::SoortVolgjaar;
    reken->partnerStatus = 2;
    links.clear();
    EXPECT_EQ(BewaarMiddeling(5, 90, vj::SoortVolgjaar, "x.vj"), 90);
    EXPECT_EQ(verplaatstNaar, "Standaardopslagtabel");
    EXPECT_EQ(links, QStringList({"+11/90/A", "+12/90/E"}));
}

// A device that refuses the averaging rows.
class WeigerendeStream : public TOrvVjStream {
protected:
    // Throws only for the averaging rows, so the blocks before them are written first and the save
    // fails halfway.
    void ControleerSchrijven(int32_t type, qsizetype) override
    {
        if (type == vj::BlokMiddeling) throw ETavFout(QStringLiteral("schijf vol"));
    }
};

TEST_F(OrvVjStreamTest, MisluktSchrijvenIsGeenSucces)
{
    WeigerendeStream s;
    // The exception must not leave Opslaan: it becomes a false result, a text in LaatsteFout and a
    // shown message.
    EXPECT_FALSE(s.Opslaan());
    EXPECT_TRUE(s.LaatsteFout().startsWith("Fout bij opslag naar Stream\r\n"));
    EXPECT_FALSE(meldingen.isEmpty());
}

TEST_F(OrvVjStreamTest, BewaarMiddelingAlsBestand)
{
    QTemporaryDir map;
    const QString pad = map.filePath("middeling.vj");
    // No database services are registered here, so the stream goes to the given path and the
    // result is 0, as there is no document number.
    EXPECT_EQ(BewaarMiddeling(0, 0, vj::SoortVolgjaar, pad), 0);
    TOrvVjStream s;
    QString fout;
    ASSERT_TRUE(s.LaadUitBestand(pad, fout)) << fout.toStdString();
    // Without a main window the file holds the five blocks and seven rows only.
    EXPECT_EQ(Items(s.Bytes()).size(), 12u);
}

}  // namespace
