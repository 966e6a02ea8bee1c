// The person screen as a user works with it: every control of the binding
// table shows its variable on its page; the checks when page 0 is left;
// personal numbers and postcodes stored in their normal form; the partner's
// address that is the declarant's; and a whole return entered through the
// windows: declarant and partner on the person screen, wages on a box page,
// and the recalculated figures of both in the interim overview.

#include "annualaccounts/tests/voorbeeldregels.h"
#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/invoernummers.h"
#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/variantantwoorden.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/fiscal/landentabellen.h"
#include "controls/basiscontrolsform.h"
#include "foundation/adressen.h"
#include "foundation/belastingkantoren.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "controls/tavheaderform.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "print/afdrukjob.h"
#include "print/tests/afdruktestbasis.h"
#include "printparts/dividendoverigegegevens.h"
#include "printparts/persoonlijk.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/doosform.h"
#include "screens/persoonschermlogica.h"
#include "screens/subformdoos.h"
#include "screens/subformpersoon.h"
#include "screens/tussenstanddialog.h"
#include "screens/tests/schermtestform.h"
#include "shell/openaangifte.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using ps::TDoel;
using ps::TInvoer;

class PersoonSchermTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        HerstelOpenAangifte();
        DoosSchermBasis::SetUp();
    }
    void TearDown() override
    {
        DoosSchermBasis::TearDown();
        HerstelOpenAangifte();
    }
    TsubFrmPersoon* Open()
    {
        SchermHoofdForm& h = Bouw([] {
            RegistreerPersoonScherm();
            RegistreerDoosScherm();
        });
        h.GaNaarSubForm(QStringLiteral("Persoon"));
        QCoreApplication::processEvents();
        return static_cast<TsubFrmPersoon*>(h.GeefSubForm(QStringLiteral("Persoon")));
    }
    void Typ(QWidget* w, int kolom, int rij, const QString& tekst)
    {
        auto* grid = qobject_cast<TKolomGrid*>(w);
        ASSERT_TRUE(grid);
        TypInGridCel(grid, kolom, rij, tekst);
    }
    // A declarant born in 1970, married to a partner born in 1972 the whole year.
    // Leaves the page as the user does, then shows the page asked for.
    static bool NaarPagina(TsubFrmPersoon* s, int pagina)
    {
        QCoreApplication::processEvents();
        return s->VerlaatPagina() && s->ToonGeldigePagina(pagina) && s->HuidigePagina() == pagina;
    }
    static void GehuwdStel()
    {
        ZetPersoonVeld(0, 10027, QStringLiteral("15061970"));
        ZetPersoonVeld(1, 10027, QStringLiteral("20081972"));
        ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwSituatie, QStringLiteral("1"));
        BepaalBerekeningsvarianten();
    }
};

