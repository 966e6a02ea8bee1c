/*
 * Converts one return, from a file or from the database, and reports the outcome as a text and a
 * bool. ConverteerBestand holds the order of the steps and the decisions between them, while
 * reading, converting, asking and saving are done by callbacks from TConversieDiensten. The
 * overwrite question comes before the work, and a std::exception from a step ends up in the result
 * text. The other functions supply the choices on offer per kind of source and a few process-wide
 * settings.
 */
#include "clients/conversiebestand.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

// Unused places in items are nullptr and stand at the end, so standaard, counted from 0, is also
// the right index in the filtered list. For source 0 it is 1, the item marked aanbevolen.
struct TBronItems {
    int bron;
    const char* items[3];
    int standaard;
};

// The "Overnemen" items per kind of source.
const TBronItems kBronItems[] = {
    {0,
     {"Alleen naam, adres, woonplaats gegevens", "Meeste omschrijvingen en enkele bedragen (aanbevolen)",
      "Alle omschrijvingen en alle bedragen"},
     1},
    {1,
     {"1. Persoonlijke gegevens aangever (en evt. partner)",
      "2. Persoonlijke gegevens, herbruikbare bedragen + enkele specificatieteksten",
      "3. Als 2 inclusief extra specificatieteksten"},
     2},
    {2, {"Alleen persoonsgegevens", nullptr, nullptr}, 0},
    {10, {"Alleen persoonsgegevens", "Uitgebreide conversie", nullptr}, 1},
};

}  // namespace

int& ConversieBron()
{
    static int bron = 0;
    return bron;
}

int& NawKeuzeBijConversie()
{
    static int keuze = 0;
    return keuze;
}

TConversieDiensten& ConversieHoofdDiensten()
{
    static TConversieDiensten diensten;
    return diensten;
}

// A source without a row in the table, such as 5, gets the keuze just as it was constructed.
TOvernemenKeuze OvernemenKeuze(int conversieBron)
{
    TOvernemenKeuze keuze;
    for (const TBronItems& b : kBronItems) {
        if (b.bron != conversieBron) continue;
        for (const char* item : b.items)
            if (item) keuze.items << QString::fromUtf8(item);
        keuze.standaard = b.standaard;
    }
    return keuze;
}

// Positions 1 and 2 are the level itself; the rest, including -1 for no selection, falls back to
// 0, which takes over the least.
int SoortConversieVanIndex(int index) { return index == 1 || index == 2 ? index : 0; }

// True means that a conversion ran and no step threw. modus goes in and out, so the answer given
// for one return can govern the next call.
bool ConverteerBestand(const QString& bronMap, const QString& doelMap, const QString& bronDocumentID,
                       QString& resultaat, int& modus, int conversieBron, const QString& naam,
                       const TConversieKeuzes& keuzes, const TConversieDiensten& diensten)
{
    resultaat.clear();
    bool geconverteerd = false;
    bool wacht = false;
    auto zetOnderdrukking = [&](bool aan) {
        if (diensten.zetFoutOnderdrukking) diensten.zetFoutOnderdrukking(aan);
    };
    try {
        zetOnderdrukking(keuzes.onderdrukFoutmeldingen);
        if (diensten.resetAangifte) diensten.resetAangifte();
        QString doel;
        QString bron;
        // A return from the database is identified by its id, so bron stays empty and doel is just
        // the trimmed name.
        if (!bronDocumentID.isEmpty()) {
            doel = naam.trimmed();
        } else {
            doel = doelMap + QLatin1Char('/') + naam.trimmed();
            bron = bronMap + QLatin1Char('/') + naam;
        }
        if (!keuzes.databaseModus && modus != overschrijfmodus::Overschrijven) {
            const QString bestand = doel + QLatin1Char('.') + keuzes.extensie;
            if (diensten.bestandBestaat && diensten.bestandBestaat(bestand)) {
                // Without a callback to ask, the answer counts as Cancel: the existing file stays
                // and modus becomes Stoppen. All sets Overschrijven, which skips this question on
                // later calls; Yes and No decide for this file only.
                const int antwoord = diensten.vraagOverschrijven
                                         ? diensten.vraagOverschrijven(QStringLiteral("Het bestand ") + doel +
                                                                       QStringLiteral(" bestaat al.\r\nWil u dit bestand overschrijven?"))
                                         : mr::Cancel;
                if (antwoord == mr::All) {
                    modus = overschrijfmodus::Overschrijven;
                } else if (antwoord == mr::Yes) {
                    modus = overschrijfmodus::Vragen;
                } else {
                    modus = antwoord == mr::No ? overschrijfmodus::Vragen : overschrijfmodus::Stoppen;
                    resultaat = QStringLiteral("Nieuwe aangifte is al aanwezig, niet overschreven");
                    // This exit bypasses the shared ending, so the suppression has to be lifted
                    // here too.
                    zetOnderdrukking(false);
                    return false;
                }
            }
        }
        if (diensten.wachtCursor) {
            diensten.wachtCursor(true);
            wacht = true;
        }
        // Remains the result for a conversieBron other than 0, for which nothing is converted
        // below.
        resultaat = QStringLiteral("Conversie niet gelukt");
        QString documentID = bronDocumentID;
        QString bestaand;
        if (conversieBron == 0) {
            if (diensten.zetNotitiesConverteren) diensten.zetNotitiesConverteren(keuzes.notitiesOvernemen);
            if (!diensten.leesVorigJaar || !diensten.converteer)
                throw ETavFout(QStringLiteral("Het inlezen van de aangifte van vorig jaar is in deze versie nog niet beschikbaar."));
            diensten.leesVorigJaar(bron, bronDocumentID);
            diensten.converteer(keuzes.niveau, documentID);
            geconverteerd = true;
            // The conversion drops the document of a return saved in another
            // database: that return becomes a new document, as a file does.
            if (documentID.isEmpty() && diensten.zetBestandsnaam) diensten.zetBestandsnaam(doel);
            if (keuzes.databaseModus) {
                if (diensten.kiesKantoorEnGroep) diensten.kiesKantoorEnGroep(documentID);
                // A remaining id means the return is saved under it, an empty one that it is
                // placed as new. The text that comes back follows a semicolon in the result.
                if (!documentID.isEmpty()) {
                    if (!diensten.opslaanGeconverteerd)
                        throw ETavFout(QStringLiteral("Het opslaan van een geconverteerde aangifte is in deze versie nog niet beschikbaar."));
                    bestaand = diensten.opslaanGeconverteerd(documentID);
                } else {
                    if (!diensten.plaatsInDatabase)
                        throw ETavFout(QStringLiteral("Het plaatsen van een geconverteerde aangifte is in deze versie nog niet beschikbaar."));
                    bestaand = diensten.plaatsInDatabase();
                }
            } else if (diensten.opslaanBestand) {
                diensten.opslaanBestand();
            }
        }
        if (wacht) {
            diensten.wachtCursor(false);
            wacht = false;
        }
        if (geconverteerd)
            resultaat = QStringLiteral(" geconverteerd") + (bestaand.isEmpty() ? QString() : QStringLiteral("; ") + bestaand);
    } catch (const std::exception& e) {
        // wacht tells whether the cursor still has to be restored. geconverteerd may already be
        // true when saving fails, so it is set back.
        if (wacht) diensten.wachtCursor(false);
        geconverteerd = false;
        resultaat = QStringLiteral(" FOUT - ") + FoutTekst(e);
    }
    zetOnderdrukking(false);
    return geconverteerd;
}
