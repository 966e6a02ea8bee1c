#pragma once

// The conversion of one return of last year, as the conversion dialog runs it
// for every return its caller selected: the take-over levels offered for the
// kind of source, the question before an existing return file is
// overwritten, and the order of reading, converting and storing. The reading
// and storing are the main window's; they come in as services. Nothing of a
// failure leaves: it becomes the result text, and the return is not counted
// as converted.

#include <QString>
#include <QStringList>

#include <functional>

// The levels of the "Overnemen" choice for a kind of source (0 a return of
// last year of this program, 1, 2 and 10 other sources) and the one preset.
struct TOvernemenKeuze {
    QStringList items;
    int standaard = 0;
};
TOvernemenKeuze OvernemenKeuze(int conversieBron);
// The take-over level of the chosen item: index 1 gives 1, 2 gives 2, any other 0.
int SoortConversieVanIndex(int index);

// The kind of source of the returns about to be converted, set by the
// caller before the conversion dialog shows (0: a return of last year of
// this program).
int& ConversieBron();
// The choice when the client's name and address are in the database
// already: 0 ask when they differ, 1 overwrite, 2 keep.
int& NawKeuzeBijConversie();

// The overwrite mode a bulk conversion keeps between returns.
namespace overschrijfmodus {
constexpr int Vragen = 0;
constexpr int Stoppen = 1;       // the user cancelled: the caller stops
constexpr int Overschrijven = 2; // "All": no more questions
}  // namespace overschrijfmodus

// What the dialog's choices are for this conversion.
struct TConversieKeuzes {
    int niveau = 1;                       // SoortConversie
    bool notitiesOvernemen = false;
    bool onderdrukFoutmeldingen = false;  // shown and checked
    bool databaseModus = true;
    QString extensie;                     // this year's return extension
};

// What the conversion asks of the main window; every call may raise.
struct TConversieDiensten {
    std::function<void(bool aan)> zetFoutOnderdrukking;
    // The declarant becomes the current person and the open return is reset.
    std::function<void()> resetAangifte;
    std::function<bool(const QString& pad)> bestandBestaat;
    // The Yes/No/Cancel/All question; answers mr::Yes, mr::No, mr::Cancel or mr::All.
    std::function<int(const QString& vraag)> vraagOverschrijven;
    std::function<void(bool aan)> zetNotitiesConverteren;
    // Reads last year's return: from the file, or from the document when its id is given.
    std::function<void(const QString& bronBestand, const QString& bronDocumentID)> leesVorigJaar;
    // The conversion proper; the document id may change.
    std::function<void(int niveau, QString& documentID)> converteer;
    std::function<void(const QString& doel)> zetBestandsnaam;
    // Database mode: the office and document group chosen, then the store of
    // a converted document (with its id) or the placing of a converted file
    // as a new document. The store and the placing answer what the result
    // line adds when the return went into a document that was there already
    // (converted earlier, also at the same moment by another adviser); empty
    // otherwise.
    std::function<void(const QString& documentID)> kiesKantoorEnGroep;
    std::function<QString(const QString& documentID)> opslaanGeconverteerd;
    std::function<QString()> plaatsInDatabase;
    // File mode: the save of the converted return.
    std::function<void()> opslaanBestand;
    std::function<void(bool wacht)> wachtCursor;
};

// The reading of last year's return and the storing of the converted one,
// which the main window registers (leesVorigJaar, opslaanGeconverteerd,
// plaatsInDatabase, opslaanBestand). Unset, a conversion ends with a result
// text saying the step is not available.
TConversieDiensten& ConversieHoofdDiensten();

// Converts one return. bronDocumentID empty: a return file `naam` in
// bronMap, converted into doelMap. `modus` (in and out) is the overwrite
// mode. The result text: " geconverteerd" (followed by "; " and what the
// store or placing says of a document that was there already), "Conversie niet gelukt" (a source
// this program does not read), "Nieuwe aangifte is al aanwezig, niet
// overschreven" or " FOUT - " + the error.
bool ConverteerBestand(const QString& bronMap, const QString& doelMap, const QString& bronDocumentID,
                       QString& resultaat, int& modus, int conversieBron, const QString& naam,
                       const TConversieKeuzes& keuzes, const TConversieDiensten& diensten);