// Every row of the binding table: a distinct value put into its variable
// shows in its control on its page, all values of a page at once, so that two
// controls on one variable or one control on the wrong cell show.
TEST_F(PersoonSchermTest, ElkeControlToontZijnVariabele)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    struct Waarde {
        const TPersoonKoppeling* k;
        int rij;
        QString tekst;
        int32_t getal;
    };
    for (int pagina = 0; pagina < ps::AantalPaginas; ++pagina) {
        ASSERT_TRUE(NaarPagina(s, pagina)) << pagina;
        std::vector<Waarde> waarden;
        int volgnummer = 100;
        for (const TPersoonKoppeling& k : PersoonKoppelingen()) {
            if (k.Pagina != pagina) continue;
            for (int r = 0; r < k.Aantal; ++r, ++volgnummer) {
                Waarde w{&k, r, QString::number(volgnummer), volgnummer};
                if (k.Invoer == TInvoer::Datum) w.tekst = QString::number(10 + volgnummer % 18) + QStringLiteral("031999");
                if (k.Invoer == TInvoer::Periode) w.tekst = QStringLiteral("0101-%1").arg(10 + volgnummer % 18) + QStringLiteral("06");
                if (k.Invoer == TInvoer::Vink) w.tekst = QStringLiteral("n");
                if (k.Invoer == TInvoer::Keuze) {
                    const QStringList items = QString::fromUtf8(k.Items).split(u'|');
                    w.tekst = items.at(volgnummer % items.size()).left(1).toLower();
                }
                if (k.Lengte == 1) w.tekst = QString(QStringLiteral("pod").at(volgnummer % 3));
                // A country of residence is checked when its cell is left:
                // a code of the country table, one of its own.
                if (k.Nummer == 10151 && k.Kolom == 0)
                    w.tekst = Landentabel()[static_cast<std::size_t>(1 + volgnummer % 200)].Code.toString();
                waarden.push_back(w);
            }
        }
        for (const Waarde& w : waarden) {
            const int n = KoppelingNummer(*w.k, w.rij);
            switch (w.k->Doel) {
                case TDoel::Veld: ZetPersoonVeld(w.k->Persoon, n, w.tekst); break;
                case TDoel::PersoonAntwoord: ZetPersoonAntwoord(w.k->Persoon, n, w.tekst); break;
                case TDoel::AlgemeenAntwoord: ZetAlgemeenAntwoord(n, w.tekst); break;
                case TDoel::Invoer: Invoer(w.k->Persoon, n) = w.getal; break;
            }
        }
        // A group disabled by the page's rules shows no choice.
        for (const Waarde& w : waarden)
            if (QWidget* c = s->Control(QLatin1String(w.k->Control))) c->setEnabled(true);
        ToonAlleVariabelen();
        for (const Waarde& w : waarden) {
            QWidget* c = s->Control(QLatin1String(w.k->Control));
            ASSERT_TRUE(c) << w.k->Control;
            if (auto* grid = qobject_cast<TKolomGrid*>(c)) {
                const TWaardeRecord v = grid->GeefWaarde(w.k->Kolom, w.k->Rij + w.rij);
                if (w.k->Invoer == TInvoer::Bedrag)
                    EXPECT_EQ(v.Int, w.getal) << w.k->Control;
                else
                    EXPECT_EQ(v.Tekst, w.tekst) << w.k->Control << " rij " << w.rij;
            } else if (auto* groep = qobject_cast<TTavRadioGroup*>(c)) {
                EXPECT_EQ(groep->GeefWaarde().Tekst, w.tekst) << w.k->Control;
            } else if (auto* box = qobject_cast<TTavCheckBox*>(c)) {
                EXPECT_FALSE(box->isChecked()) << w.k->Control;
            } else {
                ADD_FAILURE() << "geen invoercontrol: " << w.k->Control;
            }
        }
        // Back to the valid return for the next page.
        InitAangifteGegevens();
        GehuwdStel();
    }
}

// In database mode the personal data change only through the name-and-address
// dialog, so the page locks its gender group; the gender the client was given
// there must still show on the declarant's and the partner's page.
TEST_F(PersoonSchermTest, VergrendeldGeslachtToontHetGekozenGeslacht)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    struct Geval {
        int pagina;
        int persoon;
        const char* control;
        const char* geslacht;
    };
    for (const Geval& g : {Geval{ps::PaginaAangever, 0, "ErgGeslacht", "v"}, Geval{ps::PaginaPartner, 1, "ergGeslachtE", "m"}}) {
        ASSERT_TRUE(NaarPagina(s, g.pagina)) << g.control;
        auto* groep = qobject_cast<TTavRadioGroup*>(s->Control(QLatin1String(g.control)));
        ASSERT_TRUE(groep) << g.control;
        groep->setEnabled(false);
        ZetPersoonAntwoord(g.persoon, pantw::P_Geslacht, QLatin1String(g.geslacht));
        ToonAlleVariabelen();
        EXPECT_EQ(groep->GeefWaarde().Tekst, QLatin1String(g.geslacht)) << g.control;
        EXPECT_EQ(groep->ItemIndex(), g.geslacht[0] == 'v' ? 1 : 0) << g.control;
        EXPECT_FALSE(groep->isEnabled()) << g.control;
    }
}

