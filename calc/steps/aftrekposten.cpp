/*
 * Takes the deduction inputs into items, totals the deductions per block and builds the
 * explanatory texts for the print. The texts live in one shared record that other code reads
 * through AftrekpostenGegevens, while amounts stay in the item store. Totals come in two stages:
 * TelAftrekOp gives 390 and 391, and TelAftrekSaldoOp needs both.
 */
#include "calc/steps/aftrekposten.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "returndoc/persoonrecords.h"

#include <QStringBuilder>
#include <algorithm>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

namespace {

TAftrekpostenGegevens& Gegevens()
{
    // Built on first use, so access does not depend on the order in which static objects are
    // initialised.
    static TAftrekpostenGegevens g;
    return g;
}

QString Bedrag(int32_t x) { return ProgrammaCode() % IntNaarTekstPunten(x, 7); }

}  // namespace

TAftrekpostenGegevens& AftrekpostenGegevens() { return Gegevens(); }
void ResetAftrekpostenGegevens() { Gegevens() = TAftrekpostenGegevens{}; }

void NeemInvoerPostenOver()
{
    // Alimony and other maintenance paid; an M-form filer's whole year is the
    // sum of both periods, as for every other period item.
    BoekCodesInItem(397, {1253, 1257, 1258, 1254, 1256, 1255, 1161}, boek::Alles, true);
    static constexpr int kPosten1[][2] = {{344, 1331}, {347, 1080}, {340, 1071}, {345, 1073}, {346, 1079},
                                          {343, 1078}, {348, 1072}, {341, 1075}, {336, 1326}, {337, 1327}};
    for (const auto& r : kPosten1) BoekCodeInItem(r[0], r[1], boek::Alles);
    BerekenStudiejaren();

    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            // Item 810 is only raised here; an answer other than "j" leaves it as it stands. The
            // answers belong to the person, so all sections get the same values.
            if (PersoonAntwoordWaarde(p, 12112) == QLatin1String("j")) Item(s, p, 810) = 1;
            Item(s, p, 809) = Invoer(p, 6732);
            Item(s, p, 811) = Invoer(p, 6733);
        }

    static constexpr int kPosten4[][2] = {{804, 1166}, {805, 1165}, {365, 1136}, {366, 1139}, {367, 1137},
                                          {368, 1138}, {369, 1140}, {378, 1125}, {379, 1126}, {376, 1239},
                                          {377, 1240}};
    for (const auto& r : kPosten4) BoekCodeInItem(r[0], r[1], boek::Alles);
}

void BerekenGiftenEnDrempels()
{
    BerekenGiftenStap();
    BerekenDrempelTeksten();
}

// Both texts are emptied first, so a partner status that matches no branch leaves no text of an
// earlier calculation. Without a partner only the first text is filled; part-year partners each
// get their own threshold with the joint one beside it; in the last branch both persons share one
// text from the joint block.
void BerekenDrempelTeksten()
{
    TAftrekpostenGegevens& g = Gegevens();
    g.DrempelTekst1.clear();
    g.DrempelTekst2.clear();
    const TRekenToestand& t = RekenToestand();
    if (t.FiscalePartnerStatus == 0) {
        g.DrempelTekst1 = QStringLiteral("Drempel ") % Bedrag(Item(0, 0, 388)) % QStringLiteral(" / Drempelinkomen ") %
                          Bedrag(Item(0, 0, 420));
    } else if (t.FiscalePartnerStatus == 1) {
        const QString samen = QStringLiteral(",  samen ") % Bedrag(Item(1, 2, 388));
        g.DrempelTekst1 = QStringLiteral("Drempel aangever ") % Bedrag(Item(0, 0, 388)) % samen;
        // The kind of partner of the declarant's partner code.
        g.DrempelTekst2 = QStringLiteral("Drempel ") % PartnerSoortTekst(Item(0, 0, 466)).toLower() % u' ' %
                          Bedrag(Item(0, 1, 388)) % samen;
    } else if (BerekendAlsFiscalePartners(0) && BerekendAlsFiscalePartners(1)) {
        g.DrempelTekst1 = g.DrempelTekst2 = QStringLiteral("Drempel samen ") % Bedrag(Item(1, 2, 388)) %
                                            QStringLiteral(" / Drempelinkomen ") % Bedrag(Item(1, 2, 420));
    }
}

void TelAftrekOp(int s, int b)
{
    Item(s, b, 391) = ChkSom({Item(s, b, 371), Item(s, b, 366), Item(s, b, 365)});
    Item(s, b, 390) = ChkSom({Item(s, b, 367), Item(s, b, 368), Item(s, b, 369), Item(s, b, 372)});
}

// Run this after TelAftrekOp and after 393 is known for the block. With 390 = 900, 393 = 200 and
// 391 = 300, item 375 becomes 700 and 392 becomes 1000.
void TelAftrekSaldoOp(int s, int b)
{
    Item(s, b, 375) = ChkSub(Item(s, b, 390), Item(s, b, 393));
    Item(s, b, 392) = ChkAdd(Item(s, b, 391), Item(s, b, 375));
}

// Adds the income items and two inputs, then takes off item 55 and input 6087. There is no floor,
// so larger deductions give a negative input 6365.
void BerekenOverigeInkomsten(int p)
{
    const TBlokItems I(0, p);
    Invoer(p, 6365) = ChkSub(ChkSub(ChkSom({I(41), I(43), I(42), I(44), I(61), I(62), Invoer(p, 6266),
                                              Invoer(p, 6085), I(86), I(90)}),
                                      I(55)),
                             Invoer(p, 6087));
}

// Input 6380 selects the explanation; a code outside 1 to 3 stores an empty text and so replaces
// an earlier one.
void ReserveringsruimteTekst(int p)
{
    QString tekst;
    switch (Invoer(p, 6380)) {
    case 1:
        tekst = QStringLiteral("Reserveringsruimte = maximaal 17% van premiegrondslag (") +
                QString::number(Invoer(p, 6145)) + QStringLiteral(") voor ") + QStringLiteral("2021");
        break;
    case 2: tekst = QStringLiteral("Reserveringsruimte = wettelijk maximum"); break;
    case 3: tekst = QStringLiteral("Reserveringsruimte = wettelijk leeftijdsmaximum"); break;
    default: break;
    }
    // The index check admits persons 0 and 1, the size of the array, and the text is cut to the 79
    // characters the field allows.
    Gegevens().ReserveringsToelichting[ib::ChkIndex(p, 0, 1)] = tekst.left(79);
}

void RegistreerAftrekpostenStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::NeemInvoerPostenOver, &NeemInvoerPostenOver);
    stappen.Registreer(TStap::BerekenGiftenEnDrempels, &BerekenGiftenEnDrempels);
    stappen.Registreer(TStap::BerekenOverigeInkomsten, std::function<void(int)>(&BerekenOverigeInkomsten));
    // The clearing function is handed to the calculation store, so these texts are wiped along
    // with its other working arrays.
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("Aftrekposten"), [] {
        TAftrekpostenGegevens& g = Gegevens();
        g.DrempelTekst1.clear();
        g.DrempelTekst2.clear();
        g.ReserveringsToelichting[0].clear();
        g.ReserveringsToelichting[1].clear();
    });
}
