#include "kaarttestbasis.h"
#include "foundation/recordextended.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "foundation/errormessage.h"
#include "calc/leningenenaandelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/winstpersoon.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/box2specificaties.h"
#include "printparts/eigenwoningspecificaties.h"
#include "printparts/invoeraangifte.h"
#include "printparts/invoerroutines.h"
#include "printparts/kaarttabel.h"
#include "printparts/lijfrenteruimte.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

namespace {

class InvoerAangifteTest : public RubriekTestBasis {
protected:
    static int32_t& In(int p, int n) { return Invoervariabelen()(p, n); }
};

bool Bevat(const QStringList& regels, const char* tekst)
{
    return std::any_of(regels.begin(), regels.end(),
                       [tekst](const QString& r) { return r.contains(QString::fromUtf8(tekst)); });
}

// A routine whose test fails prints nothing, not even its heading.
TEST_F(InvoerAangifteTest, RoutinesZonderGegevensDrukkenNiets)
{
    void (*const routines[])(int) = {
        &DrukZeescheepvaart,          &DrukTeVerrekenenVerliezen,   &DrukOndernemersaftrek,
        &DrukToenameOudedagsreserve,  &DrukAfnameOudedagsreserve,   &DrukBijzonderhedenWinst,
        &DrukBijzondereSituatiesInvoer, &DrukDoorschuivingBox2,     &DrukStudiekosten,
        &DrukCompensatieregelingBelgie, &DrukVerdragDuitsland,      &DrukRevisierenteInvoer,
        &DrukAlimentatieOntvangers,   &DrukEigenWoningReserve,      &DrukEigenWoningInvoer,
        &DrukStudieperioden,          &DrukPercelen,                &DrukBuitenlandseSpecialiteiten,
        &SchrijfVerliezenAB,          &SchrijfRuimteberekeningLijfrenten, &SchrijfAlleLeningen,
        &SchrijfPremieplichtInvoer,
    };
    for (auto routine : routines)
        for (int p : {0, 1}) EXPECT_TRUE(Afdruk([&] { routine(p); }).isEmpty());
    EXPECT_TRUE(Afdruk([] { InvoerRubriekRoutine(101); }).isEmpty());
}

// The loss years come from inputs 6711..6718 and are left out when zero; the
// joint-processing note of the own-home reserve is the declarant's only.
TEST_F(InvoerAangifteTest, VerliezenEnEigenWoningReserve)
{
    Codetotaal(0, 1163) = 1;
    In(0, 6711) = 500;
    In(0, 6718) = 800;
    const QStringList regels = Afdruk([] { DrukTeVerrekenenVerliezen(0); });
    EXPECT_TRUE(Bevat(regels, "Verlies 2012")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Verlies 2019"));
    EXPECT_FALSE(Bevat(regels, "Verlies 2013"));

    for (int p : {0, 1}) {
        In(p, 6461) = 1000;
        ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + 26, QStringLiteral("j"));
    }
    EXPECT_TRUE(Bevat(Afdruk([] { DrukEigenWoningReserve(0); }), "Bijleenregeling niet gezamenlijk verwerkt"));
    EXPECT_FALSE(Bevat(Afdruk([] { DrukEigenWoningReserve(1); }), "Bijleenregeling niet gezamenlijk verwerkt"));
    for (int p : {0, 1}) ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + 26, QString());
}

// The part opens with the program version, prints the declarant's cards and,
// without a partner, no partner summary; cards of a further letter print only
// when the person has that kind of period.
TEST_F(InvoerAangifteTest, DeelDruktInvoerPerPersoon)
{
    const TDoostabel& tabel = Doostabel();
    const TCode* kaartDoos = nullptr;
    for (int i = 1; i <= tabel.Aantal() && !kaartDoos; ++i) {
        const TCode& r = tabel.Regel(i);
        if (r.SchermNummer == 100 && r.Soort == 0 && r.OmschrijvingLengte > 0 &&
            (r.KorteCode.isEmpty() || r.KorteCode == r.Code) && r.KolomLengte[1] != 0)
            kaartDoos = &r;
    }
    ASSERT_NE(kaartDoos, nullptr);
    const QByteArray code = kaartDoos->Code.toLatin1();
    Kaart({code.constData(), "A", "Eigen kaart", "", "", {{1, 1234}}});
    Kaart({code.constData(), "C", "Nederlandse periode", "", "", {{1, 99}}});
    const QStringList regels = Afdruk([] { SchrijfInvoerAangifte(); });
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_EQ(regels.first().trimmed(), QStringLiteral("Afgedrukt met versie ") + GetVersieNummer());
    EXPECT_TRUE(Bevat(regels, "Eigen kaart")) << regels.join(u'\n').toStdString();
    EXPECT_FALSE(Bevat(regels, "Nederlandse periode"));
    EXPECT_TRUE(Bevat(regels, "Verzamelinkomen, belasting, Zvw"));
    EXPECT_FALSE(Bevat(regels, "PART"));
    EXPECT_FALSE(Bevat(regels, "EUR"));
    EXPECT_EQ(AfdrukSoort(), 0);
}

}  // namespace