TEST_F(PersoonSchermTest, PaginaNulVerlatenNaDeControles)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    struct Geval {
        const char* biljet;
        const char* overleden;
        const char* geboren;
        const char* geschat;
        bool mag;
        const char* melding;
    };
    const Geval gevallen[] = {
        {"f", "", "15061970", "", false, "Bij keuze voor een F-biljet moet de datum overlijden zijn ingevuld "},
        {"f", "31122020", "15061970", "", false, "F-biljet: datum overlijden moet in 2021 liggen"},
        {"f", "15032021", "15061970", "", true, ""},
        {"p", "", "01011970", "", false, "Bij geboortedatum op 1 januari moet u de vraag Geboortedatum onbekend beantwoorden."},
        {"p", "", "01011970", "n", true, ""},
    };
    for (const Geval& g : gevallen) {
        ASSERT_EQ(s->HuidigePagina(), ps::PaginaAangever);
        ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + ps::AntwBiljet, QLatin1String(g.biljet));
        ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + ps::AntwGeboortedatumGeschat, QLatin1String(g.geschat));
        ZetPersoonVeld(0, 10020, QLatin1String(g.overleden));
        ZetPersoonVeld(0, 10027, QLatin1String(g.geboren));
        s->StartLaden();
        meldingen.clear();
        EXPECT_EQ(s->MagPaginaVerlaten(), g.mag) << g.overleden << g.geboren;
        if (!g.mag) {
            EXPECT_TRUE(meldingen.join(u'|').startsWith(QLatin1String(g.melding))) << meldingen.join(u'|').toStdString();
        }
        EXPECT_EQ(meldingen.isEmpty(), g.mag) << meldingen.join(u'|').toStdString();
    }
    // The question about the birth date shows only for 1 January.
    EXPECT_TRUE(s->Control(QStringLiteral("ErgGeenGEbDatumA"))->isVisible());
}

// With a birth date of 1 January and the question about it unanswered, the
// rest of the return is closed. A click on a greyed tab, the key of a closed
// section (Ctrl+F3) and a click in the tree leave the page where it is and
// say why, once each.
TEST_F(PersoonSchermTest, GeweigerdeNavigatieZegtWaarom)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    ZetPersoonVeld(0, 10027, QStringLiteral("01011970"));
    s->StartLaden();
    QCoreApplication::processEvents();
    ASSERT_EQ(s->HuidigePagina(), ps::PaginaAangever);
    const QString reden = GeboortedatumMelding(0);
    ASSERT_FALSE(reden.isEmpty());
    TTavHeader* kop = hoofd->Kop;
    const int tab = kop->ZoekTab(QStringLiteral("Aangifte"));
    ASSERT_GE(tab, 0);
    ASSERT_FALSE(kop->TabEnabled(tab));
    QTreeWidget* boom = Boom()->Boom();
    ASSERT_GT(boom->topLevelItemCount(), 1);
    const std::pair<const char*, std::function<void()>> pogingen[] = {
        {"tab", [&] { QTest::mouseClick(kop, Qt::LeftButton, Qt::NoModifier, kop->TabRect(tab).center()); }},
        {"Ctrl+F3",
         [&] {
             QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get();
             QTest::keyClick(doel, Qt::Key_F3, Qt::ControlModifier);
         }},
        {"boom",
         [&] {
             QTreeWidgetItem* doel = boom->topLevelItem(boom->topLevelItemCount() - 1);
             QTest::mouseClick(boom->viewport(), Qt::LeftButton, Qt::NoModifier, boom->visualItemRect(doel).center());
         }},
    };
    for (const auto& [naam, doe] : pogingen) {
        meldingen.clear();
        doe();
        QCoreApplication::processEvents();
        EXPECT_EQ(meldingen, QStringList{reden}) << naam;
        EXPECT_EQ(hoofd->ActieveSubForm(), s) << naam;
        EXPECT_EQ(s->HuidigePagina(), ps::PaginaAangever) << naam;
    }
}

TEST_F(PersoonSchermTest, BsnEnPostcodeInHunOpgeslagenVorm)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    const std::pair<const char*, const char*> bsn[] = {{"1234.56.782", "123456782"}, {"12345678", "012345678"}};
    for (const auto& [getypt, opgeslagen] : bsn) {
        ZetPersoonVeld(0, 10028, QString());
        s->StartLaden();
        Typ(s->Control(QStringLiteral("kgSoFi")), 0, 0, QLatin1String(getypt));
        EXPECT_EQ(PersoonVeld(0, 10028), QLatin1String(opgeslagen)) << getypt;
    }
    Typ(s->Control(QStringLiteral("kgPostCode")), 0, 0, QStringLiteral("1234.AB"));
    // Stored without the point; the calculation then writes it in its
    // standard form.
    EXPECT_EQ(PersoonVeld(0, 10026), FormatteerPostcode(QStringLiteral("1234AB")));
    // Without a birth date nothing else may be entered: every section tab but
    // "Persoon" and "Algemeen" is closed.
    EXPECT_TRUE(s->UitgeschakeldeTabLijst().contains(QStringLiteral("Aangifte")))
        << s->UitgeschakeldeTabLijst().join(u',').toStdString() << " / " << hoofd->Kop->Tabs().join(u',').toStdString();
    EXPECT_FALSE(s->UitgeschakeldeTabLijst().contains(QStringLiteral("Persoon")));
}

