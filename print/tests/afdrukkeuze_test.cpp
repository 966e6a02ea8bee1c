// What the print dialog does with the ticked parts: the remembered
// selection, the selection and its message, a part that fails while
// printing, and the RTF files per part.

#include "onderdeeltestbasis.h"

#include "print/afdrukkeuze.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class AfdrukKeuzeTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        OnderdeelStaat().TekstenMap = map.path();
        OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
    }
    static void Vink(TAfdrukVakjes& v, int persoon, int onderdeel)
    {
        v.Aangevinkt[static_cast<size_t>(persoon)][static_cast<size_t>(onderdeel)] = true;
    }
};

TEST_F(AfdrukKeuzeTest, OnthoudenSelectieTekst)
{
    const struct {
        const char* tekst;
        std::vector<std::pair<int, int>> aangevinkt;  // person, part
        const char* terug;
    } gevallen[] = {
        {"E0F1", {{0, 4}, {1, 5}}, "E0F1"},
        {"F1E0", {{0, 4}, {1, 5}}, "E0F1"},  // written back in part order
        {"O1", {}, ""},                       // the partner's part 14 is not shown
        {"A1D1O0S0S1", {{0, 14}, {0, 18}, {1, 18}}, "O0S0S1"},
        {"", {}, ""},
    };
    for (const auto& g : gevallen) {
        TAfdrukVakjes v;
        LeesSelectieTekst(v, QString::fromLatin1(g.tekst));
        TAfdrukVakjes verwacht;
        for (auto [p, o] : g.aangevinkt) Vink(verwacht, p, o);
        EXPECT_EQ(v.Aangevinkt, verwacht.Aangevinkt) << g.tekst;
        EXPECT_EQ(SelectieTekst(v), QString::fromLatin1(g.terug)) << g.tekst;
    }
}

TEST_F(AfdrukKeuzeTest, SelectieEnDeMeldingZonderVinkjes)
{
    TAfdrukVakjes v;
    for (const char* werkwoord : {"afdrukken", "Editor", "het afdrukvoorbeeld"}) {
        meldingen.clear();
        EXPECT_FALSE(SelecteerOnderdelen(v, QString::fromLatin1(werkwoord)));
        EXPECT_EQ(meldingen, QStringList{QStringLiteral("Geen onderdelen voor %1 gemarkeerd.").arg(werkwoord)});
    }
    // A disabled box does not count; the lowest person and part are kept.
    Vink(v, 1, 8);
    Vink(v, 1, 5);
    Vink(v, 0, 12);
    v.Ingeschakeld[0][12] = false;
    meldingen.clear();
    EXPECT_TRUE(SelecteerOnderdelen(v, "afdrukken"));
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdelen[0], 0u);
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdelen[1], (1u << 5) | (1u << 8));
    EXPECT_EQ(OnderdeelStaat().GekozenPersoon, 1);
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdeel, 5);
}

// A part that raises stops the print loop and is reported; the parts after
// it do not run and only the letters stay chosen.
TEST_F(AfdrukKeuzeTest, FoutBijAfdrukkenWordtGemeld)
{
    QList<int> koppen;
    for (int o : {onderdeel::Aangifte, onderdeel::Rapport})
        OnderdeelDiensten().inhoud[static_cast<size_t>(o)] = [] {};
    OnderdeelDiensten().paginaKop = [&](int o, int) {
        koppen << o;
        if (o == onderdeel::Aangifte) throw ETavFout(QStringLiteral("kapot"));
    };
    TAfdrukVakjes v;
    Vink(v, 0, onderdeel::Aangifte);
    Vink(v, 0, onderdeel::Rapport);
    bool klaar = false;
    EXPECT_TRUE(DrukVakjesAf(v, 0, klaar));
    EXPECT_EQ(koppen, QList<int>{onderdeel::Aangifte});
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout in afdrukken Aangifte: kapot")) << meldingen[0].toStdString();
    EXPECT_TRUE(klaar);
    EXPECT_EQ(OnderdeelStaat().GekozenOnderdelen[0], 0u);
}

