// Every box of the box table filled the way a user fills it: for each box a
// card for every owner letter it takes, for the declarant and the partner,
// with a text in every text column and an amount in every column the user
// types. The whole return then goes through the full recalculation, the
// pre-send check for sending, every print part and the instance of each
// person; nothing may raise and the check must run to its end. Box by box,
// the amounts typed on a card reach the instances, except in the boxes the
// instance does not carry.
#include "app/opstart.h"
#include "filing/aangiftecontrole.h"
#include "foundation/errormessage.h"
#include "foundation/waarschuwingen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"
#include "xbrl/xbrlorv.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Boxes whose lone card does not show its amounts in the instance, though
// the table sends the box. Their figures go out only as a total (the box-3
// categories, the preserved income of 4200.00), only with an answer or a box
// this return does not give (travel allowance with the commuting deduction,
// the property, assets and debts of other activities with such activities,
// the home bought beside a home sold, trust capital with its answer,
// non-deductible costs with input 6117), only above a threshold or within a
// room (annuity premiums, weekend costs, training costs), or only in the
// parts of a foreign taxpayer or an emigrant (4131.00, 4560.00 to 4590.00).
const QStringList kNietInInstantie = {
    QStringLiteral("0240.00"), QStringLiteral("0330.00"), QStringLiteral("0340.00"), QStringLiteral("0350.00"),
    QStringLiteral("0610.20"), QStringLiteral("0935.00"), QStringLiteral("1220.00"), QStringLiteral("1433.00"),
    QStringLiteral("1440.30"), QStringLiteral("3040.00"), QStringLiteral("3050.00"), QStringLiteral("3080.00"),
    QStringLiteral("3080.50"), QStringLiteral("3110.00"), QStringLiteral("3120.00"), QStringLiteral("3130.00"),
    QStringLiteral("3140.00"), QStringLiteral("3150.00"), QStringLiteral("3805.00"), QStringLiteral("3815.00"),
    QStringLiteral("4131.00"), QStringLiteral("4200.00"), QStringLiteral("4560.00"), QStringLiteral("4570.00"),
    QStringLiteral("4580.00"), QStringLiteral("4590.00")};

// One card as typed: the amounts that identify it and its slot.
struct TIngevuld {
    std::vector<int32_t> kenmerken;
    int slot = 0;
};

// The owner letters a box takes: the persons' own, the Dutch period of an
// M-form filer ("M") and the qualifying non-resident's ("C").
QStringList Letters(const TCode& r)
{
    QStringList l{QStringLiteral("A"), QStringLiteral("E")};
    if (r.Letters.contains(QLatin1Char('M'))) l << QStringLiteral("C") << QStringLiteral("G");
    if (r.Letters.contains(QLatin1Char('C'))) l << QStringLiteral("B") << QStringLiteral("F");
    return l;
}

// A date column's text by its kind: a date, a period, a year or free text
// (such as a car's registration).
QString DatumTekst(uint8_t soort)
{
    switch (soort) {
    case 1: return QStringLiteral("01072021");
    case 2: return QStringLiteral("0101-3006");
    case 3: return QStringLiteral("2021");
    case 4: return QStringLiteral("12ABC3");
    default: return QString();
    }
}