TEST_F(PersoonSchermTest, PartnerOpHetAdresVanDeAangever)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwZelfdeAdres, QStringLiteral("j"));
    ZetPersoonVeld(0, 10022, QStringLiteral("Kerkstraat"));
    ASSERT_TRUE(NaarPagina(s, ps::PaginaPartner));
    auto* straat = qobject_cast<TKolomGrid*>(s->Control(QStringLiteral("kgStraatE")));
    EXPECT_EQ(straat->GeefWaarde(0, 0).Tekst, QStringLiteral("Kerkstraat"));
    Typ(straat, 0, 0, QStringLiteral("Dorpsstraat"));
    EXPECT_EQ(PersoonVeld(0, 10022), QStringLiteral("Dorpsstraat"));
    EXPECT_TRUE(PersoonVeld(1, 10022).isEmpty());
}

// A database return: the declarant's page says where the return is and
// where a missing date of death is filled in; the partner's same-address
// answer of a partner client is changed through the question, not the box.
TEST_F(PersoonSchermTest, DatabaseaangifteWijstNaarDeNAWGegevens)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->Hoofd()->GetDatabaseMode());
    GehuwdStel();
    EXPECT_TRUE(s->Label(QStringLiteral("lOpgeslagenDb"))->isHidden());
    hoofd->DocumentID = 12;
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + ps::AntwBiljet, QStringLiteral("f"));
    s->StartLaden();
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->Label(QStringLiteral("lOpgeslagenDb"))->isHidden());
    TNewLabel* hint = s->Label(QStringLiteral("lOverlijdenNAW"));
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text(), QStringLiteral("Klik op Wijzig NAW gegevens om de datum overlijden in te vullen "));
    ZetPersoonVeld(0, 10020, QStringLiteral("15032021"));
    s->StartLaden();
    QCoreApplication::processEvents();
    EXPECT_TRUE(hint->isHidden());

    Invoer(1, b_PersoonID) = 44;
    ASSERT_TRUE(NaarPagina(s, ps::PaginaPartner));
    EXPECT_TRUE(s->Control(QStringLiteral("cbxZelfdeAdres"))->isHidden());
    EXPECT_FALSE(s->Label(QStringLiteral("clZelfdeAdres"))->isHidden());
    ASSERT_FALSE(s->sbZelfdeAdres->isHidden());
    // In the check box's place the yes/no label and its button stand on one
    // row after the check box's question.
    TNewLabel* vraag = s->Label(QStringLiteral("lZelfdeAdres"));
    ASSERT_NE(vraag, nullptr);
    EXPECT_FALSE(vraag->isHidden());
    EXPECT_EQ(vraag->text(), QStringLiteral("Zelfde adres als aangever"));
    const QRect v = vraag->geometry(), ja = s->Label(QStringLiteral("clZelfdeAdres"))->geometry();
    EXPECT_LT(v.right(), ja.left());
    EXPECT_TRUE(v.top() < ja.bottom() && v.bottom() > ja.top());
    EXPECT_LT(ja.right(), s->sbZelfdeAdres->geometry().left());
    for (const auto& [knop, wordt] : {std::pair{mr::Yes, "j"}, std::pair{mr::No, "n"}}) {
        meldingen.clear();
        antwoord = knop;
        s->sbZelfdeAdres->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(meldingen, QStringList{QStringLiteral("Woont de partner op hetzelfde adres als de aangever?")});
        EXPECT_EQ(AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwZelfdeAdres), QLatin1String(wordt));
        EXPECT_EQ(s->Label(QStringLiteral("clZelfdeAdres"))->text(), wordt == std::string("j") ? "Ja" : "Nee");
    }
    hoofd->DocumentID = 0;
}

