/*
 * Books the lines of a bookkeeping import as cards of the annual accounts and marks which
 * box-table rows hold amounts or imported cards. The lines go through BoekRegel into the card
 * store, and BerekenJaarstukTotalen turns the cards into totals. Store, totals and current card
 * are shared state, so OntvangImport first checks the amounts, then takes a copy, applies the
 * choice, books and computes, and puts the copy back on an exception. The marking functions only
 * read: amounts come from the totals, imported cards from the marker on the cards, so the totals
 * must be up to date.
 */
#include "annualaccounts/jaarstukimport.h"

#include "annualaccounts/boekhoudimport.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/tavfout.h"
#include "returndoc/kaartenbak.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsImportKaart(const TKaartenbak& bak, int slot)
{
    return bak.Status(slot) == 1 && bak.Kaart(slot).Merk() == QLatin1String("*");
}

// The card's code reduced to its digits, as a number; 0 when that is no number.
int CodeNummer(const QString& code)
{
    // Dropping the other characters turns "1104.00" into 110400, the form in which
    // WisBedragenDitBoekjaar compares its ranges. Too many digits for an int also give 0.
    QString cijfers;
    for (QChar c : code)
        if (c >= u'0' && c <= u'9') cijfers += c;
    bool ok = false;
    const int n = cijfers.toInt(&ok);
    return ok ? n : 0;
}

// An item outside the range of totals counts as zero and is not looked up, so a row's item numbers
// can be passed in unchecked.
bool TotaalNietNul(int item)
{
    return item >= jsd::EersteTotaal && item <= jsd::LaatsteTotaal && JaarstukTotaal(item) != 0;
}

// What an import may change, kept to be put back when it fails.
struct TJaarstukStand {
    // The current card lives outside the record, so it is copied separately. The totals are kept
    // next to the cards, so putting them back needs no new calculation, which could itself raise.
    explicit TJaarstukStand(const TJaarstukGegevens& g)
        : Kaarten(g.Kaarten), Totalen(g.Totalen), Bijwaarden(g.Bijwaarden), HuidigeRegel(g.HuidigeRegel),
          HuidigeStatus(g.HuidigeStatus), Huidig(HuidigeKaart())
    {
    }
    void Herstel(TJaarstukGegevens& g) const
    {
        g.Kaarten = Kaarten;
        g.Totalen = Totalen;
        g.Bijwaarden = Bijwaarden;
        g.HuidigeRegel = HuidigeRegel;
        g.HuidigeStatus = HuidigeStatus;
        HuidigeKaart() = Huidig;
    }
    TKaartenbak Kaarten;
    decltype(TJaarstukGegevens::Totalen) Totalen;
    decltype(TJaarstukGegevens::Bijwaarden) Bijwaarden;
    int HuidigeRegel;
    int16_t HuidigeStatus;
    TKaart Huidig;
};

// Both pointers refer to data owned by the import, so the import must stay alive and unchanged
// while these lines are in use.
struct TImportRegel {
    const TWinstMap* Code;
    const TEntryData* Regel;
};

// The cards of one imported line.
void BoekRegel(const TImportRegel& r, bool beideSaldi)
{
    static const QStringList gebouwen{QStringLiteral("18b2"), QStringLiteral("18b3"), QStringLiteral("18b4"),
                                      QStringLiteral("18b5")};
    const bool alternatief = gebouwen.contains(r.Code->ImportCode);
    // The narrowing loses nothing because ControleerImportBereik has already refused amounts
    // outside 32 bits; a new caller must run that check first.
    const auto eind = static_cast<int32_t>(r.Regel->Bedrag);
    const auto vorig = beideSaldi ? static_cast<int32_t>(r.Regel->BedragVJ) : 0;
    VoegJaarstukKaartToe(r.Code->DoosCode, eind, vorig, alternatief, r.Regel->Omschrijving);
    if (r.Code->DoosCode == QLatin1String("1104.00"))
        VoegJaarstukKaartToe(QStringLiteral("1101.00"), eind, vorig, false, r.Regel->Omschrijving);
}

