/*
 * Derives from the calculated items which sections of the return form apply to each person and
 * which form kind has to be filed. BepaalAangifteRubrieken clears a section's flags, fills them
 * for both persons and then lets the form kind follow from them, so that order matters.
 * ZetTariefTeksten separately records which section's figures the form shows, and FigurenSectie
 * reads that back. All of this shares one table, made on first use, and the registration at the
 * end offers the steps and lookups to the rest of the program.
 */
#include "calc/steps/aangifterubrieken.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/controlepredicaten.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>

using ib::ChkAdd;

namespace {

std::unique_ptr<TAangifteRubrieken>& RubriekenPtr()
{
    static std::unique_ptr<TAangifteRubrieken> rubrieken;
    return rubrieken;
}

// The person answer that marks a bank account differing from the received form.
constexpr int kAfwijkendeRekening = pantw::jn_wijktafRekening;

[[gnu::always_inline]] inline int32_t I(int s, int b, int n) { return Item(s, b, n); }

bool BiljetJa(int p, int n) { return BiljetAntwoord(p, n) == QLatin1String("j"); }

// Tests the signed sum, so amounts that cancel count as nothing: 500 and -500 give false here, but
// true in EenNietNul. Choosing the other helper for a flag therefore changes its result.
bool NietNul(int s, int b, std::initializer_list<int> items)
{
    int32_t som = 0;
    for (int n : items) som = ChkAdd(som, I(s, b, n));
    return som != 0;
}

bool EenNietNul(int s, int b, std::initializer_list<int> items)
{
    for (int n : items)
        if (I(s, b, n) != 0) return true;
    return false;
}

// Box 3 applies to a block: item 271 above the tax-free assets for one
// person, or for two in the joint block.
bool Box3VanToepassing(int s, int blok, bool toeslagen)
{
    // The comparison below is strict: an item 271 exactly equal to the exempt amount gives no box
    // 3.
    const bool partners = blok == rv::Samen;
    const int32_t vrij = toeslagen ? HeffingsvrijVermogenToeslagen(partners) : HeffingsvrijVermogen(partners);
    return I(s, blok, 271) > vrij;
}

// The flags go to vlagBlok while the amounts come from box3Blok; the two differ when a person's
// figures are held in the joint block.
void ZetBox3Vlaggen(int s, int vlagBlok, int box3Blok, bool toeslagen)
{
    const bool box3 = Box3VanToepassing(s, box3Blok, toeslagen);
    RubriekVlag(s, vlagBlok, 32) = box3;
    RubriekVlag(s, vlagBlok, 33) = box3 && I(s, box3Blok, 272) > 0;
    RubriekVlag(s, vlagBlok, 34) = box3;
}

void VulVlaggen(int s, int b)
{
    const TRekenToestand& t = RekenToestand();
    const int gez = BlokVoorVerhouding(s, b);
    // The block is checked once; its flags follow each other.
    uint8_t* const vlaggen = &RubriekVlag(s, b, 0);
    // Checks only the flag number, since section and block were checked when the pointer was
    // taken. The pointer holds only as long as the table is not reset.
    auto V = [vlaggen](int f) -> uint8_t& { return vlaggen[ib::ChkIndex(f, 0, AantalRubriekVlaggen - 1)]; };

    // The section's flags were cleared just before.
    V(0) = V(2) = V(3) = 1;
    V(4) = I(s, b, 115) != 0;
    V(5) = I(s, b, 12) != 0;
    V(6) = I(s, b, 13) != 0;
    V(7) = NietNul(s, b, {18, 19});
    V(8) = I(s, b, 218) != 0;
    V(10) = NietNul(s, b, {14, 205, 206});
    V(12) = EenNietNul(s, b, {29, 21});
    V(13) = EenNietNul(s, b, {40, 38, 39, 11, 21, 33});
    // Copied before BepaalBiljetsoort may still raise flag 13. With only flag 4 set, 13 ends as 1
    // while 9 and 11 stay 0.
    V(9) = V(11) = V(13);
    V(14) = NietNul(s, b, {41, 43, 48, 47});
    V(15) = NietNul(s, b, {42, 49});
    V(16) = NietNul(s, b, {51, 52});
    V(17) = I(s, b, 45) != 0;
    V(18) = I(s, b, 46) != 0;
    V(19) = I(s, b, 55) != 0;
    // Absolute values keep items 64 and 65 from cancelling: 100 and -100 count as 200. Item 63 is
    // added with its own sign.
    V(20) = ChkAdd(ChkAdd(ib::ChkAbs(I(s, b, 64)), ib::ChkAbs(I(s, b, 65))), I(s, b, 63)) != 0;
    V(21) = NietNul(s, b, {62, 66});
    // Needs flags 20 and 21, so it must stay below them.
    V(22) = (V(20) || V(21)) && (I(s, b, 77) != 0 || BovenBox3Drempels(I(s, b, 71), I(s, b, 72), I(s, b, 73)) ||
                                 BovenBox3Drempels(I(s, b, 74), I(s, b, 75), I(s, b, 76)));
    V(23) = NietNul(s, gez, {156, 160, 163});
    // Item 134 is tested apart from the sum, so the other three amounts cannot cancel it.
    V(24) = NietNul(s, gez, {139, 141, 166}) || I(s, gez, 134) != 0;
    V(25) = I(s, b, 90) != 0;
    V(26) = I(s, b, 86) != 0;
    V(27) = EenNietNul(s, b, {103, 105});
    V(28) = I(s, b, 101) != 0;
    V(29) = I(s, b, 116) != 0;
    V(30) = I(s, b, 102) != 0;
    V(31) = EenNietNul(s, gez, {193, 186}) || I(s, b, 292) != 0;

    // Box 3 of the person's box-3 block (the joint block where the figures are joint).
    ZetBox3Vlaggen(s, b, GezamenlijkeKeuze(s, b), !t.IsCBiljet[b]);
    // An M-form also fills flags 32 to 34 of two further blocks, one for each offset. The first
    // uses the exempt amount for `toeslagen`, the second the ordinary one.
    if (t.IsMBiljet[b]) {
        ZetBox3Vlaggen(s, b + rv::OffsetNederland, b + rv::OffsetNederland, true);
        ZetBox3Vlaggen(s, b + rv::OffsetBuitenland, b + rv::OffsetBuitenland, false);
    }

    // Section 1 reads the block chosen by BlokVoorVerhouding, the other sections the person's own;
    // an M-form overrides both.
    int blok35 = s == 1 ? gez : b;
    if (t.IsMBiljet[b]) blok35 = b + rv::OffsetNederland;
    V(35) = I(s, blok35, 230) > 0;
    V(36) = I(s, b, 397) != 0;
    V(37) = I(s, b, 363) != 0;
    V(38) = I(s, b, 338) != 0;
    V(39) = I(s, b, 384) != 0;
    V(40) = I(s, gez, 148) != 0;
    V(42) = I(s, b, 392) != 0;
    V(43) = I(s, b, 399) != 0;
    // Labour credit in the payroll tax, or the work-income statement of a
    // C- or M-form filer who keeps the tax part of the credit.
    V(44) = I(s, b, 47) > 0 || ((t.IsCBiljet[b] || t.IsMBiljet[b]) && I(s, b, 458) == 1);
    V(45) = I(s, b, 664) != 0;
    V(46) = I(s, b, 689) == 1;
    V(47) = I(s, b, 484) != 0;
    V(48) = I(s, b, 491) != 0;
    V(49) = I(s, b, 489) != 0;
    V(50) = I(s, b, 473) != 0;
    const bool cZonderPremie = t.IsCBiljet[b] && I(s, b, 682) == 1;
    V(51) = I(s, s == 1 ? gez : b, 243) != 0 && !(s == 2 && cZonderPremie);
    V(53) = I(s, b, 584) != 0;
    V(54) = I(s, b, 791) != 0;
    V(55) = I(s, b, 678) != 0;
    // Item 533 comes from the block GezamenlijkeKeuze gives, the other five from the person's own
    // block. The sum is signed, as in NietNul.
    int32_t som56 = I(s, GezamenlijkeKeuze(s, b), 533);
    for (int n : {531, 541, 542, 543, 633}) som56 = ChkAdd(som56, I(s, b, n));
    V(56) = som56 != 0;
    // The form's answers: separated private assets (52), the Belgian
    // compensation schemes (57) and the German treaty by the foreign-levy
    // mark (58).
    V(52) = BiljetJa(b, ba::AfgezonderdVermogen);
    V(57) = (BiljetJa(b, ba::AlgemeneCompensatie) || BiljetJa(b, ba::BijzondereCompensatie) || I(s, b, 589) != 0) &&
            I(s, b, 5) != 6;
    V(58) = AangifteTekst(b, at::BuitenlandseHeffing) == QLatin1String("j");
    V(61) = EenNietNul(s, b, {683, 684, 681, 680, 608}) && !cZonderPremie;
    // When item 684 is 1, flag 67 keeps the 0 from the clearing.
    if (I(s, b, 684) != 1) V(67) = V(13) || NietNul(s, b, {739, 716, 79, 78, 90});
}

// Runs after VulVlaggen for the same section and block, because it reads those flags and may raise
// flag 13. Later assignments to `nodig` override earlier ones, so the M-form test wins over all
// before it. If a form was already chosen and no case applies, item 672 keeps its earlier value.
void BepaalBiljetsoort(int s, int b)
{
    const TRekenToestand& t = RekenToestand();
    auto V = [s, b](int f) -> uint8_t& { return RubriekVlag(s, b, f); };
    int32_t& gekozen = Item(s, b, 5);
    int32_t& nodig = Item(s, b, 672);
    Item(s, b, 673) = 0;
    Item(s, b, 674) = gekozen;
    if (gekozen == 0) nodig = rv::BiljetP;
    for (int f : {4, 5, 6, 7, 8, 10, 12})
        if (V(f)) V(13) = 1;
    if (V(13) || Item(s, b, 120) != 0 || Item(0, b, 757) != 0) nodig = rv::BiljetW;
    // Takes four characters from position 4, which is the year in a text such as 31122021.
    if (AangifteTekst(b, at::Overlijdensdatum).mid(4, 4) == QLatin1String("2021")) nodig = rv::BiljetF;
    if (gekozen > 4) nodig = gekozen;
    if (t.IsCBiljet[b]) nodig = rv::BiljetC;
    if (t.IsMBiljet[b]) nodig = rv::BiljetM;
    // The final kind is never lower than the chosen one. Chosen 2 and needed 3 gives 674 = 3 and
    // 673 = 1; chosen 3 and needed 2 gives 674 = 3 and leaves 673 at 0.
    Item(s, b, 674) = std::max(gekozen, nodig);
    if (gekozen < Item(s, b, 674)) Item(s, b, 673) = 1;
}

}  // namespace