// Situation 3 on page "Situatie": the remarks box follows the declarant's
// age, and the questions of a cohabiting declarant show.
TEST_F(PersoonSchermTest, SamenwonendOpmerkingenNaarLeeftijd)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    const std::pair<const char*, const char*> gevallen[] = {
        {"15062002", "*Geen fiscale partner mogelijk bij aangever onder de 18 jaar. "},  // 18
        {"15061993", "*Partner moet ouder zijn dan 18 jaar en mag "},                      // 27
        {"15061992", "*Partner moet ouder zijn dan 18 jaar. Indien de partner een bloed-"}, // 28
    };
    for (const auto& [geboren, eerste] : gevallen) {
        ZetPersoonVeld(0, 10027, QLatin1String(geboren));
        ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwSituatie, QStringLiteral("3"));
        BepaalBerekeningsvarianten();
        ASSERT_TRUE(NaarPagina(s, ps::PaginaSituatie)) << geboren;
        ASSERT_FALSE(s->eeOpmerkingen->Lines().isEmpty()) << geboren;
        EXPECT_EQ(s->eeOpmerkingen->Lines().first(), QLatin1String(eerste)) << geboren;
        EXPECT_TRUE(s->Control(QStringLiteral("ERGNotarisED"))->isVisible());
        EXPECT_FALSE(s->Control(QStringLiteral("ErgVerzoekEchtscheiding"))->isVisible());
        ASSERT_TRUE(NaarPagina(s, ps::PaginaAangever));
    }
}

// After the return is emptied the situation captions mark the answer as it
// is now, before any recalculation: none at first, then the one chosen.
TEST_F(PersoonSchermTest, VetteSituatieVolgtHetAntwoordNaLegen)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    ASSERT_TRUE(NaarPagina(s, ps::PaginaSituatie));
    const char* namen[] = {"NlHeelJaarGEhuwd", "NlDeeljaarGehuwd", "NlSamenwonend", "Nlanders"};
    auto vet = [s, &namen] {
        QString uit;
        for (const char* naam : namen) uit += s->Label(QLatin1String(naam))->LabelOpmaak() == loSubKop ? u'1' : u'0';
        return uit;
    };
    EXPECT_EQ(vet(), QStringLiteral("1000"));
    // Only part of the year married: the period question covers the marriage too.
    TNewLabel* getrouwd = s->Label(QStringLiteral("lEnOfGetrouwd"));
    EXPECT_TRUE(getrouwd->isHidden());
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwSituatie, QStringLiteral("2"));
    hoofd->HerlaadActieveForm(true);
    EXPECT_EQ(vet(), QStringLiteral("0100"));
    EXPECT_FALSE(getrouwd->isHidden());
    EXPECT_EQ(getrouwd->text(), QStringLiteral("(en/of getrouwd) "));
    hoofd->ResetAlles();
    hoofd->HerlaadActieveForm(true);
    EXPECT_EQ(vet(), QStringLiteral("0000"));
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwSituatie, QStringLiteral("4"));
    hoofd->HerlaadActieveForm(true);
    EXPECT_EQ(vet(), QStringLiteral("0001"));
}

// The link on page "Kind" leads to the tax credits of the return.
TEST_F(PersoonSchermTest, KindpaginaLinktNaarDeHeffingskortingen)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    ASSERT_TRUE(NaarPagina(s, ps::PaginaKind));
    TNewLabel* link = s->Label(QStringLiteral("fLHeffingskortingen"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text(), QStringLiteral("Heffingskortingen "));
    link->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(hoofd->TocTeksten, QStringList{QStringLiteral("Heffingskortingen")});
    // Under it, whether the calculation gives each person the income-
    // dependent combination credit (item 469).
    Item(RekenToestand().Berekeningsvariant[0], 0, 469) = 1;
    Item(RekenToestand().Berekeningsvariant[1], 1, 469) = 0;
    s->NaVerversen();
    TNewLabel* aangever = s->Label(QStringLiteral("clCombiKorting"));
    TNewLabel* partner = s->Label(QStringLiteral("clCombiKortingE"));
    ASSERT_TRUE(aangever && partner);
    EXPECT_EQ(aangever->text().trimmed(), QStringLiteral("Inkomensafhankelijke combinatiekorting aangever: Ja"));
    EXPECT_EQ(partner->text().trimmed(), QStringLiteral("Inkomensafhankelijke combinatiekorting partner: Nee"));
    EXPECT_FALSE(partner->isHidden());
}