// The free slots of the card store.
int JaarstukVrijeKaarten()
{
    const TKaartenbak& bak = JaarstukGegevens().Kaarten;
    // Slots count from 1 and only those from VolgendeVrij up are free here, so emptied slots below
    // it are not counted. A store with VolgendeVrij at 1 gives MaxKaarten - 1, the same as one not
    // yet created.
    return bak.Aangemaakt() ? std::max(0, jsd::MaxKaarten - bak.VolgendeVrij()) : jsd::MaxKaarten - 1;
}

// The second line tells the user that nothing was changed; that holds because OntvangImport
// restores the cards and totals before the message leaves it.
QString ImportFout(const TImportRegel& r, const QString& reden)
{
    return QStringLiteral("Fout %1, code %2: ").arg(ImportPlaats(*r.Regel), r.Code->ImportCode) + reden + kCrLf +
           QStringLiteral("Er is niets geïmporteerd; de jaarstukken zijn niet gewijzigd.");
}

}  // namespace

void LeverImportCodes(TBoekhoudImport& import)
{
    for (const TJaarstukCode& rij : JaarstukRijen())
        if (!rij.Regelcode.isEmpty()) import.VoegCodeToe(rij.Code.Code, rij.Regelcode, rij.Code.Titel, 0);
}

void ControleerImportBereik(TBoekhoudImport& import)
{
    constexpr int64_t laag = std::numeric_limits<int32_t>::min();
    constexpr int64_t hoog = std::numeric_limits<int32_t>::max();
    std::vector<std::pair<qint64, QString>> fouten;
    // Both amounts are tested whichever balances are booked later, and the loop goes on after a
    // fault so that one message can list them all.
    for (const TWinstMap* code : import.Codes())
        for (const TEntryData& regel : code->Regels)
            for (int64_t bedrag : {regel.Bedrag, regel.BedragVJ})
                if (bedrag < laag || bedrag > hoog)
                    fouten.emplace_back(regel.Regel, QStringLiteral("Fout %1, code %2: bedrag %3 is te groot.")
                                                         .arg(ImportPlaats(regel), code->ImportCode)
                                                         .arg(bedrag));
    if (fouten.empty()) return;
    // The faults were gathered code by code, so they are sorted on their line number. The stable
    // sort keeps the end amount before the previous-year amount when both fail on one line.
    std::stable_sort(fouten.begin(), fouten.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList regels;
    for (const auto& fout : fouten) regels << fout.second;
    throw ETavFout(regels.join(kCrLf));
}

void OntvangImport(bool beideSaldi, TBoekhoudImport& import, int keuze)
{
    ControleerImportBereik(import);
    // An import without a single amount to book is refused before the
    // choice removes anything.
    bool bedragen = false;
    // A previous-year amount counts only when both balances are taken: a file with nothing but
    // previous-year amounts is refused for an end-balance import.
    for (const TWinstMap* code : import.Codes())
        for (const TEntryData& regel : code->Regels)
            bedragen = bedragen || regel.Bedrag != 0 || (beideSaldi && regel.BedragVJ != 0);
    if (!bedragen)
        throw ETavFout(QStringLiteral("Het importbestand bevat geen enkel bedrag om te boeken.") + kCrLf +
                       QStringLiteral("Er is niets geïmporteerd; de jaarstukken zijn niet gewijzigd."));
    TJaarstukGegevens& g = JaarstukGegevens();
    // The copy must be taken before the choice below, which already empties cards.
    const TJaarstukStand voor(g);
    try {
        if (keuze == 1) LeegJaarstukKaarten();
        else if (keuze == 2) WisBedragenDitBoekjaar();
        // The store after the choice but before the first booking, the common starting point for
        // the search on overflow further down.
        const TKaartenbak naKeuze = g.Kaarten;
        // The lines in the order they are booked.
        std::vector<TImportRegel> regels;
        for (const TWinstMap* code : import.Codes())
            for (const TEntryData& regel : code->Regels) regels.push_back({code, &regel});
        // Read before booking starts, so the message gives the room there was for the whole import
        // and not what is left at the failing line.
        const int vrij = JaarstukVrijeKaarten();
        for (const TImportRegel& r : regels) {
            try {
                BoekRegel(r, beideSaldi);
            } catch (const ETavFout&) {
                throw ETavFout(ImportFout(r, QStringLiteral("de kaartenbak zit vol; er is plaats voor %1 kaarten.")
                                                 .arg(vrij)));
            }
        }
        try {
            BerekenJaarstukTotalen();
        } catch (const EIntOverflow&) {
            if (regels.empty()) throw;
            // The first line whose cards take a total past 32 bits: the cards
            // are added at the end and the totals summed in card order, so
            // once a number of lines overflows, every larger number does.
            size_t goed = 0, fout = regels.size();
            // Halving keeps two facts true: `goed` lines fit and `fout` lines overflow. With 8
            // lines of which the sixth is the culprit, 4 fits, 6 overflows, 5 fits, and the loop
            // ends with goed 5 and fout 6. With one line the loop is skipped and that line is
            // named.
            while (fout - goed > 1) {
                const size_t midden = goed + (fout - goed) / 2;
                // Each trial starts again from the same store, otherwise lines of an earlier trial
                // would count twice. The store cannot fill up here, since all lines together
                // already fitted.
                g.Kaarten = naKeuze;
                for (size_t i = 0; i < midden; ++i) BoekRegel(regels[i], beideSaldi);
                try {
                    BerekenJaarstukTotalen();
                    goed = midden;
                } catch (const EIntOverflow&) {
                    fout = midden;
                }
            }
            // `fout` is a number of lines, so the last of them, at index fout - 1, is the one that
            // causes the overflow.
            const TImportRegel& r = regels.at(fout - 1);
            throw ETavFout(ImportFout(r, QStringLiteral("een totaal van vak %1 komt buiten het bereik van 32 bits.")
                                             .arg(r.Code->DoosCode)));
        }
    } catch (...) {
        // Also needed after the search, which leaves the store with only part of the lines. The
        // bare rethrow keeps the type and message of the exception.
        voor.Herstel(g);
        throw;
    }
}

// The totals are not recomputed here, so a caller has to run BerekenJaarstukTotalen afterwards, as
// OntvangImport does once the lines are booked.
void WisBedragenDitBoekjaar()
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    if (!bak.Aangemaakt()) return;
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
        TKaart& kaart = bak.Kaart(slot);
        const int n = CodeNummer(kaart.Code());
        auto wis = [&kaart](std::initializer_list<int> kolommen) {
            for (int k : kolommen) kaart.ZetBedrag(k, 0);
        };
        // The order matters: the first two ranges also lie above 30099 and would otherwise lose
        // the wrong columns. "1108.00" becomes 110800 and loses amounts 1 and 2, "1104.00" becomes
        // 110400 and loses 1, 4 and 5. A number up to 30099, including 0 for a code without
        // digits, loses nothing.
        if (n >= 110700 && n <= 111100) wis({1, 2});
        else if (n > 40105 && n <= 40125) wis({1, 2, 3, 10, 11, 12});
        else if (n > 30099) wis({1, 4, 5});
        TCode regel;
        // A card whose code is not in the box table is emptied too. Emptied slots stay where they
        // are, so the other cards keep their slot numbers.
        if (IndexInCodelijst(kaart.Code()) > 0 && LeesJaarstukCode(kaart.Code(), regel) &&
            KaartIsIngevuld(kaart, regel)) {
            bak.ZetStatus(slot, 1);
        } else {
            bak.ZetStatus(slot, 0);
            LeegKaart(kaart);
        }
    }
}