void TAangifteRubrieken::Wis()
{
    Vlaggen.fill(0);
    for (auto& m : MBiljetSamenvatting) m.fill(0);
    // Section 0 is a valid choice, so -1 marks "not set" and makes FigurenSectie fall back on the
    // calculation variant.
    FigurenSectie.fill(-1);
}

// Does not own the table; it mirrors the unique_ptr so that the inline accessor needs only a null
// test.
TAangifteRubrieken* arintern::Rubrieken = nullptr;

TAangifteRubrieken& arintern::MaakRubrieken()
{
    auto& p = RubriekenPtr();
    if (!p) p = std::make_unique<TAangifteRubrieken>();
    Rubrieken = p.get();
    return *p;
}

// Both pointers are cleared together, otherwise the accessor would return a destroyed table. The
// next access makes an empty one; references taken earlier are no longer valid.
void ResetAangifteRubrieken()
{
    RubriekenPtr().reset();
    arintern::Rubrieken = nullptr;
}

void BepaalAangifteRubrieken(int laatsteSectie)
{
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s <= laatsteSectie; ++s) {
        // The flags of a section are one run of the table.
        uint8_t* sectie = &RubriekVlag(s, 0, 0);
        // Clears all 680 flags of the section (10 blocks of 68) before either person is handled,
        // because filling a person's flags can also write to blocks beyond 0 and 1.
        std::fill(sectie, sectie + AantalRubriekBlokken * AantalRubriekVlaggen, uint8_t{0});
        for (int b = 0; b <= 1; ++b) {
            VulVlaggen(s, b);
            BepaalBiljetsoort(s, b);
        }
    }

    for (int p = 0; p <= 1; ++p) {
        // The else branch empties the text, so a rerun leaves no account number from an earlier
        // answer.
        if (PersoonAntwoordWaarde(p, kAfwijkendeRekening) == QLatin1String("j"))
            AangifteTekst(p, at::AfwijkendeRekening) = AangifteTekst(p, at::Bankrekening);
        else
            AangifteTekst(p, at::AfwijkendeRekening).clear();

        auto& samenvatting = AangifteRubrieken().MBiljetSamenvatting[static_cast<std::size_t>(p)];
        if (!t.IsMBiljet[p]) continue;
        const int sectie = t.Berekeningsvariant[p];
        const int blok = t.GecombineerdeCijfers ? rv::Samen : p;
        // Flags 32 and 33 land in places 0 and 1. Either the person's calculation section or the
        // Dutch block of section 1 is enough to set them.
        for (int i = 0; i <= 1; ++i) {
            const int f = 32 + i;
            samenvatting[static_cast<std::size_t>(i)] =
                (RubriekVlag(sectie, blok, f) || RubriekVlag(1, p + rv::OffsetNederland, f)) ? 1 : 0;
        }
        samenvatting[2] = samenvatting[0];
    }
}

