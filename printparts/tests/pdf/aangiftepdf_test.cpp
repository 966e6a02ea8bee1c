// The return form and the assessment calculation of a whole return printed
// to PDF: the font system is needed, so these tests run with a graphical
// (offscreen) application.
#include "print/tests/onderdeeltestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "printparts/aangiftepartner.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aanslagen.h"
#include "printparts/koplabels.h"
#include "printparts/paginakop.h"
#include "printparts/specificatiesrapport.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>

namespace {

// Calculation items of the person's block.
constexpr int kVerzamelinkomen = 444;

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
        d.inhoud[onderdeel::Aanslagen] = &SchrijfAanslagen;
        d.inhoud[onderdeel::Specificaties] = &SchrijfSpecificaties;
        d.inhoud[onderdeel::Rapport] = &SchrijfRapport;
        // The sections of the form as the program registers them.
        RegistreerAangiftePersoonSecties();
        RegistreerAangiftePartnerSecties();
        OnderdeelStaat().TekstenMap = map.path();
        OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
        AfdrukInstellingen().ValSymAfdruk = 0;
    }
    void TearDown() override
    {
        HerstelAangifteSecties();
        HerstelAanslagSecties();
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

TEST_F(AangiftePdfTest, AangifteEnAanslagenVanEenHeleAangifteAlsPdf)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980"))
        .PersoonVeld(0, pveld::p_voorvoegsels, QStringLiteral("J.P."))
        .PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen"))
        .PersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"))
        .Kaart(QStringLiteral("0110.00"), 0, {{2, 30000}, {3, 80000}})
        .Herbereken();
    ASSERT_EQ(Item(0, 0, kVerzamelinkomen), 80000);

    // The return form: the personal data and the partner questions of the
    // return's own data; no page header on the first page.
    const QStringList nl = PdfPaginas(onderdeel::Aangifte);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    ASSERT_FALSE(nl.isEmpty());
    EXPECT_TRUE(nl[0].startsWith("Inkomstenbelasting/premieheffing/inkomensafhankelijke bijdrage Zvw 2021 "
                                 "Aangifte P (particulier) Naam J.P. Jansen Burgerservicenummer 1234 56 782 "
                                 "Geboortedatum 01-06-1980"))
        << nl[0].toStdString();
    EXPECT_TRUE(nl[0].contains("Persoonlijke situatie: fiscaal partnerschap")) << nl[0].toStdString();
    EXPECT_FALSE(nl[0].contains("Blad:"));

    const QStringList en = PdfPaginas(onderdeel::AangifteEngels);
    ASSERT_EQ(en.size(), nl.size());
    EXPECT_TRUE(en[0].contains("Name J.P. Jansen Citizen service number 1234 56 782")) << en[0].toStdString();
    EXPECT_FALSE(en[0].contains("Aangifte P"));
    EXPECT_FALSE(EngelsAfdrukken());

    // The assessment calculation: its page header with the masked number
    // and the page number, then the income of the calculation.
    const QStringList aanslagen = PdfPaginas(onderdeel::Aanslagen);
    ASSERT_EQ(aanslagen.size(), 1);
    EXPECT_EQ(aanslagen[0], "Berekening inkomstenbelasting en premieheffing 2021 "
                            "J.P. Jansen Burgerservicenummer: .... .. 782 Blad: 1 "
                            "Belastbaar inkomen box 1 Loon of ziektewetuitkering 80.000 + "
                            "Box 1: uw belastbaar inkomen uit werk en woning 80.000 "
                            "Verzamelinkomen Verzamelinkomen 80.000");
}

// The "Specificaties" part and the report of a calculated return: each walks
// its ranges of the box table and prints the card tables and sections.
TEST_F(AangiftePdfTest, SpecificatiesEnRapportAlsPdf)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980"))
        .PersoonVeld(0, pveld::p_voorvoegsels, QStringLiteral("J.P."))
        .PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen"))
        .PersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"))
        .Kaart(QStringLiteral("0110.00"), 0, {{2, 30000}, {3, 80000}})
        .Kaart(QStringLiteral("0310.00"), 0, {{2, 300}, {3, 4000}})
        .Herbereken();

    const QString specificaties = PdfPaginas(onderdeel::Specificaties).join(u' ');
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    EXPECT_TRUE(specificaties.contains("Inkomsten uit overig werk (alfahulp, bijverdienste, freelancer) "
                                       "Kosten Inkomsten Testkaart 300 4.000"))
        << specificaties.toStdString();
    // The wages are a box of the report only.
    EXPECT_FALSE(specificaties.contains("Loon en ziektewetuitkeringen"));

    const QString rapport = PdfPaginas(onderdeel::Rapport).join(u' ');
    EXPECT_TRUE(rapport.contains("Inkomsten uit dienstbetrekking")) << rapport.toStdString();
    EXPECT_TRUE(rapport.contains("Loon en ziektewetuitkeringen")) << rapport.toStdString();
    EXPECT_TRUE(rapport.contains("Inkomen uit werk en woning Overzicht Loon of uitkering Ziektewet 80.000"))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains("Belastbaar inkomen uit werk en woning")) << rapport.toStdString();
}

}  // namespace