TImportVraag BepaalImportVraag(bool beideSaldi, const QString& naam, const QString& bestandsnaam)
{
    const TJaarstukData& d = Jaarstukdata();
    bool ditJaar = false, vorigJaar = false;
    // Column 3 of these items answers for this year and column 6 for last year; one non-zero value
    // among the three is enough.
    for (int item : {21020, 21021, 21022}) {
        ditJaar = ditJaar || d.Post(item, 3) != 0;
        vorigJaar = vorigJaar || d.Post(item, 6) != 0;
    }
    TImportVraag vraag;
    if (!ditJaar && (!vorigJaar || !beideSaldi)) return vraag;
    vraag.Vragen = true;
    vraag.Toelichting = QStringLiteral("Importeren boekhoudgegevens in jaarstukken:") + kCrLf + naam +
                        QStringLiteral(" - ") + bestandsnaam + kCrLf + QStringLiteral("In dit jaarstuk zijn ") +
                        (ditJaar ? QStringLiteral("al bedragen van dit boekjaar ingevuld.")
                                 : QStringLiteral("de bedragen van het vorig boekjaar aanwezig"));
    vraag.Vraag = QStringLiteral("Wat wilt u doen met die bedragen?");
    // The position of an option is the `keuze` value OntvangImport expects (0, 1, 2), so the order
    // is fixed. The third comes last and can be left out without shifting the others.
    vraag.Opties = {QStringLiteral("Alle aanwezige bedragen handhaven"),
                    QStringLiteral("Alle aanwezige bedragen verwijderen")};
    if (ditJaar) vraag.Opties << QStringLiteral("De bedragen van dit boekjaar verwijderen");
    return vraag;
}

