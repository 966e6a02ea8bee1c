/*
 * Turns the enterprises of the return into text rows for a list and words the question asked
 * before annual accounts are released. An enterprise that was found gets its caption from the link
 * state, after which owner and statement level decide which amount cells are filled. The closing
 * totals are read from the input figures of each person and are not added up from the rows. Both
 * functions use the same state numbers.
 */
#include "annualaccounts/ondernemingenlijst.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/rekenvariabelen.h"
#include "foundation/getallen.h"
#include "returndoc/ondernemingen.h"

namespace {

constexpr int OndernemingsvermogenEind = 6366, OndernemingsvermogenBegin = 6367;
const QString kCrLf = QStringLiteral("\r\n");

QString Bedrag(int32_t waarde) { return IntNaarTekstPunten(waarde, 10); }

}  // namespace

std::vector<QStringList> OndernemingenLijstRijen(bool partner)
{
    TOndernemingen& lijst = Ondernemingen();
    std::vector<QStringList> rijen;
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        QStringList rij(7);
        const int status = o.KoppelStatus;
        // The row is finished before the link record is read, so it holds no amounts, and the
        // partner's cells stay empty too.
        if (status == ond::KoppelingNietGevonden) {
            rij[0] = QStringLiteral("--- fout bij openen bestand ---");
            rij[1] = rij[2] = QStringLiteral("??");
            rijen.push_back(rij);
            continue;
        }
        const QString naam = OndernemingNaam(o);
        switch (status) {
        case 1: rij[0] = naam; break;
        case 2: rij[0] = QStringLiteral("(IN GEBRUIK) ") + naam; break;
        case 3: rij[0] = QStringLiteral("(ALLEEN LEZEN) ") + naam; break;
        case 4: rij[0] = QStringLiteral("(UITGENOMEN) ") + naam; break;
        // Status 0 leaves the caption empty, but the row is still added, so row i belongs to
        // enterprise i.
        default: break;
        }
        const int eigenaar = o.Link.Int32(ond::OffEigenaar);
        const int niveau = o.Link.Int32(ond::OffStaatNiveau);
        auto vul = [&](int persoon, int eerste, int percentage) {
            rij[eerste] = Bedrag(o.Link.Int32(ond::OffAandeelKapitaalEind + 4 * persoon));
            rij[eerste + 1] = Bedrag(o.Link.Int32(ond::OffAandeelKapitaalBegin + 4 * persoon));
            // Levels 1 and 3 leave the third cell empty. LeidOndernemingsrecordAf gives level 2 to
            // kind 3 with form 1, and there the percentage shows.
            if (niveau != 1 && niveau != 3)
                rij[eerste + 2] = RealNaarTekstSep(1, u',', LeesExtendedVeld(o.Link, percentage));
        };
        // Owner 0 is the declarant, 1 the partner and 2 both, so owner 2 passes both tests when
        // partner is set.
        if (eigenaar != 1 && status != 0) vul(0, 1, olr::PercentageAangever);
        if (partner && eigenaar != 0 && status != 0) vul(1, 4, olr::PercentagePartner);
        rijen.push_back(rij);
    }
    // Two enterprises give four rows, one gives a single row and none gives an empty list.
    if (lijst.Aantal() >= 2) {
        QStringList scheiding(7);
        scheiding[1] = scheiding[2] = QStringLiteral("________");
        if (partner) scheiding[4] = scheiding[5] = QStringLiteral("________");
        rijen.push_back(scheiding);
        QStringList totaal(7);
        totaal[1] = Bedrag(Invoer(0, OndernemingsvermogenEind));
        totaal[2] = Bedrag(Invoer(0, OndernemingsvermogenBegin));
        if (partner) {
            totaal[4] = Bedrag(Invoer(1, OndernemingsvermogenEind));
            totaal[5] = Bedrag(Invoer(1, OndernemingsvermogenBegin));
        }
        rijen.push_back(totaal);
    }
    return rijen;
}

QString OntgrendelVraag(int status, const QString& houder)
{
    QString tekst, werkwoord;
    // The holder is named for states 2 and 4; state 3 ignores it.
    switch (status) {
    case 2:
        tekst = QStringLiteral("De jaarstukken zijn in gebruik bij ") + houder + kCrLf +
                QStringLiteral("Door het vrijgeven kunnen door u of uw collega ingevoerde gegevens verloren gaan.");
        werkwoord = QStringLiteral("vrijgeven?");
        break;
    case 3:
        tekst = QStringLiteral("De jaarstukken zijn mogelijk bij een andere aangifte verstuurd.");
        werkwoord = QStringLiteral("ontgrendelen?");
        break;
    case 4:
        tekst = QStringLiteral("De jaarstukken zijn uitgenomen door ") + houder + kCrLf +
                QStringLiteral("De gegevens die in de uitgenomen jaarstukken zijn gewijzigd gaan verloren.");
        werkwoord = QStringLiteral("vrijgeven?");
        break;
    default: return {};
    }
    return tekst + kCrLf + QStringLiteral("Weet u zeker dat u deze jaarstukken wilt ") + werkwoord;
}
