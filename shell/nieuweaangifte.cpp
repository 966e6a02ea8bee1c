/*
 * Screens the name of a new return, looks up a return the client already has, words the question
 * about it and turns the answer into the next step. Nothing here opens a window: the functions
 * work on plain values, and the document id found by the lookup travels through the choice into
 * the replacement. That replacement changes stored data and therefore runs in a transaction. One
 * shared holder keeps the personal-data dialog that is registered at run time.
 */
#include "shell/nieuweaangifte.h"

#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "shell/aangiftedocument.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kVerboden = QStringLiteral("\"*./:<>?\\|");

}  // namespace

bool IsAangifteNaamTeken(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E && !kVerboden.contains(c);
}

QString AangifteNaamPatroon()
{
    // The ranges step around the characters of kVerboden, so the two must change together: #-)
    // stops just before the asterisk, for example. The count becomes {0,255}, so an empty name
    // matches as well.
    return QStringLiteral("[ !#-)+,\\-0-9;=@-\\[\\]-{}~]{0,%1}").arg(kMaxAangifteNaam);
}

bool ZoekBestaandeAangifte(TTavDataModule& dm, qint32 klantID, TBestaandeAangifte& gevonden)
{
    gevonden = TBestaandeAangifte{};
    if (klantID == 0) return false;
    // A success with document id 0 counts as not found. The result is then reset, so that no
    // half-filled id or file name reaches the caller.
    if (!GetAangifteDocument(dm, klantID, 2021, 40, 1, 0, gevonden.DocumentID, gevonden.Bestandsnaam) ||
        gevonden.DocumentID == 0) {
        gevonden = TBestaandeAangifte{};
        return false;
    }
    gevonden.AantalKlanten = TelKlantenVanDocument(dm, gevonden.DocumentID);
    return true;
}

QString BestaandeAangifteToelichting(const TBestaandeAangifte& gevonden)
{
    const QChar q = u'"';
    QString uitleg;
    // One client means the return is this client's own; two suggests a partner. Other counts, such
    // as 3, only state the number.
    if (gevonden.AantalKlanten == 1)
        uitleg = QStringList{QStringLiteral("Bij keuze voor ") + q + QStringLiteral("Nieuwe aangifte voor deze "),
                             QStringLiteral("klant maken") + q + QStringLiteral(" wordt de bestaande aangifte "),
                             QStringLiteral("in de prullenbak geplaatst ")}
                     .join(kCrLf);
    else if (gevonden.AantalKlanten == 2)
        uitleg = QStringList{QStringLiteral("Deze klant is hier waarschijnlijk als "),
                             QStringLiteral("(voormalige) partner aanwezig. Kies dan voor "),
                             q + QStringLiteral("Verder met bestaaande aangifte") + q + QStringLiteral(". Vervolgens "),
                             QStringLiteral("verwijdert of exporteert u de partnergegevens "), QStringLiteral("van deze klant.")}
                     .join(kCrLf);
    else
        uitleg = QStringLiteral("Aan deze aangifte zijn ") + QString::number(gevonden.AantalKlanten) +
                 QStringLiteral(" klanten gekoppeld");
    return QStringLiteral("Voor deze klant is al een aangifte aanwezig. ") + kCrLf +
           QStringLiteral("Deze aangifte staat in het bestand: ") + kCrLf + gevonden.Bestandsnaam + kCrLf + uitleg;
}

QString BestaandeAangifteVraag() { return QStringLiteral("Wat wilt u doen ?"); }

QString BestaandeAangifteOpties()
{
    return QStringList{QStringLiteral("Verder met de bestaande aangifte "), QStringLiteral("Nieuwe aangifte voor deze klant maken "),
                       QStringLiteral("Ander klant kiezen")}
        .join(kCrLf);
}

TBestaandeKeuzeVervolg VerwerkBestaandeAangifteKeuze(int keuze, qint32 gevondenDocumentID, TNieuwDbParam& param)
{
    switch (keuze) {
    case 0:
        param.KlantID = 0;
        param.DocumentID = gevondenDocumentID;
        return TBestaandeKeuzeVervolg::Sluiten;
    case 1:
        // KlantID stays as it was, unlike in the other two choices, so the client whose return is
        // replaced remains known.
        param.DocumentID = gevondenDocumentID;
        return TBestaandeKeuzeVervolg::NaamControle;
    case 2:
        param.DocumentID = 0;
        param.KlantID = 0;
        return TBestaandeKeuzeVervolg::Blijven;
    default:
        // No choice made: nothing changes and the user chooses again.
        return TBestaandeKeuzeVervolg::Blijven;
    }
}

void VervangBestaandeAangifte(TTavDataModule& dm, qint32 klantID, qint32 aangifteID, qint32 oudDocumentID,
                              qint32 nieuwDocumentID)
{
    dm.StartTransactie();
    try {
        BijwerkenDocumentID(aangifteID, nieuwDocumentID);
        // When the new document is the old one, unlinking would remove the link that is still in
        // use.
        if (oudDocumentID != 0 && oudDocumentID != nieuwDocumentID) {
            DeleteKlantenDocumentenRec(dm, klantID, oudDocumentID);
            // Counted after the unlink: if two clients were linked, one remains and the document
            // keeps its flag.
            if (TelKlantenVanDocument(dm, oudDocumentID) == 0) ZetDocumentFlag(dm, oudDocumentID, 0);
        }
        dm.CommitTransactie();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
}

namespace {
// A static inside the function is built on first use, so registering also works while other static
// objects are still being set up.
TNawDialoog& NawDialoogHouder()
{
    static TNawDialoog dialoog;
    return dialoog;
}
}  // namespace

void RegistreerNawDialoog(TNawDialoog dialoog) { NawDialoogHouder() = std::move(dialoog); }
const TNawDialoog& NawDialoog() { return NawDialoogHouder(); }
