#include "printinhoudtestbasis.h"

#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"

#include <map>
#include <set>

namespace {

using S = TAangifteSectie;

// The number of sections of each form kind and the table's rows.
TEST(AangifteSecties, VolgordeTabel)
{
    EXPECT_EQ(SectieVolgordeTabel().size(), 56u);
    // Every form kind numbers its calls 1..n without a gap or a double.
    const std::map<int, int> aantal{{3, 48}, {4, 48}, {5, 48}, {6, 41}, {7, 54}};
    for (const auto& [biljet, n] : aantal) {
        std::multiset<int> posities;
        for (const TSectieVolgordeRij& r : SectieVolgordeTabel()) {
            const TSectiePlaats pl = biljet == 3 ? r.P : biljet == 4 ? r.W : biljet == 5 ? r.F : biljet == 6 ? r.C : r.M;
            if (pl.positie > 0) posities.insert(pl.positie);
        }
        ASSERT_EQ(static_cast<int>(posities.size()), n) << biljet;
        int verwacht = 1;
        for (int p : posities) EXPECT_EQ(p, verwacht++) << biljet;
        EXPECT_EQ(static_cast<int>(SectieVolgorde(biljet).size()), n);
    }
    EXPECT_TRUE(SectieVolgorde(0).empty());

    // A sample of each form kind's order.
    const auto stap = [](int biljet, int positie) { return SectieVolgorde(biljet)[static_cast<std::size_t>(positie - 1)]; };
    EXPECT_EQ(stap(3, 1).sectie, S::WinstUitOnderneming);
    EXPECT_EQ(stap(3, 21).sectie, S::Verzekeringsplicht);
    EXPECT_EQ(stap(4, 21).sectie, S::AanmerkelijkBelang);
    EXPECT_EQ(stap(4, 47).sectie, S::Verzekeringsplicht);
    EXPECT_EQ(stap(4, 48).sectie, S::BijdrageZvw);
    EXPECT_EQ(stap(5, 29).sectie, S::SpecifiekeZorgkosten);
    EXPECT_EQ(stap(6, 1).sectie, S::Loon);
    EXPECT_EQ(stap(6, 7).sectie, S::WinstUitOnderneming);
    EXPECT_EQ(stap(6, 16).sectie, S::Wereldinkomen);
    EXPECT_EQ(stap(6, 41).sectie, S::BijdrageZvw);
    EXPECT_EQ(stap(7, 23).sectie, S::SparenBeleggenTijdsevenredig);
    EXPECT_EQ(stap(7, 34).sectie, S::VerblijfGehandicapten);
    EXPECT_EQ(stap(7, 45).sectie, S::Volksverzekeringen);
    EXPECT_EQ(stap(7, 54).sectie, S::BijdrageZvw);
}

class AangiftePrintTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        HerstelAangifteSecties();
        MaakRekenvariabelen();
        OnderdeelDiensten().inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
        // Every section records its call: name, period kind and the context.
        for (int i = 0; i < kAantalAangifteSecties; ++i)
            RegistreerAangifteSectie(static_cast<S>(i), [this, i](const TSectieAanroep& a) {
                aanroepen.push_back({static_cast<S>(i), a.periode});
                EXPECT_EQ(AfdrukStaat().SpecificatieContext, kSpecificatieContextAangifte);
                EXPECT_EQ(a.persoon, OnderdeelStaat().AfdrukPersoon);
            });
    }
    void TearDown() override
    {
        HerstelAangifteSecties();
        PrintInhoudTestBasis::TearDown();
    }

    // The calls of one return form of the declarant with the form kind item.
    std::vector<std::pair<S, int>> Aanroepen(int32_t biljetItem, int onderdeelNr = onderdeel::Aangifte)
    {
        aanroepen.clear();
        Item(0, 0, 674) = biljetItem;
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, onderdeelNr);
        return aanroepen;
    }

    static std::vector<std::pair<S, int>> Verwacht(std::initializer_list<S> opening, int biljet)
    {
        std::vector<std::pair<S, int>> v;
        for (S s : opening) v.push_back({s, 0});
        for (const TSectieStap& st : SectieVolgorde(biljet)) v.push_back({st.sectie, st.periode});
        return v;
    }

    // The visible text of the preview pages.
    static QString Voorbeeld()
    {
        QString tekst;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) tekst += Zichtbaar(r) + u'\n';
        return tekst;
    }

    std::vector<std::pair<S, int>> aanroepen;
};