namespace {

// The routines that print tables of the return's rows and of the entered
// year figures, each with the line that shows its rows were read.
TEST_F(InvoerAangifteTest, RijenEnJaarcijfers)
{
    AfdrukSoort() = 4;

    // Box-2 losses: the year, its last set-off year and the waiting-year note.
    In(0, 6744) = 1;
    ib::TRecordBytes& verliezen = AangifteTabellen().VerliesRecAB;
    TAangifteTabellen::ZetVerliesWaarde(verliezen, 0, 1, at::VerliesKolomBedrag, 500);
    TAangifteTabellen::ZetVerliesWaarde(verliezen, 0, 1, at::VerliesKolomVerrekend, 200);
    TAangifteTabellen::ZetVerliesWaarde(verliezen, 0, 1, at::VerliesKolomRestant, 300);
    ZetPersoonAntwoord(0, pantw::Jn_aflopendAb, QStringLiteral("w"));
    QStringList regels = Afdruk([] { SchrijfVerliezenAB(0); });
    EXPECT_TRUE(Bevat(regels, "2013 = verrekenbaar tot 2022")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Er is sprake van een aflopend aanmerkelijk belang (wachtjaar)."));

    // Study periods: a period the calculation found to begin too early is reported.
    Codetotaal(0, 1175) = 1;
    ib::TRecordBytes& studie = AangifteTabellen().Studiefinanciering;
    studie.ZetInt32(studie::RijOffset(0, 0) + studie::Beginjaar, 2015);
    studie.ZetTekst(studie::RijOffset(0, 0) + studie::Label, 5, QStringLiteral("/2016"));
    studie.ZetInt32(studie::RijOffset(0, 0) + studie::Soort, 1);
    regels = Afdruk([] { DrukStudieperioden(0); });
    EXPECT_TRUE(Bevat(regels, "1 Begin periode niet juist in 2015/2016")) << regels.join(u'\n').toStdString();

    // No annuity-room calculation: said so under the totals.
    ZetPersoonAntwoord(0, pantw::jn_GebruikRuimtes, QStringLiteral("x"));
    regels = Afdruk([] { SchrijfRuimteberekeningLijfrenten(0); });
    EXPECT_TRUE(Bevat(regels, "Geen berekening toegepast")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Ingevoerde cijfers t.b.v. jaar- en reserveringsruimte"));
    // The addition rules under both room columns stand on one line.
    const auto regelVan = [&regels](const char* begin) {
        for (qsizetype i = 0; i < regels.size(); ++i)
            if (regels[i].trimmed().startsWith(QString::fromLatin1(begin))) return i;
        return qsizetype{-1};
    };
    const qsizetype reservering = regelVan("Reserveringsruimte en aftrek");
    ASSERT_GE(reservering, 0);
    EXPECT_EQ(regelVan("Totale ruimte en aftrek"), reservering + 2) << regels.join(u'\n').toStdString();

    // A loan that is entered but not in the return prints with its remark.
    ib::TRecordBytes& lening = LeningenEnAandelen().Lening(0, 3);
    lening.ZetByte(lr::Gevuld, 1);
    lening.ZetTekst(lr::Status, lr::StatusLengte, QStringLiteral("Vul TIN in"));
    lening.ZetTekst(lr::Voorletters, lr::VoorlettersLengte, QStringLiteral("P."));
    lening.ZetTekst(lr::Tussenvoegsel, lr::TussenvoegselLengte, QStringLiteral("de"));
    lening.ZetTekst(lr::Naam, lr::NaamLengte, QStringLiteral("Vries"));
    lening.ZetTekst(lr::Adres, lr::AdresLengte, QStringLiteral("Dorpsweg"));
    lening.ZetTekst(lr::Huisnummer, lr::HuisnummerLengte, QStringLiteral("4"));
    lening.ZetTekst(lr::Toevoeging, lr::ToevoegingLengte, QStringLiteral("b"));
    lening.ZetTekst(lr::Nummer, lr::NummerLengte, QStringLiteral("L-42"));
    lening.ZetTekst(lr::Bsn, lr::BsnLengte, QStringLiteral("111222333"));
    lening.ZetByte(lr::Leningvorm, 'l');
    lening.ZetByte(lr::BijEigenBv, 'j');
    ib::ZetRecordExtended(lening, lr::Rentepercentage, 3.25L);
    regels = Afdruk([] { SchrijfAlleLeningen(0); });
    EXPECT_TRUE(Bevat(regels, "Eigenwoningschuld bij anderen dan administratieplichtigen")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Vul TIN in"));
    for (const char* tekst : {"P. de Vries", "Dorpsweg 4 b", "1112 22 333", "L-42", "Lineair", "3,250%"})
        EXPECT_TRUE(Bevat(regels, tekst)) << tekst << "\n" << regels.join(u'\n').toStdString();
    EXPECT_FALSE(Bevat(regels, "In verzending"));
    ResetLeningenEnAandelen();
}

// Box 4000.00 of the input print shows what was entered on the premium
// liability, never the assessment's explanation of the premium income; the
// residence-country factor only for a person with a qualifying foreign card.
TEST_F(InvoerAangifteTest, BijzonderePremieplichtToontInvoer)
{
    const int index = ZoekCodeIndex(QStringLiteral("4000.00"));
    ASSERT_GT(index, 0);
    ASSERT_EQ(Doostabel().Regel(index).SchermNummer, 117);
    In(1, 6116) = 1500;
    In(1, 6561) = 250;
    Item(0, 1, 683) = 2;
    ZetPersoonVeld(1, 10109, QStringLiteral("0101-3006"));
    ZetPersoonVeld(1, 10110, QStringLiteral("0101-3112"));
    RekenGegevens().Extended.Woonlandfactor(1, 0) = 0.6L;
    const auto print = [] { return Afdruk([] { SchrijfInvoerAangifte(); }); };
    QStringList regels = print();
    const QString tekst = regels.join(u'\n');
    // The section is the partner's, headed with the box and the partner's mark.
    const auto kop = [](const QStringList& r) {
        return std::count_if(r.begin(), r.end(), [](const QString& x) {
            return x.startsWith(u"4000.00 Bijzondere premieplicht") && x.endsWith(u"PART");
        });
    };
    EXPECT_EQ(kop(regels), 1) << tekst.toStdString();
    const int k4 = AfdrukStaat().Kolom[4];
    EXPECT_TRUE(regels.contains(QStringLiteral("Premievrij inkomen tijdens geen premieplicht") +
                                Bedrag(k4, 44, QStringLiteral("1.500"))))
        << tekst.toStdString();
    EXPECT_TRUE(Bevat(regels, "Verhoging premie-inkomen i.v.m. vrijgesteld inkomen"));
    EXPECT_FALSE(Bevat(regels, "Correctie premie-inkomen tijdens premieplicht"));
    EXPECT_TRUE(regels.contains(QStringLiteral("Periode AOW/Anw-Plicht 0101-3006")));
    EXPECT_TRUE(regels.contains(QStringLiteral("Periode WLZ/Zvw-Plicht 0101-3112")));
    EXPECT_TRUE(regels.contains(QStringLiteral("Periode vrijstelling Zvw als militair")));
    EXPECT_FALSE(Bevat(regels, "Woonlandfactor"));
    EXPECT_FALSE(Bevat(regels, "Berekening premie-inkomen"));

    Kaart({"4000.00", "F", "Buitenlands inkomen", "", "", {{1, 100}}});
    regels = print();
    EXPECT_TRUE(regels.contains(QStringLiteral("Woonlandfactor WLZ0,600"))) << regels.join(u'\n').toStdString();
    // The declarant entered nothing: the section is the partner's only.
    EXPECT_EQ(kop(regels), 1);
    EXPECT_EQ(regels.filter(QStringLiteral("4000.00")).size(), 1);
    for (int n : {10109, 10110}) ZetPersoonVeld(1, n, QString());
}

// The entrepreneur's deduction lists the earlier years' unrealised
// self-employed deduction under its own heading; rows without figures are
// left out.
TEST_F(InvoerAangifteTest, OndernemersaftrekMetNietGerealiseerdeAftrek)
{
    Codetotaal(0, 1196) = 1;
    In(0, 6056) = 20000;
    EXPECT_FALSE(Bevat(Afdruk([] { DrukOndernemersaftrek(0); }), "Niet gereal.zelfst.aftrek"));
    ZetNietBenutteAftrek(0, 0, {1200, 200, 1000, 2019});
    ZetNietBenutteAftrek(0, 1, {0, 0, 0, 2020});
    const QStringList regels = Afdruk([] { DrukOndernemersaftrek(0); });
    const QString tekst = regels.join(u'\n');
    const int k1 = AfdrukStaat().Kolom[1];
    const auto kolommen = [k1](const QString& label, const char* a, const char* b, const char* c) {
        return label + Bedrag(k1, label.size(), QString::fromLatin1(a)) + u' ' +
               QString::fromLatin1(b).rightJustified(11) + u' ' + QString::fromLatin1(c).rightJustified(11);
    };
    EXPECT_TRUE(regels.contains(kolommen(QStringLiteral("Niet gereal.zelfst.aftrek"), "Bedrag", "Benut", "Resteert")))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(kolommen(QStringLiteral("2019"), "1.200", "200", "1.000"))) << tekst.toStdString();
    EXPECT_FALSE(Bevat(regels, "2020"));
}

}  // namespace