// The card of box row `regel` for owner letter `letter` (its place n in the
// box's letters) with every field the box shows filled. Wide amount columns
// get a value of their own (row, letter and column in it); narrow ones
// (percentages, kinds, counts) get 1.
TIngevuld VulKaart(ibtest::TTestAangifte& a, int regel, const TCode& r, const QString& letter, int n)
{
    TIngevuld ingevuld{{}, Kaartenbak().VolgendeVrij()};
    TKaart k;
    LeegKaart(k);
    k.ZetCode(r.Code);
    k.ZetLetter(letter);
    if (r.OmschrijvingLengte > 0) k.ZetOmschrijving((QStringLiteral("Omschrijving ") + r.Code).left(r.OmschrijvingLengte));
    if (r.TekstLengte > 0) k.ZetOmschrijving2(QStringLiteral("Tekst").left(r.TekstLengte));
    k.ZetExtraveld1(DatumTekst(r.DatumSoort));
    k.ZetExtraveld2(DatumTekst(r.Datum2Soort));
    if (!r.VlagLetters.isEmpty())
        k.ZetIndicator(r.VlagLetters.contains(QLatin1Char('j')) ? QStringLiteral("j") : r.VlagLetters.left(1));
    if (r.HeeftAdres != 0) {
        k.ZetStraat(QStringLiteral("Dorpsstraat"));
        k.ZetHuisnr(QStringLiteral("12"));
        k.ZetToevoeging(QStringLiteral("a"));
        k.ZetPostcode(QStringLiteral("6711AB"));
        k.ZetPlaats(QStringLiteral("Ede"));
    }
    for (int c = 1; c <= 18; ++c) {
        if (r.KolomLengte[c] == 0 || r.KolomAlleenLezen[c] != 0) continue;
        const bool breed = r.KolomLengte[c] >= 6;
        const int32_t w = breed ? 100000 + regel * 1000 + n * 20 + c : 1;
        k.ZetBedrag(c, w);
        if (breed) ingevuld.kenmerken.push_back(w);
    }
    a.Kaart(k);
    return ingevuld;
}

// The boxes a user fills with cards (a special screen keeps its data elsewhere).
std::vector<int> KaartRubrieken()
{
    std::vector<int> regels;
    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        if (!r.Code.isEmpty() && r.SchermNummer == 100) regels.push_back(i);
    }
    return regels;
}

// The values of every fact of the instance.
QSet<QString> FeitWaarden(const QString& instantie)
{
    QSet<QString> waarden;
    QDomDocument doc;
    if (!doc.setContent(instantie, false)) return waarden;
    std::function<void(const QDomElement&)> bezoek = [&](const QDomElement& e) {
        for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement()) {
            if (k.firstChildElement().isNull()) waarden.insert(k.text().trimmed());
            else bezoek(k);
        }
    };
    bezoek(doc.documentElement());
    return waarden;
}

class ElkeRubriek : public ::testing::Test {
protected:
    void SetUp() override
    {
        VoerOpstartWerkUit();
        NieuweAangifte(QStringLiteral("p"));
        AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
        AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
        // A message the program would show is kept and answered.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        AangifteControleDiensten() = {};
        HerstelFoutRoutineDiensten();
        HerstelAfdrukStaat();
        a.reset();
    }

    // A new return of partners who both file the form of the letter and
    // both use a car of their business privately.
    void NieuweAangifte(const QString& biljet)
    {
        a.reset();
        a = std::make_unique<ibtest::TTestAangifte>();
        a->Aangever(QStringLiteral("01061975")).Partner(QStringLiteral("15031978"));
        for (int p = 0; p <= 1; ++p) {
            a->Biljet(p, biljet);
            a->PersoonAntwoord(p, pr::EerstePersoonAntwoord + 17, QStringLiteral("j"));
            a->PersoonAntwoord(p, pr::EerstePersoonAntwoord + 18, QStringLiteral("j"));
        }
    }

    // The instance of each person, built without an exception.
    static std::array<QString, 2> Instanties()
    {
        std::array<QString, 2> x;
        for (int p = 0; p <= 1; ++p) {
            TXbrl_Orv orv;
            TXbrlMeldingen meldingen;
            EXPECT_NO_THROW(orv.MaakAangifte(p, &meldingen)) << p;
            x[static_cast<std::size_t>(p)] = orv.XbrlTekst;
        }
        return x;
    }

    // Every box for every owner letter, then the recalculation, the check,
    // every print part and both instances.
    void AlleRubriekenVoorBiljet();

    std::unique_ptr<ibtest::TTestAangifte> a;
    QStringList meldingen;
};