TEST_F(AangiftePrintTest, SectiesInDeVolgordeVanHetBiljet)
{
    // 0 and values above 7 print as a W form; P has no representative
    // without item 2, F always.
    EXPECT_EQ(Aanroepen(0), Verwacht({S::Persoonsgegevens, S::FiscaalPartnerschap}, 4));
    EXPECT_EQ(Aanroepen(9), Verwacht({S::Persoonsgegevens, S::FiscaalPartnerschap}, 4));
    EXPECT_EQ(Aanroepen(3), Verwacht({S::Persoonsgegevens, S::FiscaalPartnerschap}, 3));
    EXPECT_EQ(Aanroepen(5), Verwacht({S::Persoonsgegevens, S::Vertegenwoordiger, S::FiscaalPartnerschap}, 5));
    Item(0, 0, 2) = 1;
    EXPECT_EQ(Aanroepen(3), Verwacht({S::Persoonsgegevens, S::Vertegenwoordiger, S::FiscaalPartnerschap}, 3));
    Item(0, 0, 2) = 0;
    EXPECT_TRUE(KopAchtervoegsel().isEmpty());

    // C and M: residence abroad, the partner's continuation and the suffix.
    const auto c = Aanroepen(6);
    EXPECT_EQ(c, Verwacht({S::Persoonsgegevens, S::WonenBuitenNederland, S::FiscaalPartnerschap,
                           S::FiscaalPartnerVervolg},
                          6));
    EXPECT_EQ(KopAchtervoegsel(), " uit Nederland");
    const auto m = Aanroepen(7);
    EXPECT_EQ(m.size(), 4u + 54u);
    // The M form's box 3: assets, debts for the Dutch period, then for the foreign period.
    const std::vector<std::pair<S, int>> box3(m.begin() + 4 + 16, m.begin() + 4 + 22);
    EXPECT_EQ(box3, (std::vector<std::pair<S, int>>{{S::Bezittingen, 4}, {S::Schulden, 4}, {S::Bezittingen, 8},
                                                     {S::Schulden, 8}, {S::SparenBeleggen, 4},
                                                     {S::SparenBeleggen, 8}}));
    // A P form after it starts without the suffix.
    Aanroepen(3);
    EXPECT_TRUE(KopAchtervoegsel().isEmpty());

    // The English form asks the same sections in the same order, with the English suffix.
    EXPECT_EQ(Aanroepen(7, onderdeel::AangifteEngels), m);
    EXPECT_EQ(KopAchtervoegsel(), " from the Netherlands");
    EXPECT_EQ(AfdrukStaat().SpecificatieContext, 0);
}

TEST_F(AangiftePrintTest, DeSectieVanDeBerekeningVanDePersoon)
{
    // The partner in section 1 with an M form there; section 0 holds another kind.
    RekenToestand().Berekeningsvariant[pr::Partner] = 1;
    Item(1, 1, 674) = 7;
    Item(0, 1, 674) = 3;
    int sectie = -1, biljet = -1;
    RegistreerAangifteSectie(S::Persoonsgegevens, [&](const TSectieAanroep& a) {
        sectie = a.sectie;
        biljet = a.biljet;
    });
    ZetVoorbeeldJob();
    DrukOnderdeel(pr::Partner, onderdeel::Aangifte);
    EXPECT_EQ(sectie, 1);
    EXPECT_EQ(biljet, 7);
}

// A failed English form leaves the Dutch mode and context 0 behind: the
// next Dutch print has Dutch labels and notation.
TEST_F(AangiftePrintTest, NaEenFoutWeerNederlandsEnContextNul)
{
    Item(0, 0, 674) = 3;
    bool engelsInSectie = false;
    RegistreerAangifteSectie(S::Loon, [&](const TSectieAanroep&) {
        engelsInSectie = EngelsAfdrukken();
        throw ETavFout(QStringLiteral("index buiten de tabel"));
    });
    ZetVoorbeeldJob();
    EXPECT_THROW(DrukOnderdeel(pr::Aangever, onderdeel::AangifteEngels), ETavFout);
    EXPECT_TRUE(engelsInSectie);
    EXPECT_FALSE(EngelsAfdrukken());
    EXPECT_EQ(AfdrukStaat().SpecificatieContext, 0);
    EXPECT_EQ(DecimaalTeken(), u',');
    EXPECT_EQ(DuizendTeken(), u'.');
    EXPECT_EQ(NulWoord(), "NIHIL");
    EXPECT_EQ(JaNeeTekst(true), "Ja ");
    EXPECT_EQ(Koplabels().NummerLabel, "Burgerservicenummer");
    EXPECT_EQ(KiesTaalTekst("Loon", "Wages"), "Loon");

    // Also the Dutch form restores the context after a failing section.
    EXPECT_THROW(DrukOnderdeel(pr::Aangever, onderdeel::Aangifte), ETavFout);
    EXPECT_EQ(AfdrukStaat().SpecificatieContext, 0);
}