// A country of residence of a foreign taxpayer is checked when it is typed:
// "NL0", a two-letter code and the Netherlands themselves are refused with a
// Dutch message and not stored; a code of the country table is.
TEST_F(PersoonSchermTest, WoonlandWordtBijHetTypenGecontroleerd)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    ZetPersoonAntwoord(0, variantantw::kErgBiljet, QStringLiteral("c"));
    ASSERT_TRUE(NaarPagina(s, ps::PaginaBuitenland));
    QWidget* woonland = s->Control(QStringLiteral("Kgwelkelandenaang"));
    ASSERT_TRUE(woonland);
    for (const char* fout : {"NL0", "DE", "NLD"}) {
        meldingen.clear();
        Typ(woonland, 0, 0, QLatin1String(fout));
        EXPECT_EQ(PersoonVeld(0, 10151), QString()) << fout;
        ASSERT_EQ(meldingen.size(), 1) << fout;
        EXPECT_TRUE(meldingen.front().contains(QStringLiteral("geen landcode van een woonland"))) << fout;
    }
    meldingen.clear();
    Typ(woonland, 0, 0, QStringLiteral("DEU"));
    EXPECT_EQ(PersoonVeld(0, 10151), QStringLiteral("DEU"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// The child typed on page "Kind" for a couple married all year is the
// partner's child too: the partner, who has the combination credit for it,
// gets its initials and birth date in his specification, as his return form
// and instance carry the date.
TEST_F(PersoonSchermTest, KindVanDeAangeverInDeSpecificatieVanDePartner)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    VulFiscaleFactoren();
    GehuwdStel();
    // The partner is the elder of two without income: the combination
    // credit for the child is his.
    ZetPersoonVeld(1, 10027, QStringLiteral("20081965"));
    ASSERT_TRUE(NaarPagina(s, ps::PaginaKind));
    Typ(s->Control(QStringLiteral("kgNaamKind")), 0, 0, QStringLiteral("P.J."));
    Typ(s->Control(QStringLiteral("kgDatGebKind")), 0, 0, QStringLiteral("10042015"));
    LaadKaartenEnHerbereken();
    ASSERT_EQ(Item(RekenToestand().Berekeningsvariant[1], 1, 469), 1);
    EXPECT_EQ(AangifteTekst(1, at::JongsteKindGeboortedatum), QStringLiteral("10042015"));

    ZetTestMeetbron();
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Scherm;
    AfdrukStaat().VoorbeeldInLijst = true;
    AfdrukStaat().VoorbeeldOpnieuw = true;
    DrukAf([] { SchrijfOverigeGegevens(pr::Partner); });
    const QStringList regels = ZichtbareVoorbeeldRegels();
    RegistreerMeetbron({});
    HerstelAfdrukStaat();
    WisFiscaleParameters();
    const auto regel = [&regels](const QString& begin) {
        for (const QString& r : regels)
            if (r.trimmed().startsWith(begin)) return r.simplified();
        return QString();
    };
    EXPECT_EQ(regel(QStringLiteral("Voorletters kind")), QStringLiteral("Voorletters kind P.J.")) << regels.join(u'\n').toStdString();
    EXPECT_EQ(regel(QStringLiteral("Geboortedatum kind")), QStringLiteral("Geboortedatum kind 10-04-2015"));
}

// A whole return through the windows: the declarant's and the partner's birth
// dates and their marriage on the person screen, wages of both on box
// 0110.00, and the recalculated figures of both in the interim overview.
TEST_F(PersoonSchermTest, AangifteMetPartnerViaDeSchermen)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    SchermHoofdForm& h = *hoofd;
    Typ(s->Control(QStringLiteral("kgGebDatum")), 0, 0, QStringLiteral("15061970"));
    EXPECT_EQ(PersoonVeld(0, 10027), QStringLiteral("15061970"));
    EXPECT_FALSE(s->UitgeschakeldeTabLijst().isEmpty());
    ASSERT_TRUE(NaarPagina(s, ps::PaginaSituatie));
    s->SituatieKlik(11);  // "1. Heel #### getrouwd "
    QCoreApplication::processEvents();
    EXPECT_EQ(AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwSituatie), QStringLiteral("1"));
    ASSERT_TRUE(NaarPagina(s, ps::PaginaPartner)) << "the partner page opens for a married declarant";
    Typ(s->Control(QStringLiteral("kgDatGebE")), 0, 0, QStringLiteral("20081972"));
    EXPECT_EQ(PersoonVeld(1, 10027), QStringLiteral("20081972"));
    EXPECT_EQ(RekenToestand().FiscalePartnerStatus, 2);
    EXPECT_TRUE(s->UitgeschakeldeTabLijst().isEmpty()) << s->UitgeschakeldeTabLijst().join(u',').toStdString();

    // Wages on the box page, for the declarant and then the partner.
    const int regel = ZoekCodeIndex(QStringLiteral("0110.00"));
    ASSERT_GT(regel, 0);
    const TCode code = Doostabel().Regel(regel);
    const int item = code.ItemNummers[3];
    GaNaarNummer(110);
    auto* doos = static_cast<TSubFrmDoos*>(h.GeefSubForm(QStringLiteral("Aangifte")));
    ASSERT_TRUE(doos);
    int kolom = -1;
    const auto& defs = doos->Doos->KolomDefs();
    for (int k = 0; k < static_cast<int>(defs.size()); ++k)
        if (defs.at(static_cast<std::size_t>(k)).ItemNummer == item) kolom = k;
    ASSERT_GE(kolom, 0);
    Typ(doos->Doos->Grid(), kolom, 0, QStringLiteral("40000"));
    doos->ZetPersoon(1);
    QCoreApplication::processEvents();
    Typ(doos->Doos->Grid(), kolom, 0, QStringLiteral("30000"));
    EXPECT_EQ(Codetotaal(0, item), 40000);
    EXPECT_EQ(Codetotaal(1, item), 30000);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    // The overview shows the income from work of both, in the partners' section
    // (the main form's own recalculation, which this test form only counts).
    h.TOrvHoofdForm::Calchoofdform();
    QString aangever, partner;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmTussenstand*>(QApplication::activeModalWidget());
        if (!d) return;
        aangever = d->findChild<QLabel*>(QStringLiteral("clinkaarbeidAang"))->text();
        partner = d->findChild<QLabel*>(QStringLiteral("clinkaarbeidEcht"))->text();
        d->bbSluiten->click();
    });
    TFrmTussenstand* dialoog = nullptr;
    TTussenstandKeuze keuze;
    h.DoeModaleDialoog(dialoog, &keuze);
    EXPECT_EQ(Item(1, 0, 408), 40000);
    EXPECT_EQ(Item(1, 1, 408), 30000);
    EXPECT_TRUE(aangever.contains(QStringLiteral("40.000"))) << aangever.toStdString();
    EXPECT_TRUE(partner.contains(QStringLiteral("30.000"))) << partner.toStdString();
}

