/*
 * Prints the two closing summaries of one person from figures that have already been calculated.
 * Both routines read numbered items for the person, change no more than the sign of some of them,
 * place the amounts on the columns of the print state and empty the line buffer when done. The
 * calculation must therefore have run before either is called.
 */
#include "printparts/invoeroverzichten.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"

namespace {

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }

}  // namespace

const char* PersoonKenmerk(int persoon) { return persoon == 1 ? "PART" : "AANG"; }

void DrukBelastingOverzicht(int p)
{
    const int k4 = K(4);
    // The item is returned as 64 bits, so the minus signs applied to it below cannot overflow.
    const auto I = [p](int item) -> int64_t { return PersoonItem(p, item); };
    VoegLegeRegelToe();
    VoegRegelToe(ac::VetAan + MaakLinksVeld("Verzamelinkomen, belasting, Zvw", AfdrukStaat().Regellengte - 4) +
                 MaakRechtsVeld(PersoonKenmerk(p), 4) + ac::VetUit);
    // This line prints even when the amount is zero, so the block never consists of a heading
    // alone; the lines after it need an amount.
    SchrijfLabelBedrag("Verzamelinkomen voor heffingskortingen", k4, I(417));
    SchrijfLabelBedragNietNul("Verschuldigde belasting en premie volksverzekeringen", k4, I(660));
    SchrijfLabelBedragNietNul("Terug te ontvangen wegens verzilveringsregeling", k4, -I(773));
    SchrijfLabelBedragNietNul("Afkoopsom levensloopregeling (geen Zvw-bijdrage)", k4, Invoervariabelen()(p, 6763));
    SchrijfLabelBedragNietNul("Verschuldigde bijdrage Zvw", k4, I(746));
    SchrijfLabelBedragNietNul("Te veel afgedragen inkomensafhankelijke bijdrage Zvw", k4, I(728));
    SchrijfLabelBedragNietNul("Te veel afgedragen inkomensafhankelijke bijdrage Zvw na voorschot", k4, I(731));
    SchrijfLabelBedragNietNul("Ontvangen zorgtoeslag", k4, Invoervariabelen()(p, 6609));
    LeegRegelBuffer();
}

void DrukInkomensOverzicht(int p)
{
    // Guards the index into Berekeningsvariant, which is read next.
    if (p != 0 && p != 1) return;
    const int sectie = RekenToestand().Berekeningsvariant[p];
    // The variant serves only as a gate: 0, 1 and 2 all print the same overview, and another value
    // prints none.
    if (sectie < 0 || sectie > 2) return;
    const auto I = [p](int item) -> int64_t { return PersoonItem(p, item); };
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    VoegLegeRegelToe();
    SchrijfLabel4Waarden("", "Vrijgesteld", k2 - 12, "Inkomen", "Persoons-", "Inkomen");
    SchrijfLabel4Waarden("", "inkomen ", k2 - 12, "voor aftrek", "geb.aftrek", "na verr.");
    SchrijfLabelBedrag("Persoonsgebonden aftrek", k3, I(424));
    // Box 1 has four amounts and starts 12 positions before column 2, under the headings above.
    // Boxes 3 and 2 have no exempt amount and start at column 2. The personal deduction is printed
    // with its sign reversed.
    SchrijfLabel4Bedragen("Box 1", k2 - 12, -I(448), I(449), -I(425), I(427));
    SchrijfLabel3Bedragen("Box 3", k2, I(280), -I(441), I(443));
    SchrijfLabel3Bedragen("Box 2", k2, I(193), -I(438), I(435));
    SchrijfPlusStrepen3(k2, k3, k4);
    SchrijfLabelBedrag("Drempelinkomen", k2, I(422));
    if (I(415) != 0) {
        SchrijfLabelBedrag("Correctie wereldinkomen", k2, I(415));
        SchrijfPlusStreep(k2);
        SchrijfLabelBedrag("Werelddrempelinkomen", k2, I(420));
    }
    SchrijfLabelBedrag("Totaal verrekende persoonsgebonden aftrek", k3, I(447));
    SchrijfLabelBedrag("Totaal niet verrekend", k3, I(437));
    SchrijfLabelBedrag("Verzamelinkomen", k4, I(444));
    // Item 507 decides whether the line may appear, but the amount comes from item 456; if that is
    // zero there is still no line.
    if (I(507) != 0) SchrijfLabelBedragNietNul("Belasting partner", k4, I(456));
    VoegLegeRegelToe();
    LeegRegelBuffer();
}
