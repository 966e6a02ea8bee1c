/*
 * Walks a stretch of the box table and prints, for each row that belongs to the requested print
 * kind, the section its Kenmerk stands for. Some sections are called directly; others go through
 * the shared set of hooks in SpecificatieSecties, which has to be filled before the walk. The
 * print kind is put in shared state first, because section writers read it there. Separate entry
 * points print the cards of a single row without this dispatch.
 */
#include "printparts/rubriekenreeks.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/winstspecificaties.h"
#include "returndoc/doostabel.h"

namespace {

// Listing routine numbers of the box table.
namespace sp {
// These numbers must equal the Kenmerk values in the box table; a number without a case below
// prints nothing.
constexpr int KaartTabel = 501;
constexpr int InkomenWerkEnWoning = 502;
constexpr int WinstUitOnderneming = 503;
constexpr int OverigeInkomsten = 508;
constexpr int BijzondereSituaties = 510;
constexpr int PersoonsgebondenAftrek = 511;
constexpr int EigenWoning = 513;
constexpr int PriveGebruikAuto = 515;
constexpr int Zorgkosten = 516;
constexpr int Onderhoudsverplichtingen = 517;
constexpr int Investeringsregelingen = 522;
constexpr int WijzigingReserves = 523;
constexpr int LijfrenteRuimte = 524;
constexpr int PremiesInkomensvoorzieningen = 525;
constexpr int Oudedagsreserve = 526;
constexpr int Bijleenregeling = 530;
constexpr int OnttrekkingGrond = 531;
constexpr int MaximumverliesMedegerechtigde = 532;
constexpr int Stakingswinst = 533;
}  // namespace sp

void SchrijfRij(int s, int pb, int index)
{
    // The top bit is dropped: 0x82 and 2 both mean person 2.
    const int p = pb & 0x7F;
    const TCode& rij = Doostabel().Regel(index);
    const TSpecificatieSecties& d = SpecificatieSecties();
    switch (rij.Kenmerk) {
    case sp::KaartTabel: {
        // An "x" among the row's letters turns this flag off for KaartLetters.
        const bool eigenLetters = !rij.Letters.contains(u'x');
        DrukKaartTabelStandaard(KaartLetters(p, MBiljetKaartSoort(p), eigenLetters), rij);
        break;
    }
    case sp::InkomenWerkEnWoning: SchrijfInkomenWerkEnWoning(s, p); break;
    case sp::WinstUitOnderneming: SchrijfWinstUitOnderneming(p); break;
    case sp::OverigeInkomsten: SchrijfOverigeInkomsten(s, p); break;
    case sp::BijzondereSituaties: RoepSectie(d.bijzondereSituaties, s, p); break;
    case sp::PersoonsgebondenAftrek: RoepSectie(d.persoonsgebondenAftrek, s, p); break;
    case sp::EigenWoning: RoepSectie(d.eigenWoning, s, p); break;
    case sp::PriveGebruikAuto: RoepSectie(d.priveGebruikAuto, p); break;
    case sp::Zorgkosten: RoepSectie(d.zorgkosten, p); break;
    // This section also gets the row index, since it needs to know which row called it.
    case sp::Onderhoudsverplichtingen: RoepSectie(d.onderhoudsverplichtingen, s, p, index); break;
    case sp::Investeringsregelingen: RoepSectie(d.investeringsregelingen, p); break;
    case sp::WijzigingReserves: RoepSectie(d.wijzigingReserves, p); break;
    case sp::LijfrenteRuimte: RoepSectie(d.lijfrenteRuimte, p); break;
    case sp::PremiesInkomensvoorzieningen: RoepSectie(d.premiesInkomensvoorzieningen, p); break;
    case sp::Oudedagsreserve: RoepSectie(d.oudedagsreserve, p); break;
    case sp::Bijleenregeling: RoepSectie(d.bijleenregeling, s, p); break;
    case sp::OnttrekkingGrond: SchrijfOnttrekkingGrond(p); break;
    case sp::MaximumverliesMedegerechtigde: SchrijfMaximumverliesMedegerechtigde(p); break;
    case sp::Stakingswinst: RoepSectie(d.stakingswinst, p); break;
    default: break;  // 500 and the routines of other print content
    }
}

}  // namespace

// Created at first use and returned by reference, so a hook assigned through it stays set for
// later prints.
TSpecificatieSecties& SpecificatieSecties()
{
    static TSpecificatieSecties secties;
    return secties;
}

// Assigns a fresh value to the same object, so references taken earlier remain valid and see the
// cleared hooks.
void HerstelSpecificatieSecties() { SpecificatieSecties() = TSpecificatieSecties{}; }

void SchrijfRubriekenReeks(int afdrukSoort, int persoonByte, const QString& eerste, const QString& laatste)
{
    // Set before the checks below, so the new kind remains in force even when no row is printed.
    AfdrukSoort() = afdrukSoort;
    const int p = persoonByte & 0x7F;
    const int s = RekenToestand().Berekeningsvariant[p];
    const int van = ZoekCodeIndex(eerste);
    const int tot = ZoekCodeIndex(laatste);
    // A code that is not in the table gives no row (index 0): nothing to walk.
    // A kind outside 0..255 is held by no row.
    if (van <= 0 || tot < van || afdrukSoort < 0 || afdrukSoort > 255) return;
    // Both ends are included; the same code for first and last walks one row.
    for (int i = van; i <= tot; ++i) {
        // The range check above must stay ahead of this cast: 260 would otherwise become 4 and
        // select the rows of kind 4.
        if (!Doostabel().Regel(i).KenmerkSet.contains(static_cast<uint8_t>(afdrukSoort))) continue;
        SchrijfRij(s, persoonByte, i);
    }
}

// Prints the row whatever its KenmerkSet holds; the print kind is just passed on through the
// shared state. An unknown code prints nothing.
void SchrijfRubriekKaarten(int afdrukSoort, int /*persoon*/, const QString& code, int kolom, const QString& letters,
                           const QString& selectie)
{
    AfdrukSoort() = afdrukSoort;
    const int index = ZoekCodeIndex(code);
    if (index <= 0) return;
    DrukKaartTabelOpKolom(Doostabel().Regel(index), letters, kolom, selectie);
}

// Leaves the print kind as an earlier call set it, so a caller that depends on it must set it
// first.
void SchrijfKaartenVanCode(int /*persoon*/, const QString& letters, const QString& code)
{
    const int index = ZoekCodeIndex(code);
    if (index <= 0) return;
    DrukKaartTabelStandaard(letters, Doostabel().Regel(index));
}

void SchrijfSubKopAls(const QByteArray& tekst, bool vlag)
{
    if (vlag) SchrijfSubKop(tekst);
}

// A negative amount counts as filled.
bool RekenpostGevuld(int persoon, int item) { return PersoonItem(persoon, item) != 0; }

// Gives the letters that SchrijfRij uses for a row without an "x" among its letters.
QString EigenKaartLetters(int persoon) { return KaartLetters(persoon, MBiljetKaartSoort(persoon), true); }