// A text attached to any page of the person screen, as the return keeps it
// under the page's name, prints once in the person data; so does a text kept
// under the older name of the special partner situation page.
TEST_F(PersoonSchermTest, PaginateksenStaanInDePersoonsafdruk)
{
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    GehuwdStel();
    SchermHoofdForm& h = *hoofd;
    h.Notities.clear();
    for (int i = 0; i < s->AantalPaginas(); ++i)
        h.Notities << QStringLiteral("Persoon")
                   << (i == ps::PaginaBijzonder ? QStringLiteral("_Situatie partner") : s->PaginaNamen().at(i))
                   << QStringLiteral("Notitie %1").arg(i) << QString(QChar(12));
    h.ConverteerNotities();
    h.VoorzieVanNotities(QStringLiteral("Persoon"));

    RegistreerPaginaTekstBron([&h](const QString& scherm, const QString& pagina) { return h.GeefPaginaObject(scherm, pagina); });
    ZetTestMeetbron();
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Scherm;
    AfdrukStaat().VoorbeeldInLijst = true;
    AfdrukStaat().VoorbeeldOpnieuw = true;
    DrukAf(&SchrijfPersoonlijk);
    const QStringList regels = ZichtbareVoorbeeldRegels();
    RegistreerPaginaTekstBron({});
    RegistreerMeetbron({});
    HerstelAfdrukStaat();

    for (int i = 0; i < s->AantalPaginas(); ++i)
        EXPECT_EQ(std::count_if(regels.begin(), regels.end(),
                                [i](const QString& r) { return r.trimmed() == QStringLiteral("Notitie %1").arg(i); }),
                  1)
            << s->PaginaNamen().at(i).toStdString() << "\n" << regels.join(u'\n').toStdString();
}

}  // namespace