void ZetTariefTeksten()
{
    TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        t.PartnerAanwezigMarkering[p] = false;
        t.JaarpartnerGekozenMarkering[p] = false;
        // Partner choice 2 or 3 gives section 1, anything else 0, but calculation variant 2 always
        // gives section 2.
        int s = (t.PartnerKeuzeStatus == 2 || t.PartnerKeuzeStatus == 3) ? 1 : 0;
        if (t.Berekeningsvariant[p] == 2) s = 2;
        AangifteRubrieken().FigurenSectie[static_cast<std::size_t>(p)] = s;
        AangifteTekst(p, at::TariefEersteSchijven) =
            TekstTariefEersteSchijven(Item(s, p, 646) != 0, Item(s, p, 647) != 0);
        if (t.FiscalePartnerStatus != 0) {
            t.PartnerAanwezigMarkering[p] = true;
            t.JaarpartnerGekozenMarkering[p] = t.PartnerKeuzeStatus == 3;
        }
    }
}

int FigurenSectie(int persoon)
{
    ib::ChkIndex(persoon, 0, 1);
    const int s = AangifteRubrieken().FigurenSectie[static_cast<std::size_t>(persoon)];
    return s >= 0 ? s : RekenToestand().Berekeningsvariant[persoon];
}

void WisPartnerAanwezigMarkering(int persoon) { RekenToestand().PartnerAanwezigMarkering[persoon] = false; }