// Part 6 switches to English before its part start: English separators,
// the zero word of the print settings.
TEST_F(AangiftePrintTest, NotatieVanHetEngelseBiljet)
{
    Item(0, 0, 674) = 3;
    RegistreerAangifteSectie(S::Loon, [](const TSectieAanroep&) {
        SchrijfTussenKop("2" + KiesTaalTekst(" Loon", " Wages"));
        SchrijfLabelBedragOfNihil(KiesTaalTekst("a_Ingehouden", "a_Withheld"), 67, 0);
        SchrijfLabelGearceerdBedrag(KiesTaalTekst("b_Loon", "b_Wages"), 67, 1234567);
        SchrijfLabelTekst(KiesTaalTekst("c_Vraag", "~~~"), MaakJaNeeVeld(true), 67);
        LeegRegelBuffer();
    });
    struct Geval {
        int onderdeel;
        int nihilprint;
        const char* verwacht;
    };
    const Geval gevallen[] = {
        {onderdeel::Aangifte, 1, "2 Loon|a Ingehouden NIHIL|b Loon 1.234.567|c Vraag Ja"},
        {onderdeel::AangifteEngels, 1, "2 Wages|a Withheld NIHIL|b Wages 1,234,567|c Vraag Yes"},
        {onderdeel::AangifteEngels, 0, "2 Wages|a Withheld 0|b Wages 1,234,567|c Vraag Yes"},
    };
    AfdrukInstellingen().ValSymAfdruk = 0;
    for (const Geval& g : gevallen) {
        HerstelAfdrukStaat();
        AfdrukInstellingen().Nihilprint = g.nihilprint;
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, g.onderdeel);
        QStringList regels;
        for (const QString& r : Voorbeeld().split(u'\n'))
            if (!r.trimmed().isEmpty()) regels << r.simplified();
        EXPECT_EQ(regels.join(u'|').toStdString(), g.verwacht) << g.onderdeel << " " << g.nihilprint;
    }
}

TEST(TaalModus, KiesTaalTekstEnNotatie)
{
    HerstelGetalStatus();
    ZetEngelsUit();
    EXPECT_FALSE(EngelsAfdrukken());
    EXPECT_EQ(KiesTaalTekst("A", "B"), "A");
    {
        TEngelsAfdrukken engels;
        EXPECT_TRUE(EngelsAfdrukken());
        EXPECT_EQ(KiesTaalTekst("A", "B"), "B");
        EXPECT_EQ(KiesTaalTekst("A", "~~~"), "A");
        EXPECT_EQ(KiesTaalTekst("A", "x~~~"), "x~~~");
        EXPECT_EQ(KiesTaalTekst("Bürger", "Citizen"), "Citizen");
        EXPECT_EQ(NulWoord(), "NIL");
        EXPECT_EQ(Int64NaarTekstPunten(1234567, 11).trimmed(), "1,234,567");
        EXPECT_EQ(JaNeeTekst(false), "No");
        EXPECT_EQ(Koplabels().NummerLabel, "Fiscal number");
    }
    EXPECT_FALSE(EngelsAfdrukken());
    EXPECT_EQ(KiesTaalTekst("Bürger", "Citizen"), QByteArray("B\xFCrger"));
    EXPECT_EQ(NulWoord(), "NIHIL");
    EXPECT_EQ(Int64NaarTekstPunten(1234567, 11).trimmed(), "1.234.567");
    EXPECT_EQ(JaNeeTekst(true), "Ja ");
    HerstelGetalStatus();
}

}  // namespace