// Printing the letters: one that cannot be printed is named with its title
// and the next one is still tried; nothing escapes to the caller.
TEST_F(AfdrukKeuzeTest, BrievenAfdrukkenMeldtElkeBriefDieNietLukt)
{
    WinRtf().WisDocumenten();
    WinRtf().NieuwDocument(QStringLiteral("Brief met logo")).Regels = QStringList{
        QStringLiteral("{\\rtf1\\ansi{\\pict\\pngblip 89504e47}tekst\\par}")};
    WinRtf().NieuwDocument(QStringLiteral("Tweede brief")).Regels = QStringList{QStringLiteral("{\\rtf1\\ansi tekst\\par}")};
    EXPECT_NO_THROW(OpenEditor(2));
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_TRUE(meldingen[0].contains("Fout bij afdrukken Brief met logo:\r\n")) << meldingen[0].toStdString();
    EXPECT_TRUE(meldingen[1].contains("Fout bij afdrukken Tweede brief:\r\n")) << meldingen[1].toStdString();
    WinRtf().WisDocumenten();
}

TEST_F(AfdrukKeuzeTest, RtfBestandPerOnderdeel)
{
    OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [] {
        SchrijfLabelWaarde("Inkomen", "1.234", 31);
        LeegRegelBuffer();
    };
    OnderdeelDiensten().inhoud[onderdeel::Rapport] = [] { throw ETavFout(QStringLiteral("kapot")); };
    TAfdrukVakjes v;
    EXPECT_TRUE(MaakOnderdeelBestanden(v, false).isEmpty());
    EXPECT_TRUE(meldingen.isEmpty());

    Vink(v, 0, onderdeel::Aangifte);
    Vink(v, 0, onderdeel::Rapport);
    Vink(v, 0, onderdeel::Middeling);
    const QStringList gemaakt = MaakOnderdeelBestanden(v, false);
    EXPECT_EQ(gemaakt, QStringList{"Jansen 2021 Aangifte.rtf"});
    QFile f(map.filePath("Jansen 2021 Aangifte.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1\\ansi"));
    // The failing part stops the loop: part 15 is not made.
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith("Fout bij het maken van het rtf-bestand " + map.filePath("Jansen 2021 Rapport.rtf")))
        << meldingen[0].toStdString();
    EXPECT_EQ(BestandenOverzicht(gemaakt),
              QStringList({"Jansen 2021 Aangifte.rtf", "", "Opslaggebied tekstbestanden: " + map.path()}));
    EXPECT_TRUE(BestandenOverzicht({}).isEmpty());
}

// The covering letter made as a PDF file among the parts is listed with
// them, under the name it is written to: after its template, here the
// return's second letter.
TEST_F(AfdrukKeuzeTest, PdfBestandenNoemenDeAanbiedingsbrief)
{
    OnderdeelStaat().BrievenMap = map.filePath(QStringLiteral("Brieven"));
    QDir().mkpath(OnderdeelStaat().BrievenMap);
    QFile(QDir(OnderdeelStaat().BrievenMap).filePath(QStringLiteral("Aanbiedingsbrief2.rtf"))).open(QIODevice::WriteOnly);
    OnderdeelDiensten().invoer = [](int, int invoer) { return invoer == onderdeel::InvoerAanbiedingsbriefNummer ? 2 : 0; };
    OnderdeelDiensten().inhoud[onderdeel::Aanbiedingsbrief] = [] {};
    OnderdeelDiensten().voegBriefSamen = [](const QString&, int, const QString& uitvoer) {
        QFile f(uitvoer);
        return f.open(QIODevice::WriteOnly) && f.write("{\\rtf1 brief}") > 0 ? 0 : 1005;
    };
    OnderdeelDiensten().rtfNaarPdf = [](const QString&, const QString& pdf) {
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly)) throw ETavFout(QStringLiteral("niet schrijfbaar"));
        f.write("%PDF-1.4");
    };
    TAfdrukVakjes v;
    Vink(v, 0, onderdeel::Aanbiedingsbrief);
    const QStringList gemaakt = MaakOnderdeelBestanden(v, true);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(gemaakt, QStringList{"Jansen 2021 Aanbiedingsbrief2.pdf"});
    EXPECT_TRUE(QFileInfo::exists(map.filePath("Jansen 2021 Aanbiedingsbrief2.pdf")));
}

}  // namespace