TEST_F(ElkeRubriek, AlleRubriekenTegelijk)
{
    // Residents, and partners who moved abroad during the year or live
    // abroad: the owner letters of the Dutch period and of the qualifying
    // non-resident then count.
    for (const char* biljet : {"p", "m", "c"}) {
        SCOPED_TRACE(biljet);
        NieuweAangifte(QLatin1String(biljet));
        AlleRubriekenVoorBiljet();
    }
}

void ElkeRubriek::AlleRubriekenVoorBiljet()
{
    for (int i : KaartRubrieken()) {
        const TCode& r = Doostabel().Regel(i);
        const QStringList letters = Letters(r);
        for (int n = 0; n < letters.size(); ++n) VulKaart(*a, i, r, letters[n], n);
    }
    // The capital comparison takes the withdrawals from the pass before: the
    // second recalculation, as the next change on any page runs it.
    ASSERT_NO_THROW(a->Herbereken().Herbereken());

    TWarningList lijst;
    ControleerAangifte(lijst, 1, 0);
    for (int i = 0; i < lijst.Count(); ++i)
        EXPECT_FALSE(lijst.Waarschuwing(i).Melding.startsWith(QLatin1String("De controle van de aangifte is niet voltooid")))
            << lijst.Waarschuwing(i).Melding.toStdString();
    for (int p = 0; p <= 1; ++p)
        for (int deel = 0; deel < onderdeel::Aantal; ++deel) {
            // The letters merge templates the return has none of.
            if (deel == onderdeel::Aanbiedingsbrief || deel == onderdeel::EigenTekst) continue;
            HerstelAfdrukStaat();
            TAfdrukStaat& s = AfdrukStaat();
            s.UitvoerSoort = TUitvoerSoort::Scherm;
            s.VoorbeeldInLijst = true;
            s.VoorbeeldOpnieuw = true;
            EXPECT_NO_THROW(DrukOnderdeel(p, deel)) << p << " " << deel;
        }

    const std::array<QString, 2> x = Instanties();
    EXPECT_FALSE(x[0].isEmpty());
    EXPECT_FALSE(x[1].isEmpty());
}

TEST_F(ElkeRubriek, BedragenInDeInstantie)
{
    QStringList ontbrekend;
    const int winst = ZoekCodeIndex(QStringLiteral("0814.00"));
    for (int i : KaartRubrieken()) {
        const TCode& r = Doostabel().Regel(i);
        if (r.InElektronischeAangifte == 0) continue;
        for (int p = 0; p <= 1; ++p) {
            Kaartenbak().Wis();
            // A private withdrawal makes both persons file a profit return.
            if (i != winst)
                for (const QString& letter : {QStringLiteral("A"), QStringLiteral("E")})
                    VulKaart(*a, winst, Doostabel().Regel(winst), letter, 2);
            const TIngevuld k = VulKaart(*a, i, r, p == 0 ? QStringLiteral("A") : QStringLiteral("E"), p);
            // The capital comparison takes the withdrawals from the pass before.
            ASSERT_NO_THROW(a->Herbereken().Herbereken()) << r.Code.toStdString();
            if (k.kenmerken.empty()) continue;
            const std::array<QString, 2> x = Instanties();
            const QSet<QString> waarden = FeitWaarden(x[0]) + FeitWaarden(x[1]);
            // The typed amounts, and the wide ones the box computed from them.
            std::vector<int32_t> bedragen = k.kenmerken;
            for (int c = 1; c <= 18; ++c)
                if (r.KolomAlleenLezen[c] != 0 && r.KolomLengte[c] >= 6)
                    bedragen.push_back(Kaartenbak().Kaart(k.slot).Bedrag(c));
            bool gevonden = false;
            for (int32_t w : bedragen) gevonden = gevonden || (w != 0 && waarden.contains(QString::number(w)));
            if (!gevonden && !ontbrekend.contains(r.Code)) ontbrekend << r.Code;
        }
    }
    EXPECT_EQ(ontbrekend.join(QLatin1Char(' ')).toStdString(), kNietInInstantie.join(QLatin1Char(' ')).toStdString());
}

}  // namespace