bool JaarstukRijHeeftBedragen(int rij)
{
    const auto& rijen = JaarstukRijen();
    if (rij < 1 || rij > static_cast<int>(rijen.size())) return false;
    const TCode& code = rijen[static_cast<size_t>(rij - 1)].Code;
    for (int k = 1; k <= 6; ++k)
        if (TotaalNietNul(code.ItemNummers[k])) return true;
    return false;
}

std::vector<bool> JaarstukImportMarkeringen()
{
    const auto& rijen = JaarstukRijen();
    std::vector<bool> merk(rijen.size(), false);
    const TKaartenbak& bak = JaarstukGegevens().Kaarten;
    if (!bak.Aangemaakt()) return merk;
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
        if (!IsImportKaart(bak, slot)) continue;
        const int index = IndexInCodelijst(bak.Kaart(slot).Code());
        // IndexInCodelijst gives the first row with a code, so when rows share a code only the
        // first is marked.
        if (index > 0) merk[static_cast<size_t>(index - 1)] = true;
    }
    return merk;
}

QString MarkeerKoppelRegel(int rij, const QString& regel, const std::vector<bool>& importMarkeringen)
{
    if (regel.size() < 2) return regel;
    QString uit = regel;
    const bool bedragen = JaarstukRijHeeftBedragen(rij);
    const bool import = rij >= 1 && rij <= static_cast<int>(importMarkeringen.size()) &&
                        importMarkeringen[static_cast<size_t>(rij - 1)];
    // Imported cards without a non-zero total leave a blank. The character replaces the second of
    // the three leading blanks JaarstukKoppelLijst writes, so "   1101.00" becomes " c 1101.00".
    uit[1] = bedragen && import ? u'c' : bedragen ? u'*' : u' ';
    return uit;
}

QStringList JaarstukKoppelLijst()
{
    // Gathered once for the whole list, so the card store is not walked again for every row.
    const std::vector<bool> merk = JaarstukImportMarkeringen();
    QStringList lijst{QStringLiteral("jaarstukken~koppelen")};
    const auto& rijen = JaarstukRijen();
    for (size_t i = 0; i < rijen.size(); ++i) {
        const TCode& code = rijen[i].Code;
        const QString regel = QStringLiteral("   ") + code.KorteCode.left(10) + QStringLiteral("  ") + code.Titel;
        lijst << MarkeerKoppelRegel(static_cast<int>(i) + 1, regel, merk);
    }
    return lijst;
}

std::vector<int> JaarstukPaginaMarkeringen()
{
    const auto& rijen = JaarstukRijen();
    std::vector<int> markering(rijen.size(), 0);
    for (size_t i = 0; i < rijen.size(); ++i) markering[i] = JaarstukRijHeeftBedragen(static_cast<int>(i) + 1) ? 5 : 0;
    const TKaartenbak& bak = JaarstukGegevens().Kaarten;
    if (!bak.Aangemaakt()) return markering;
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
        if (!IsImportKaart(bak, slot)) continue;
        const int index = IndexInCodelijst(bak.Kaart(slot).Code());
        // An imported card wins over the 5 set above and needs no amount: a row whose totals are
        // zero still gets 6, where the contents list shows a blank.
        if (index > 0) markering[static_cast<size_t>(index - 1)] = 6;
    }
    return markering;
}
