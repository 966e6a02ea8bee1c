// The return form of a whole return printed to PDF: the font system is
// needed, so these tests run with a graphical (offscreen) application.
#include "print/tests/onderdeeltestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"
#include "printparts/koplabels.h"
#include "printparts/paginakop.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>

namespace {

// Calculation items of the person's block.
constexpr int kVerzamelinkomen = 444;
constexpr int kTeBetalen = 658;

class AangiftePdfTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        RegistreerMeetbron({});  // the PDF printer's own measures
        ZetEngelsUit();
        InitControlelijstAfdruk();
        TOnderdeelDiensten& d = OnderdeelDiensten();
        d.paginaKop = &BouwPaginaKop;
        d.zetEngelsAan = &ZetEngelsAan;
        d.zetEngelsUit = &ZetEngelsUit;
        d.inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
        OnderdeelStaat().TekstenMap = map.path();
        OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
        AfdrukInstellingen().ValSymAfdruk = 0;
        // The sections of the form are built by their own parts; here each
        // stands in with a heading and a few lines, and the wages section
        // prints the return's figures, so that the form runs over pages.
        for (int i = 0; i < kAantalAangifteSecties; ++i)
            RegistreerAangifteSectie(static_cast<TAangifteSectie>(i), [i](const TSectieAanroep& a) {
                if (static_cast<TAangifteSectie>(i) == TAangifteSectie::Loon) {
                    SchrijfTussenKop(KiesTaalTekst("Inkomen", "Income"));
                    SchrijfLabelGearceerdBedrag(KiesTaalTekst("a_Verzamelinkomen", "a_Collective income"), 67,
                                                Item(a.sectie, a.persoon, kVerzamelinkomen));
                    SchrijfLabelBedragOfNihil(KiesTaalTekst("b_Te betalen", "b_Payable"), 67,
                                              Item(a.sectie, a.persoon, kTeBetalen));
                } else {
                    SchrijfTussenKop("Sectie " + QByteArray::number(i));
                    for (int r = 0; r < 4; ++r) VoegRegelToe("Regel " + QByteArray::number(r));
                }
                LeegRegelBuffer();
            });
    }
    void TearDown() override
    {
        HerstelAangifteSecties();
        ZetEngelsUit();
        OnderdeelTestBasis::TearDown();
    }

    // The text of each page of the printed PDF.
    QStringList PdfPaginas(int onderdeelNr)
    {
        AfdrukStaat().UitvoerSoort = TUitvoerSoort::Pdf;
        DrukOnderdeel(pr::Aangever, onderdeelNr);
        QPdfDocument pdf;
        const QString bestand = QDir(map.path()).filePath(OnderdeelTitel(pr::Aangever, onderdeelNr) + ".pdf");
        EXPECT_EQ(pdf.load(bestand), QPdfDocument::Error::None) << bestand.toStdString();
        QStringList paginas;
        for (int p = 0; p < pdf.pageCount(); ++p) paginas << pdf.getAllText(p).text().simplified();
        return paginas;
    }
};

TEST_F(AangiftePdfTest, AangifteVanEenHeleAangifteAlsPdf)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980"))
        .PersoonVeld(0, pveld::p_voorvoegsels, QStringLiteral("J.P."))
        .PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen"))
        .PersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"))
        .Kaart(QStringLiteral("0110.00"), 0, {{2, 30000}, {3, 80000}})
        .Herbereken();
    ASSERT_EQ(Item(0, 0, kVerzamelinkomen), 80000);
    ASSERT_EQ(Item(0, 0, kTeBetalen), -441);

    const QStringList nl = PdfPaginas(onderdeel::Aangifte);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    ASSERT_GE(nl.size(), 2);
    EXPECT_TRUE(nl[0].contains("Verzamelinkomen 80.000")) << nl[0].toStdString();
    EXPECT_TRUE(nl[0].contains("Te betalen -441")) << nl[0].toStdString();
    // No page header on the first page; from the second on the name with
    // the full personal number and the page number.
    EXPECT_FALSE(nl[0].contains("Burgerservicenummer"));
    EXPECT_TRUE(nl[1].contains("J.P. Jansen Burgerservicenummer: 1234 56 782")) << nl[1].toStdString();
    EXPECT_TRUE(nl[1].contains("Blad: 2")) << nl[1].toStdString();

    const QStringList en = PdfPaginas(onderdeel::AangifteEngels);
    ASSERT_EQ(en.size(), nl.size());
    EXPECT_TRUE(en[0].contains("Collective income 80,000")) << en[0].toStdString();
    EXPECT_TRUE(en[1].contains("J.P. Jansen Fiscal number: 1234 56 782")) << en[1].toStdString();
    EXPECT_TRUE(en[1].contains("Page: 2")) << en[1].toStdString();
    EXPECT_FALSE(EngelsAfdrukken());
}

}  // namespace