namespace {

// Page "Dossier" in file mode: the client type may be typed ("kies P, D of
// O") and the chosen office shows its four address lines, the reply number
// included; the database-only texts stay hidden.
TEST_F(PersoonSchermTest, DossierToontHetGekozenKantoor)
{
    SchermHoofdForm::Bestandsmodus = true;
    struct Herstel {
        ~Herstel() { SchermHoofdForm::Bestandsmodus = false; }
    } herstel;
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->Hoofd()->GetDatabaseMode());
    GehuwdStel();
    EXPECT_TRUE(s->Label(QStringLiteral("lOpgeslagenDb"))->isHidden());
    // An office with a reply number.
    int n = 1;
    while (n < AantalBelastingkantoren && !*Belastingkantoren()[static_cast<std::size_t>(n - 1)].AntwoordNr) ++n;
    const TBelastingkantoorRij& k = Belastingkantoren()[static_cast<std::size_t>(n - 1)];
    ASSERT_TRUE(*k.AntwoordNr);
    ZetPersoonVeld(0, 10053, InspectieTekst(n).left(20));
    ASSERT_TRUE(NaarPagina(s, ps::PaginaDossier));
    EXPECT_FALSE(s->Label(QStringLiteral("lKiesType"))->isHidden());
    EXPECT_EQ(s->Label(QStringLiteral("lKiesType"))->text(), QStringLiteral("kies P, D of O"));
    EXPECT_EQ(s->Label(QStringLiteral("lKantoorKop2"))->text(), QStringLiteral("Antwoordnr:"));
    const QStringList verwacht = {
        QString::fromUtf8(k.Straat) + QStringLiteral("  ") + QString::fromUtf8(k.PcStraat),
        QString::fromUtf8(k.Postbus) + QStringLiteral("  ") + QString::fromUtf8(k.PcPostbus),
        QString::fromUtf8(k.AntwoordNr) + QStringLiteral("  ") + QString::fromUtf8(k.PcAntwNr), QString::fromUtf8(k.Regio)};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(s->Label(QStringLiteral("lKantoor0Regel%1").arg(r))->text(), verwacht[r]) << r;
        // The partner chose no office.
        EXPECT_TRUE(s->Label(QStringLiteral("lKantoor1Regel%1").arg(r))->text().isEmpty()) << r;
    }
}

// "Bijwerken verzenddata" on page "Dossier": in file mode enabled only while
// the filing module's processing list exists; it refreshes the send statuses
// and says whether anything came in.
TEST_F(PersoonSchermTest, BijwerkenVerzenddataVanafHetDossier)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    int bijgewerkt = 0;
    QStringList meldingen;
    const auto eerder = FoutRoutineDiensten().toonMelding;
    FoutRoutineDiensten().toonMelding = [&meldingen](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return 1;
    };
    TsubFrmPersoon* s = Open();
    ASSERT_TRUE(s);
    // The filing module's folders as the settings give them, and its update
    // of the send statuses; the main form read its own settings, and started
    // the filing module, when it was built.
    ResetRvxStaat();
    RvxStaat().UseRVXdatabase = false;
    RvxStaat().BapiDir = map.path();
    RvxDiensten().bijwerkenVerzendStatussen = [&bijgewerkt] { return ++bijgewerkt > 0; };
    GehuwdStel();
    ASSERT_TRUE(NaarPagina(s, ps::PaginaDossier));
    auto* knop = s->findChild<QPushButton*>(QStringLiteral("bbUpdateAfmeldenUitstel"));
    ASSERT_TRUE(knop);
    EXPECT_FALSE(knop->isEnabled());

    ASSERT_TRUE(QDir(map.path()).mkpath(QStringLiteral("Status")));
    QFile lijst(map.filePath(QStringLiteral("Status/Processing.bpi")));
    ASSERT_TRUE(lijst.open(QIODevice::WriteOnly));
    lijst.close();
    s->StartLaden();
    QCoreApplication::processEvents();
    ASSERT_TRUE(knop->isEnabled()) << StatusbestandProcessing().toStdString();
    knop->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(bijgewerkt, 1);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Data verzending uit RVX verwerkt in Bswkvk9661")});

    RvxDiensten() = {};
    FoutRoutineDiensten().toonMelding = eerder;
    ResetRvxStaat();
}

}  // namespace