void RegistreerAangifteRubriekStappen(TRekenStappen& stappen)
{
    // The lambda looks the table up at each call, so it still reaches the right one after a reset.
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("AangifteRubrieken"), [] { AangifteRubrieken().Wis(); });
    stappen.Registreer(TStap::BepaalAangifteRubrieken, std::function<void(int)>(&BepaalAangifteRubrieken));
    stappen.Registreer(TStap::ZetTariefTeksten, &ZetTariefTeksten);
    stappen.Registreer(TStap::WisPartnerAanwezigMarkering, std::function<void(int)>(&WisPartnerAanwezigMarkering));

    TBiljetDiensten& biljet = BiljetDiensten();
    // The service takes person before section, the reverse of RubriekVlag. Its answer includes the
    // raise of flag 13 by BepaalBiljetsoort, so it is meaningful only once BepaalAangifteRubrieken
    // has run for that section.
    biljet.OndernemingsvlagGezet = [](int persoon, int sectie) { return RubriekVlag(sectie, persoon, 13) != 0; };
    biljet.SectieVanPersoon = &FigurenSectie;
    biljet.PartnerMarkering = [](int persoon) { return RekenToestand().PartnerAanwezigMarkering[persoon]; };
    ControleBronnen().sectieVlag = [](int sectie, int blok, int vlag) { return RubriekVlag(sectie, blok, vlag) != 0; };
}
